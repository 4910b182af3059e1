/*
 * Presses keys on small 5250 forms and checks the result on both sides: the planes, cursor and
 * lock of the session, and the record sent to the host. Form draws the screen and discards earlier
 * answers, Type and Key act as the user, and Sent() takes what went out. A refused key is normally
 * reported to the host as an operator error and locks the keyboard, so tests press Reset before
 * they go on. Typed data leaves the session only with a key such as Enter, and the field's format
 * word decides how it is filled, checked and coded.
 */
#include "engine/tn5250/keyboard.h"

#include <gtest/gtest.h>

#include "engine/tn5250/state.h"
#include "tests/engine/tn5250/host.h"

namespace vantro::test {
namespace {

class Keyboard : public ::testing::Test {
protected:
    Session& session = StartSession([] {
        Profile profile = DefaultProfile(SessionType::Terminal5250);
        // Automatic unlocking is off so that the lock after a refused key stays visible until the
        // test presses Reset.
        profile.autoKeyboardUnlock = false;
        return profile;
    }());
    const ScreenPlanes& planes = session.planes();

    // Field A at row 2 column 2 with the format word and length given; field B, plain, at row 3 column 2.
    void Form(const std::string& formatWord, int length, const std::string& header = "03 00 00 00") {
        // The attributes go to 80 and 160, so A begins at 81 and B at 161. The length is written
        // as one byte after a 00, which limits it to 255. The header begins with its own byte
        // count.
        Screen(session, "01 " + header + " 11 02 01 1D " + formatWord + " 20 00 " +
                            Hex(std::array{Byte(length)}) + " 11 03 01 1D 40 00 20 00 05");
        Sent();
    }

    void Type(std::string_view text) {
        for (const char character : text) Type5250Character(session, static_cast<Byte>(character));
    }

    KeyResult Key(FunctionCode code) { return Run5250Function(session, code, AfterAid::Return); }

    // Returns a reference, so a test can also place the cursor by assignment.
    int& cursor() { return session.screen().cursor; }
};

std::string OperatorError(const char* code) {
    // A 12-byte record: ten bytes of header with flag 01 in byte 7, then the two-byte error code.
    return std::string("00 0C 12 A0 00 00 04 01 00 00 ") + code;
}

TEST_F(Keyboard, TypingFollowsTheShiftOfTheField) {
    // The low three bits of the first format byte choose what may be typed. With 41 a letter or
    // comma passes and '1' is refused; 43 takes digits and signs, 45 and 47 take digits but not a
    // space or a letter respectively, and 46 refuses even '1'. Bit 0x20 of the second byte turns
    // 'a' into a capital, 0xC1 instead of 0x81.
    const struct {
        const char* formatWord;
        char character;
        const char* refusal;  // nothing when typed
        Byte stored;
    } cases[] = {
        {"41 00", 'a', nullptr, 0x81}, {"41 00", ',', nullptr, 0x6B}, {"41 00", '1', "00 08", 0},
        {"43 00", '1', nullptr, 0xF1}, {"43 00", '+', nullptr, 0x4E}, {"43 00", 'a', "00 09", 0},
        {"45 00", '7', nullptr, 0xF7}, {"45 00", ' ', "00 24", 0},    {"47 00", 'a', "00 10", 0},
        {"47 00", '5', nullptr, 0xF5}, {"46 00", '1', "00 04", 0},    {"40 20", 'a', nullptr, 0xC1},
        {"40 00", 'a', nullptr, 0x81},
    };
    for (const auto& c : cases) {
        Form(c.formatWord, 5);
        const TypeResult result = Type5250Character(session, static_cast<Byte>(c.character));
        if (c.refusal) {
            EXPECT_EQ(result, TypeResult::Refused) << c.formatWord << c.character;
            EXPECT_EQ(Sent(), std::vector{OperatorError(c.refusal)}) << c.formatWord << c.character;
            EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::OperatorError);
            // A refused character must not reach the plane, so the position is still null.
            EXPECT_EQ(planes.characters[81], 0);
        } else {
            EXPECT_EQ(result, TypeResult::Typed) << c.formatWord << c.character;
            EXPECT_EQ(planes.characters[81], c.stored) << c.formatWord << c.character;
            EXPECT_EQ(cursor(), 82);
            // 0x0800 is the modified bit, which makes the field part of a later reply.
            EXPECT_TRUE(session.fields().entries[0].formatWord & 0x0800);
            EXPECT_TRUE(Sent().empty());
        }
    }
}

TEST_F(Keyboard, KeysOutsideInputFieldsAndOnTheSignAreRefused) {
    // Position 81 is the start of field A, so Backspace has nowhere to go. In the signed field, 81
    // to 85, the last position is kept for the sign and takes neither a digit nor Delete.
    // Duplicate, FieldMinus and leaving an empty mandatory-enter field each have their own code.
    const struct {
        const char* formatWord;
        int cursor;
        FunctionCode code;
        const char* refusal;
    } cases[] = {
        {"60 00", 81, CharacterCode('a'), "00 05"},      {"40 00", 0, CharacterCode('a'), "00 05"},
        {"40 00", 0, FunctionCode::EraseEof, "00 05"},   {"40 00", 81, FunctionCode::Backspace, "00 05"},
        {"47 00", 85, CharacterCode('1'), "00 11"},      {"47 00", 85, FunctionCode::Delete, "00 11"},
        {"40 00", 81, FunctionCode::Duplicate, "00 19"}, {"40 00", 81, FunctionCode::FieldMinus, "00 16"},
        {"40 08", 81, FunctionCode::FieldExit, "00 21"},
    };
    for (const auto& c : cases) {
        Form(c.formatWord, 5);
        cursor() = c.cursor;
        EXPECT_EQ(Key(c.code), KeyResult::Refused) << c.formatWord << " " << ToInt(c.code);
        EXPECT_EQ(Sent(), std::vector{OperatorError(c.refusal)}) << c.formatWord << " " << ToInt(c.code);
    }
}

TEST_F(Keyboard, AFieldThatRequiresFieldExitKeepsItsDataThroughARefusedCharacter) {
    Form("40 40", 3);
    Type("abc");
    // The cursor stays on the last position instead of moving to field B, because this field can
    // only be left by a key.
    EXPECT_EQ(cursor(), 83);
    EXPECT_EQ(Type5250Character(session, 'd'), TypeResult::Refused);
    EXPECT_EQ(Sent(), std::vector{OperatorError("00 18")});
    Key(FunctionCode::Reset);
    // FieldExit normally clears from the cursor on, which would lose the 'c' under it. That the
    // field is full has to survive the refused 'd' and the Reset.
    EXPECT_EQ(Key(FunctionCode::FieldExit), KeyResult::Done);
    EXPECT_EQ(ScreenText(session, 81, 3), "abc");
    EXPECT_EQ(cursor(), 161);
}

TEST_F(Keyboard, FieldMinusRightAdjustsASignedFieldAndTheReplyCarriesTheSignInTheZone) {
    Form("47 00", 5);
    Type("123");
    EXPECT_EQ(Key(FunctionCode::FieldMinus), KeyResult::Done);
    // The three digits move right within the first four positions, a blank fills the gap, and the
    // fifth holds the minus sign, 0x60.
    EXPECT_EQ(Hex(planes.characters.subspan(81, 5)), "40 F1 F2 F3 60");
    EXPECT_EQ(cursor(), 161);
    EXPECT_EQ(Key(FunctionCode::Enter), KeyResult::SentToHost);
    // The sign position is not sent. Its minus goes into the zone of the last digit, F3 becoming
    // D3, so four bytes stand for the five positions. Field B was not modified and is left out.
    EXPECT_EQ(Sent(),
              std::vector<std::string>{"00 14 12 A0 00 00 04 00 00 03 03 02 F1 11 02 02 40 F1 F2 D3"});
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::System);
}

TEST_F(Keyboard, FieldExitFillsAsTheFieldAsks) {
    // With '12' in three positions, 05 shifts right and fills with zeros, 06 fills with blanks,
    // and a plain field just nulls the rest. FieldMinus on the numeric field marks the last
    // position of the field, not the last digit typed, which turns the null there into D0.
    const struct {
        const char* formatWord;
        FunctionCode code;
        const char* field;
    } cases[] = {
        {"40 05", FunctionCode::FieldExit, "F0 F1 F2"},
        {"40 06", FunctionCode::FieldPlus, "40 F1 F2"},
        {"40 00", FunctionCode::FieldExit, "F1 F2 00"},
        {"43 00", FunctionCode::FieldMinus, "F1 F2 D0"},
    };
    for (const auto& c : cases) {
        Form(c.formatWord, 3);
        Type("12");
        Key(c.code);
        EXPECT_EQ(Hex(planes.characters.subspan(81, 3)), c.field) << c.formatWord;
        EXPECT_EQ(cursor(), 161);
    }
}

TEST_F(Keyboard, AutoEnterSendsWhenTheFieldIsFull) {
    Form("40 80", 2);
    Type("ab");
    // The reply gives the cursor as row 2, column 3, the last position of the field: it goes out
    // before the cursor moves on.
    EXPECT_EQ(Sent(), std::vector<std::string>{"00 12 12 A0 00 00 04 00 00 03 02 03 F1 11 02 02 81 82"});
}

TEST_F(Keyboard, TheReplyTakesTheFieldsThatTheReadCommandAsks) {
    // Field A holds 81 00 82 00 00. Without a read command the inner null goes as it is and the
    // trailing ones are dropped; 52 and 82 send it as a blank, 40. Read 42 sends both fields at
    // full length without addresses, which gives ten bytes of data.
    const struct {
        const char* read;
        const char* data;
    } cases[] = {
        // The read command stays pending until the host cancels it, so the case without one comes first.
        {"", "02 05 F1 11 02 02 81 00 82"},
        {"42", "02 05 F1 81 40 82 40 40 40 40 40 40 40"},
        {"52", "02 05 F1 11 02 02 81 40 82"},
        {"82", "02 05 F1 11 02 02 81 40 82"},
    };
    for (const auto& c : cases) {
        Form("40 00", 5);
        if (*c.read) Feed(session, kPutGet, std::string("04 ") + c.read + " 00 00");
        Type("a");
        Key(FunctionCode::Right);
        Type("b");
        Key(FunctionCode::Enter);
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.read;
        // Skips the ten header bytes, three characters each in the hex text.
        EXPECT_EQ(sent[0].substr(30), c.data) << c.read;
    }
}

TEST_F(Keyboard, MaskedCommandKeysSendNoFields) {
    // The last three bytes of this longer header are a mask of command keys. Its bit 0x04 stands
    // for Pf3, so that key sends only cursor and key code, although field A was modified.
    Form("40 00", 5, "07 00 00 00 00 00 00 04");
    Type("x");
    Key(FunctionCode::Pf3);
    EXPECT_EQ(Sent(), std::vector<std::string>{"00 0D 12 A0 00 00 04 00 00 03 02 03 33"});
    // Unlocks the keyboard after the reply and brings the cursor home, hence 02 02 in the next
    // record.
    Feed(session, kPutGet, "04 11 00 08");
    Key(FunctionCode::Pf4);
    EXPECT_EQ(Sent(), std::vector<std::string>{"00 11 12 A0 00 00 04 00 00 03 02 02 34 11 02 02 A7"});
}

TEST_F(Keyboard, FieldsGoInTheResequencedOrderAndAChainNeverLeavesTheTable) {
    // The 01 ending the header starts the chain at field 1, and a control word 80 nn names the
    // next field. So 80 03, 80 FF, 80 02 runs 1, 3, 2 and ends at FF. Number 9 is not in the table
    // and ends the chain, as 0 does. A field pointing to itself is sent three times, the size of
    // the table. 81 00 names no successor, so the next entry follows.
    const struct {
        const char* words;  // the control words of the three fields
        const char* data;
    } cases[] = {
        {"80 03|80 FF|80 02", "C1 C3 C2"}, {"80 09|80 02|80 03", "C1"},    {"80 01|80 01|80 01", "C1 C1 C1"},
        {"80 00|00 00|00 00", "C1"},       {"81 00|80 FF|80 02", "C1 C2"},
    };
    for (const auto& c : cases) {
        const std::string words = c.words;
        const std::string first = words.substr(0, 5), second = words.substr(6, 5),
                          third = words.substr(12, 5);
        Screen(session, "01 03 00 00 01 11 02 01 1D 40 00 " + first + " 20 00 01 'A' 1D 40 00 " + second +
                            " 20 00 01 'B' 1D 40 00 " + third + " 20 00 01 'C' 04 42 00 00");
        Sent();
        cursor() = 0;
        Key(FunctionCode::Enter);
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.words;
        // Offset 39 passes thirteen bytes: the header, the cursor and the key code.
        EXPECT_EQ(sent[0].substr(39), c.data) << c.words;
    }
}

TEST_F(Keyboard, AnEmptyMandatoryEnterFieldStopsTheReply) {
    Form("40 08", 3);
    // The key counts as sent although the host gets an error record in place of the reply, and the
    // keyboard then waits under the system lock.
    EXPECT_EQ(Key(FunctionCode::Enter), KeyResult::SentToHost);
    EXPECT_EQ(Sent(), std::vector{OperatorError("00 07")});
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::System);
}

TEST_F(Keyboard, MandatoryFillMustBeCompleteBeforeTheCursorLeaves) {
    Form("40 07", 3);
    Type("a");
    EXPECT_EQ(Key(FunctionCode::Tab), KeyResult::Refused);
    EXPECT_EQ(Sent(), std::vector{OperatorError("00 14")});
    EXPECT_EQ(cursor(), 82);
    Key(FunctionCode::Reset);
    EXPECT_EQ(Key(FunctionCode::FieldExit), KeyResult::Refused);
    EXPECT_EQ(Sent(), std::vector{OperatorError("00 17")});
}

TEST_F(Keyboard, InsertNeedsRoomAtTheFieldEnd) {
    Form("40 00", 3);
    Type("abc");
    cursor() = 81;
    Key(FunctionCode::ToggleInsert);
    EXPECT_EQ(Type5250Character(session, 'x'), TypeResult::Refused);
    EXPECT_EQ(Sent(), std::vector{OperatorError("00 12")});
    // Reset also ends insert mode, so the next toggle turns it on again. If it did not, the 'x'
    // would overwrite the 'a' instead of pushing it right.
    Key(FunctionCode::Reset);
    Key(FunctionCode::ToggleInsert);
    cursor() = 83;
    Key(FunctionCode::Delete);
    cursor() = 81;
    Type("x");
    EXPECT_EQ(ScreenText(session, 81, 3), "xab");
}

TEST_F(Keyboard, HomeTwiceSendsRecordBackspace) {
    Form("40 00", 3);
    Key(FunctionCode::Right);
    EXPECT_EQ(Key(FunctionCode::Home), KeyResult::Done);
    EXPECT_EQ(cursor(), 81);
    EXPECT_TRUE(Sent().empty());
    // The cursor is already home, so this press goes to the host under its own key code and
    // without field data.
    EXPECT_EQ(Key(FunctionCode::Home), KeyResult::SentToHost);
    EXPECT_EQ(Sent(), std::vector<std::string>{"00 0D 12 A0 00 00 04 00 00 03 02 02 F8"});
}

TEST_F(Keyboard, HelpOnAnErrorMessageSendsTheShownCode) {
    // The four characters after the first byte supply the code through their low halves: F0 F0 F1
    // F2 becomes 00 12, and four 6F become FF FF. On the wire each FF is doubled, while the length
    // stays 0C, and FF EF ends the record.
    const struct {
        const char* message;
        const char* wire;
    } cases[] = {
        {"00 F0 F0 F1 F2 'Bad'", "00 0C 12 A0 00 00 04 01 00 00 00 12 FF EF"},
        // A byte 0xFF of the record goes doubled like any other.
        {"00 6F 6F 6F 6F", "00 0C 12 A0 00 00 04 01 00 00 FF FF FF FF FF EF"},
    };
    for (const auto& c : cases) {
        Form("40 00", 3);
        Recorded().wire.clear();
        Feed(session, kPutGet, std::string("04 21 ") + c.message);
        EXPECT_EQ(Key(FunctionCode::Help), KeyResult::SentToHost);
        EXPECT_EQ(Hex(Recorded().wire), c.wire);
        EXPECT_EQ(ScreenText(session, At(session, 23, 0), 5), "     ");
        EXPECT_TRUE(Has5250State(session, Tn5250State::ErrorCodeReported));
    }
}

TEST_F(Keyboard, TheSystemRequestLineSendsItsText) {
    Form("40 00", 3);
    Type("q");
    Key(FunctionCode::SystemRequest);
    EXPECT_EQ(planes.characters[At(session, 23, 0)], 0x34);
    EXPECT_EQ(cursor(), At(session, 23, 1));
    Type("ab");
    Key(FunctionCode::Enter);
    EXPECT_EQ(Sent(), std::vector<std::string>{"00 0C 12 A0 00 00 04 04 00 00 81 82"});
    // The row under the request line is put back, and so are the form's fields and cursor, which
    // later stands at 82 again, behind the 'q'.
    EXPECT_EQ(planes.characters[At(session, 23, 0)], 0);
    EXPECT_EQ(session.fields().count, 2);
    EXPECT_EQ(session.fields().entries[0].first, 81);
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::Free);

    Key(FunctionCode::SystemRequest);
    EXPECT_EQ(Key(FunctionCode::Pf1), KeyResult::SentToHost);
    EXPECT_EQ(Sent(), std::vector{OperatorError("00 06")});
    EXPECT_FALSE(Has5250State(session, Tn5250State::SystemRequestLine));
    EXPECT_EQ(cursor(), 82);
}

TEST_F(Keyboard, NothingGoesToAHostThatDidNotInvite) {
    Form("40 00", 3);
    Feed(session, 10, "");
    // Cancelling the invitation is itself answered; that record has to go before silence can be
    // tested.
    Sent();
    EXPECT_EQ(Key(FunctionCode::Enter), KeyResult::Done);
    EXPECT_EQ(Key(FunctionCode::Attention), KeyResult::Done);
    EXPECT_EQ(Key(FunctionCode::TestRequest), KeyResult::Done);
    cursor() = 0;
    // The character is refused as usual, but no error record is sent and the keyboard is left
    // free.
    EXPECT_EQ(Type5250Character(session, 'a'), TypeResult::Refused);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::Free);

    Feed(session, 1, "");
    EXPECT_EQ(Key(FunctionCode::Attention), KeyResult::SentToHost);
    EXPECT_EQ(Key(FunctionCode::TestRequest), KeyResult::SentToHost);
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"00 0A 12 A0 00 00 04 40 00 00", "00 0A 12 A0 00 00 04 02 00 00"}));
}

TEST_F(Keyboard, ALockedKeyboardRefusesAllButItsOwnKeys) {
    Form("40 00", 3);
    Feed(session, kPutGet, "04 11 00 00");
    // Set directly, to stand for the time after a reply. Keys refused under this lock send no
    // operator error.
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    EXPECT_EQ(Key(FunctionCode::Enter), KeyResult::Refused);
    EXPECT_EQ(Type5250Character(session, 'a'), TypeResult::Refused);
    EXPECT_EQ(Key(FunctionCode::Right), KeyResult::Refused);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Key(FunctionCode::Reset), KeyResult::Done);
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::Free);
}

}  // namespace
}  // namespace vantro::test
