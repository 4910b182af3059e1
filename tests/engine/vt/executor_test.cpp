/*
 * Feeds byte sequences to the VT parser and checks what the executor leaves in the session:
 * characters, renditions, colours, sets, line attributes, cursor and modes. Most tests go straight
 * to the parser through Feed, while those on online state, capture and new connections enter
 * through NvtDisplay, as received data does. Printing, repaints and captured text are read from
 * Recorded(). Positions in sequences count from 1, those in the checks from 0.
 */
#include "engine/vt/vt_executor.h"

#include <gmock/gmock.h>

#include "engine/host/line_mode.h"
#include "engine/host/receive.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

class VtScreen : public ::testing::Test {
protected:
    // Declared first because state and vt are both taken from it.
    Session& session = StartSession(SessionType::TerminalTelnet);
    VtState& state = VtStateOf(session);
    ScbVt& vt = session.block().vt;

    void SetUp() override { VtStartSession(session); }

    void Feed(std::string_view bytes) { VtDriveParser(session, AsBytes(bytes)); }

    // Reads from the cursor's page, which need not be the one on display. Rows lie kVtRowLength
    // cells apart whatever the column count.
    std::string Row(int row, int count = 10) {
        const int start = state.pageOffset + row * kVtRowLength;
        return std::string(AsText(session.planes().characters.subspan(start, count)));
    }

    std::pair<int, int> Cursor() const { return {vt.cursorRow, vt.cursorColumn}; }

    Byte RenditionAt(int row, int column) {
        return state.renditions()[state.pageOffset + row * kVtRowLength + column];
    }
};

using ::testing::Pair;

TEST_F(VtScreen, TextAndControlsMoveTheCursor) {
    // The literal is split because the e would otherwise be read as a further digit of the escape
    // \x08. The backspace lets e replace d, and the tab then goes from column 2 to 8.
    Feed(
        "ab\r\ncd\x08"
        "e\tf");
    EXPECT_EQ(Row(0, 3), "ab ");
    EXPECT_EQ(Row(1, 10), "ce      f ");
    EXPECT_THAT(Cursor(), Pair(1, 9));
    EXPECT_EQ(session.screen().cursor, kVtRowLength + 9);
}

TEST_F(VtScreen, AutoWrapWaitsForTheNextCharacter) {
    Feed("\x1b[?7h\x1b[24;80HA");
    EXPECT_THAT(Cursor(), Pair(23, 79));
    // After the last column the cursor stays on 79 and only this flag records that a wrap is due.
    // B then carries it out, which scrolls A from row 23 to row 22.
    EXPECT_NE(state.mode & vt_mode::kPendingWrap, 0u);
    Feed("B");
    EXPECT_EQ(Row(22, 80).substr(79), "A") << "the screen scrolled";
    EXPECT_EQ(Row(23, 1), "B");
    // A movement in between forgets the wrap.
    Feed("\x1b[1;80HC\rD");
    EXPECT_EQ(Row(0, 1), "D");
    EXPECT_EQ(Row(1, 1), " ");
    // Without auto wrap the last column is overwritten.
    Feed("\x1b[?7l\x1b[5;79HXYZ");
    // X goes to the last column but one, Y to the last, and Z replaces Y.
    EXPECT_EQ(Row(4, 80).substr(78), "XZ");
}

TEST_F(VtScreen, CursorMovesRespectTheScrollRegion) {
    // The region covers rows 4 to 9 counted from 0, and setting it sends the cursor home.
    Feed("\x1b[5;10r");
    EXPECT_THAT(Cursor(), Pair(0, 0));
    Feed("\x1b[3;1H\x1b[9A");
    EXPECT_THAT(Cursor(), Pair(0, 0)) << "above the region the cursor reaches row 0";
    // Nine rows up from row 6 would reach the top of the screen, but from inside the region the
    // move stops at its top margin, row 4.
    Feed("\x1b[7;1H\x1b[9A");
    EXPECT_THAT(Cursor(), Pair(4, 0));
    Feed("\x1b[?6h\x1b[1;1H");
    EXPECT_THAT(Cursor(), Pair(4, 0)) << "origin mode counts from the top margin";
    // Origin mode goes off first, so that row 10 is counted from the top of the screen and is the
    // bottom margin.
    Feed("\x1b[?6l\x1b[10;1HA\n");
    EXPECT_EQ(Row(8, 1), "A") << "a line feed at the bottom margin scrolls the region";
    Feed("\x1b[24;1HB\n");
    EXPECT_THAT(Cursor(), Pair(23, 1)) << "below the region the last line does not move";
    EXPECT_EQ(Row(23, 1), "B");
}

TEST_F(VtScreen, RenditionsAndColours) {
    // SGR 22 takes away bold and leaves the underline. The protection is set by its own sequence,
    // not by SGR.
    Feed("\x1b[1;4m\x1b[22mA\x1b[1\"q\x1b[0;31;44mB");
    EXPECT_EQ(RenditionAt(0, 0), vt_rendition::kUnderline);
    EXPECT_EQ(RenditionAt(0, 1), vt_rendition::kProtected) << "SGR 0 keeps the protection";
    // The background is in the high four bits: blue is 1 and red is 4, hence 0x14.
    EXPECT_EQ(state.colours()[1], 0x14);
}

TEST_F(VtScreen, SelectiveEraseKeepsProtectedCharacters) {
    // The selective erase spares A and B, which were written protected, and clears C and D. The
    // plain erase below takes all four.
    Feed("\x1b[1\"qAB\x1b[0\"qCD\x1b[?2K");
    EXPECT_EQ(Row(0, 4), "AB  ");
    Feed("\x1b[2K");
    EXPECT_EQ(Row(0, 4), "    ");
    Feed("\x1b[1;1H\x1b[1\"qxyz\x1b[1;1H\x1b[2X");
    EXPECT_EQ(Row(0, 3), "  z") << "erasing characters takes protected ones too";
    // The rendition goes with the character, so the erased cell is no longer protected.
    EXPECT_EQ(RenditionAt(0, 0), 0);
}

TEST_F(VtScreen, LinesMoveInTheRegionWithTheirColoursAndLineAttributes) {
    Feed("1\r\n2\r\n\x1b[31m3\x1b[0m\x1b#6\r\n4\r\n5");
    // Line attributes are indexed by line and colours by cell, so each has its own start for the
    // cursor's page.
    const auto line = [&](int row) { return state.lineAttributes[state.pageFirstLine + row]; };
    const auto colour = [&](int row) { return state.colours()[state.pageOffset + row * kVtRowLength]; };
    // Two blank lines enter at row 1; 2 and 3 move down to rows 3 and 4, and 4 and 5 are pushed
    // out of the region. Row 5 is outside it and does not change.
    Feed("\x1b[2;5r\x1b[2;1H\x1b[2L");
    EXPECT_EQ(Row(0, 1) + Row(1, 1) + Row(2, 1) + Row(3, 1) + Row(4, 1) + Row(5, 1), "1  23 ");
    EXPECT_EQ(line(4), VtLine::DoubleWidth);
    EXPECT_EQ(line(2), VtLine::Single);
    EXPECT_EQ(colour(4), 0x04);
    // The cursor is still on row 1, so the two blank lines and the 2 are deleted and 3 comes up to
    // row 1, bringing its red colour and double width.
    Feed("\x1b[3M");
    EXPECT_EQ(Row(0, 1) + Row(1, 1) + Row(2, 1) + Row(3, 1) + Row(4, 1) + Row(5, 1), "13    ");
    EXPECT_EQ(line(1), VtLine::DoubleWidth);
    EXPECT_EQ(line(4), VtLine::Single);
    EXPECT_EQ(colour(1), 0x04);
    EXPECT_EQ(colour(4), 0);
    // A line feed at the bottom margin scrolls the region only.
    Feed("\x1b[5;1H\n");
    EXPECT_EQ(Row(0, 1) + Row(1, 1) + Row(4, 1), "1  ");
    EXPECT_EQ(line(1), VtLine::Single) << "the double-width line left the region at its top";
}

TEST_F(VtScreen, LineEditingAndTabs) {
    // Two blanks go in at column 1. The deletion of three then takes both blanks and the b.
    Feed("abcdef\x1b[1;2H\x1b[2@");
    EXPECT_EQ(Row(0, 8), "a  bcdef");
    Feed("\x1b[3P");
    EXPECT_EQ(Row(0, 8), "acdef   ");
    Feed("\x1b[2;1Hrow2\x1b[1;1H\x1b[L");
    EXPECT_EQ(Row(1, 5), "acdef");
    Feed("\x1b[M");
    EXPECT_EQ(Row(0, 5), "acdef");
    // With all stops cleared, the one set at column 4 is the only place the tab can stop.
    Feed("\x1b[3g\x1b[1;5H\x1bH\x1b[1;1H\t");
    EXPECT_THAT(Cursor(), Pair(0, 4));
    // On a double-width line a tab stops at half the right margin.
    Feed("\x1b[?5W\x1b#6\x1b[1;36H\t");
    EXPECT_THAT(Cursor(), Pair(0, 39));
}

TEST_F(VtScreen, DoubleWidthIsRefusedWhileLeftAndRightMarginsAreOn) {
    Feed("\x1b[?69h\x1b#6");
    EXPECT_EQ(state.lineAttributes[0], VtLine::Single);
    Feed("\x1b[?69l\x1b#6");
    EXPECT_EQ(state.lineAttributes[0], VtLine::DoubleWidth);
}

TEST_F(VtScreen, CharacterSetsAndSingleShifts) {
    Feed(
        "\x1b(0q\x1b"
        "N\xe1q");
    // sets() holds one entry per screen cell, so index 1 is the shifted character and index 2 the
    // q after it.
    EXPECT_EQ(state.sets()[0], '0');
    EXPECT_EQ(Row(0, 2), "qa") << "a single shift drops the high bit";
    EXPECT_EQ(state.sets()[1], '<');
    EXPECT_EQ(state.sets()[2], '0') << "the shift lasts one character";
    Feed(
        "\x1b)%5\x0e"
        "x");
    // The designation %5 is stored as '[', and the cell written after the shift to G1 carries it.
    EXPECT_EQ(state.g[1], '[');
    EXPECT_EQ(state.sets()[3], '[');
}

TEST_F(VtScreen, DisplayedControlsAreShownNotCarriedOut) {
    // CR and LF take two cells and do not move the cursor to a new line, while the sequence that
    // ends the mode is carried out and not shown. The cells get set '>'.
    Feed("\x1b[3h\r\n\x1b[3l");
    EXPECT_EQ(Row(0, 2), "\r\n");
    EXPECT_EQ(state.sets()[0], '>');
    EXPECT_THAT(Cursor(), Pair(0, 2));
}

TEST_F(VtScreen, ChangingBetween80And132ColumnsClearsTheScreen) {
    // The scroll region is set beforehand to show that the change of width resets the margins as
    // well as the text.
    Feed("hello\x1b[5;20r\x1b[?3h");
    EXPECT_EQ(session.columns(), 132);
    EXPECT_EQ(Row(0, 5), "     ");
    EXPECT_THAT(Cursor(), Pair(0, 0));
    EXPECT_EQ(state.bottom, 23);
    EXPECT_EQ(state.right, 131);
    Feed("x\x1b[?3l");
    EXPECT_EQ(session.columns(), 80);
    EXPECT_EQ(Row(0, 1), " ");
}

TEST_F(VtScreen, RowsNeverExceedTheBufferOrTheDisplayCells) {
    Feed("\x1b[144*|");
    EXPECT_EQ(session.rows(), 24) << "one page holds 24 lines";
    Feed("\x1b[48*|");
    EXPECT_EQ(session.rows(), 24);
    // Six pages of 36 lines are asked for, but the buffer holds 144 lines, so 144 / 36 = 4 pages
    // remain. Pages of 72 lines below leave 144 / 72 = 2.
    session.profile.vtPages = 6;
    session.profile.vtLines = 36;
    VtStartSession(session);
    EXPECT_EQ(state.pages, 4);
    Feed("\x1b[72t");
    EXPECT_EQ(state.pages, 2);
    Feed("\x1b[144*|");
    EXPECT_EQ(session.rows(), kVtMaxDisplayedRows);
    EXPECT_LE(VtViewBase(session) + session.rows() * kVtRowLength, state.bufferSize());
    // Page, cursor and margins are all far out of range, and the X is written after them, so an
    // unclamped value would reach outside the planes.
    Feed("\x1b[99U\x1b[999;999H\x1b[9999;9999r\x1b[999;999sX");
    EXPECT_LT(vt.cursorPage, state.pages);
    EXPECT_LT(vt.cursorRow, state.linesPerPage);
    EXPECT_LT(state.pageOffset + vt.cursorRow * kVtRowLength + vt.cursorColumn, state.bufferSize());
}

TEST_F(VtScreen, PagesMoveTheCursorPage) {
    session.profile.vtPages = 6;
    VtStartSession(session);
    // Moving two pages on also puts the cursor at the start of the page, where the A lands. The
    // page number in the sequence further down counts from 1, so 1 is page 0.
    Feed("\x1b[2UA");
    EXPECT_EQ(vt.cursorPage, 2);
    EXPECT_EQ(state.pageOffset, 2 * 24 * kVtRowLength);
    EXPECT_EQ(session.planes().characters[state.pageOffset], 'A');
    Feed("\x1b[1 P");
    EXPECT_EQ(vt.cursorPage, 0);
}

// True display draws each character as it comes and leaves nothing for the paint after the command, so
// a flood of text does not rebuild the screen once a character; optimised display only marks.
TEST_F(VtScreen, TrueDisplayDrawsEachCharacterAtOnceAndOptimisedDisplayMarksIt) {
    state.trueDisplay = true;
    // Cleared by hand, as the session start may have left a repaint due.
    session.block().paint.repaintPending = false;
    Recorded().repaints = Recorded().positionRepaints = 0;
    Feed("abc");
    EXPECT_EQ(Recorded().positionRepaints, 3);
    EXPECT_EQ(Recorded().repaints, 0);
    EXPECT_EQ(Row(0, 3), "abc");

    // Nothing is drawn on a page that the window does not show.
    state.displayedPage = 1;
    Feed("d");
    EXPECT_EQ(Recorded().positionRepaints, 3);
    state.displayedPage = 0;

    state.trueDisplay = false;
    session.block().paint.repaintPending = false;
    Feed("ef");
    EXPECT_EQ(Recorded().positionRepaints, 3);
    EXPECT_TRUE(session.block().paint.repaintPending);
    // The d was stored although it was not drawn, so a later paint of that page can show it.
    EXPECT_EQ(Row(0, 6), "abcdef");
}

TEST_F(VtScreen, SoftResetKeepsTheScreenAndTheCursor) {
    // Origin and insert mode are both on before the soft reset, so the mode check has something to
    // undo.
    Feed("abc\x1b[?6h\x1b[4h\x1b[1;2H\x1b[!p");
    EXPECT_EQ(state.mode, vt_mode::kReset);
    EXPECT_EQ(Row(0, 3), "abc");
    EXPECT_THAT(Cursor(), Pair(0, 1));
    EXPECT_TRUE(state.tabs[8]);
    // The full reset, unlike the soft one, clears the text and sends the cursor home. Its c stands
    // in a literal of its own because it is a hexadecimal digit.
    Feed(
        "\x1b"
        "c");
    EXPECT_EQ(Row(0, 3), "   ");
    EXPECT_THAT(Cursor(), Pair(0, 0));
}

TEST_F(VtScreen, NationalReplacementMapsFollowTheConfiguredSet) {
    state.nationalSet = 'K';
    VtApplyNrcSet(session);
    EXPECT_EQ(state.nationalMap['['], 196);
    EXPECT_EQ(state.identityMap['['], '[');
    // The map is filled anew for each set: '[' returns to itself under 'A' and does not keep the
    // value from 'K'.
    state.nationalSet = 'A';
    VtApplyNrcSet(session);
    EXPECT_EQ(state.nationalMap['['], '[');
    EXPECT_EQ(state.nationalMap['#'], 163);
}

TEST_F(VtScreen, GoingFromSixPagesToOneEndsWithAHardReset) {
    session.profile.vtPages = 6;
    VtStartSession(session);
    Feed("abc");
    // The new page count takes effect only with the call that follows. The blank row afterwards
    // shows that the text was cleared as well.
    state.pagesRequested = 1;
    VtApplyDefaultGeometry(session);
    EXPECT_EQ(state.bufferLines, 24);
    EXPECT_EQ(Row(0, 3), "   ");
}

TEST_F(VtScreen, ThePrinterControllerSendsTextToThePrinterOnly) {
    Feed("\x1b[5iab\r\n\x1b[4ic");
    EXPECT_EQ(AsText(Recorded().printed), "ab\r\n");
    // The c lands in column 0, so the printed characters did not move the cursor.
    EXPECT_EQ(Row(0, 2), "c ");
    EXPECT_EQ(Recorded().printJobsOpened, 1);
    EXPECT_EQ(Recorded().printJobsClosed, 1);
    EXPECT_EQ(state.mode & (vt_mode::kPrinterController | vt_mode::kAutoPrint), 0u);
}

TEST_F(VtScreen, AutoPrintPrintsEachLineAsItIsLeft) {
    // The blanks after "one" are trimmed. "two" is printed because ESC D moves the cursor off its
    // line, before the mode is switched off.
    Feed(
        "\x1b[?5ione  \r\ntwo\x1b"
        "D\x1b[?4i");
    EXPECT_EQ(AsText(Recorded().printed), "one\r\ntwo\r\n");
    // Without a printer the mode does not come on and the text stays on the screen.
    Recorded().printerAvailable = false;
    Recorded().printed.clear();
    Feed("\x1b[?5ithree\n\x1b[5ifour");
    EXPECT_EQ(state.mode & (vt_mode::kPrinterController | vt_mode::kAutoPrint), 0u);
    EXPECT_TRUE(Recorded().printed.empty());
    // ESC D kept the column, so "three" starts at column 3.
    EXPECT_EQ(Row(2, 8), "   three");
    Recorded().printerAvailable = true;
    Feed("\x1b[?5i\x1b[!p");
    EXPECT_EQ(Recorded().printJobsOpened, Recorded().printJobsClosed) << "a reset closes the job";
}

TEST_F(VtScreen, PrintingTheScreenTakesTheScrollRegionOrTheWholeScreen) {
    // Setting the region sends the cursor home, so "top" goes to row 0, outside the region, and is
    // not printed.
    Feed("\x1b[2;3rtop\x1b[2;1Htwo\x1b[3;1Hthree\x1b[i");
    EXPECT_EQ(AsText(Recorded().printed), "two\r\nthree\r\n");
    EXPECT_EQ(Recorded().printJobsClosed, 1) << "a job opened for the print is closed after it";
    Recorded().printed.clear();
    // The first mode adds the form feed and the second extends the print to the whole screen.
    Feed("\x1b[?18h\x1b[?19h\x1b[i");
    const std::string printed(AsText(Recorded().printed));
    EXPECT_EQ(printed.substr(0, 17), "top\r\ntwo\r\nthree\r\n");
    // The three texts with their line ends are 5 + 5 + 7 = 17 bytes, the other 21 of the 24 rows
    // are a bare CR LF each, and the form feed is one more.
    EXPECT_EQ(printed.size(), 17 + 21 * 2 + 1u) << "every displayed row, then a form feed";
}

TEST_F(VtScreen, ReceivedDataReachesTheParserOnlyOnline) {
    NvtDisplay(session, AsBytes("\x1b[2;3HA"));
    EXPECT_EQ(Row(1, 3), "  A");
    EXPECT_EQ(Recorded().announcements, 1);
    // While offline, received bytes are dropped before the parser, so B leaves no trace.
    vt.online = false;
    NvtDisplay(session, AsBytes("B"));
    EXPECT_EQ(Row(1, 4), "  A ");
}

TEST_F(VtScreen, RawCaptureKeepsTheBytesAsReceived) {
    session.block().options.capturing = true;
    session.profile.vtCaptureMode = VtCaptureMode::Raw;
    NvtDisplay(session, AsBytes("\x1b[1mA\r\n"));
    EXPECT_EQ(AsText(Recorded().captured), "\x1b[1mA\r\n");
    // Text capture goes by finished lines: the escape sequences are gone and trailing blanks are
    // trimmed.
    session.profile.vtCaptureMode = VtCaptureMode::Text;
    Recorded().captured.clear();
    NvtDisplay(session, AsBytes("BC  \r\n"));
    EXPECT_EQ(AsText(Recorded().captured), "BC\r\n") << "text capture writes each line as it is left";
}

TEST_F(VtScreen, ANewConnectionStartsFromTheProfile) {
    // The data ends inside a sequence. If the parser kept that state, the x of the new connection
    // would be taken as its final character and not be shown.
    NvtDisplay(session, AsBytes("\x1b[?3hwide\x1b[1;"));
    ASSERT_EQ(session.columns(), 132);
    // This flag makes the next data count as the first of a connection. The terminal type is
    // changed too, to show that it is read from the profile again.
    session.screen().hostDataReceived = false;
    vt.terminalType = VtTerminalType::Vt52;
    NvtDisplay(session, AsBytes("x"));
    EXPECT_EQ(vt.terminalType, session.profile.vtTerminalType);
    EXPECT_EQ(session.columns(), 80);
    EXPECT_EQ(Row(0, 2), "x ");
}

TEST_F(VtScreen, HostSequencesStayInBoundsWhateverTheirNumbers) {
    // The counts are far larger than any screen or buffer, so each operation has to limit its own.
    // The closing ESC # 8 fills the screen with E, which shows that commands still work
    // afterwards.
    Feed("\x1b[16383;16383H\x1b[16383@\x1b[16383L\x1b[16383E\x1b[16383F\x1b[16383X\x1b[16383I\x1b[16383Z");
    Feed("\x1b[16383S\x1b[16383T\x1b[16383V\x1b[16383b\x1b[16383'}\x1b[16383'~\x1b#8");
    EXPECT_EQ(Row(0, 1), "E");
    EXPECT_LT(vt.cursorColumn, session.columns());
}

// What the parser's runs of text leave on the screen is what the same characters leave one by one.
TEST(VtTextRuns, LeaveTheScreenThatSingleCharactersLeave) {
    // Holds copies, not views, because the second run starts a session of its own before the two
    // are compared.
    struct Outcome {
        Bytes characters, attributes;
        std::vector<VtLine> lines;
        int row, column, viewTop;
        std::uint32_t mode;
        std::vector<Bytes> scrollback;
        Bytes wire;
        bool operator==(const Outcome&) const = default;
    };
    // Mixes text with what can break up a run: wrapping, insert mode, character set shifts,
    // scrolling at a margin, longer pages, a view that follows the cursor, and a report to the
    // host.
    const std::string_view stream =
        "\x1b[?7h\x1b[?6l\x1b[2;20rA line long enough to wrap past the right margin of the screen, and more "
        "text after it\x1b[4hinserted\x1b[4l\x1b)0\x0eqqq\x0f\x1bNa\x1b[20;75Hwrap at the bottom margin "
        "scrolls\x1b[r\x1b[48t\x1b[?61h\x1b[30;1Hthe view follows\x1b[6nend";
    const auto run = [&](bool inRuns) {
        Profile profile = DefaultProfile(SessionType::TerminalTelnet);
        profile.vtTrueDisplay = false;
        Session& session = StartSession(profile);
        VtStartSession(session);
        VtState& state = VtStateOf(session);
        if (!inRuns) {
            // Replaces the session's parser with one that has this single handler, so the text
            // arrives character by character. It has to be in place before the stream is fed.
            state.parser =
                std::make_unique<VtParser>([&session](int code, const VtParams& params, ByteView text) {
                    VtExecute(session, code, params, text);
                });
        }
        VtDriveParser(session, AsBytes(stream));
        // Only the part of the plane that the buffer uses is compared.
        Outcome outcome{.characters = Bytes(session.planes().characters.begin(),
                                            session.planes().characters.begin() + state.bufferSize()),
                        .attributes = state.attributes,
                        .lines = {state.lineAttributes.begin(), state.lineAttributes.end()},
                        .row = session.block().vt.cursorRow,
                        .column = session.block().vt.cursorColumn,
                        .viewTop = state.viewTop,
                        .mode = state.mode,
                        .wire = Recorded().wire};
        for (const ScrollbackLine& line : VtScrollbackOf(session).lines)
            outcome.scrollback.push_back(line.text);
        return outcome;
    };
    const Outcome single = run(false);
    const Outcome batched = run(true);
    EXPECT_TRUE(batched == single);
    // Without these two checks the comparison could pass on a stream that scrolled nothing out and
    // sent nothing.
    EXPECT_FALSE(single.scrollback.empty());
    EXPECT_FALSE(single.wire.empty()) << "the cursor report";
}

}  // namespace
}  // namespace vantro::test
