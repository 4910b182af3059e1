/*
 * Pins down the text of the terminal's status row, column by column, and of single indicators
 * formatted on their own. The tests change the session's screen state, its profile or the global
 * settings, format again and cut out the columns of interest, so a change has to show in the very
 * next row. Since the columns are fixed, a mark that moves fails here even when its text is right.
 */
#include "engine/screen/status_line.h"

#include <gmock/gmock.h>

#include "shared/system_settings.h"
#include "shared/text.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

class StatusLineTest : public testing::Test {
protected:
    // The member initialiser runs before SetUp, so the session already exists when the identity is
    // written into it.
    Session& session = StartSession(SessionType::Terminal3270);

    void SetUp() override {
        session.block().identity.shortName[0] = 'A';
        session.profile.sessionName = "VM/370-1";
        StoreText(session.block().identity.hostAddress, "mvs.example.test");
    }
    std::string row() { return FormatStatusLine(session, true); }
    static std::string at(const std::string& text, int column, int width) {
        return text.substr(column, width);
    }
};

TEST_F(StatusLineTest, TheRowShowsTheLogoAndTheSessionsIdentity) {
    // Cell 81 on an 80-column screen lies in row 81 / 80 = 1 and column 81 % 80 = 1, both counted
    // from zero; the status row counts from one and shows 2/2.
    session.screen().cursor = 81;
    const std::string line = row();
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(at(line, 0, 3), "4-\xA9");
    EXPECT_EQ(at(line, 18, 1), "A");
    EXPECT_EQ(at(line, 20, 8), "VM/370-1");
    EXPECT_EQ(at(line, 30, 20), "mvs.example.test    ");
    EXPECT_EQ(at(line, 74, 6), "2/2   ");

    // A connection number of zero turns the dash in column 1 into a blank.
    session.block().identity.connectionNumber = 0;
    EXPECT_EQ(at(row(), 0, 3), "4 \xA9");
    SetHasStatusFont(session, true);
    EXPECT_EQ(at(row(), 0, 3), "\x80 \x82");
    // The last argument outranks the session's status font: with false the plain characters come
    // back although the font is still set.
    EXPECT_EQ(at(FormatStatusLine(session, false), 0, 3), "4 \xA9");
}

TEST_F(StatusLineTest, ADataStreamErrorShowsInEveryLockIndicatorUntilCleared) {
    session.screen().error = DataStreamError::BadAddress;
    for (int lock : {0, 1, 2, 3, 4, 5, 6})
        EXPECT_EQ(FormatStatusIndicator(session, 1, lock, false), "X PROG752");
    // The data stream error hides the keyboard lock, so the row keeps the program check until the
    // error is cleared.
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    EXPECT_EQ(at(row(), 8, 9), "X PROG752");

    session.screen().error = DataStreamError::None;
    // The text is padded to nine columns, the width of X PROG752, so that nothing of a longer text
    // stays behind it.
    EXPECT_EQ(at(row(), 8, 9), "X CLOCK  ");
    SetHasStatusFont(session, true);
    EXPECT_EQ(at(row(), 8, 9), "\x83 \x84\x85     ");
    // Asked for the program check while there is none, the indicator shows what holds the keyboard.
    EXPECT_EQ(FormatStatusIndicator(session, 1, 3, true), "\x83 \x84\x85     ");
    session.screen().keyboardLock = KeyboardLock::Free;
    EXPECT_EQ(at(row(), 8, 9), "         ");
}

TEST_F(StatusLineTest, FieldAndKeyboardMarksHaveTheirColumns) {
    session.screen().inNumericField = true;
    session.screen().inSelectorPenField = true;
    session.screen().insertMode = true;
    session.block().ala.fontActive = true;
    session.profile.entryAssist = true;
    std::string line = row();
    EXPECT_EQ(at(line, 71, 2), "#\xA7");
    EXPECT_EQ(at(line, 51, 1), "^");
    EXPECT_EQ(at(line, 53, 3), "   ") << "the APL keyboard indicator is composed over the ALA one";
    EXPECT_EQ(at(line, 66, 4), "DOC\xBB");

    session.screen().aplKeyboard = true;
    session.profile.wordWrap = false;
    line = row();
    EXPECT_EQ(at(line, 53, 3), "APL");
    // Word wrap controls the mark in column 69 alone; DOC depends on entry assist and stays.
    EXPECT_EQ(at(line, 66, 4), "DOC ");
    // Drawn by itself, the ALA indicator does show.
    EXPECT_EQ(FormatStatusIndicator(session, 1, 11, true), "Alt");
}

TEST_F(StatusLineTest, OptionsLeaveOutTheHostAddressAndTheCursor) {
    session.profile.displayRowColumn = false;
    Settings().displayHostAddress = false;
    const std::string line = row();
    // The address is replaced by blanks of the same width, which keeps the columns to its right in
    // place.
    EXPECT_EQ(at(line, 30, 20), std::string(20, ' '));
    EXPECT_EQ(at(line, 74, 6), std::string(6, ' '));
}

TEST(StatusLine5250, ShowsMessageWaitingAndIsCutToTheScreenWidth) {
    Profile profile = DefaultProfile(SessionType::Terminal5250);
    Session& session = StartSession(profile);
    session.screen().messageWaiting = true;
    // At 40 columns the row ends before column 53, where MW stands, so the mark can be checked
    // only after widening the screen.
    session.screen().columns = 40;
    const std::string line = FormatStatusLine(session, true);
    EXPECT_EQ(line.size(), 40u);
    session.screen().columns = 132;
    EXPECT_EQ(FormatStatusLine(session, true).substr(53, 3), "MW ");
}

TEST(StatusIndicators, TheStateOfEachIndicatorComesFromTheSession) {
    Session& session = StartSession(SessionType::Terminal3270);
    session.screen().keyboardLock = KeyboardLock::OperatorError;
    const IndicatorState lock = CurrentIndicatorState(session, StatusIndicator::KeyboardLock);
    EXPECT_EQ(lock.indicator, 6);
    EXPECT_EQ(lock.value, 1);
    // The state's two numbers go straight into the formatter, value first and indicator second.
    EXPECT_EQ(FormatStatusIndicator(session, lock.value, lock.indicator, false), "X <-\xA6->  ");
    session.screen().insertMode = false;
    EXPECT_EQ(CurrentIndicatorState(session, StatusIndicator::Insert).value, 0);
    // An indicator that is off still yields its own width in blanks, here one.
    EXPECT_EQ(FormatStatusIndicator(session, 0, 10, false), " ");
}

}  // namespace
}  // namespace vantro::test
