#include "engine/host/keys.h"

#include <gmock/gmock.h>

#include "engine/screen/type_ahead.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/screens.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

using testing::ElementsAre;

constexpr int kShortField = 11;  // five positions, then an auto-skip attribute
constexpr int kLongField = 21;   // nine positions, then a protected attribute

// "Name" protected; an input field of five positions followed by an auto-skip attribute; an input field
// of nine positions followed by a protected rest.
Session& Form(std::string_view shortText = {}, std::string_view longText = {}, bool autoUnlock = true) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.autoKeyboardUnlock = autoUnlock;
    Session& session = StartSession(profile);
    WriteScreen(session,
                {{0, host::kProtected, "Name"},
                 {10, host::kInput, shortText},
                 {16, host::kAutoSkip},
                 {20, host::kInput, longText},
                 {30, host::kProtected}},
                kShortField);
    TakeSentRecords();
    Recorded() = {};
    return session;
}

void TypeText(Session& session, std::string_view text) {
    for (const char character : text) TypeCharacter(session, CharacterCode(static_cast<Byte>(character)));
}

KeyResult Press(Session& session, FunctionCode code) {
    return RunTerminalFunction(session, code, AfterAid::Return);
}

std::string Sent() {
    std::string sent;
    for (const Bytes& record : TakeSentRecords()) sent += Hex(record) + ";";
    return sent;
}

TEST(Keyboard, TypingTheLastCharacterOfAFieldSkipsToTheNextInputField) {
    Session& session = Form();
    TypeText(session, "ABCDE");
    EXPECT_EQ(TextAt(session, kShortField, 5), "ABCDE");
    EXPECT_EQ(session.screen().cursor, kLongField);
    EXPECT_TRUE(session.planes().fieldAttributes[10] & 0x01) << "modified";

    // Behind a plain protected attribute the cursor only steps over it, unless always skipping.
    session.screen().cursor = kLongField + 8;
    TypeText(session, "Z");
    EXPECT_EQ(session.screen().cursor, 31);
    session.profile.alwaysAutoSkip = true;
    session.screen().cursor = kLongField + 8;
    TypeText(session, "Y");
    EXPECT_EQ(session.screen().cursor, kShortField);
}

TEST(Keyboard, DupOnTheLastPositionStaysThereAndTheDupKeyThenTabs) {
    Session& session = Form();
    session.screen().cursor = kShortField + 4;
    EXPECT_TRUE(TypeEbcdicCharacter(session, 0x1C));
    EXPECT_EQ(session.screen().cursor, kShortField + 4);
    session.screen().cursor = kShortField + 4;
    EXPECT_EQ(Press(session, FunctionCode::Duplicate), KeyResult::Done);
    EXPECT_EQ(session.screen().cursor, kLongField);
}

TEST(Keyboard, AKeyOutsideAnInputFieldIsAnOperatorErrorThatLocksOnlyWithoutAutoUnlock) {
    for (const bool autoUnlock : {true, false}) {
        Session& session = Form({}, {}, autoUnlock);
        session.screen().cursor = 2;
        EXPECT_FALSE(TypeCharacter(session, CharacterCode('x')));
        EXPECT_EQ(TextAt(session, 1, 4), "Name");
        EXPECT_EQ(Recorded().alarms, 1);
        EXPECT_EQ(session.screen().keyboardLock,
                  autoUnlock ? KeyboardLock::Free : KeyboardLock::OperatorError);
        EXPECT_EQ(session.screen().cursor, 2);
    }
}

TEST(Keyboard, ALockedKeyboardRefusesKeysButNotTheToggles) {
    Session& session = Form();
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    EXPECT_FALSE(TypeCharacter(session, CharacterCode('x')));
    EXPECT_EQ(Press(session, FunctionCode::Enter), KeyResult::Refused);
    EXPECT_EQ(Press(session, FunctionCode::Tab), KeyResult::Refused);
    EXPECT_EQ(Recorded().alarms, 3);
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::WaitingForHost);
    EXPECT_EQ(Sent(), "");

    EXPECT_EQ(Press(session, FunctionCode::ToggleEntryAssist), KeyResult::Done);
    EXPECT_TRUE(session.profile.entryAssist);
    EXPECT_EQ(Press(session, FunctionCode::ToggleWordWrap), KeyResult::Done);
    EXPECT_FALSE(session.profile.wordWrap);
    EXPECT_EQ(Press(session, FunctionCode::IPause), KeyResult::InteractivePause);
}

TEST(Keyboard, NumericFieldsTakeDigitsOnlyWhenTheProfileRespectsThem) {
    for (const bool respect : {false, true}) {
        Profile profile = DefaultProfile(SessionType::Terminal3270);
        profile.respectNumeric = respect;
        profile.autoKeyboardUnlock = false;
        Session& session = StartSession(profile);
        WriteScreen(session, {{0, host::kNumericInput}, {10, host::kProtected}}, 1);
        EXPECT_TRUE(TypeCharacter(session, CharacterCode('5')));
        EXPECT_EQ(TypeCharacter(session, CharacterCode('A')), !respect);
        EXPECT_EQ(session.screen().keyboardLock, respect ? KeyboardLock::Numeric : KeyboardLock::Free);
    }
}

TEST(Keyboard, InsertNeedsANullOrBlankAtTheEndOfItsSpan) {
    struct Case {
        std::string_view text;
        bool convertNulls;
        bool accepted;
        std::string_view after;
    };
    const Case cases[] = {
        {"ABC", false, true, "xABC     "},
        {"ABCDEFGHI", false, false, "ABCDEFGHI"},
        {{"AB\0CDEFGH", 9}, false, true, "xABCDEFGH"},
        {{"AB\0CDEFGH", 9}, true, false, "AB CDEFGH"},
        {"ABCDEFGH ", true, true, "xABCDEFGH"},
    };
    for (const Case& c : cases) {
        Session& session = Form({}, c.text, false);
        session.profile.convertNulls = c.convertNulls;
        session.screen().cursor = kLongField;
        Press(session, FunctionCode::ToggleInsert);
        EXPECT_EQ(TypeCharacter(session, CharacterCode('x')), c.accepted) << c.text;
        EXPECT_EQ(TextAt(session, kLongField, 9), c.after) << c.text;
        EXPECT_EQ(session.screen().keyboardLock,
                  c.accepted ? KeyboardLock::Free : KeyboardLock::OperatorError);
    }
}

TEST(Keyboard, CursorMovesWrapAroundTheScreen) {
    struct Case {
        FunctionCode code;
        int from;
        int to;
    };
    const Case cases[] = {
        {FunctionCode::Up, 5, 1845},        {FunctionCode::Down, 1845, 5},
        {FunctionCode::Left, 0, 1919},      {FunctionCode::Right, 1919, 0},
        {FunctionCode::FastRight, 1919, 1}, {FunctionCode::FastUp, 85, 1845},
        {FunctionCode::FastLeft, 1, 1919},  {FunctionCode::FastDown, 1900, 140},
    };
    Session& session = Form();
    for (const Case& c : cases) {
        session.screen().cursor = c.from;
        EXPECT_EQ(Press(session, c.code), KeyResult::Done);
        EXPECT_EQ(session.screen().cursor, c.to) << ToInt(c.code) << " from " << c.from;
    }
}

TEST(Keyboard, FieldMovesAndHome) {
    Session& session = Form("AB", "CD EF");
    session.screen().cursor = 2;
    Press(session, FunctionCode::Home);
    EXPECT_EQ(session.screen().cursor, kShortField);
    Press(session, FunctionCode::Tab);
    EXPECT_EQ(session.screen().cursor, kLongField);
    Press(session, FunctionCode::MoveToEnd);
    EXPECT_EQ(session.screen().cursor, kLongField + 5);
    Press(session, FunctionCode::BackTab);
    EXPECT_EQ(session.screen().cursor, kLongField);
    Press(session, FunctionCode::BackTab);
    EXPECT_EQ(session.screen().cursor, kShortField);
    Press(session, FunctionCode::WordRight);
    EXPECT_EQ(session.screen().cursor, kLongField);
    Press(session, FunctionCode::WordRight);
    EXPECT_EQ(session.screen().cursor, kLongField + 3);
    Press(session, FunctionCode::WordLeft);
    Press(session, FunctionCode::WordLeft);
    EXPECT_EQ(session.screen().cursor, kShortField);
    Press(session, FunctionCode::LeftTab);
    EXPECT_EQ(session.screen().cursor, kLongField + 8) << "the last position of the field before";
}

TEST(Keyboard, AplCharactersNeedTheFontAndAlaCharactersAlaSupport) {
    Session& session = Form();
    EXPECT_EQ(Press(session, static_cast<FunctionCode>(kFirstAplCode + 0xAD)), KeyResult::Done);
    EXPECT_EQ(session.planes().characters[kShortField], 0xAD);
    EXPECT_EQ(session.planes().characterSets[kShortField], 1);
    EXPECT_EQ(Press(session, static_cast<FunctionCode>(kFirstAlaCode + 0x41)), KeyResult::Done);
    EXPECT_THAT(Recorded().messages, ElementsAre("text 61"));
    EXPECT_EQ(session.screen().cursor, kShortField + 1);

    session.profile.alaSupport = true;
    EXPECT_EQ(Press(session, static_cast<FunctionCode>(kFirstAlaCode + 0x41)), KeyResult::Done);
    EXPECT_EQ(session.planes().characters[kShortField + 1], 0x41);
    EXPECT_EQ(session.planes().fieldAttributes[kShortField + 1], 0x08) << "the ALA mark";
}

TEST(Keyboard, BackspaceDeletesBehindTheCursorButNotPastTheFieldStart) {
    Session& session = Form("ABCDE", {}, false);
    session.screen().cursor = kShortField;
    EXPECT_EQ(Press(session, FunctionCode::Backspace), KeyResult::Refused);
    EXPECT_EQ(session.screen().cursor, kShortField);
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::OperatorError);

    session.screen().keyboardLock = KeyboardLock::Free;
    session.screen().cursor = kShortField + 2;
    EXPECT_EQ(Press(session, FunctionCode::Backspace), KeyResult::Done);
    EXPECT_EQ(TextAt(session, kShortField, 5), "ACDE ");
    EXPECT_EQ(session.screen().cursor, kShortField + 1);
    EXPECT_EQ(Press(session, FunctionCode::Delete), KeyResult::Done);
    EXPECT_EQ(TextAt(session, kShortField, 5), "ADE  ");

    // With a marked rectangle, Delete clears the rectangle instead.
    session.block().mouse.marked = true;
    EXPECT_EQ(Press(session, FunctionCode::Delete), KeyResult::Done);
    EXPECT_EQ(TextAt(session, kShortField, 5), "ADE  ");
    EXPECT_THAT(Recorded().commands, ElementsAre(MenuCommandId::Delete));
}

TEST(Keyboard, EraseKeys) {
    Session& session = Form("ABCDE", "FGHIJ");
    session.screen().cursor = kShortField + 1;
    EXPECT_EQ(Press(session, FunctionCode::EraseEof), KeyResult::Done);
    EXPECT_EQ(TextAt(session, kShortField, 5), "A    ");
    EXPECT_EQ(session.planes().characters[kShortField + 1], 0);
    session.screen().cursor = 2;
    EXPECT_EQ(Press(session, FunctionCode::EraseEof), KeyResult::Refused);

    EXPECT_EQ(Press(session, FunctionCode::EraseInput), KeyResult::Done);
    EXPECT_EQ(TextAt(session, 0, 31), " Name      " + std::string(20, ' '));
    EXPECT_EQ(session.planes().characters[kLongField], 0);
    EXPECT_EQ(session.screen().cursor, kShortField);
}

TEST(Keyboard, HostKeysSendTheirRecordAndWaitForTheHost) {
    Session& session = Form();
    session.screen().insertMode = true;
    TypeText(session, "A");
    EXPECT_EQ(Press(session, FunctionCode::Enter), KeyResult::SentToHost);
    EXPECT_EQ(Sent(), Hex(Wire("7D 40 4C 11 40 4B C1")) + ";");
    EXPECT_NE(session.screen().keyboardLock, KeyboardLock::Free);
    EXPECT_FALSE(session.screen().insertMode) << "ends with every host key";

    struct Case {
        FunctionCode code;
        std::string_view record;
    };
    const Case cases[] = {{FunctionCode::Pa2, "6E"},
                          {FunctionCode::Clear, "6D"},
                          {FunctionCode::Pf12, "7C 40 4C"},
                          {FunctionCode::Pf24, "4C 40 4C"},
                          {FunctionCode::Pf13, "C1 40 4C"}};
    for (const Case& c : cases) {
        Session& other = Form();
        other.screen().cursor = kShortField + 1;
        EXPECT_EQ(Press(other, c.code), KeyResult::SentToHost);
        EXPECT_EQ(Sent(), Hex(Wire(c.record)) + ";") << ToInt(c.code);
    }
}

TEST(Keyboard, InSscpLuModeEnterSendsTheTypedTextAndOtherHostKeysOnlyBeep) {
    Session& session = StartSession(SessionType::Terminal3270);
    session.screen().sscpLuMode = true;
    TypeText(session, "LOGON");
    EXPECT_EQ(Press(session, FunctionCode::Pa1), KeyResult::SentToHost);
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(Recorded().beeps, 1);
    EXPECT_EQ(Press(session, FunctionCode::Enter), KeyResult::SentToHost);
    EXPECT_EQ(Sent(), Hex(Ebcdic("LOGON")) + ";");
}

TEST(Keyboard, AHostKeyWaitsForTheUnlockWhenAsked) {
    Session& session = Form();
    session.profile.typeAhead = true;
    Recorded().duringWait = [&session] {
        TypeAheadPut(session, FunctionCode::Tab);
        session.screen().keyboardLock = KeyboardLock::Free;
    };
    EXPECT_EQ(RunTerminalFunction(session, FunctionCode::Enter, AfterAid::WaitForUnlock),
              KeyResult::SentToHost);
    EXPECT_EQ(Recorded().drainsPosted, 1);
}

TEST(Keyboard, SelectorPenTogglesAQuestionMarkWithoutTheHost) {
    Session& session = Form();
    WriteScreen(session, {{40, host::kDetectableProtected, "?Option"}, {60, host::kProtected}}, 43);
    TakeSentRecords();
    const Byte& attribute = session.planes().fieldAttributes[40];
    EXPECT_EQ(Press(session, FunctionCode::CursorSelect), KeyResult::Done);
    EXPECT_EQ(TextAt(session, 41, 1), ">");
    EXPECT_TRUE(attribute & 0x01);
    Press(session, FunctionCode::CursorSelect);
    EXPECT_EQ(TextAt(session, 41, 1), "?");
    EXPECT_FALSE(attribute & 0x01);
    EXPECT_EQ(Sent(), "");

    // A field that is not detectable does nothing.
    session.screen().cursor = 62;
    Press(session, FunctionCode::CursorSelect);
    EXPECT_EQ(Sent(), "");
}

TEST(Keyboard, SelectorPenOnABlankDesignatorSendsTheAttention) {
    Session& session = Form();
    WriteScreen(session, {{40, host::kDetectableProtected, " Option"}, {60, host::kProtected}}, 43);
    TakeSentRecords();
    Press(session, FunctionCode::CursorSelect);
    EXPECT_EQ(Sent(), Hex(Wire("7E 40 6B 11 40 E9")) + ";");
    EXPECT_NE(session.screen().keyboardLock, KeyboardLock::Free);
}

TEST(Keyboard, AttentionAndSystemRequestForgetTheTypedAheadKeys) {
    for (const FunctionCode code : {FunctionCode::Attention, FunctionCode::SystemRequest}) {
        Session& session = Form();
        session.screen().keyboardLock = KeyboardLock::WaitingForHost;
        TypeAheadPut(session, FunctionCode::Enter);
        EXPECT_EQ(Press(session, code), KeyResult::Done);
        EXPECT_EQ(TypeAheadCount(session), 0);
        EXPECT_EQ(session.screen().aid, 0x60);
        EXPECT_EQ(Hex(Recorded().wire) + Hex(Recorded().outOfBand),
                  code == FunctionCode::Attention ? "FF F3 FF F2" : "FF F5");
    }
}

TEST(Keyboard, TheBellRingsWhenTheCursorReachesTheBellColumn) {
    Session& session = Form();
    session.profile.entryAssist = true;
    session.profile.bellMargin = 13;
    session.screen().cursor = kShortField;
    TypeText(session, "AB");
    EXPECT_EQ(Recorded().alarms, 1);
    TypeText(session, "C");
    EXPECT_EQ(Recorded().alarms, 1);
    session.profile.entryAssist = false;
    session.screen().cursor = 12;
    Press(session, FunctionCode::Right);
    EXPECT_EQ(Recorded().alarms, 1);
}

TEST(Keyboard, MouseToCursorFindsTheCellUnderThePoint) {
    Session& session = Form();
    WindowMetrics& cell = session.block().windowInfo.current.live;
    cell.cellWidth = 8;
    cell.cellHeight = 16;
    session.block().mouse.lastX = 8 * 5 + 3;
    session.block().mouse.lastY = 16 * 2 + 15;
    Press(session, FunctionCode::MouseToCursor);
    EXPECT_EQ(session.screen().cursor, 165);
    session.block().mouse.lastY = 16 * 24;
    Press(session, FunctionCode::MouseToCursor);
    EXPECT_EQ(session.screen().cursor, 165) << "below the last row";
    session.block().mouse.lastX = 8 * 200;
    session.block().mouse.lastY = 0;
    Press(session, FunctionCode::MouseToCursor);
    EXPECT_EQ(session.screen().cursor, 79) << "right of the last column";
}

TEST(Keyboard, APasswordTypedFromThePromptIsForgotten) {
    Session& session = StartSession(SessionType::Terminal3270);
    WriteScreen(session, {{0, host::kHiddenInput}, {10, host::kProtected}}, 1);
    session.profile.password = "pw";
    session.profile.passwordFromPrompt = true;
    EXPECT_EQ(Press(session, FunctionCode::Password), KeyResult::Done);
    EXPECT_EQ(TextAt(session, 1, 2), "pw");
    EXPECT_EQ(session.profile.password, "");
    EXPECT_FALSE(session.profile.passwordFromPrompt);
}

}  // namespace
}  // namespace vantro::test
