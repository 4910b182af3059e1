// The test plays an outside EHLLAPI library: it finds the emulator and a session through the timing
// window, reads the session's block, and asks for updates and keystrokes by writing the client fields of
// the block and taking the registered messages in windows of its own.
#include <gmock/gmock.h>

#include <cstring>
#include <optional>
#include <vector>

#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

// What the library knows of the emulator: private messages of the timing window and block offsets.
constexpr UINT kPing = 1248;
constexpr UINT kNotifyChanges = 1253;
constexpr UINT kSessionFromLetter = 1254;

constexpr std::size_t kWindow = 16;
constexpr std::size_t kPlaneOffsets = 2416;  // six of them; the first is the character plane
constexpr std::size_t kScreenSize = 2440;
constexpr std::size_t kCursor = 2448;
constexpr std::size_t kKeyboardLock = 2464;
constexpr std::size_t kRows = 2552;
constexpr std::size_t kColumns = 2556;
constexpr std::size_t kRing = 2948;
constexpr std::size_t kReadIndex = 3460;
constexpr std::size_t kWriteIndex = 3464;
constexpr std::size_t kUpdateWindow = 6004;
constexpr std::size_t kInterceptWindow = 6008;
constexpr std::size_t kAsyncWindow = 6016;
constexpr std::size_t kNotificationsHeld = 6024;
constexpr std::size_t kWatched = 6032;
constexpr std::size_t kAccumulated = 6038;
constexpr std::size_t kInterceptMode = 6040;
constexpr std::size_t kIntercepting = 6056;
constexpr std::size_t kShortName = 6069;

constexpr std::uint16_t kPsBit = 1, kOiaBit = 2, kCursorBit = 4;
constexpr std::int32_t kPf1 = 256, kPf2 = 257, kEnter = 281;
constexpr std::uint16_t kHostKeys = 1, kAllKeys = 2;

const char kSettings[] = "[System.Settings]\r\nSkip Intro Dialog=On\r\n[EHLLAPI.Settings]\r\nP=Default\r\n";

// The timing window of that program; it is hidden, so the harness does not list it.
HWND FindTimingWindow(const Program& program) {
    for (HWND window = FindWindowEx(nullptr, nullptr, "GRANITE_TIMER", "GRANITE TIMING WINDOW"); window;
         window = FindWindowEx(nullptr, window, "GRANITE_TIMER", "GRANITE TIMING WINDOW")) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == program.processId()) return window;
    }
    return nullptr;
}

// The client fields of a session block, mapped for writing as the library maps them.
class ClientFields {
public:
    explicit ClientFields(int session) {
        mapping_ = OpenFileMapping(FILE_MAP_WRITE, FALSE, Format("VANTRO-Session-%i", session).c_str());
        if (mapping_) view_ = static_cast<Byte*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, 0));
    }
    ~ClientFields() {
        if (view_) UnmapViewOfFile(view_);
        if (mapping_) CloseHandle(mapping_);
    }
    ClientFields(const ClientFields&) = delete;
    ClientFields& operator=(const ClientFields&) = delete;

    bool isOpen() const { return view_ != nullptr; }
    template <typename Value>
    void write(std::size_t offset, Value value) {
        std::memcpy(view_ + offset, &value, sizeof value);
    }
    void writeWindow(std::size_t offset, HWND window) { write<std::int32_t>(offset, HandleToLong(window)); }

private:
    HANDLE mapping_ = nullptr;
    Byte* view_ = nullptr;
};

struct Posted {
    WPARAM wParam;
    LPARAM lParam;
};

// A hidden window of the test's own that collects one registered message.
class ClientWindow {
public:
    explicit ClientWindow(const char* messageName) : message_(RegisterWindowMessage(messageName)) {
        static const ATOM windowClass = [] {
            WNDCLASS description{};
            description.lpfnWndProc = Procedure;
            description.hInstance = GetModuleHandle(nullptr);
            description.lpszClassName = "OutsideClientWindow";
            return RegisterClass(&description);
        }();
        window_ = CreateWindow(MAKEINTATOM(windowClass), messageName, WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                               nullptr, GetModuleHandle(nullptr), nullptr);
        SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ClientWindow() { DestroyWindow(window_); }
    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;

    HWND handle() const { return window_; }
    // Takes what waits for this thread, then gives everything collected so far.
    const std::vector<Posted>& received() {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
        return received_;
    }
    void clear() {
        received();
        received_.clear();
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<ClientWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
        if (self && message == self->message_) {
            self->received_.push_back({wParam, lParam});
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    UINT message_;
    HWND window_ = nullptr;
    std::vector<Posted> received_;
};

std::string ScreenText(const SharedSessionBlock& block) {
    return test::FromEbcdic(block.bytesAt(static_cast<std::size_t>(block.int32At(kPlaneOffsets)),
                                          static_cast<std::size_t>(block.int32At(kScreenSize))));
}

// The codes of the type-ahead ring from its read index to its write index.
std::vector<std::int32_t> QueuedKeys(const SharedSessionBlock& block) {
    std::vector<std::int32_t> codes;
    for (int index = block.int32At(kReadIndex); index != block.int32At(kWriteIndex);
         index = (index + 1) % 128)
        codes.push_back(block.int32At(kRing + 4 * static_cast<std::size_t>(index)));
    return codes;
}

// The emulator with one session on the practice host, signed on to nothing yet, found as the library
// finds it.
class OutsideClient : public testing::Test {
protected:
    void SetUp() override {
        WriteSettingsFile(kSettings);
        practice_.serveInBackground();
        program_.emplace(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", practice_.port()));
        HWND timer = nullptr;
        ASSERT_TRUE(
            WaitFor([&] { return (timer = FindTimingWindow(*program_)) != nullptr; }, "the timing window"));
        ASSERT_EQ(SendMessage(timer, kPing, 0, 0), 1);
        // Only the low byte of wParam names the letter.
        ASSERT_TRUE(WaitFor([&] { return SendMessage(timer, kSessionFromLetter, 0x150, 0) == 0; },
                            "the session of letter P"));
        EXPECT_EQ(SendMessage(timer, kSessionFromLetter, 'Q', 0), -1);
        EXPECT_EQ(SendMessage(timer, kSessionFromLetter, 'p', 0), -1);

        block_.emplace(0);
        ASSERT_TRUE(block_->waitUntilOpen());
        EXPECT_EQ(block_->textAt(kShortName, 8), "P");
        fields_.emplace(0);
        ASSERT_TRUE(fields_->isOpen());
        ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(*block_), "Userid"); }, "the sign-on form"));
        ASSERT_TRUE(WaitFor([&] { return block_->int32At(kKeyboardLock) == 0; }, "a free keyboard"));
        // A session has host data now, which the library learns from the atom.
        EXPECT_NE(GlobalFindAtom("VANTRO-INSTALLED"), 0);
        session_ = static_cast<HWND>(LongToHandle(block_->int32At(kWindow)));
        ASSERT_TRUE(IsWindow(session_));
    }

    test::PracticeServer practice_;
    std::optional<Program> program_;
    std::optional<SharedSessionBlock> block_;
    std::optional<ClientFields> fields_;
    HWND session_ = nullptr;
};

TEST_F(OutsideClient, ReadsThePlanesAndHearsOfTheScreensThatTheHostSends) {
    const SharedSessionBlock& block = *block_;
    ASSERT_EQ(block.int32At(kRows), 24);
    ASSERT_EQ(block.int32At(kColumns), 80);
    ASSERT_EQ(block.int32At(kScreenSize), 24 * 80);
    EXPECT_THAT(ScreenText(block).substr(0, 80), testing::HasSubstr("VANTRO PRACTICE HOST"));

    // The userid, typed before the client listens.
    TypeText(session_, "alice");
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "alice"); }, "the typed userid"));

    ClientWindow updates("XM_SESSIONUPDATE");
    fields_->write<std::uint16_t>(kAccumulated, 0);
    fields_->write<std::uint32_t>(kWatched, kPsBit);
    fields_->writeWindow(kUpdateWindow, updates.handle());
    PressKey(session_, VK_RETURN);
    ASSERT_TRUE(
        WaitFor([&] { return Contains(ScreenText(block), "Type a password"); }, "the password screen"));
    EXPECT_TRUE(WaitFor(
        [&] {
            for (const Posted& posted : updates.received())
                if (LOWORD(posted.lParam) & kPsBit) return true;
            return false;
        },
        "XM_SESSIONUPDATE for the host's screen"));
    Sleep(300);
    // Each names the session and holds only the bits that the client watches, now and before.
    for (const Posted& posted : updates.received()) {
        EXPECT_EQ(posted.wParam, static_cast<WPARAM>('P'));
        EXPECT_EQ(LOWORD(posted.lParam) & ~kPsBit, 0);
        EXPECT_EQ(HIWORD(posted.lParam) & ~kPsBit, 0);
    }
    // What the client does not watch still accumulates for it.
    EXPECT_EQ(block.uint16At(kAccumulated) & (kPsBit | kCursorBit), kPsBit | kCursorBit);

    // Watching the cursor too, the client hears of both as Clear empties the screen and the host sends
    // its form again.
    updates.clear();
    fields_->write<std::uint32_t>(kWatched, kPsBit | kOiaBit | kCursorBit);
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kKeyboardLock) == 0; }, "a free keyboard"));
    PressKey(session_, VK_PAUSE);
    ASSERT_TRUE(WaitFor([&] { return !Contains(ScreenText(block), "Type a password"); }, "the form again"));
    EXPECT_TRUE(WaitFor(
        [&] {
            bool ps = false, cursor = false;
            for (const Posted& posted : updates.received()) {
                ps = ps || (LOWORD(posted.lParam) & kPsBit);
                cursor = cursor || (LOWORD(posted.lParam) & kCursorBit);
            }
            return ps && cursor;
        },
        "updates of the screen and the cursor"));

    // A client that takes its window away hears nothing more.
    fields_->write<std::int32_t>(kUpdateWindow, 0);
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kKeyboardLock) == 0; }, "a free keyboard"));
    Sleep(300);
    updates.clear();
    PressKey(session_, VK_RETURN);  // with no userid
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "Type a userid"); }, "the host's answer"));
    Sleep(300);
    EXPECT_THAT(updates.received(), testing::IsEmpty());
}

TEST_F(OutsideClient, HoldsTheChangesOfASessionAndReleasesThemAtOnce) {
    ClientWindow updates("XM_SESSIONUPDATE");
    ClientWindow async("WinHLLAPIAsync");
    fields_->write<std::uint32_t>(kWatched, kPsBit | kCursorBit);
    fields_->write<std::int32_t>(kNotificationsHeld, 1);
    fields_->writeWindow(kUpdateWindow, updates.handle());
    fields_->writeWindow(kAsyncWindow, async.handle());

    TypeText(session_, "bob");
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(*block_), "bob"); }, "the typed text"));
    Sleep(300);
    EXPECT_THAT(updates.received(), testing::IsEmpty());
    EXPECT_THAT(async.received(), testing::IsEmpty());

    fields_->write<std::int32_t>(kNotificationsHeld, 0);
    PostMessage(session_, kNotifyChanges, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !updates.received().empty() && !async.received().empty(); },
                        "the released changes"));
    // All that was held goes out in one message, as pending before and now.
    const Posted update = updates.received().front();
    EXPECT_EQ(update.wParam, static_cast<WPARAM>('P'));
    EXPECT_EQ(LOWORD(update.lParam), kPsBit | kCursorBit);
    EXPECT_EQ(HIWORD(update.lParam), kPsBit | kCursorBit);
    // The screen and the cursor changed, the status line did not.
    EXPECT_EQ(HIWORD(async.received().front().lParam), 22);
    EXPECT_EQ(LOWORD(async.received().front().lParam), 23);
}

TEST_F(OutsideClient, InterceptsTheKeysOfItsModeAndFindsThemQueuedInOrder) {
    const SharedSessionBlock& block = *block_;
    ClientWindow keys("XM_KEYSTROKEINTERCEPTED");
    fields_->writeWindow(kInterceptWindow, keys.handle());
    fields_->write<std::uint16_t>(kInterceptMode, kHostKeys);
    fields_->write<std::int32_t>(kIntercepting, 1);
    const std::int32_t firstField = block.int32At(kCursor);

    // Host keys wait for the client, which hears of each; other keys go their normal way.
    PressKey(session_, VK_F1);
    PressKey(session_, VK_TAB);
    PressKey(session_, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return keys.received().size() == 2; }, "two intercepted keys"));
    // Each message names the session and the mode that held the key.
    for (const Posted& posted : keys.received()) {
        EXPECT_EQ(posted.wParam, static_cast<WPARAM>('P'));
        EXPECT_EQ(posted.lParam, kHostKeys);
    }
    EXPECT_THAT(QueuedKeys(block), testing::ElementsAre(kPf1, kEnter));
    const std::int32_t secondField = block.int32At(kCursor);
    EXPECT_NE(secondField, firstField);

    // With all keys, the others wait too.
    fields_->write<std::uint16_t>(kInterceptMode, kAllKeys);
    PressKey(session_, VK_TAB);
    PressKey(session_, VK_F2);
    ASSERT_TRUE(WaitFor([&] { return keys.received().size() == 4; }, "two more intercepted keys"));
    EXPECT_EQ(keys.received().back().lParam, kAllKeys);
    const std::vector<std::int32_t> queued = QueuedKeys(block);
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[0], kPf1);
    EXPECT_EQ(queued[1], kEnter);
    EXPECT_NE(queued[2], 0);  // the tab's code
    EXPECT_EQ(queued[3], kPf2);
    Sleep(300);
    // Neither the host nor the screen saw any of it.
    EXPECT_EQ(block.int32At(kCursor), secondField);
    EXPECT_TRUE(Contains(ScreenText(block), "Userid"));
    EXPECT_FALSE(Contains(ScreenText(block), "Type a"));
    EXPECT_FALSE(Contains(ScreenText(block), "does nothing"));

    // The client takes the keys and stops; keys go to the host again.
    fields_->write<std::int32_t>(kReadIndex, block.int32At(kWriteIndex));
    fields_->write<std::int32_t>(kIntercepting, 0);
    fields_->write<std::int32_t>(kInterceptWindow, 0);
    keys.clear();
    PressKey(session_, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "Type a userid"); }, "the host's answer"));
    EXPECT_THAT(keys.received(), testing::IsEmpty());
    EXPECT_THAT(QueuedKeys(block), testing::IsEmpty());
}

}  // namespace
}  // namespace vantro::system_test
