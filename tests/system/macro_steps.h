// What the macro tests do with the real program: start it against a scripted host of each terminal type,
// record through the macro menu, save the recording and run a macro file through the file dialogs.
#pragma once

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "shared/menu_command_id.h"
#include "shared/session_control_block.h"
#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {

using test::Wire;

inline constexpr std::size_t kWindow = offsetof(SessionControlBlock, header.window);
inline constexpr std::size_t kCharacterPlane =
    sizeof(SessionControlBlock) - sizeof(SessionControlBlock::planeArea);

// One terminal type: its profile, the host's side up to the first screen, and the screen it shows.
struct MacroTerminal {
    const char* name;
    const char* profile;
    void (*negotiate)(LoopbackHost& host);
    Bytes form;         // the host's screen, which also unlocks the keyboard
    const char* shows;  // a text of that screen
    bool ebcdic;
};

inline Bytes Ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes Tn3270eRecord(std::string_view data) {
    Bytes record = Wire("00 00 00 00 00");
    Append(record, Wire(data));
    return test::TelnetRecord(record);
}

inline void Negotiate3270(LoopbackHost& host) {
    ASSERT_TRUE(host.send(Wire("FF FD 28")));
    ASSERT_TRUE(host.expect(Wire("FF FB 28")));
    ASSERT_TRUE(host.send(Wire("FF FA 28 08 02 FF F0")));
    ASSERT_TRUE(host.expect(std::string_view("\xFF\xFA\x28\x02\x07IBM-3278-2-E\xFF\xF0")));
    ASSERT_TRUE(host.send(std::string_view("\xFF\xFA\x28\x02\x04IBM-3278-2-E\x01LU01\xFF\xF0")));
    ASSERT_TRUE(host.expect(Wire("FF FA 28 03 07 00 02 04 FF F0")));
    ASSERT_TRUE(host.send(Wire("FF FA 28 03 04 FF F0")));
}

inline Bytes Record5250(std::string_view data) {
    Bytes record = Wire("00 00 12 A0 00 00 04 00 00 03");
    Append(record, Wire(data));
    StoreWord(record, 0, static_cast<unsigned>(record.size()));
    return test::TelnetRecord(record);
}

inline void Negotiate5250(LoopbackHost& host) {
    ASSERT_TRUE(host.send(Wire("FF FD 18")));
    ASSERT_TRUE(host.expect(Wire("FF FB 18")));
    ASSERT_TRUE(host.send(Wire("FF FA 18 01 FF F0")));
    ASSERT_TRUE(host.expect(std::string_view("\xFF\xFA\x18\x00IBM-3179-2\xFF\xF0")));
    ASSERT_TRUE(host.send(Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00")));
    ASSERT_TRUE(host.expect(Wire("FF FB 19 FF FD 19 FF FB 00 FF FD 00")));
}

inline void NegotiateVt(LoopbackHost&) {}

inline const MacroTerminal k3270{
    "3270", "Session Terminal Type=1\r\n", Negotiate3270,
    // "NAME" in a protected field, an input field of 13 places with the cursor at its start.
    Tn3270eRecord("F5 C3 11 40 40 1D 60 'NAME' 1D 40 13 11 40 D4 1D 60"), "NAME", true};

inline const MacroTerminal k5250{
    "5250", "Session Terminal Type=4\r\nTerminal Type=2\r\n", Negotiate5250,
    // Clear Unit, then a Write To Display that unlocks the keyboard: "NAME" and a field of five places.
    Record5250("04 40 04 11 00 08 01 03 00 00 00 11 01 01 'NAME' 11 01 06 1D 40 00 20 00 05"), "NAME", true};

inline const MacroTerminal kVt{
    "VT", "Session Terminal Type=2\r\n", NegotiateVt, Ascii("\r\nlogin: "), "login:", false};

class MacroSession {
public:
    // Starts the program on the terminal's profile and plays the host up to its first screen.
    void start(const MacroTerminal& terminal, std::string_view moreProfile = {},
               std::string_view switches = {}) {
        ASSERT_NO_FATAL_FAILURE(launch(terminal, moreProfile, switches));
        ASSERT_TRUE(showForm());
    }

    // The same up to the end of the negotiation.
    void launch(const MacroTerminal& terminal, std::string_view moreProfile = {},
                std::string_view switches = {}) {
        terminal_ = &terminal;
        WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n[Default]\r\n" +
                          std::string(terminal.profile) + std::string(moreProfile));
        program_.emplace(
            DistPath("VANTRO32.EXE"),
            Format("127.0.0.1 %i%.*s", host_.port(), static_cast<int>(switches.size()), switches.data()));
        ASSERT_TRUE(host_.accept());
        ASSERT_TRUE(block_.waitUntilOpen());
        ASSERT_NO_FATAL_FAILURE(terminal.negotiate(host_));
    }

    bool showForm() { return host_.send(terminal_->form) && waitForScreen(terminal_->shows); }

    std::string screen() const {
        const std::size_t size =
            static_cast<std::size_t>(block_.int32At(offsetof(SessionControlBlock, screen.size)));
        const ByteView plane = block_.bytesAt(kCharacterPlane, std::max<std::size_t>(size, 24 * 132));
        return terminal_->ebcdic ? test::FromEbcdic(plane) : std::string(AsText(plane));
    }
    bool waitForScreen(std::string_view text) {
        return WaitFor(
            [&] {
                return Contains(screen(), text) &&
                       block_.int32At(offsetof(SessionControlBlock, screen.keyboardLock)) == 0;
            },
            Format("the screen to show \"%.*s\"", static_cast<int>(text.size()), text.data()));
    }
    HWND window() const { return static_cast<HWND>(LongToHandle(block_.int32At(kWindow))); }

    void command(MenuCommandId command) {
        PostMessage(window(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    }

    // Fills the file name of the common dialog with that title and presses its OK.
    void chooseFile(const char* title, const std::string& path) {
        const HWND dialog = program_->waitForWindow("#32770", title);
        ASSERT_NE(dialog, nullptr);
        HWND name = FindControl(dialog, 1148);
        if (!name) name = FindControl(dialog, 1152);
        ASSERT_NE(name, nullptr);
        SetWindowText(name, path.c_str());
        ClickButton(FindControl(dialog, IDOK));
        ASSERT_TRUE(
            WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, "the dialog to close"));
    }

    LoopbackHost& host() { return host_; }
    Program& program() { return *program_; }
    SharedSessionBlock& block() { return block_; }

private:
    const MacroTerminal* terminal_ = nullptr;
    LoopbackHost host_;
    std::optional<Program> program_;
    SharedSessionBlock block_{0};
};

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace vantro::system_test
