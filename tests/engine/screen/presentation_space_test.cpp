#include "engine/screen/presentation_space.h"

#include <gmock/gmock.h>

#include "tests/support/recording_frontend.h"
#include "tests/support/screens.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// "Name" protected, an input field, a protected gap, a non-display input field and a protected rest.
Session& FormScreen() {
    Session& session = StartSession(SessionType::Terminal3270);
    WriteScreen(session,
                {{0, host::kProtected, "Name"},
                 {10, host::kInput, "Smith"},
                 {30, host::kProtected},
                 {40, host::kHiddenInput, "secret"},
                 {60, host::kProtected}},
                11);
    return session;
}

TEST(PresentationSpace, RowsReadFieldStartsAsTabsAndHiddenFieldsAsBlanks) {
    Session& session = FormScreen();
    const std::string expected = "\tName     \tSmith" + std::string(14, ' ') + "\t" + std::string(9, ' ') +
                                 "\t" + std::string(19, ' ') + "\t" + std::string(19, ' ');
    EXPECT_EQ(GetRowText(session, 0, false, true), expected);
    EXPECT_EQ(GetRowText(session, 0, true, true), expected.substr(0, 61));
    EXPECT_EQ(GetRowText(session, 0, true, false), " Name      Smith");
    EXPECT_EQ(GetRowText(session, 24, false, false), "");
    EXPECT_EQ(GetScreenText(session).size(), 1920u);
    EXPECT_EQ(GetScreenText(session).substr(0, 16), " Name      Smith");
}

TEST(PresentationSpace, AVtSessionReadsItsRowsAndCountsItsBufferIn132Columns) {
    Session& session = StartSession(SessionType::TerminalTelnet);
    session.planes().characters[0] = 'A';
    ASSERT_EQ(session.columns(), 80);
    EXPECT_EQ(GetRowText(session, 0, false, false), "A" + std::string(79, ' '));
    EXPECT_EQ(BufferPosToScreenPos(session, 133), 81);
    EXPECT_EQ(ScreenPosToBufferPos(session, 81), 133);
    EXPECT_EQ(TranslateCellToAscii(session, 0), 0);
}

TEST(PresentationSpace, FieldsAreCountedOverAllAttributes) {
    Session& session = FormScreen();
    EXPECT_EQ(GetFieldCount(session), 5);
    EXPECT_EQ(GetFieldIdAt(session, 0), 0);
    EXPECT_EQ(GetFieldIdAt(session, 12), 1);
    EXPECT_EQ(GetFieldIdAt(session, 1919), 4);
    EXPECT_EQ(GetFieldPos(session, 1), 10);
    EXPECT_EQ(GetFieldPos(session, 4), 60);
    EXPECT_EQ(GetFieldPos(session, 5), -1);
    EXPECT_EQ(GetFieldText(session, 1), "Smith");
    EXPECT_EQ(GetFieldLength(session, 1), 19);
    EXPECT_EQ(GetFieldText(session, 3), "secret");
}

TEST(PresentationSpace, A5250ScreenIsReadByItsAttributeBytesAndNumbersItsInputFields) {
    Session& session = StartSession(SessionType::Terminal5250);
    const Bytes row = Wire("'AB' 27 'CD' 20 'EF' 20");
    std::copy(row.begin(), row.end(), session.planes().characters.begin());
    FieldList& fields = session.fields();
    fields.count = 2;
    fields.entries[0] = {.first = 3, .length = 2};
    fields.entries[1] = {.first = 6, .length = 2};

    EXPECT_EQ(GetRowText(session, 0, true, false), "AB    EF");
    EXPECT_EQ(TranslateCellToAscii(session, 2), 0);
    EXPECT_EQ(TranslateCellToAscii(session, 6), 'E');
    EXPECT_EQ(GetFieldCount(session), 2);
    EXPECT_EQ(GetFieldIdAt(session, 0), 0);
    EXPECT_EQ(GetFieldIdAt(session, 4), 1);
    EXPECT_EQ(GetFieldIdAt(session, 7), 2);
    EXPECT_EQ(GetFieldPos(session, 1), 5);
    EXPECT_EQ(GetFieldPos(session, 2), -1);
    EXPECT_EQ(GetFieldText(session, 1), "EF");
    EXPECT_EQ(GetFieldText(session, 0), "CD") << "hidden fields read as they are";
}

TEST(PresentationSpace, AnUnformattedScreenHasNoFieldsButPositionZero) {
    Session& session = StartSession(SessionType::Terminal3270);
    EXPECT_EQ(GetFieldCount(session), 0);
    EXPECT_EQ(GetFieldPos(session, 0), 0);
    EXPECT_EQ(GetFieldPos(session, 3), 0);
    EXPECT_EQ(GetFieldIdAt(session, 500), 0);
    EXPECT_EQ(GetFieldText(session, 0), "");
    EXPECT_EQ(PutFieldText(session, 0, "x"), 0);
}

TEST(PresentationSpace, PuttingFieldTextFillsTheRestWithNullsAndLeavesProtectedFieldsAlone) {
    Session& session = FormScreen();
    EXPECT_EQ(PutFieldText(session, 1, "Jo"), 19);
    EXPECT_EQ(session.planes().characters[13], 0);
    EXPECT_EQ(GetFieldText(session, 1), "Jo");
    EXPECT_TRUE(session.planes().fieldAttributes[10] & 0x01) << "modified";
    EXPECT_EQ(PutFieldText(session, 0, "Other"), 0);
    EXPECT_EQ(PutFieldText(session, 9, "x"), 0);
    EXPECT_EQ(GetFieldText(session, 0), "Name");
}

TEST(PresentationSpace, PuttingScreenTextPassesOverProtectedPositionsWithTheirCharacters) {
    Session& session = FormScreen();
    EXPECT_EQ(PutScreenText(session, 0, 20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 9);
    EXPECT_EQ(TextAt(session, 0, 20), " Name      LMNOPQRST");
    EXPECT_EQ(PutScreenText(session, 1915, 100, "vwxyz"), 0) << "protected";
    EXPECT_EQ(PutScreenText(session, -1, 5, "abc"), 0);
}

TEST(PresentationSpace, TheAlaMarkIsClearedOnDataPositionsOnly) {
    Session& session = FormScreen();
    session.planes().fieldAttributes[12] |= 0x08;
    ClearAlaMark(session, 12);
    const Byte attribute = session.planes().fieldAttributes[10];
    ClearAlaMark(session, 10);
    EXPECT_EQ(session.planes().fieldAttributes[12], 0);
    EXPECT_EQ(session.planes().fieldAttributes[10], attribute);
}

TEST(PresentationSpace, KeystrokesRunCharactersAndEscapes) {
    using FunctionCode::Attention, FunctionCode::Duplicate, FunctionCode::Enter, FunctionCode::FieldMark,
        FunctionCode::Pa3, FunctionCode::Pf1, FunctionCode::Pf10, FunctionCode::Pf24;
    struct Case {
        std::string_view text;
        std::vector<FunctionCode> functions;
        KeystrokeResult result;
    };
    const Case cases[] = {
        {"ab", {CharacterCode('a'), CharacterCode('b')}, KeystrokeResult::Done},
        {"@E", {Enter}, KeystrokeResult::Done},
        {"@Ex", {Enter, CharacterCode('x')}, KeystrokeResult::Done},
        {"@A@Q", {Attention}, KeystrokeResult::Done},
        {"@S@x@S@y", {Duplicate, FieldMark}, KeystrokeResult::Done},
        {"@1@a@o@z", {Pf1, Pf10, Pf24, Pa3}, KeystrokeResult::Done},
        {"x@@y", {CharacterCode('x'), CharacterCode('@'), CharacterCode('y')}, KeystrokeResult::Done},
        {"@Wz", {CharacterCode('z')}, KeystrokeResult::Done},
        {"@A@@z", {}, KeystrokeResult::NotAccepted},
        {"@wz", {}, KeystrokeResult::NotAccepted},
    };
    for (const Case& c : cases) {
        Session& session = StartSession(SessionType::Terminal3270);
        Recorded().duringKeyFunction = [](Session&, FunctionCode code) {
            return code == FunctionCode::Enter ? KeyResult::SentToHost : KeyResult::Done;
        };
        EXPECT_EQ(SendKeystrokes(session, c.text, false, '@'), c.result) << c.text;
        EXPECT_THAT(Recorded().functions, ElementsAreArray(c.functions)) << c.text;
    }
}

TEST(PresentationSpace, KeystrokesReportARefusedKeyAndALockedKeyboard) {
    Session& session = StartSession(SessionType::Terminal3270);
    bool typeAheadDuring = false;
    Recorded().duringKeyFunction = [&typeAheadDuring](Session& typing, FunctionCode code) {
        typeAheadDuring = typing.profile.typeAhead;
        // A refused character gives 1, and the next ones are still typed.
        return code == CharacterCode('b') ? KeyResult{1} : KeyResult::Done;
    };
    EXPECT_EQ(SendKeystrokes(session, "abc", false, '@'), KeystrokeResult::NotAccepted);
    EXPECT_THAT(Recorded().functions,
                ElementsAre(CharacterCode('a'), CharacterCode('b'), CharacterCode('c')));
    EXPECT_TRUE(typeAheadDuring);
    EXPECT_FALSE(session.profile.typeAhead);
    EXPECT_FALSE(session.block().api.notificationsHeld);

    Recorded().functions.clear();
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    EXPECT_EQ(SendKeystrokes(session, "ab", true, '@'), KeystrokeResult::NotAccepted);
    EXPECT_THAT(Recorded().functions, ElementsAre(FunctionCode::Reset));
}

}  // namespace
}  // namespace vantro::test
