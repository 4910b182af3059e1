#include "engine/tn3270/inbound.h"

#include <gtest/gtest.h>

#include "engine/screen/fields.h"
#include "engine/tn3270/state.h"
#include "tests/engine/tn3270/host.h"

namespace vantro::test {
namespace {

// A protected "Name" at 0, an unprotected field at 5 (data 6-15), a protected one at 16, and an
// unprotected one at 80 (data 81-89) that ends at the protected attribute at 90.
constexpr const char* kForm = "F5 C3 1D 60 'Name' 1D 40 11 40 50 1D 60 11 C1 50 1D 40 11 C1 5A 1D 60";

class Inbound : public ::testing::Test {
protected:
    Inbound() {
        Feed(session, kForm);
        TakeSentRecords();
    }

    void Type(int position, std::string_view text) {
        for (const Byte code : Ebcdic(text)) PutInputChar(session, code, position++);
        session.screen().cursor = position;
    }

    Session& session = StartSession(SessionType::Terminal3270);
};

TEST_F(Inbound, EnterSendsTheCursorAndTheModifiedFields) {
    Type(6, "ab");
    Build3270InboundRecord(session, ReadType::Modified, aid::kEnter);
    EXPECT_EQ(SentRecord(), "7D 40 C8 11 40 C6 81 82");
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::System);
    EXPECT_EQ(session.screen().aid, aid::kEnter);
}

TEST_F(Inbound, NullsInAFieldAreBlanksOnlyWithConvertNulls) {
    Type(6, "a");
    Type(8, "b");
    Build3270InboundRecord(session, ReadType::Modified, aid::kEnter);
    EXPECT_EQ(SentRecord(), "7D 40 C9 11 40 C6 81 82");
    session.profile.convertNulls = true;
    Build3270InboundRecord(session, ReadType::Modified, aid::kEnter);
    EXPECT_EQ(SentRecord(), "7D 40 C9 11 40 C6 81 40 82");
}

TEST_F(Inbound, ShortReadsSendOnlyTheAid) {
    Type(6, "ab");
    Build3270InboundRecord(session, ReadType::Modified, aid::kPa2);
    EXPECT_EQ(SentRecord(), "6E");
    EXPECT_EQ(ScreenText(session, 1, 4), "Name");

    Build3270InboundRecord(session, ReadType::Modified, aid::kClear);
    EXPECT_EQ(SentRecord(), "6D");
    EXPECT_EQ(ScreenText(session, 0, 8), "        ");
    EXPECT_EQ(session.fields().count, 1);
    EXPECT_EQ(session.fields().entries[0].length, 1920);
}

TEST_F(Inbound, NothingFollowsTheCursorWhenNoFieldIsModified) {
    session.screen().cursor = 81;
    Build3270InboundRecord(session, ReadType::Modified, aid::ProgramFunction(3));
    EXPECT_EQ(SentRecord(), "F3 C1 D1");
}

TEST_F(Inbound, SelectorPenSendsOnlyFieldAddresses) {
    Type(6, "ab");
    State3270(session).selectorPenField = 80;
    Build3270InboundRecord(session, ReadType::SelectorPen, aid::kSelectorPen);
    EXPECT_EQ(SentRecord(), "7E 40 C8 11 40 C6 11 C1 D1");
}

TEST_F(Inbound, TestRequestIsFramedAndHasNoCursorAddress) {
    Type(6, "ab");
    Build3270InboundRecord(session, ReadType::Modified, aid::kTestRequest);
    EXPECT_EQ(SentRecord(), "F0 01 6C 61 02 11 40 C6 81 82 03");
}

TEST_F(Inbound, ReadModifiedAllSendsFieldsEvenForPaKeys) {
    Type(81, "z");
    Build3270InboundRecord(session, ReadType::ModifiedAll, aid::kPa1);
    EXPECT_EQ(SentRecord(), "6C C1 D2 11 C1 D1 A9");
}

TEST(InboundScreen, UnformattedScreenSendsItsText) {
    Session& session = StartSession(SessionType::Terminal3270);
    Feed(session, "F5 C3 'ABC' 11 40 C6 'D' 11 40 C4 13");
    Build3270InboundRecord(session, ReadType::Modified, aid::kEnter);
    EXPECT_EQ(SentRecord(), "7D 40 C4 C1 C2 C3 C4");
    session.profile.convertNulls = true;
    Build3270InboundRecord(session, ReadType::Modified, aid::kEnter);
    EXPECT_EQ(SentRecord(), "7D 40 C4 C1 C2 C3 40 40 40 C4");
}

TEST(InboundScreen, ReadBufferFollowsTheReplyMode) {
    Session& session = StartSession(SessionType::Terminal3270);
    const std::string screen = "1D 60 'A' 29 03 C0 C1 41 F2 42 F4 28 42 F2 'BC' 28 42 F0 'D' 08 AD";
    Feed(session, "F5 C3 " + screen + " 11 40 40 13");
    Feed(session, "F2");
    std::string record = SentRecord();
    EXPECT_EQ(record.substr(0, 47), "60 40 40 1D 60 C1 1D C1 C2 C3 C4 08 AD 00 00 00");

    Feed(session, "F3 00 05 09 00 01");
    Feed(session, "F2");
    record = SentRecord();
    EXPECT_EQ(record.substr(0, 74),
              "60 40 40 29 01 C0 60 C1 29 03 C0 C1 41 F2 42 F4 C2 C3 C4 08 AD 00 00 00 00");

    Feed(session, "F3 00 07 09 00 02 42 43");
    Feed(session, "F2");
    record = SentRecord();
    EXPECT_EQ(record.substr(0, 110),
              "60 40 40 29 01 C0 60 C1 29 03 C0 C1 41 F2 42 F4 28 42 F2 C2 C3 28 42 F0 C4 28 43 F1 08 AD 28 "
              "42 00 28 43 00 00");
}

TEST(InboundScreen, ARecordLargerThanTheOldBufferIsSentWhole) {
    Session& session = StartSession(CustomSizeProfile(50, 150));
    std::string write = "7E C3 ";
    for (int position = 0; position < 7500; ++position)
        write += position % 2 ? "28 42 F1 'x' " : "28 42 F2 'y' ";
    Feed(session, write);
    Feed(session, "F3 00 07 09 00 02 42 43");

    Feed(session, "F2");
    const std::vector<Bytes> sent = TakeSentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 3u + 7500 * 4);
    EXPECT_EQ(Hex(ByteView(sent[0]).last(8)), "28 42 F2 A8 28 42 F1 A7");
}

TEST(InboundScreen, SscpLuTextRunsFromTheBufferAddressToTheCursor) {
    Session& session = StartSession(SessionType::Terminal3270);
    Feed(session, "F5 C3 'xxab' 11 40 C6 'c' 11 40 C2");
    session.screen().cursor = 7;
    Bytes text;
    CollectSscpLuText(session, text);
    EXPECT_EQ(Hex(text), "81 82 83");
    session.screen().cursor = 1;
    text.clear();
    CollectSscpLuText(session, text);
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace vantro::test
