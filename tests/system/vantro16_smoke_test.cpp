// The 16-bit program: a second start hands its request to the first and ends, and an outside EHLLAPI
// library finds the sessions and the translate table through the far pointers of the timing window's
// record, since this program names no shared memory.
#include <gmock/gmock.h>

#include <cstring>
#include <optional>

#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

using test::Wire;

constexpr char kProgram[] = "VANTRO16.EXE";
constexpr char kSessionClass[] = "TN3270 and TN5250 Application";
constexpr char kSettings[] =
    "[System.Settings]\r\nSkip Intro Dialog=On\r\n[Default]\r\nSession Terminal Type=1\r\n";

constexpr UINT kRecordRequest = 1248;
constexpr UINT kSetCallback = 1252;
constexpr WPARAM kLibrarySignature = 592;
constexpr std::size_t kRecordSize = 18;
constexpr std::size_t kWindow = 16;

HWND FindTimingWindow(const Program& program) {
    for (HWND window = FindWindowEx(nullptr, nullptr, "GRANITE_TIMER", nullptr); window;
         window = FindWindowEx(nullptr, window, "GRANITE_TIMER", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == program.processId()) return window;
    }
    return nullptr;
}

std::uint32_t Little32(ByteView bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A far pointer of the record, offset then segment, as a flat address of the program.
std::uintptr_t FlatAddress(ByteView bytes, std::size_t at) {
    const std::uint32_t pointer = Little32(bytes, at);
    return static_cast<std::uintptr_t>(pointer >> 16) << 16 | (pointer & 0xFFFF);
}

// What an EHLLAPI library does with the program: it asks the timing window for the record into memory
// of the program's own, then reads through the far pointers that the record holds.
class OutsideLibrary {
public:
    explicit OutsideLibrary(const Program& program)
        : timer_(FindTimingWindow(program)),
          process_(OpenProcess(
              PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE,
              program.processId())) {
        if (process_) place_ = VirtualAllocEx(process_, nullptr, kRecordSize, MEM_COMMIT, PAGE_READWRITE);
    }
    ~OutsideLibrary() {
        if (place_) VirtualFreeEx(process_, place_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    OutsideLibrary(const OutsideLibrary&) = delete;
    OutsideLibrary& operator=(const OutsideLibrary&) = delete;

    bool found() const { return timer_ && place_; }
    LRESULT ask(WPARAM signature, LPARAM place) const {
        return SendMessage(timer_, kRecordRequest, signature, place);
    }
    LRESULT setCallback(LPARAM callback) const { return SendMessage(timer_, kSetCallback, 0, callback); }

    std::optional<Bytes> record() const {
        if (ask(kLibrarySignature, reinterpret_cast<LPARAM>(place_)) != 0) return std::nullopt;
        return read(reinterpret_cast<std::uintptr_t>(place_), kRecordSize);
    }
    std::optional<Bytes> read(std::uintptr_t address, std::size_t size) const {
        Bytes bytes(size);
        SIZE_T done = 0;
        if (!address ||
            !ReadProcessMemory(process_, reinterpret_cast<const void*>(address), bytes.data(), size, &done) ||
            done != size)
            return std::nullopt;
        return bytes;
    }

private:
    HWND timer_;
    HANDLE process_;
    void* place_ = nullptr;
};

TEST(Vantro16, ASecondStartHandsItsRequestToTheFirstAndEnds) {
    WriteSettingsFile(kSettings);
    LoopbackHost first;
    Program emulator(DistPath(kProgram), Format("127.0.0.1 %i", first.port()));
    ASSERT_TRUE(first.accept());

    LoopbackHost second;
    Program secondStart(DistPath(kProgram), Format("127.0.0.1 %i", second.port()));
    EXPECT_EQ(secondStart.waitForExit(), 0u);
    // The first program opens the session that the second one was asked for.
    ASSERT_TRUE(second.accept());
    EXPECT_TRUE(WaitFor([&] { return emulator.windows().size() == 2; }, "two session windows"));

    Program dialogStart(DistPath(kProgram));
    EXPECT_EQ(dialogStart.waitForExit(), 0u);
    const HWND dialog = emulator.waitForWindow("#32770", "New Session");
    ASSERT_NE(dialog, nullptr);
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !emulator.findWindow("#32770", "New Session"); }, "the dialog closed"));

    Program unload(DistPath(kProgram), "-u");
    EXPECT_EQ(unload.waitForExit(), 0u);
    EXPECT_TRUE(first.expectClose());
    EXPECT_TRUE(second.expectClose());
    EXPECT_EQ(emulator.waitForExit(), 0u);
}

TEST(Vantro16, AnOutsideLibraryReachesTheSessionsAndTheTranslateTableThroughTheRecord) {
    WriteSettingsFile(kSettings);
    LoopbackHost host;
    Program emulator(DistPath(kProgram), Format("127.0.0.1 %i", host.port()));
    ASSERT_TRUE(host.accept());
    const HWND window = emulator.waitForWindow(kSessionClass);
    ASSERT_NE(window, nullptr);

    const OutsideLibrary library(emulator);
    ASSERT_TRUE(library.found());
    const std::optional<Bytes> record = library.record();
    ASSERT_TRUE(record);
    EXPECT_EQ(Little32(*record, 0), 0u) << "the library's own place is left to it";
    EXPECT_EQ((*record)[16] | (*record)[17] << 8, 26);

    const std::optional<Bytes> table = library.read(FlatAddress(*record, 4), 26 * 4);
    ASSERT_TRUE(table);
    EXPECT_NE(Little32(*table, 0), 0u);
    EXPECT_EQ(Little32(*table, 4), 0u) << "the second slot is empty";
    const std::optional<Bytes> block = library.read(FlatAddress(*table, 0), kWindow + 4);
    ASSERT_TRUE(block);
    EXPECT_EQ(static_cast<std::int32_t>(Little32(*block, kWindow)), HandleToLong(window));

    const std::optional<Bytes> toEbcdic = library.read(FlatAddress(*record, 8), 256);
    const std::optional<Bytes> toAscii = library.read(FlatAddress(*record, 12), 256);
    ASSERT_TRUE(toEbcdic && toAscii);
    EXPECT_EQ((*toEbcdic)['A'], 0xC1);
    EXPECT_EQ((*toAscii)[0xC1], 'A');

    // Requests without the signature, and places that are not the program's memory, are refused.
    EXPECT_EQ(library.ask(0, 0), 1);
    EXPECT_EQ(library.ask(kLibrarySignature, 0), 1);
    EXPECT_EQ(library.ask(kLibrarySignature, 0x10), 1);
    EXPECT_TRUE(emulator.running());

    // A callback that is no code of the program is not called when the program ends.
    EXPECT_EQ(library.setCallback(0x10), 0);
    PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(emulator.waitForExit(), 0u);
}

}  // namespace
}  // namespace vantro::system_test
