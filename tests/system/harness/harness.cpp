/*
 * Drives the program under test from outside: it starts the process, finds its windows, sends it
 * keys, clicks and commands, reads its shared memory and plays its host on a loopback socket.
 * Nearly all waiting goes through WaitFor, which polls a condition and on each pass also looks
 * after the started programs, whose list is shared by the whole harness. An unexpected message box
 * or the end of a program thus fails the wait at once instead of running into the time limit.
 * Failures are reported here, and the return value tells the caller whether to go on.
 */
#include "tests/system/harness/harness.h"

#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <fstream>

#include "shared/text.h"
#include "tests/support/test_data.h"

namespace vantro::system_test {
namespace {

constexpr Duration kPollInterval = 10ms;
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kLastAnswer = 11;      // IDCONTINUE
constexpr UINT kAnswerLimit = 2000;  // milliseconds for a window of the program to answer a message
// The least size that the mapped block must have, and the bound for reads from it.
constexpr std::size_t kSessionBlockSize = 38680;

// Those that the waits watch: started, and not seen to end by waitForExit.
std::vector<Program*> watchedPrograms;

// Removing a program that is not on the list does nothing, so waitForExit and the destructor may
// both call this.
void StopWatching(const Program* program) {
    std::erase(watchedPrograms, program);
}
// Has a value from the start, so that a wait outside a test has a deadline too.
Clock::time_point testStart = Clock::now();

// Each test has the whole of kTestLimit for its waits.
class TestClock : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { testStart = Clock::now(); }
};

// The initializer runs before main and registers the clock there, so no test has to do it.
// GoogleTest takes ownership of the listener.
const bool listening = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new TestClock);
    return true;
}();

// The build runs on the file system that Wine shows as drive Z.
std::string WinePath(std::string_view unixPath) {
    // "/build/dist" becomes "Z:\build\dist".
    std::string path = "Z:" + std::string(unixPath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Used in the names of screenshots, so there has to be a name even when no test is running.
std::string CurrentTestName() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? Format("%s.%s", test->test_suite_name(), test->name()) : "outside-a-test";
}

// A dialog of one text, perhaps an icon, and answer buttons: labels of other dialogs share the text's id.
bool IsMessageBox(HWND window) {
    if (ClassName(window) != "#32770") return false;
    // The callback has no captures, so the counts reach it through the LPARAM.
    struct Census {
        int texts = 0;
        bool others = false;
    } census;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) CALLBACK -> BOOL {
            auto& census = *reinterpret_cast<Census*>(data);
            const int id = GetDlgCtrlID(child);
            const std::string kind = ToUpper(ClassName(child));
            // Only the text with the message box's own id counts; another static control, such as
            // the icon, is passed over. A text with Yes and No gives texts = 1 and others = false,
            // while an edit field sets others and rules the dialog out.
            if (kind == "STATIC" && id == kMessageBoxTextId) {
                ++census.texts;
            } else if (kind != "STATIC" && !(kind == "BUTTON" && id >= IDOK && id <= kLastAnswer)) {
                census.others = true;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&census));
    return census.texts == 1 && !census.others;
}

// Posts the command that a click on the button would send. Posting returns at once, so a program
// that is busy cannot hold up the test.
void Answer(HWND box, int button) {
    PostMessage(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

bool Readable(SOCKET socket) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(socket, &set);
    timeval noTime{};
    // With a time of zero select only looks and does not wait. A connection that the other side
    // has closed counts as readable too, which is how readWhatArrived learns of the end.
    return select(0, &set, nullptr, nullptr, &noTime) == 1;
}

void StartWinsock() {
    // Started once for the whole process; later calls see the stored result.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    ASSERT_TRUE(started);
}

void SendKeyEvent(WORD virtualKey, bool up, bool extended = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // The scan code is filled in as well, for a program that looks at it in the key message.
    input.ki.wScan = static_cast<WORD>(MapVirtualKey(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

void SendMouseEvent(DWORD flags, int screenX = 0, int screenY = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute positions run from 0 to 65535 over the screen, whatever its size: on a screen
        // 1024 wide, x = 1023 becomes 65535. Dividing by the width less one lets the last pixel be
        // reached.
        input.mi.dx = MulDiv(screenX, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(screenY, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    SendInput(1, &input, sizeof input);
}

// Input goes to the foreground window, so bring the window's top-level window there first.
bool BringToFront(HWND window) {
    // A control may be passed in, but only its top-level window can be the foreground window.
    const HWND top = GetAncestor(window, GA_ROOT);
    return WaitFor(
        [&] {
            // The request may take a moment or be refused, so success is seen only on a later
            // pass, and until then the request is repeated.
            if (GetForegroundWindow() == top) return true;
            SetForegroundWindow(top);
            return false;
        },
        "the window to come to the front");
}

// Presses or releases the modifiers whose bits are set. The Extended bit belongs to the key itself
// and is left to SendKey.
void PressShift(Shift shift, bool up) {
    const int bits = static_cast<int>(shift);
    if (bits & static_cast<int>(Shift::Shift)) SendKeyEvent(VK_SHIFT, up);
    if (bits & static_cast<int>(Shift::Ctrl)) SendKeyEvent(VK_CONTROL, up);
    if (bits & static_cast<int>(Shift::Alt)) SendKeyEvent(VK_MENU, up);
}

// The modifiers go down before the key and come up after it; one left down would change the keys
// that follow.
void SendKey(WORD virtualKey, Shift shift) {
    const bool extended = static_cast<int>(shift) & static_cast<int>(Shift::Extended);
    PressShift(shift, false);
    SendKeyEvent(virtualKey, false, extended);
    SendKeyEvent(virtualKey, true, extended);
    PressShift(shift, true);
}

}  // namespace

// An empty name gives the folder with a backslash at its end.
std::string DistPath(std::string_view name) {
    return WinePath(VANTRO_DIST) + "\\" + std::string(name);
}

std::string TestProgramPath(std::string_view name) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
    const std::string own(path, length);
    // Keeps the test program's own folder, up to and including the last backslash.
    return own.substr(0, own.find_last_of('\\') + 1) + std::string(name);
}

// Writes into the Windows folder and replaces the whole file, so settings of an earlier test do
// not carry over. It has to be called before the program that reads them is started.
std::string WriteSettingsFile(std::string_view contents, std::string_view name) {
    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectory(folder, MAX_PATH);
    const std::string path = std::string(folder, length) + "\\" + std::string(name);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
    EXPECT_TRUE(file.good()) << "cannot write " << path;
    return path;
}

Program::Program(const std::string& path, std::string_view arguments) {
    // Quoted, so that a path with spaces stays one argument.
    std::string commandLine = "\"" + path + "\"";
    if (!arguments.empty()) commandLine += " " + std::string(arguments);
    // The program runs in its own folder. For a path without a backslash, find_last_of gives npos,
    // adding 1 makes 0, and the empty folder leaves the working directory of the test.
    const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcess(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        ADD_FAILURE() << "cannot start " << commandLine << ": error " << GetLastError();
        return;
    }
    // Only the process handle is kept; it still answers questions about the exit after the process
    // has ended.
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    processId_ = process.dwProcessId;
    // The list holds the address of this object, so the destructor must take it off again.
    watchedPrograms.push_back(this);
}

Program::~Program() {
    // Comes first, so that no later wait looks at an object that is gone.
    StopWatching(this);
    if (!process_) return;
    if (running()) {
        TerminateProcess(process_, 1);
        // TerminateProcess returns before the process has ended. Waiting keeps it from running on
        // into the next test, with a limit in case it does not end.
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
}

bool Program::running() const {
    // A wait of zero times out only while the process is still running.
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Program::waitForExit(Duration limit) {
    if (!WaitFor([&] { return !running(); }, "the program to end", limit)) return std::nullopt;
    // The end was expected, so later waits must no longer report this program as lost. This comes
    // after the wait, which itself accepts the end because its condition is then true.
    StopWatching(this);
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

// The visible top-level windows of this process, in the order in which the system lists them.
std::vector<HWND> Program::windows() const {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId_, {}};
    EnumWindows(
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search.processId && IsWindowVisible(window)) search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// An empty class or title matches any window; otherwise the whole text must agree.
HWND Program::findWindow(std::string_view className, std::string_view title) const {
    for (const HWND window : windows()) {
        if ((className.empty() || ClassName(window) == className) &&
            (title.empty() || WindowText(window) == title)) {
            return window;
        }
    }
    return nullptr;
}

HWND Program::waitForWindow(std::string_view className, std::string_view title, Duration limit) {
    HWND found = nullptr;
    // The condition stores the window as it looks, so after a timeout the result is null and the
    // failure has already been reported.
    WaitFor([&] { return (found = findWindow(className, title)) != nullptr; },
            Format("a window of class \"%.*s\" and title \"%.*s\"", static_cast<int>(className.size()),
                   className.data(), static_cast<int>(title.size()), title.data()),
            limit);
    return found;
}

std::optional<MessageBoxSeen> Program::messageBox() const {
    for (const HWND window : windows()) {
        if (!IsMessageBox(window)) continue;
        MessageBoxSeen seen{window, WindowText(window), WindowText(GetDlgItem(window, kMessageBoxTextId))};
        // The box is there a moment before its texts are.
        if (!seen.caption.empty() || !seen.text.empty()) return seen;
    }
    return std::nullopt;
}

MessageBoxSeen Program::expectMessageBox(int button, Duration limit) {
    // While this is set, checkForMessageBox leaves the box alone. Otherwise WaitFor would answer
    // it as unexpected before the condition below saw it.
    expectingMessageBox_ = true;
    std::optional<MessageBoxSeen> seen;
    WaitFor([&] { return (seen = messageBox()).has_value(); }, "a message box", limit);
    if (seen) {
        Answer(seen->window, button);
        // The flag stays set until the box is gone, or the next wait would find the same box and
        // fail the test for it.
        WaitFor([&] { return !IsWindow(seen->window); }, "the message box to close");
    }
    expectingMessageBox_ = false;
    // After a timeout both texts are empty, so a caller's comparison fails as well.
    return seen.value_or(MessageBoxSeen{});
}

// Called by WaitFor on each pass. It returns true only for a box that has failed the test, which
// ends the wait. If boxes are being collected, it stores the box, closes it and returns false, and
// the wait goes on.
bool Program::checkForMessageBox() {
    if (expectingMessageBox_) return false;
    const std::optional<MessageBoxSeen> seen = messageBox();
    if (!seen) return false;
    if (collected_) {
        collected_->push_back(*seen);
    } else {
        const std::string picture = TakeScreenshot(CurrentTestName() + "-message-box");
        ADD_FAILURE() << "unexpected message box \"" << seen->caption << "\": " << seen->text << " ("
                      << picture << ")";
    }
    // Answers with the first of these buttons that the box has: No for Yes and No, Cancel for
    // Retry and Cancel. Retry stands last because it could bring the same box back.
    for (const int button : {IDOK, IDCANCEL, IDNO, IDABORT, IDIGNORE, IDYES, IDRETRY}) {
        if (GetDlgItem(seen->window, button)) {
            Answer(seen->window, button);
            break;
        }
    }
    // The wait below comes back into this method on each pass; the flag stops it from treating the
    // same box again.
    expectingMessageBox_ = true;
    WaitFor([&] { return !IsWindow(seen->window); }, "the unexpected message box to close");
    expectingMessageBox_ = false;
    return !collected_;
}

bool WaitFor(const std::function<bool()>& condition, std::string_view what, Duration limit) {
    // A wait ends at its own limit or when the time of the test is used up, whichever comes first.
    const Clock::time_point deadline = std::min(Clock::now() + limit, testStart + kTestLimit);
    for (;;) {
        // Goes over a copy, because checkForMessageBox runs a wait of its own and the list may be
        // different when it returns.
        for (Program* program : std::vector(watchedPrograms)) {
            if (program->checkForMessageBox()) return false;
        }
        // Tested before the deadline, so a condition that already holds succeeds even when the
        // time is up.
        if (condition()) return true;
        for (const Program* program : watchedPrograms) {
            if (program->running()) continue;
            // A condition may be about the end itself, so look once more.
            if (condition()) return true;
            ADD_FAILURE() << "the program ended while waiting for " << what;
            return false;
        }
        if (Clock::now() >= deadline) break;
        Sleep(static_cast<DWORD>(kPollInterval.count()));
    }
    const std::string picture = TakeScreenshot(CurrentTestName());
    ADD_FAILURE() << "timed out waiting for " << what << " (" << picture << ")";
    return false;
}

HWND FindControl(HWND parent, int id) {
    // Looks among the direct children only; the version below, by class and text, goes through the
    // levels under them too.
    return GetDlgItem(parent, id);
}

// Finds the first descendant that fits, or null. Capitals do not matter in the class but do in the
// text, and an empty argument fits anything.
HWND FindControl(HWND parent, std::string_view className, std::string_view text) {
    struct Search {
        std::string_view className, text;
        HWND found = nullptr;
    } search{className, text};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            if ((search.className.empty() || EqualsIgnoringCase(ClassName(window), search.className)) &&
                (search.text.empty() || WindowText(window) == search.text)) {
                search.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowText(HWND window) {
    // WM_GETTEXT reads controls of other processes too; a program that hangs must not hang the test.
    char text[1024];
    DWORD_PTR length = 0;
    // Gives up when the window's program hangs or takes longer than kAnswerLimit, and the text is
    // then empty. A longer text is cut to the buffer.
    if (!SendMessageTimeout(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                            kAnswerLimit, &length)) {
        return {};
    }
    return std::string(text, std::min<std::size_t>(length, sizeof text));
}

std::string ClassName(HWND window) {
    char name[256];
    const int length = GetClassName(window, name, sizeof name);
    // GetClassName returns 0 for a window that is gone, which gives an empty name.
    return std::string(name, std::max(length, 0));
}

void TypeText(HWND window, std::string_view text) {
    if (!BringToFront(window)) return;
    for (const char character : text) {
        // The low byte is the key and the high byte the modifiers: on a US keyboard 'A' gives
        // 0x0141, key 0x41 with Shift. The lowest three bits are Shift, Ctrl and Alt, so the
        // values of the Shift type must agree with them. A character that no key types is reported
        // and left out.
        const SHORT key = VkKeyScan(character);
        if (key == -1) {
            ADD_FAILURE() << "no key types " << character;
            continue;
        }
        SendKey(LOBYTE(key), static_cast<Shift>(HIBYTE(key) & 7));
    }
}

void PressKey(HWND window, WORD virtualKey, Shift shift) {
    if (BringToFront(window)) SendKey(virtualKey, shift);
}

void ClickAt(HWND window, int x, int y) {
    if (!BringToFront(window)) return;
    POINT point{x, y};
    // The caller gives client coordinates, the mouse input needs those of the screen.
    ClientToScreen(window, &point);
    SendMouseEvent(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point.x, point.y);
    SendMouseEvent(MOUSEEVENTF_LEFTDOWN);
    SendMouseEvent(MOUSEEVENTF_LEFTUP);
}

// Tells the parent that the button was clicked, without the mouse, so the window need not be in
// front.
void ClickButton(HWND button) {
    PostMessage(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                reinterpret_cast<LPARAM>(button));
}

std::string TakeScreenshot(std::string_view name) {
    const std::string folder = WinePath(VANTRO_TEST_OUTPUT);
    CreateDirectory(folder.c_str(), nullptr);
    std::string fileName(name);
    // Names of parameterized tests contain slashes, which would be taken for folders.
    std::replace_if(
        fileName.begin(), fileName.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
    const std::string path = folder + "\\" + fileName + ".bmp";

    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // The bitmap has to be out of the device context before GetDIBits reads it.
    SelectObject(memory, previous);

    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Rows of a BMP file are padded to a multiple of four bytes: a width of 1366 needs 4098 bytes
    // and takes 4100.
    const DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    std::vector<char> pixels(static_cast<std::size_t>(rowSize) * height);
    // The positive height gives the bottom row first, the usual order of a BMP file, so the pixels
    // can be written as they are.
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    // The pixels follow directly after the two headers, at byte 14 + 40 = 54.
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info), sizeof info);
    file.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return path;
}

// Session 0 gives "VANTRO-Session-0", the name under which the program shares its block.
SharedSessionBlock::SharedSessionBlock(int session) : name_(Format("VANTRO-Session-%i", session)) {}

SharedSessionBlock::~SharedSessionBlock() {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
}

bool SharedSessionBlock::waitUntilOpen(Duration limit) {
    const bool opened =
        WaitFor([&] { return (mapping_ = OpenFileMapping(FILE_MAP_READ, FALSE, name_.c_str())) != nullptr; },
                "the shared memory \"" + name_ + "\"", limit);
    if (!opened) return false;
    view_ = static_cast<const Byte*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
    // VirtualQuery tells how much was mapped, in whole pages: 38680 bytes show as 40960 with pages
    // of 4096. If the mapping failed, the size stays 0 and the check below fails.
    MEMORY_BASIC_INFORMATION region{};
    if (view_) VirtualQuery(view_, &region, sizeof region);
    EXPECT_GE(region.RegionSize, kSessionBlockSize) << name_ << " is too small";
    return view_ != nullptr && region.RegionSize >= kSessionBlockSize;
}

ByteView SharedSessionBlock::bytesAt(std::size_t offset, std::size_t count) const {
    // The offset is checked first, so the subtraction cannot wrap: 4 bytes at 38678 are refused
    // because only 2 are left.
    if (!view_ || offset > kSessionBlockSize || count > kSessionBlockSize - offset) {
        ADD_FAILURE() << "bytes " << offset << "+" << count << " of " << name_ << " cannot be read";
        return {};
    }
    // Not a copy: the view looks into the shared memory, which the program goes on changing, and
    // ends with this object.
    return {view_ + offset, count};
}

std::int32_t SharedSessionBlock::int32At(std::size_t offset) const {
    const ByteView bytes = bytesAt(offset, 4);
    std::int32_t value = 0;
    // Copied byte by byte, so the offset need not be aligned. A refused read copies nothing and
    // gives 0, with the failure already reported.
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<Byte*>(&value));
    return value;
}

std::uint16_t SharedSessionBlock::uint16At(std::size_t offset) const {
    const ByteView bytes = bytesAt(offset, 2);
    std::uint16_t value = 0;
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<Byte*>(&value));
    return value;
}

Byte SharedSessionBlock::byteAt(std::size_t offset) const {
    const ByteView bytes = bytesAt(offset, 1);
    return bytes.empty() ? 0 : bytes[0];
}

std::string SharedSessionBlock::textAt(std::size_t offset, std::size_t width) const {
    const std::string_view field = AsText(bytesAt(offset, width));
    // Ends at the first zero byte; a field without one is taken at its full width.
    return std::string(field.substr(0, field.find('\0')));
}

LoopbackHost::LoopbackHost() : listener_(INVALID_SOCKET), connection_(INVALID_SOCKET) {
    StartWinsock();
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The port stays 0, which lets the system choose a free one. getsockname then reads back which
    // it was, and the test passes that to the program.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "cannot listen on the loopback address: error " << WSAGetLastError();
        return;
    }
    port_ = ntohs(address.sin_port);
}

LoopbackHost::~LoopbackHost() {
    close();
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
}

bool LoopbackHost::accept(Duration limit) {
    return WaitFor(
        [&] {
            // accept would block until someone connects, so it is called only when a connection is
            // waiting and WaitFor keeps control.
            if (listener_ == INVALID_SOCKET || !Readable(listener_)) return false;
            connection_ = ::accept(listener_, nullptr, nullptr);
            // A new connection starts clean: neither the end of the one before nor its unread
            // bytes may count for it.
            peerClosed_ = false;
            received_.clear();
            return connection_ != INVALID_SOCKET;
        },
        Format("the program to connect to port %i", port_), limit);
}

// The other side's closing is noticed only while reading, so this is the state as of the last
// read.
bool LoopbackHost::isConnected() const {
    return connection_ != INVALID_SOCKET && !peerClosed_;
}

bool LoopbackHost::send(ByteView bytes) {
    while (!bytes.empty() && connection_ != INVALID_SOCKET) {
        const int sent = ::send(connection_, reinterpret_cast<const char*>(bytes.data()),
                                static_cast<int>(bytes.size()), 0);
        if (sent <= 0) break;
        // send may take only part of the bytes; go on with the rest. What is left after an error
        // is shown in the failure.
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    EXPECT_TRUE(bytes.empty()) << "the host could not send " << test::Hex(bytes);
    return bytes.empty();
}

void LoopbackHost::readWhatArrived() {
    // Stops as soon as nothing more is waiting, so it never blocks. An end of the connection and
    // an error are both taken as the other side having closed.
    while (connection_ != INVALID_SOCKET && !peerClosed_ && Readable(connection_)) {
        char buffer[65536];
        const int got = recv(connection_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            peerClosed_ = true;
            break;
        }
        received_.insert(received_.end(), buffer, buffer + got);
    }
}

// The common wait of the receiving methods: reads on each pass until enough is there or the other
// side has closed. WaitFor accepts both, so the condition is tested again afterwards; bytes that
// came just before the close still count.
bool LoopbackHost::fill(Duration limit, const std::function<bool()>& enough, std::string_view what) {
    if (connection_ == INVALID_SOCKET) {
        ADD_FAILURE() << "no connection to wait for " << what;
        return false;
    }
    WaitFor(
        [&] {
            readWhatArrived();
            return enough() || peerClosed_;
        },
        what, limit);
    if (enough()) return true;
    ADD_FAILURE() << "the host did not receive " << what << (peerClosed_ ? " before the program closed" : "")
                  << "; it has " << test::Hex(received_);
    return false;
}

Bytes LoopbackHost::receive(Duration limit) {
    fill(
        limit, [&] { return !received_.empty(); }, "anything");
    // Hands over the bytes and leaves the buffer empty for the next call.
    return std::exchange(received_, {});
}

// Takes what has arrived without waiting, and finding nothing is no failure.
Bytes LoopbackHost::poll() {
    readWhatArrived();
    return std::exchange(received_, {});
}

bool LoopbackHost::expect(ByteView bytes, Duration limit) {
    // Searches anew at each call, because the buffer grows between passes and an old iterator
    // would no longer hold.
    const auto found = [&] {
        return std::search(received_.begin(), received_.end(), bytes.begin(), bytes.end());
    };
    if (!fill(
            limit, [&] { return found() != received_.end(); }, test::Hex(bytes)))
        return false;
    // Drops the match and whatever came before it, and keeps what follows: after 88 00 05 D0 00 09
    // FF EF has arrived, expecting 00 09 leaves FF EF. Answers must therefore be expected in the
    // order in which they come.
    received_.erase(received_.begin(), found() + static_cast<std::ptrdiff_t>(bytes.size()));
    return true;
}

bool LoopbackHost::expectClose(Duration limit) {
    return fill(
        limit, [&] { return peerClosed_; }, "the end of the connection");
}

void LoopbackHost::close() {
    if (connection_ != INVALID_SOCKET) closesocket(connection_);
    // Marks the socket as gone, so that the destructor's call after an earlier close does nothing.
    // Bytes already received stay in the buffer.
    connection_ = INVALID_SOCKET;
}

}  // namespace vantro::system_test
