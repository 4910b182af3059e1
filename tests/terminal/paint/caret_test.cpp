#include "terminal/paint/caret.h"

#include <gmock/gmock.h>

#include "engine/frontend.h"
#include "engine/vt/vt_parser.h"
#include "shared/text.h"
#include "terminal/ui/session_windows.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

TEST(SessionCaret, StandsUnderTheCursorCellAlsoOnADoubleWidthLine) {
    PaintedSession painted{8, 16, SessionType::TerminalTelnet};
    Session& session = painted.session();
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

    VtDriveParser(session, AsBytes("\x1b[4;1H\x1b#6\x1b[4;7H"));
    SetSessionCaret(session);
    GetCaretPos(&at);
    EXPECT_EQ(at.x, live.originX + 12 * 8);
    EXPECT_EQ(at.y, top + 3 * 16);
    DestroyCaret();
}

}  // namespace
}  // namespace vantro::test
