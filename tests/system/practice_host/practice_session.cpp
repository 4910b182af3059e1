#include "tests/system/practice_host/practice_session.h"

#include <cstddef>

#include "shared/session_control_block.h"
#include "tests/support/test_data.h"

namespace vantro::system_test {
namespace {

constexpr char kSessionClass[] = "TN3270 and TN5250 Application";
constexpr int kColumns = 80;

std::int32_t Live(const SharedSessionBlock& block, std::size_t member) {
    return block.int32At(offsetof(SessionControlBlock, windowInfo.current.live) + member);
}

}  // namespace

PracticeSession::PracticeSession(const std::string& program) {
    WriteSettingsFile("[System.Settings]\nSkip Intro Dialog=On\n");
    server_.serveInBackground();
    program_.emplace(program, "127.0.0.1 " + std::to_string(server_.port()));
    window_ = program_->waitForWindow(kSessionClass);
}

bool PracticeSession::waitForFreeKeyboard() {
    return WaitFor([&] { return block_.int32At(offsetof(SessionControlBlock, screen.keyboardLock)) == 0; },
                   "a free keyboard");
}

bool PracticeSession::waitForSignOn() {
    return window_ && block_.waitUntilOpen() && waitForRow(6, "Userid", "the sign-on screen") &&
           waitForFreeKeyboard();
}

bool PracticeSession::signOn(std::string_view userid) {
    if (!waitForSignOn()) return false;
    TypeText(window_, userid);
    PressKey(window_, VK_TAB);
    TypeText(window_, "secret");
    PressKey(window_, VK_RETURN);
    return waitForRow(4, "Welcome", "the welcome screen") && waitForFreeKeyboard();
}

std::string PracticeSession::rowText(int row) const {
    const std::size_t plane = offsetof(SessionControlBlock, planeArea);
    return test::FromEbcdic(block_.bytesAt(plane + static_cast<std::size_t>(row) * kColumns, kColumns));
}

bool PracticeSession::waitForRow(int row, std::string_view text, std::string_view what) {
    return WaitFor([&] { return rowText(row).find(text) != std::string::npos; }, what);
}

LPARAM PracticeSession::cellPoint(int column, int row) const {
    const int width = Live(block_, offsetof(WindowMetrics, cellWidth));
    const int height = Live(block_, offsetof(WindowMetrics, cellHeight));
    const int x = Live(block_, offsetof(WindowMetrics, originX)) + column * width + width / 2;
    const int y = Live(block_, offsetof(WindowMetrics, originY)) +
                  block_.int32At(offsetof(SessionControlBlock, toolbar.height)) + row * height + height / 2;
    return MAKELPARAM(x, y);
}

}  // namespace vantro::system_test
