#include "engine/screen/selection.h"

#include <gmock/gmock.h>

#include "tests/support/recording_frontend.h"
#include "tests/support/screens.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

PixelPoint CellPoint(int column, int row) {
    return {column * kCellWidth + 3, row * kCellHeight + 5};
}

Session& MarkableSession(SessionType type) {
    Session& session = StartSession(type);
    WindowMetrics& live = session.block().windowInfo.current.live;
    live.cellWidth = kCellWidth;
    live.cellHeight = kCellHeight;
    return session;
}

// Row 0: "Name" protected, then an input field holding "Smith Jones" with blanks behind it; row 1 holds a
// non-display input field.
Session& FormScreen() {
    Session& session = MarkableSession(SessionType::Terminal3270);
    WriteScreen(session,
                {{0, host::kProtected, "Name"},
                 {10, host::kInput, "Smith Jones"},
                 {30, host::kProtected},
                 {80, host::kProtected, "Pin"},
                 {90, host::kHiddenInput, "1234"},
                 {100, host::kProtected}},
                11);
    return session;
}

TEST(Selection, DraggingRoundsOutToWholeCellsAndOnlyReportsChangedCells) {
    Session& session = FormScreen();
    const MarkingChange begun = BeginMarking(session, CellPoint(2, 0));
    EXPECT_TRUE(IsMarked(session));
    EXPECT_EQ(begun.after, (CellRect{2, 0, 3, 1}));

    const MarkingChange grown = ExtendMarkingToPoint(session, CellPoint(5, 1));
    EXPECT_TRUE(grown.changed);
    EXPECT_EQ(grown.before, (CellRect{2, 0, 3, 1}));
    EXPECT_EQ(grown.after, (CellRect{2, 0, 6, 2}));
    // A pixel further inside the same cell changes nothing.
    EXPECT_FALSE(ExtendMarkingToPoint(session, {5 * kCellWidth + 6, kCellHeight + 9}).changed);

    // Dragging back past the anchor normalises the rectangle.
    EXPECT_EQ(ExtendMarkingToPoint(session, CellPoint(0, 0)).after, (CellRect{0, 0, 3, 1}));
    EXPECT_TRUE(IsInMarking(session, CellPoint(1, 0)));
    EXPECT_FALSE(IsInMarking(session, CellPoint(3, 0)));

    const MarkingChange forgotten = ForgetMarking(session);
    EXPECT_EQ(forgotten.before, (CellRect{0, 0, 3, 1}));
    EXPECT_FALSE(IsMarked(session));
    EXPECT_FALSE(IsInMarking(session, CellPoint(1, 0)));
}

TEST(Selection, PointsAreClampedToTheGrid) {
    Session& session = FormScreen();
    EXPECT_EQ(ClampToGrid(session, {-4, 9999}), (PixelPoint{0, 24 * kCellHeight - 1}));
    EXPECT_EQ(ClampToGrid(session, {9999, -1}), (PixelPoint{80 * kCellWidth - 1, 0}));
    SelectAll(session);
    EXPECT_EQ(MarkingOf(session).cells, (CellRect{0, 0, 80, 24}));
}

TEST(Selection, KeysGrowTheMarkingFromTheCursorAndNeverLeaveItEmpty) {
    struct Case {
        std::vector<FunctionCode> keys;
        CellRect expected;
    };
    using enum FunctionCode;
    const Case cases[] = {
        {{SelectExtendLeft, SelectExtendLeft, SelectExtendLeft}, {2, 3, 5, 4}},
        {{SelectExtendRight}, {5, 3, 6, 4}},
        {{SelectExtendRight, SelectExtendLeft}, {4, 3, 5, 4}},
        {{SelectExtendDown, SelectExtendDown}, {5, 3, 6, 5}},
        {{SelectExtendUp}, {5, 2, 6, 3}},
        // Stopped by the grid's edge.
        {{SelectExtendUp, SelectExtendUp, SelectExtendUp, SelectExtendUp, SelectExtendUp}, {5, 0, 6, 3}},
    };
    for (const Case& each : cases) {
        Session& session = FormScreen();
        session.screen().cursor = 3 * 80 + 5;
        for (const FunctionCode key : each.keys) ExtendMarkingByKey(session, key);
        EXPECT_EQ(MarkingOf(session).cells, each.expected)
            << ToInt(each.keys.front()) << " x" << each.keys.size();
    }
}

TEST(Selection, WordsEndAtNullsAndBlanksAndLinesTakeTheWholeRow) {
    Session& session = FormScreen();
    EXPECT_TRUE(SelectWordOrLine(session, CellPoint(13, 0), FunctionCode::SelectWord).changed);
    EXPECT_EQ(MarkingOf(session).cells, (CellRect{11, 0, 16, 1}));
    EXPECT_EQ(GetSelectedRowText(session, 0, true), "Smith");

    // A blank cell marks nothing and keeps what was marked.
    EXPECT_FALSE(SelectWordOrLine(session, CellPoint(16, 0), FunctionCode::SelectWord).changed);
    EXPECT_EQ(MarkingOf(session).cells, (CellRect{11, 0, 16, 1}));

    SelectWordOrLine(session, CellPoint(40, 1), FunctionCode::SelectLine);
    EXPECT_EQ(MarkingOf(session).cells, (CellRect{0, 1, 80, 2}));
}

TEST(Selection, WordKeysMoveTheCornerOverTheNextWord) {
    Session& session = FormScreen();
    session.screen().cursor = 11;
    ExtendMarkingByWord(session, FunctionCode::SelectWordRight);
    EXPECT_EQ(MarkingOf(session).cells, (CellRect{11, 0, 16, 1}));
    ExtendMarkingByWord(session, FunctionCode::SelectWordRight);
    EXPECT_EQ(MarkingOf(session).cells, (CellRect{11, 0, 22, 1}));
    ExtendMarkingByWord(session, FunctionCode::SelectWordLeft);
    EXPECT_EQ(MarkingOf(session).cells, (CellRect{11, 0, 17, 1}));
}

TEST(Selection, VtWordsEndAtAsciiBlanks) {
    Session& session = MarkableSession(SessionType::TerminalTelnet);
    const std::string_view row = "ls -l /tmp";
    std::copy(row.begin(), row.end(), session.planes().characters.begin());
    SelectWordOrLine(session, CellPoint(7, 0), FunctionCode::SelectWord);
    EXPECT_EQ(MarkingOf(session).cells, (CellRect{6, 0, 10, 1}));
    EXPECT_EQ(BuildSelectionText(session, MarkingOf(session).cells, ""), "/tmp");
}

TEST(Selection, SelectionTextKeepsRowsAndSeparatorsThatFit) {
    Session& session = FormScreen();
    BeginMarking(session, CellPoint(1, 0));
    ExtendMarkingToPoint(session, CellPoint(4, 1));  // "Name" over "Pin "
    EXPECT_EQ(GetSelectedRowText(session, 1, false), "Pin ");
    EXPECT_EQ(GetSelectedRowText(session, 1, true), "Pin");
    EXPECT_EQ(GetSelectedRowText(session, 2, false), std::nullopt);
    EXPECT_EQ(GetSelectionText(session, 100, "|"), "Name|Pin |");
    // Room for the first row and the terminator only.
    EXPECT_EQ(GetSelectionText(session, 5, "|"), "Name");
    EXPECT_EQ(GetSelectionText(session, 8, "|"), "Name|");
    ForgetMarking(session);
    EXPECT_EQ(GetSelectedRowText(session, 0, false), std::nullopt);
}

TEST(Selection, CopiedTextDropsTrailingBlanksAndHidesNonDisplayFields) {
    Session& session = FormScreen();
    const CellRect rect{10, 0, 30, 2};
    EXPECT_EQ(BuildSelectionText(session, rect, ""), " Smith Jones\r\n\r\n");
    EXPECT_EQ(BuildSelectionText(session, {0, 0, 6, 1}, "old\r\n"), "old\r\n Name\r\n");
    session.profile.fieldCopyMode = true;
    EXPECT_EQ(BuildSelectionText(session, {0, 0, 14, 1}, ""), "\tName     \tSmi\r\n");
}

TEST(Selection, ThePrivateBlockKeepsCellsAndBlanksOutAttributesAndHiddenFields) {
    Session& session = FormScreen();
    session.profile.alaSupport = true;
    session.planes().fieldAttributes[12] |= 0x08;
    const Bytes block = BuildPrivateBlock(session, {9, 0, 13, 2});
    ASSERT_EQ(block.size(), 4u + 2 * 8 + 2 + kAlaTableBytes);
    const std::optional<PrivateBlock> read = ReadPrivateBlock(block);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rows, 2);
    EXPECT_EQ(read->columns, 4);
    const Bytes smith = Ebcdic("Sm");
    EXPECT_THAT(read->cells, testing::ElementsAre(0, 0, smith[0], smith[1] | kPrivateAlaCell,  // row 0
                                                  0, 0, 0, 0));                                // row 1
    EXPECT_FALSE(ReadPrivateBlock(ByteView(block).first(10)));
}

}  // namespace
}  // namespace vantro::test
