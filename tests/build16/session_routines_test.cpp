#include "build16/session_routines.h"

#include <gmock/gmock.h>

#include "engine/session_table.h"
#include "engine/vt/vt_state.h"
#include "shared/win32/handles.h"
#include "terminal/ui/messages.h"

namespace vantro {
namespace {

class SessionRoutines : public testing::Test {
protected:
    void SetUp() override { session_ = NewSessionControlBlock(); }
    void TearDown() override {
        FreeSessionControlBlock(*session_);
        FreeClosedSessions();
    }
    Session* session_ = nullptr;
};

TEST_F(SessionRoutines, ARowIsOnTheVisiblePageWhenThePageFitsOrTheViewShowsIt) {
    session_->block().screen.rows = 24;
    VtState& state = VtStateOf(*session_);
    state.linesPerPage = 24;
    EXPECT_TRUE(IsVtRowOnVisiblePage(*session_, 100));
    state.linesPerPage = 72;
    state.viewTop = 10;
    EXPECT_FALSE(IsVtRowOnVisiblePage(*session_, 9));
    EXPECT_TRUE(IsVtRowOnVisiblePage(*session_, 10));
    EXPECT_TRUE(IsVtRowOnVisiblePage(*session_, 33));
    EXPECT_FALSE(IsVtRowOnVisiblePage(*session_, 34));
}

TEST_F(SessionRoutines, TheCaretLiesAtTheCursorsCell) {
    SessionControlBlock& block = session_->block();
    block.vt.cursorColumn = 5;
    block.vt.cursorRow = 3;
    block.windowInfo.current.live.cellWidth = 8;
    block.windowInfo.current.live.cellHeight = 16;
    const POINT caret = VtCaretPosition(*session_);
    EXPECT_EQ(caret.x, 40);
    EXPECT_EQ(caret.y, 48);
}

LRESULT CALLBACK AnswerRequest(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == UM_PAGEERROR) return static_cast<LRESULT>(wParam + lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(SessionRoutines, RequestsGoToAToolbarThatShows) {
    EXPECT_EQ(ForwardToToolbar(*session_, 1, 2), 0) << "no toolbar";
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = AnswerRequest;
    windowClass.lpszClassName = "ToolbarStandIn";
    RegisterClass(&windowClass);
    HWND toolbar =
        CreateWindow("ToolbarStandIn", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    session_->block().toolbar.window = ToHandle32(toolbar);
    EXPECT_EQ(ForwardToToolbar(*session_, 1, 2), 0) << "hidden";
    ShowWindow(toolbar, SW_SHOWNA);
    EXPECT_EQ(ForwardToToolbar(*session_, 1, 2), 3);
    DestroyWindow(toolbar);
    EXPECT_EQ(ForwardToToolbar(*session_, 1, 2), 0) << "gone";
}

TEST(KeyMaps, LoseTheBindingsThatTheBuiltInMapMakesTheSameWay) {
    const DefaultKeyRow builtIn = DefaultKeyMap(BuiltInKeyMap::Map3270).front();
    KeyMap map;
    map.list(builtIn.shift).set(builtIn.key, builtIn.code);
    map.list(builtIn.shift).set(builtIn.key + 1000, builtIn.code);
    const auto other = builtIn.shift == ShiftState::Alt ? ShiftState::Normal : ShiftState::Alt;
    map.list(other).set(builtIn.key, FunctionCode{'x'});
    RemoveBuiltInBindings(map, SessionType::Terminal3270);
    EXPECT_FALSE(map.list(builtIn.shift).find(builtIn.key));
    EXPECT_EQ(map.list(builtIn.shift).find(builtIn.key + 1000), builtIn.code);
    EXPECT_EQ(map.list(other).find(builtIn.key), FunctionCode{'x'});
}

}  // namespace
}  // namespace vantro
