/*
 * Drives a painted session and checks what the caret code leaves behind: the system caret's
 * position, the numeric-field flag and the pixels of the crosshair. The cursor is placed by host
 * data or set directly, and then SetSessionCaret or DrawCrosshair is called to act on it. Cells
 * are 8 x 16 pixels, so the expected places are simple products.
 */
#include "terminal/paint/caret.h"

#include <gmock/gmock.h>

#include "engine/frontend.h"
#include "engine/tn3270/interpreter.h"
#include "engine/vt/vt_parser.h"
#include "shared/text.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/status_painter.h"
#include "terminal/ui/session_windows.h"
#include "tests/support/test_data.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

TEST(SessionCaret, StandsUnderTheCursorCellAlsoOnADoubleWidthLine) {
    PaintedSession painted{8, 16, SessionType::TerminalTelnet};
    Session& session = painted.session();
    // GetCaretPos reports the caret of the calling thread, so the test creates one and sets the
    // focus flag by hand.
    ASSERT_TRUE(CreateCaret(painted.window(), nullptr, 8, 16));
    SetMainWindow(painted.window());
    session.block().paint.hasFocus = 1;
    session.profile.cursorType = CursorType::Block;
    const WindowMetrics& live = session.block().windowInfo.current.live;
    const int top = live.originY + session.block().toolbar.height;

    // Row 2 single, row 3 double width; the cursor ends at column 6 of each.
    VtDriveParser(session, AsBytes("\x1b[3;7H"));
    SetSessionCaret(session);
    POINT at{};
    GetCaretPos(&at);
    EXPECT_EQ(at.x, live.originX + 6 * 8);
    EXPECT_EQ(at.y, top + 2 * 16);

    // ESC # 6 widens the line that holds the cursor, so the cursor goes to row 4 first. Column 6
    // then begins after 12 single cells, at 96 pixels.
    VtDriveParser(session, AsBytes("\x1b[4;1H\x1b#6\x1b[4;7H"));
    SetSessionCaret(session);
    GetCaretPos(&at);
    EXPECT_EQ(at.x, live.originX + 12 * 8);
    EXPECT_EQ(at.y, top + 3 * 16);
    DestroyCaret();
}

// A numeric field at the top left and an alphanumeric one on the second row.
void WriteTwoFields(Session& session) {
    Bytes record = {0xC4};
    // Address C1 50 is 1 * 64 + 16 = 80, the second row's first cell. The attributes take cells 0
    // and 80, so cursor 3 lies in NUMBER and 83 in TEXT.
    Append(record, Wire("F5 C3 11 40 40 1D 50 'NUMBER' 11 C1 50 1D 40 'TEXT'"));
    Process3270Record(session, record);
}

TEST(SessionCaret, TheStatusRowMarksANumericFieldUnderTheCursor) {
    PaintedSession painted{8, 16};
    Session& session = painted.session();
    WriteTwoFields(session);
    session.screen().cursor = 3;
    SetSessionCaret(session);
    EXPECT_TRUE(session.screen().inNumericField);
    session.screen().cursor = 83;
    SetSessionCaret(session);
    EXPECT_FALSE(session.screen().inNumericField);
}

// The ruler goes through the cursor cell; taking it away leaves the window as it was.
TEST(SessionCaret, TheCrosshairIsDrawnAndRemovedAtTheCursor) {
    PaintedSession painted{8, 16};
    Session& session = painted.session();
    WriteTwoFields(session);
    session.screen().cursor = 80 * 5 + 10;
    // Pending painting must be finished before the reference picture is taken, or it would show up
    // as a difference.
    painted.pump();
    const std::vector<std::uint32_t> before = ClientPixels(painted.window());
    DrawCrosshair(session, true);
    const std::vector<std::uint32_t> shown = ClientPixels(painted.window());
    EXPECT_NE(shown, before);
    DrawCrosshair(session, false);
    EXPECT_EQ(ClientPixels(painted.window()), before);

    // A key runs while the session's context is held.
    {
        const HeldSessionDc held(session);
        DrawCrosshair(session, true);
    }
    EXPECT_EQ(ClientPixels(painted.window()), shown);
    {
        const HeldSessionDc held(session);
        DrawCrosshair(session, false);
    }
    EXPECT_EQ(ClientPixels(painted.window()), before);
}

}  // namespace
}  // namespace vantro::test
