/*
 * Checks which bytes a key sends to the host and which functions act on the terminal alone. The
 * first test asks VtKeyText directly, with contexts built by hand. The others start a session, run
 * functions through RunTerminalFunction and read the bytes from the recorder's wire, while
 * VtDriveParser plays the host that changes modes in between. Profile settings that the start is
 * to pick up have to be in place before Start is called.
 */
#include "engine/vt/vt_keys.h"

#include <gmock/gmock.h>

#include "engine/host/keys.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

using F = FunctionCode;

VtKeyContext Vt220() {
    return {.vt52 = false, .level = 4, .csi = "\x1b[", .ss3 = "\x1bO"};
}

TEST(VtKeyText, KeysFollowTheTerminalAndItsModes) {
    VtKeyContext vt52{.vt52 = true, .level = 0, .csi = "\x1b[", .ss3 = "\x1bO"};
    VtKeyContext application = Vt220();
    application.keypadApplication = application.cursorKeyApplication = true;
    VtKeyContext eightBit = Vt220();
    // The one-byte introducers 0x9B and 0x8F stand in for ESC [ and ESC O; the rest of each
    // sequence stays the same.
    eightBit.csi = "\x9b";
    eightBit.ss3 = "\x8f";
    VtKeyContext vt420 = Vt220();
    // Shifted function keys have a sequence of their own at level 6 but none at level 4: ShiftF1
    // is F1's number 11 with the modifier 2, ESC [ 11;2 ~.
    vt420.level = 6;
    VtKeyContext vt100 = Vt220();
    vt100.level = 1;
    VtKeyContext vt52Application = vt52;
    vt52Application.keypadApplication = true;
    struct Case {
        // A reference, so the contexts must be declared before the table and outlive it.
        const VtKeyContext& context;
        F code;
        // nullopt means that the key has nothing to send on this terminal. That differs from
        // sending a zero byte, which VtSendNull does; its text is built with a count because the
        // literal "\0" would give an empty string.
        std::optional<std::string> text;
    };
    const VtKeyContext normal = Vt220();
    // Function key numbers have gaps: F5 is 15 but F6 is 17, F10 is 21 but F11 is 23. Literals
    // such as "\x9b" "A" are split because a hexadecimal escape would otherwise take in the letter
    // after it.
    const Case cases[] = {
        {normal, F::Pf1, "\x1bOP"},
        {normal, F::Pf4, "\x1bOS"},
        {vt52, F::Pf2, "\x1bQ"},
        {eightBit, F::Pf3, "\x8fR"},
        {normal, F::Up, "\x1b[A"},
        {normal, F::Left, "\x1b[D"},
        {application, F::Right, "\x1bOC"},
        {vt52, F::Down,
         "\x1b"
         "B"},
        {eightBit, F::Up,
         "\x9b"
         "A"},
        {normal, F::Enter, "\r"},
        {application, F::Enter, "\x1bOM"},
        {vt52Application, F::Enter, "\x1b?M"},
        {normal, F::NumPad7, "7"},
        {application, F::NumPad7, "\x1bOw"},
        {application, F::NumPadComma, "\x1bOl"},
        {application, F::NumPadMinus, "\x1bOm"},
        {vt52Application, F::NumPad0, "\x1b?p"},
        {normal, F::Tab, "\t"},
        {normal, F::Backspace, "\b"},
        {normal, F::Delete, "\x7f"},
        {normal, F::Escape, "\x1b"},
        {normal, F::Return, "\r"},
        {normal, F::VtSendNull, std::string(1, '\0')},
        {normal, F::Find, "\x1b[1~"},
        {normal, F::Next, "\x1b[6~"},
        {normal, F::End, "\x1b[4~"},
        {normal, F::F1, "\x1b[11~"},
        {normal, F::F6, "\x1b[17~"},
        {normal, F::F11, "\x1b[23~"},
        {normal, F::F15, "\x1b[28~"},
        {normal, F::F20, "\x1b[34~"},
        {eightBit, F::F10,
         "\x9b"
         "21~"},
        {vt100, F::F6, std::nullopt},
        {vt52, F::PageUp, std::nullopt},
        {normal, F::ShiftF1, std::nullopt},
        {vt420, F::ShiftF1, "\x1b[11;2~"},
        {vt420, F::ShiftF20, "\x1b[34;2~"},
        {normal, F::Clear, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(VtKeyText(c.context, c.code), c.text) << ToInt(c.code);
}

class VtKeys : public ::testing::Test {
protected:
    // Must stay the first member: state and vt are initialised from it, in the order of
    // declaration.
    Session& session = StartSession(SessionType::TerminalTelnet);
    VtState& state = VtStateOf(session);
    ScbVt& vt = session.block().vt;

    // Clears the wire after the start, so that bytes sent by the start itself are not taken for
    // those of a key.
    void Start() {
        VtStartSession(session);
        Recorded().wire.clear();
    }

    // Returns the bytes of this one key, since the wire is emptied first. An empty result means
    // that the function stayed local.
    std::string Sent(F code) {
        Recorded().wire.clear();
        RunTerminalFunction(session, code, AfterAid::Return);
        return std::string(AsText(Recorded().wire));
    }

    // Rows count from 0 at the page's offset and lie kVtRowLength cells apart, whatever number of
    // columns is shown.
    std::string Row(int row, int count) {
        return std::string(
            AsText(session.planes().characters.subspan(state.pageOffset + row * kVtRowLength, count)));
    }
};

TEST_F(VtKeys, TheProfilesKeyboardSettingsHoldWhenTheSessionStarts) {
    session.profile.vtBackspaceIsDelete = false;
    session.profile.vtKeypadMode = true;
    session.profile.vtAutoWrap = true;
    session.profile.tabStops = {};
    session.profile.tabStops[5] = true;
    Start();
    EXPECT_EQ(Sent(F::Backspace), "\b");
    EXPECT_EQ(Sent(F::NumPad1), "\x1bOq");
    EXPECT_TRUE(state.autoWrap);
    // With the only stop at index 5, the tab goes from column 0 to column 5 and the x moves the
    // cursor on to 6.
    VtDriveParser(session, AsBytes("\tx"));
    EXPECT_EQ(vt.cursorColumn, 6);
    // A reset from the host then gives the terminal's own values.
    VtDriveParser(session, AsBytes("\x1b[!p"));
    // The profile still asks for \b here, so \x7f shows that the reset does not go back to the
    // profile.
    EXPECT_EQ(Sent(F::Backspace), "\x7f");
}

TEST_F(VtKeys, ReturnSendsCrLfInNewLineModeOrWithTheSwitch) {
    Start();
    EXPECT_EQ(Sent(F::Return), "\r");
    VtDriveParser(session, AsBytes("\x1b[20h"));
    EXPECT_EQ(Sent(F::Return), "\r\n");
    // New line mode goes off again, so that only the profile's switch can account for the LF
    // below.
    VtDriveParser(session, AsBytes("\x1b[20l"));
    session.profile.vtCrToCrLf = true;
    Start();
    EXPECT_EQ(Sent(F::Return), "\r\n");
}

TEST_F(VtKeys, TypedCharactersGoToTheHostAndEchoLocallyWhenAsked) {
    Start();
    vt.localEcho = false;
    RunTerminalFunction(session, static_cast<F>('a'), AfterAid::Return);
    EXPECT_EQ(AsText(Recorded().wire), "a");
    EXPECT_EQ(Row(0, 1), " ");
    vt.localEcho = true;
    RunTerminalFunction(session, static_cast<F>('b'), AfterAid::Return);
    // The echoed b left the cursor in column 1 of row 0. Return takes it to column 0 without a new
    // row and Down takes it to row 1, which is where the c lands.
    EXPECT_EQ(Sent(F::Return), "\r");
    EXPECT_EQ(Sent(F::Down), "\x1b[B");
    RunTerminalFunction(session, static_cast<F>('c'), AfterAid::Return);
    EXPECT_EQ(Row(0, 2), "b ");
    EXPECT_EQ(Row(1, 2), "c ") << "Return and Down moved the cursor on the screen";
}

TEST_F(VtKeys, ShiftedFunctionKeysSendWhatTheHostLoadedOntoThem) {
    session.block().vt.terminalType = VtTerminalType::Vt420;
    session.profile.vtTerminalType = VtTerminalType::Vt420;
    Start();
    // F6 is key 17, F19 key 33: "ABC" and ESC [ A.
    VtDriveParser(session, AsBytes("\x1bP0;1|17/414243;33/1B5B41\x1b\\"));
    EXPECT_EQ(Sent(F::ShiftF6), "ABC");
    EXPECT_EQ(Sent(F::ShiftF19), "\x1b[A");
    EXPECT_EQ(Sent(F::ShiftF7), "\x1b[18;2~") << "a key without a text sends its own sequence";
    EXPECT_EQ(Sent(F::ShiftF20), "\x1b[34;2~");
    EXPECT_EQ(Sent(F::ShiftF5), "\x1b[15;2~");
    state.eightBitControls = true;
    // The loaded bytes 1B 5B 41 go out as 9B 41.
    EXPECT_EQ(Sent(F::ShiftF19),
              "\x9b"
              "A")
        << "a loaded sequence goes in the 8-bit form";
}

TEST_F(VtKeys, ScrollbackFunctionsGoToTheViewAndOtherKeysLeaveIt) {
    Start();
    EXPECT_EQ(Sent(F::ToggleScrollback), "");
    EXPECT_TRUE(vt.scrollbackShown);
    EXPECT_EQ(Sent(F::ScrollUp1), "");
    EXPECT_TRUE(vt.scrollbackShown);
    // Leaving the view does not use up the key: Up closes the scrollback and still reaches the
    // host.
    EXPECT_EQ(Sent(F::Up), "\x1b[A");
    EXPECT_FALSE(vt.scrollbackShown);
}

TEST_F(VtKeys, LocalFunctionsActOnTheTerminal) {
    Start();
    // The cursor is moved away first, so that finding it at 0,0 afterwards proves that the clear
    // moved it home.
    VtDriveParser(session, AsBytes("hello\x1b[5;5H"));
    EXPECT_EQ(Sent(F::ClearDisplay), "");
    EXPECT_EQ(Row(0, 5), "     ");
    EXPECT_EQ(std::pair(vt.cursorRow, vt.cursorColumn), std::pair(0, 0));

    // Compared with the value before, so the test does not depend on the mode in which the session
    // starts.
    const bool keypad = state.keypadApplication;
    Sent(F::ToggleVtKeypadKeyMode);
    EXPECT_NE(state.keypadApplication, keypad);
    const bool cursorKeys = state.cursorKeyApplication;
    Sent(F::ToggleVtCursorKeyMode);
    EXPECT_NE(state.cursorKeyApplication, cursorKeys);

    // The mode and the print job go together: switching on opens one job and switching off closes
    // it.
    Sent(F::ToggleAutoPrint);
    EXPECT_NE(state.mode & vt_mode::kAutoPrint, 0u);
    EXPECT_EQ(Recorded().printJobsOpened, 1);
    Sent(F::ToggleAutoPrint);
    EXPECT_EQ(state.mode & vt_mode::kAutoPrint, 0u);
    EXPECT_EQ(Recorded().printJobsClosed, 1);
    Recorded().printerAvailable = false;
    Sent(F::ToggleAutoPrint);
    EXPECT_EQ(state.mode & vt_mode::kAutoPrint, 0u) << "without a printer the mode stays off";

    session.profile.vtAnswerback = "ready";
    EXPECT_EQ(Sent(F::SendAnswerbackMsg), "ready");
}

}  // namespace
}  // namespace vantro::test
