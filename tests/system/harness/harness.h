// Drives a real program from outside, as a user and a host would: starts it with its own settings file,
// waits for what it shows, answers its message boxes, types and clicks, plays the host on loopback and
// reads the shared session blocks. Every wait has a time limit and fails the test when it runs out.
//
//     WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n");
//     LoopbackHost host;
//     Program program(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", host.port()));
//     ASSERT_TRUE(host.accept());
//     EXPECT_TRUE(host.expect(test::Wire("FF FD 18")));
//     SharedSessionBlock block(0);
//     ASSERT_TRUE(block.waitUntilOpen());
//     EXPECT_TRUE(WaitFor([&] { return block.int32At(2472) == 1; }, "host data"));
//
// Each test runs in a Wine prefix of its own, so the settings file and any other file it writes are its
// own too. Screenshots of failed waits go to tests/system/output in the build folder.
#pragma once

#include <winsock2.h>
// After the line above.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/bytes.h"

namespace vantro::system_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Duration = std::chrono::milliseconds;

inline constexpr Duration kWaitLimit = 15s;
// No test waits longer than this in all.
inline constexpr Duration kTestLimit = 120s;

// A program of the build's dist folder, such as "VANTRO32.EXE", or one beside the test.
std::string DistPath(std::string_view name);
std::string TestProgramPath(std::string_view name);

// Writes the settings file where the program looks for it (the Windows folder) and gives its path.
std::string WriteSettingsFile(std::string_view contents, std::string_view name = "VANTRO.INI");

// The window of a message box, its caption and its text.
struct MessageBoxSeen {
    HWND window = nullptr;
    std::string caption;
    std::string text;
};

// A program that the test started. It is ended by its process id when the object goes, also when the test
// fails. Until waitForExit has seen it end, every wait fails the test when it ends or shows a message box
// that the test did not expect.
class Program {
public:
    // The command line follows the program's path.
    Program(const std::string& path, std::string_view arguments = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return process_ != nullptr; }
    DWORD processId() const { return processId_; }
    bool running() const;
    // Waits for the program to end by itself. Nothing when it did not within the limit.
    std::optional<DWORD> waitForExit(Duration limit = kWaitLimit);

    // The visible top-level windows of the program.
    std::vector<HWND> windows() const;
    // The first visible top-level window whose class and title match; an empty text matches any.
    HWND findWindow(std::string_view className, std::string_view title = {}) const;
    HWND waitForWindow(std::string_view className, std::string_view title = {}, Duration limit = kWaitLimit);

    // A message box of the program that is showing now.
    std::optional<MessageBoxSeen> messageBox() const;
    // Waits for a message box and answers it with the button (IDOK, IDYES, ...).
    MessageBoxSeen expectMessageBox(int button = IDOK, Duration limit = kWaitLimit);

    // Fails the test for a message box that nobody expected, closes it and gives true. Every wait calls
    // this.
    bool checkForMessageBox();
    // From now on every message box is answered as an unexpected one is, and collected here instead of
    // failing the test; the waits go on. For a host that may rightly make the program complain.
    void collectMessageBoxes(std::vector<MessageBoxSeen>* seen) { collected_ = seen; }

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    bool expectingMessageBox_ = false;
    std::vector<MessageBoxSeen>* collected_ = nullptr;
};

// Polls the condition until it holds; on time-out fails the test with the description, takes a screenshot
// and gives false. A program that has ended or shows an unexpected message box fails the wait too.
bool WaitFor(const std::function<bool()>& condition, std::string_view what, Duration limit = kWaitLimit);

// Controls of a window, by id or by class and text.
HWND FindControl(HWND parent, int id);
HWND FindControl(HWND parent, std::string_view className, std::string_view text = {});
std::string WindowText(HWND window);
std::string ClassName(HWND window);

// Brings the window to the front, then types as the keyboard does. Characters go as they are; keys are
// virtual-key codes, with Shift, Ctrl or Alt held when asked. Extended is no shift but the key of the
// enhanced keyboard that shares the code, such as the keypad's Enter.
void TypeText(HWND window, std::string_view text);
enum class Shift { None = 0, Shift = 1, Ctrl = 2, Alt = 4, Extended = 8 };
void PressKey(HWND window, WORD virtualKey, Shift shift = Shift::None);
// Clicks a point of the window's client area with the left button.
void ClickAt(HWND window, int x, int y);
// Presses a button control as a click does.
void ClickButton(HWND button);

// Saves the whole screen as a bitmap file in the test output folder and gives its path.
std::string TakeScreenshot(std::string_view name);

// A session block as another program sees it: "VANTRO-Session-<n>", mapped for reading.
class SharedSessionBlock {
public:
    explicit SharedSessionBlock(int session);
    ~SharedSessionBlock();
    SharedSessionBlock(const SharedSessionBlock&) = delete;
    SharedSessionBlock& operator=(const SharedSessionBlock&) = delete;

    // Opens the mapping when it exists; a failed wait when it does not appear.
    bool waitUntilOpen(Duration limit = kWaitLimit);
    bool isOpen() const { return view_ != nullptr; }

    std::int32_t int32At(std::size_t offset) const;
    std::uint16_t uint16At(std::size_t offset) const;
    Byte byteAt(std::size_t offset) const;
    // A zero-terminated text in a field of that width.
    std::string textAt(std::size_t offset, std::size_t width) const;
    ByteView bytesAt(std::size_t offset, std::size_t count) const;

private:
    std::string name_;
    HANDLE mapping_ = nullptr;
    const Byte* view_ = nullptr;
};

// The host end of a connection on 127.0.0.1, at a port that the system chooses. Each call waits within a
// limit and fails the test when it runs out.
class LoopbackHost {
public:
    LoopbackHost();
    ~LoopbackHost();
    LoopbackHost(const LoopbackHost&) = delete;
    LoopbackHost& operator=(const LoopbackHost&) = delete;

    int port() const { return port_; }
    bool accept(Duration limit = kWaitLimit);
    bool isConnected() const;
    bool send(ByteView bytes);
    bool send(std::string_view text) { return send(AsBytes(text)); }
    // What has arrived so far and was not yet taken, after waiting up to the limit for anything at all.
    Bytes receive(Duration limit = kWaitLimit);
    // What has arrived so far and was not yet taken, without waiting; empty when nothing has.
    Bytes poll();
    // Waits until the bytes have arrived and takes everything up to their end. The bytes before them are
    // dropped and reported when the test fails.
    bool expect(ByteView bytes, Duration limit = kWaitLimit);
    bool expect(std::string_view text, Duration limit = kWaitLimit) { return expect(AsBytes(text), limit); }
    // Waits until the program closes its end.
    bool expectClose(Duration limit = kWaitLimit);
    void close();

private:
    void readWhatArrived();
    bool fill(Duration limit, const std::function<bool()>& enough, std::string_view what);

    SOCKET listener_;
    SOCKET connection_;
    int port_ = 0;
    bool peerClosed_ = false;
    Bytes received_;
};

}  // namespace vantro::system_test
