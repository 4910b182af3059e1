/*
 * Checks that drawing the status row piece by piece leaves the same pixels as repainting the whole
 * window, and that the row can be drawn into another context. The first test changes one thing
 * after another, the indicator, name, free text, colours and font, and compares after each. The
 * second draws into a memory bitmap and compares it with the window.
 */
#include <gmock/gmock.h>

#include "engine/frontend.h"
#include "shared/text.h"
#include "shared/win32/handles.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/status_painter.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

class StatusRowTest : public testing::Test {
protected:
    PaintedSession painted{8, 16};
    Session& session = painted.session();

    // What the window shows is what a whole redraw of it draws.
    bool showsWhatARedrawDraws() {
        // The pixels must be read before the window is invalidated. Each call leaves the window
        // freshly redrawn, so the next step starts from a correct picture and a fault does not
        // carry over.
        const std::vector<std::uint32_t> shown = ClientPixels(painted.window());
        InvalidateRect(painted.window(), nullptr, TRUE);
        painted.pump();
        return shown == ClientPixels(painted.window());
    }
    RECT statusRow() const {
        const WindowMetrics& live = session.block().windowInfo.current.live;
        const int top = live.originY + session.block().options.statusLineOffset;
        return {live.originX, top, live.originX + session.columns() * live.cellWidth, top + live.cellHeight};
    }
};

TEST_F(StatusRowTest, EachDrawingLeavesTheRowAsAWholeRedrawDrawsIt) {
    session.screen().insertMode = true;
    SetStatusIndicator(session, StatusIndicator::Insert);
    EXPECT_TRUE(showsWhatARedrawDraws()) << "an indicator that changed";

    StoreText(session.block().identity.deviceName, "LU02");
    DrawStatusLine(session, true);
    EXPECT_TRUE(showsWhatARedrawDraws()) << "the whole row";

    ShowStatusText(session, "Receiving 1,024 bytes");
    // The free text was drawn over the row, so this drawing must cover all of it, even where the
    // row's own content has not changed.
    DrawStatusLine(session, true);
    EXPECT_TRUE(showsWhatARedrawDraws()) << "the row drawn over a free text";

    session.profile.foregroundColors[32] = 14;
    session.profile.backgroundColors[32] = 4;
    SetStatusIndicator(session, StatusIndicator::Insert);
    DrawStatusLine(session, true);
    EXPECT_TRUE(showsWhatARedrawDraws()) << "the row in other colours";

    SetSessionFontByName(session, 12, 24, FW_NORMAL, kOwnFontFace);
    // The window is fitted to the larger cells and repainted before the row is drawn in its new
    // place.
    SizeWindowToScreen(session, true);
    painted.pump();
    DrawStatusLine(session, true);
    EXPECT_TRUE(showsWhatARedrawDraws()) << "the row in a larger font";
}

TEST_F(StatusRowTest, AnotherContextGetsTheWholeRowThoughTheWindowShowsIt) {
    // The window's row is brought up to date first, so that the second drawing would have nothing
    // to do if it only looked at what the window shows.
    DrawStatusLine(session, true);
    RECT client{};
    GetClientRect(painted.window(), &client);
    const WindowDc screen(painted.window());
    const OwnedDc memory(CreateCompatibleDC(screen.get()));
    const OwnedBitmap bitmap(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    const SelectedObject selected(memory.get(), bitmap.get());
    // On a white ground, a part of the row that was left out would differ from the window.
    PatBlt(memory.get(), 0, 0, client.right, client.bottom, WHITENESS);
    // While this context is held, the session draws into the bitmap and not into the window.
    ASSERT_TRUE(AcquireSessionDC(&session, memory.get()));
    DrawStatusLine(session, true);
    ReleaseSessionDC(&session, memory.get());
    // The bitmap is as large as the client area, so the same rectangle fits both.
    EXPECT_EQ(PixelsOf(memory.get(), statusRow()), PixelsOf(screen.get(), statusRow()));
}

}  // namespace
}  // namespace vantro::test
