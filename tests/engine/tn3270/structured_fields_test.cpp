#include "engine/tn3270/structured_fields.h"

#include <gtest/gtest.h>

#include "engine/tn3270/state.h"
#include "shared/text.h"
#include "tests/engine/tn3270/host.h"

namespace vantro::test {
namespace {

// The query codes of the replies in the record after its AID.
std::string ReplyCodes(const Bytes& record) {
    std::string codes;
    ByteReader reader(ByteView(record).subspan(1));
    while (const std::optional<std::uint16_t> length = reader.readWord()) {
        const std::optional<ByteView> reply = reader.readBytes(*length - 2);
        if (!reply) return codes + "(cut)";
        codes += Hex(reply->subspan(1, 1)) + " ";
    }
    return TrimTrailingBlanks(codes);
}

// The reply with the code, whole.
std::string Reply(const Bytes& record, Byte code) {
    ByteReader reader(ByteView(record).subspan(1));
    while (const std::optional<std::uint16_t> length = reader.readWord()) {
        const ByteView reply = *reader.readBytes(*length - 2);
        if (reply[1] == code) {
            Bytes whole;
            AppendWord(whole, *length);
            Append(whole, reply);
            return Hex(whole);
        }
    }
    return "none";
}

Bytes Query(Session& session, std::string_view readPartition) {
    Feed(session, readPartition);
    const std::vector<Bytes> sent = TakeSentRecords();
    return sent.size() == 1 ? sent[0] : Bytes{};
}

TEST(QueryReplies, QueryAnswersTheDefaultSetAndReadModifiedRepeatsIt) {
    Session& session = StartSession(SessionType::Terminal3270);
    const Bytes answer = Query(session, "F3 00 05 01 FF 02");
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer[0], 0x88);
    EXPECT_EQ(ReplyCodes(answer), "81 84 85 86 87 88 8C 95 99 A6 8F 80");
    EXPECT_EQ(Reply(answer, 0x80), "00 17 81 80 80 81 84 85 86 87 88 95 99 A6 96 A8 B0 B1 B2 B3 B4 B6 8F");
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::WaitingForHost);

    EXPECT_EQ(Hex(Query(session, "F6")), Hex(answer));
    Feed(session, "F1 C3");
    EXPECT_EQ(Query(session, "F6")[0], 0x60);
}

TEST(QueryReplies, QueryListAnswersWhatItNames) {
    const struct {
        const char* request;
        const char* codes;
    } cases[] = {
        {"F3 00 08 01 FF 03 00 81 80", "81 80"},
        {"F3 00 07 01 FF 03 00 B3", "B3 B3 B3"},
        {"F3 00 08 01 FF 03 00 77 33", "FF"},
        {"F3 00 06 01 FF 03 40", "81 84 85 86 87 88 8C 95 99 A6 8F 80"},
        {"F3 00 07 01 FF 03 40 A8", "81 84 85 86 87 88 8C 95 99 A6 8F 80 A8"},
        {"F3 00 06 01 FF 03 80", "81 84 85 86 87 88 8C 95 99 A6 8F 96 A8 B0 B1 B2 B3 B3 B3 B4 B6 80"},
        {"F3 00 05 01 FF 6E", "FF"},
    };
    for (const auto& c : cases) {
        Session& session = StartSession(SessionType::Terminal3270);
        EXPECT_EQ(ReplyCodes(Query(session, c.request)), c.codes) << c.request;
    }
    Session& session = StartSession(SessionType::Terminal3270);
    EXPECT_EQ(Hex(Query(session, "F3 00 08 01 FF 03 00 77 33")), "88 00 04 81 FF");
}

TEST(QueryReplies, UsableAreaAndImplicitPartitionFollowTheModel) {
    Session& model2 = StartSession(SessionType::Terminal3270);
    Bytes answer = Query(model2, "F3 00 05 01 FF 02");
    EXPECT_EQ(Reply(answer, 0x81), "00 17 81 81 01 00 00 50 00 18 01 00 01 00 03 00 04 00 09 09 10 07 80");
    EXPECT_EQ(Reply(answer, 0xA6),
              "00 1C 81 A6 00 00 0B 01 00 00 50 00 18 00 50 00 18 0B 02 00 00 09 00 10 00 09 00 10");
    EXPECT_EQ(Reply(answer, 0x95), "00 0C 81 95 00 00 07 D0 07 D0 01 01");

    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.model = 4;
    profile.sendOemReply = false;
    Session& model4 = StartSession(profile);
    answer = Query(model4, "F3 00 05 01 FF 02");
    EXPECT_EQ(Reply(answer, 0x81), "00 17 81 81 01 00 00 50 00 2B 01 00 01 00 03 00 04 00 09 09 0C 0D 70");
    EXPECT_EQ(Reply(answer, 0xA6),
              "00 1C 81 A6 00 00 0B 01 00 00 50 00 18 00 50 00 2B 0B 02 00 00 09 00 10 00 09 00 0C");
    EXPECT_EQ(ReplyCodes(answer), "81 84 85 86 87 88 8C 95 99 A6 80");
    EXPECT_EQ(Reply(answer, 0x80).substr(0, 5), "00 16");
}

TEST(QueryReplies, OemReplyCarriesTheAddressAndText) {
    Session& session = StartSession(SessionType::Terminal3270);
    const std::string reply = Reply(Query(session, "F3 00 05 01 FF 02"), 0x8F);
    EXPECT_EQ(reply.substr(0, 3 * 42 - 1),
              "00 3F 81 8F 00 00 D6 99 A5 81 95 85 A3 40 C7 D9 C1 D5 40 40 40 40 04 01 00 00 25 FF 02 06 00 "
              "00 7F 00 "
              "00 01 00 00 00 00 00 00");
    EXPECT_EQ(reply.substr(3 * 42), Hex(AsBytes("(Not yet logged in!)")) + " 00");
}

TEST(StructuredFields, SetReplyModeKeepsTheModeAndItsTypes) {
    Session& session = StartSession(SessionType::Terminal3270);
    Feed(session, "F3 00 0B 09 00 02 41 42 43 46 41 99");
    const Tn3270State& state = State3270(session);
    EXPECT_EQ(state.replyMode, ReplyMode::Character);
    EXPECT_EQ(Hex(state.replyAttributeTypes), "41 42 43 46 41");
    EXPECT_TRUE(session.screen().extendedColorInUse);

    Feed(session, "F5 C3");
    EXPECT_EQ(state.replyMode, ReplyMode::Field);
    EXPECT_FALSE(session.screen().extendedColorInUse);
}

TEST(StructuredFields, OutboundDataStreamRunsItsCommand) {
    Session& session = StartSession(SessionType::Terminal3270);
    EXPECT_EQ(Feed(session, "F3 00 0B 40 00 F5 C3 'HELLO' 00 00 40 00 F1 C3 11 40 C6 'X'"),
              DataStreamError::None);
    EXPECT_EQ(ScreenText(session, 0, 7), "HELLO X");
    EXPECT_EQ(Feed(session, "F3 00 06 40 00 44 C3"), DataStreamError::BadCommand);
}

TEST(StructuredFields, GraphicsFieldsGoToTheGraphicsClient) {
    Session& session = StartSession(SessionType::Terminal3270);
    EXPECT_EQ(Feed(session,
                   "F3 00 05 03 00 00 00 06 0F 0F 01 02 00 05 06 00 00 00 06 0F 1F 01 00 00 06 0F 55 00 00"),
              DataStreamError::None);
    ASSERT_EQ(Recorded().graphicsFields.size(), 3u);
    EXPECT_EQ(Hex(Recorded().graphicsFields[1]), "00 06 0F 0F 01 02");
    EXPECT_EQ(Hex(Recorded().graphicsFields[2]), "00 05 06 00 00");
}

}  // namespace
}  // namespace vantro::test
