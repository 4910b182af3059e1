#include "engine/screen/entry_assist.h"

#include <gmock/gmock.h>

#include "engine/host/keys.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/screens.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

constexpr int kRow1 = 80;
constexpr int kRow2 = 160;
constexpr int kRow3 = 240;
constexpr int kLeftMargin = 5;
constexpr int kRightMargin = 30;

// A document field of rows 1 to 3, with margins at columns 5 and 30 and word wrap on.
Session& Document(std::string_view row1 = {}, std::string_view row2 = {}, std::string_view row3 = {}) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.entryAssist = true;
    profile.leftMargin = kLeftMargin;
    profile.rightMargin = kRightMargin;
    profile.autoKeyboardUnlock = false;
    Session& session = StartSession(profile);
    WriteScreen(session, {{79, host::kInput}, {320, host::kProtected}}, kRow1 + kLeftMargin);
    const std::string_view rows[] = {row1, row2, row3};
    for (int row = 0; row < 3; ++row) {
        const Bytes text = Ebcdic(rows[row]);
        std::copy(text.begin(), text.end(),
                  session.planes().characters.begin() + kRow1 + row * 80 + kLeftMargin);
    }
    Recorded() = {};
    return session;
}

void TypeText(Session& session, std::string_view text) {
    for (const char character : text) {
        ASSERT_TRUE(TypeCharacter(session, CharacterCode(static_cast<Byte>(character)))) << character;
    }
}

std::string Margins(const Session& session, int row) {
    return TextAt(session, row + kLeftMargin, kRightMargin - kLeftMargin + 1);
}

TEST(EntryAssist, AWordTypedPastTheRightMarginMovesToTheNextRowsMargin) {
    Session& session = Document();
    TypeText(session, "the quick brown fox jumped");
    EXPECT_EQ(Margins(session, kRow1), "the quick brown fox       ");
    EXPECT_EQ(TextAt(session, kRow2 + kLeftMargin, 6), "jumped");
    EXPECT_EQ(session.screen().cursor, kRow2 + kLeftMargin + 6);
    TypeText(session, " over");
    EXPECT_EQ(TextAt(session, kRow2 + kLeftMargin, 11), "jumped over");
}

TEST(EntryAssist, WrappingLeavesWhatCannotMoveAndOnlyMovesTheCursorForABlank) {
    struct Case {
        int start;
        std::string_view text;
        int cursor;
    };
    const Case cases[] = {
        // A word as wide as the margins stays, and the cursor goes on as without word wrap.
        {kRow1 + kLeftMargin, "abcdefghijklmnopqrstuvwxyz", kRow1 + kRightMargin + 1},
        {kRow1 + kLeftMargin, "abcdefghijklmnopqrstuvwxy ", kRow2 + kLeftMargin},
        // The last row of the field has no row to wrap to.
        {kRow3 + kLeftMargin, "the quick brown fox jumped", kRow3 + kRightMargin + 1},
    };
    for (const Case& c : cases) {
        Session& session = Document();
        session.screen().cursor = c.start;
        TypeText(session, c.text);
        EXPECT_EQ(session.screen().cursor, c.cursor) << c.text;
        EXPECT_EQ(Margins(session, c.start - kLeftMargin), c.text) << c.text;
    }
}

TEST(EntryAssist, InsertIntoAFullRowPushesItsLastWordDown) {
    Session& session = Document("aaaa bbbb cccc dddd eeeeee", "ffff");
    session.screen().insertMode = true;
    TypeText(session, "x");
    EXPECT_EQ(Margins(session, kRow1), "xaaaa bbbb cccc dddd      ");
    EXPECT_EQ(TextAt(session, kRow2 + kLeftMargin, 11), "eeeeee ffff");
    EXPECT_EQ(session.screen().cursor, kRow1 + kLeftMargin + 1);
}

TEST(EntryAssist, ACharacterInsertedIntoTheLastWordGoesDownWithIt) {
    Session& session = Document("aaaa bbbb cccc dddd eeeeee");
    session.screen().insertMode = true;
    session.screen().cursor = kRow1 + kRightMargin - 2;
    TypeText(session, "x");
    EXPECT_EQ(Margins(session, kRow1), "aaaa bbbb cccc dddd       ");
    EXPECT_EQ(TextAt(session, kRow2 + kLeftMargin, 7), "eeexeee");
    EXPECT_EQ(session.screen().cursor, kRow2 + kLeftMargin + 4);
}

TEST(EntryAssist, InsertIsRefusedWhenTheLastRowIsFullToo) {
    const std::string_view full = "aaaa bbbb cccc dddd eeeeee";
    Session& session = Document(full, full, full);
    session.screen().insertMode = true;
    EXPECT_FALSE(TypeCharacter(session, CharacterCode('x')));
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::OperatorError);
    EXPECT_EQ(Margins(session, kRow1), full);
    EXPECT_EQ(Margins(session, kRow2), full);
    EXPECT_EQ(Margins(session, kRow3), full);
}

TEST(EntryAssist, TabAndBackTabStopAtTheTabStopsOfAOneRowField) {
    Session& session = StartSession(SessionType::Terminal3270);
    WriteScreen(session,
                {{80, host::kInput}, {120, host::kProtected}, {160, host::kInput}, {199, host::kProtected}},
                81);
    session.profile.entryAssist = true;
    session.profile.tabStops[10] = true;
    EXPECT_EQ(TabToStop(session, 81), 90);
    EXPECT_EQ(session.planes().characters[85], 0x40) << "nulls before the stop become blanks";
    EXPECT_EQ(TabToStop(session, 90), 161);
    EXPECT_EQ(BackTabToStop(session, 100), 90);
    EXPECT_EQ(BackTabToStop(session, 90), 81);
    EXPECT_EQ(BackTabToStop(session, 161), 90);
    session.profile.entryAssist = false;
    EXPECT_EQ(TabToStop(session, 81), 161);
}

TEST(EntryAssist, NewlineGoesToTheLeftMarginOfTheNextRowOnlyWithAMargin) {
    Session& session = Document();
    EXPECT_EQ(NewLineToMargin(session, kRow1 + 20), kRow2 + kLeftMargin);
    EXPECT_EQ(NewLineToMargin(session, kRow3 + 20), 80) << "the next input field, wrapping";
    session.profile.leftMargin = kNoMargin;
    EXPECT_EQ(NewLineToMargin(session, kRow1 + 20), kRow2);
}

}  // namespace
}  // namespace vantro::test
