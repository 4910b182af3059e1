// The 16-bit program: a second start hands its request to the first and ends, and an outside EHLLAPI
// library finds the sessions and the translate table through the far pointers of the timing window's
// record, since this program names no shared memory.
#include <gmock/gmock.h>

#include <cstring>
#include <optional>

#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"
#include "tests/system/outside_library16.h"

namespace vantro::system_test {
namespace {

using test::Wire;

constexpr char kProgram[] = "VANTRO16.EXE";
constexpr char kSessionClass[] = "TN3270 and TN5250 Application";
constexpr char kSettings[] =
    "[System.Settings]\r\nSkip Intro Dialog=On\r\n[Default]\r\nSession Terminal Type=1\r\n";

// Starts the program and waits for it to end, without watching it as a Program: it may end before or
// after the program that it talks to. The exit code, or nothing when it did not end in time.
std::optional<DWORD> RunToEnd(const std::string& arguments) {
    std::string line = "\"" + DistPath(kProgram) + "\" " + arguments;
    STARTUPINFO startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process))
        return std::nullopt;
    std::optional<DWORD> code;
    if (WaitForSingleObject(process.hProcess, 15'000) == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        code = exitCode;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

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

    // With -1 a second start only ends.
    EXPECT_EQ(RunToEnd("127.0.0.1 23 -1"), 0u);
    Sleep(1'000);
    EXPECT_EQ(emulator.windows().size(), 2u);

    Program dialogStart(DistPath(kProgram));
    EXPECT_EQ(dialogStart.waitForExit(), 0u);
    const HWND dialog = emulator.waitForWindow("#32770", "New Session");
    ASSERT_NE(dialog, nullptr);
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !emulator.findWindow("#32770", "New Session"); }, "the dialog closed"));

    EXPECT_EQ(RunToEnd("-u"), 0u);
    EXPECT_EQ(emulator.waitForExit(), 0u);
    EXPECT_TRUE(first.expectClose());
    EXPECT_TRUE(second.expectClose());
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
