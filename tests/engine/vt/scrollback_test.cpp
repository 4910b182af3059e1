/*
 * Feeds a VT session enough lines to push some off its 24-row page, then checks what the
 * scrollback keeps, how much of it, and how the view, the search and the scroll keys use it. Saved
 * lines are numbered from 0, the newest, while the view offset says how many of them are shown
 * above the page. The tests set the profile, the offset and the shown flag directly, and read the
 * results through the same functions for each case.
 */
#include "engine/vt/vt_scrollback.h"

#include <gmock/gmock.h>

#include "engine/vt/vt_keys.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

class VtSaved : public ::testing::Test {
protected:
    Session& session = StartSession(SessionType::TerminalTelnet);
    VtScrollback& scrollback = VtScrollbackOf(session);

    void SetUp() override { VtStartSession(session); }

    void Feed(std::string_view bytes) { VtDriveParser(session, AsBytes(bytes)); }

    // Writes lines "L1" to "Ln" from the top; each one beyond the 24th pushes one off.
    void WriteLines(int count, int first = 1) {
        std::string bytes;
        // The line end after each text moves the cursor on, so the one after the 24th already
        // scrolls a fresh page: 30 lines save 7, that is count less 23.
        for (int line = first; line < first + count; ++line) bytes += "L" + std::to_string(line) + "\r\n";
        Feed(bytes);
    }

    // A line that does not exist has length 0 and gives an empty string. Renditions are returned
    // as the first four bytes whatever the length, and the zeroed buffer supplies those that were
    // not written.
    std::string Saved(int n, VtPlane plane = VtPlane::Characters) {
        VtRowBuffer buffer{};
        const int length = VtScrollbackLine(session, n, plane, buffer);
        return std::string(reinterpret_cast<const char*>(buffer.data()),
                           plane == VtPlane::Characters ? length : 4);
    }

    // Four characters are enough for the short labels used here; the cut at the first space
    // removes the padding.
    std::string ViewRow(int row) {
        VtRowBuffer buffer{};
        const std::span<const Byte> bytes = VtGetViewRow(session, row, buffer, VtPlane::Characters);
        std::string text(reinterpret_cast<const char*>(bytes.data()), 4);
        return text.substr(0, text.find(' '));
    }
};

TEST_F(VtSaved, LinesThatLeaveTheTopAreKeptNewestFirst) {
    Feed("\x1b[1mL0\x1b[0m\r\n");
    // With L0 this makes 30 lines, so L0 to L6 are saved and L7 is the first row of the page.
    WriteLines(29);
    ASSERT_EQ(scrollback.lines.size(), 7u);
    EXPECT_EQ(Saved(0), "L6");
    EXPECT_EQ(Saved(6), "L0");
    EXPECT_EQ(Saved(7), "") << "no such line";
    EXPECT_EQ(Saved(6, VtPlane::Renditions), std::string(4, '\0')) << "attributes are not kept";
    session.profile.scrollbackSaveAttributes = true;
    // B is written on the bottom row and its line end lifts it to row 23, so exactly 23 more lines
    // push it off as the newest saved line.
    Feed("\x1b[24;1H\x1b[1mB\x1b[0m\r\n");
    WriteLines(23, 30);
    EXPECT_EQ(Saved(0, VtPlane::Renditions), std::string(1, vt_rendition::kBold) + std::string(3, '\0'));
    EXPECT_EQ(Saved(0), "B");
}

TEST_F(VtSaved, BlankLinesCanBeLeftOut) {
    session.profile.scrollbackNoBlanks = true;
    Feed("\x1b[24;1H" + std::string(10, '\n'));
    EXPECT_TRUE(scrollback.lines.empty());
    session.profile.scrollbackNoBlanks = false;
    Feed(std::string(10, '\n'));
    EXPECT_EQ(scrollback.lines.size(), 10u);
}

TEST_F(VtSaved, TheLimitFreesTheOldestLines) {
    struct Case {
        int limit, written;
        std::size_t kept;
        std::string oldest;
    };
    // Written less 23 have left the page: 123 gives 100 and all fit, 124 gives 101 and L1 is
    // freed. In the last case 10,007 leave, but no more than 9,999 are kept whatever the profile
    // asks for, so L9 is the oldest.
    const Case cases[] = {
        {100, 123, 100, "L1"}, {100, 124, 100, "L2"}, {0, 30, 0, ""}, {1'000'000, 10'030, 9'999, "L9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // The lines of the case before must go and the page must start empty, or the counts would
        // carry over.
        VtScrollbackTrim(session, 0);
        VtStartSession(session);
        session.profile.scrollbackSize = c.limit;
        WriteLines(c.written);
        EXPECT_EQ(scrollback.lines.size(), c.kept);
        if (c.kept > 0) EXPECT_EQ(Saved(static_cast<int>(c.kept) - 1), c.oldest);
    }
    VtScrollbackTrim(session, 10);
    EXPECT_EQ(scrollback.lines.size(), 10u) << "a lowered limit frees the oldest at once";
    EXPECT_EQ(Saved(9), "L9998");
}

TEST_F(VtSaved, TheViewShowsSavedLinesAboveThePage) {
    WriteLines(30);  // L1 to L7 saved, L8 on the first page row
    EXPECT_EQ(ViewRow(0), "L8") << "without the view the page is shown";
    session.block().vt.scrollbackShown = 1;
    // Two saved lines fill rows 0 and 1, which moves the first page row down to row 2.
    scrollback.viewOffset = 2;
    EXPECT_EQ(ViewRow(0), "L6");
    EXPECT_EQ(ViewRow(1), "L7");
    EXPECT_EQ(ViewRow(2), "L8");
    // Hiding the two saved rows shown, then showing all again on the same line.
    HideScrollbackRows(session, 0, 5);
    // Only L6 and L7 are hidden; the page rows within the range stay, as L8 below shows.
    EXPECT_EQ(CountScrollbackLines(session), 5);
    scrollback.viewOffset = 3;
    EXPECT_EQ(ViewRow(0), "L3");
    EXPECT_EQ(ViewRow(2), "L5");
    EXPECT_EQ(ViewRow(3), "L8");
    ShowAllScrollbackLines(session);
    EXPECT_EQ(CountScrollbackLines(session), 7);
    // L6 and L7 are back below L3, so the offset has to grow from 3 to 5 to hold the top row in
    // place.
    EXPECT_EQ(ViewRow(0), "L3");
    EXPECT_EQ(ViewRow(1), "L4");
}

TEST_F(VtSaved, SearchingFindsTextAnywhereInALine) {
    Feed("Whole line of text\r\nsecond\r\n");
    WriteLines(30);
    // Newest first: L7 ... L1, second, Whole line of text.
    EXPECT_TRUE(ScrollbackLineContains(session, 8, "Whole line of text", true));
    EXPECT_TRUE(ScrollbackLineContains(session, 8, "of TEXT", false));
    EXPECT_FALSE(ScrollbackLineContains(session, 8, "of TEXT", true));
    EXPECT_FALSE(ScrollbackLineContains(session, 7, "second line", false)) << "longer than the line";
    scrollback.viewOffset = 0;
    EXPECT_EQ(FindScrollbackLine(session, "L", false, true), 0);
    scrollback.viewOffset = 1;
    EXPECT_EQ(FindScrollbackLine(session, "L", false, true), 1) << "up starts above the first line shown";
    scrollback.viewOffset = 8;
    EXPECT_EQ(FindScrollbackLine(session, "L", true, true), 6) << "down starts below it";
    EXPECT_EQ(FindScrollbackLine(session, "missing", false, true), -1);
}

TEST_F(VtSaved, TheScrollFunctionsGoToTheViewAndAnyOtherKeyLeavesIt) {
    VtSendFunction(session, FunctionCode::ToggleScrollback);
    VtSendFunction(session, FunctionCode::ScrollTop);
    EXPECT_THAT(Recorded().scrollbackFunctions,
                testing::ElementsAre(FunctionCode::ToggleScrollback, FunctionCode::ScrollTop));
    EXPECT_TRUE(Recorded().wire.empty());
    session.block().vt.scrollbackShown = 1;
    // Leaving the view does not use the key up: it clears the flag and still reaches the wire.
    VtSendFunction(session, FunctionCode::Up);
    EXPECT_FALSE(session.block().vt.scrollbackShown);
    EXPECT_FALSE(Recorded().wire.empty()) << "and the key is sent";
}

}  // namespace
}  // namespace vantro::test
