// The real program in a session of the practice host, for tests that work on the host's screens as a
// user would.
#pragma once

#include <optional>
#include <string>

#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {

class PracticeSession {
public:
    // The emulator of the dist folder, or another copy of it.
    explicit PracticeSession(const std::string& program = DistPath("VANTRO32.EXE"));

    // Until the sign-on screen shows and the keyboard is free.
    bool waitForSignOn();
    // Signs on and waits for the welcome screen.
    bool signOn(std::string_view userid = "alice");
    // The text of a row of the 3270 screen as the shared block holds it.
    std::string rowText(int row) const;
    bool waitForRow(int row, std::string_view text, std::string_view what);
    bool waitForFreeKeyboard();

    // The client point in the middle of a cell.
    LPARAM cellPoint(int column, int row) const;
    void command(int id) const { PostMessage(window_, WM_COMMAND, id, 0); }

    Program& program() { return *program_; }
    HWND window() const { return window_; }
    const SharedSessionBlock& block() const { return block_; }

private:
    test::PracticeServer server_;
    std::optional<Program> program_;
    HWND window_ = nullptr;
    SharedSessionBlock block_{0};
};

}  // namespace vantro::system_test
