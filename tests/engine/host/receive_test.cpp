#include "engine/host/receive.h"

#include <gmock/gmock.h>

#include "engine/host/negotiation.h"
#include "engine/telnet/commands.h"
#include "engine/telnet/connection.h"
#include "engine/tn3270/interpreter.h"
#include "shared/system_settings.h"
#include "tests/engine/telnet/telnet_session.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

constexpr Byte kTn3270e = 40;

void Receive(Session& session, std::string_view wire) {
    TelnetReceive(session, Wire(wire));
}

Session& LineModeSession(SessionType type) {
    Session& session = StartSession(type);
    session.block().options.blockMode = false;
    return session;
}

std::string Screen(const Session& session, int from, int count) {
    return FromEbcdic(session.planes().characters.subspan(from, count));
}

std::string Line(const Session& session, int row, int count) {
    return std::string(AsText(session.planes().characters.subspan(row * kVtRowLength, count)));
}

// All that a stream leaves behind that the user or the host could notice.
struct Outcome {
    std::string screen;
    int cursor;
    bool blockMode;
    std::string wire;
    std::string deviceName;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << outcome.screen << " @" << outcome.cursor << (outcome.blockMode ? " block " : " nvt ")
               << outcome.wire << " [" << outcome.deviceName << "]";
}

Outcome Replay(const Profile& profile, const Bytes& stream, const std::vector<std::size_t>& cuts) {
    Session& session = StartSession(profile);
    session.block().options.blockMode = false;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        TelnetReceive(session, ByteView(stream).subspan(from, cut - from));
        from = cut;
    }
    TelnetReceive(session, ByteView(stream).subspan(from));
    return {Screen(session, 0, 160), session.screen().cursor, session.inBlockMode(), Hex(Recorded().wire),
            std::string(session.block().identity.deviceName, 16)};
}

// Every cut into two reads, every cut into three, and one byte a read.
void ExpectTheSameHoweverCut(const Profile& profile, const Bytes& stream) {
    const Outcome whole = Replay(profile, stream, {});
    ASSERT_TRUE(whole.blockMode);
    for (std::size_t first = 0; first <= stream.size(); ++first) {
        ASSERT_EQ(Replay(profile, stream, {first}), whole) << "cut at " << first;
        for (std::size_t second = first; second <= stream.size(); second += 3) {
            ASSERT_EQ(Replay(profile, stream, {first, second}), whole)
                << "cuts at " << first << ", " << second;
        }
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < stream.size(); ++cut) everyByte.push_back(cut);
    EXPECT_EQ(Replay(profile, stream, everyByte), whole);
}

TEST(TelnetReceive, APlainTn3270StreamGivesTheSameScreenAndRepliesHoweverItIsCut) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.tn3270e = false;
    const Bytes stream = Wire(
        "FF FD 18  FF FA 18 01 FF F0  FF FB 19 FF FD 19 FF FB 00 FF FD 00"
        "F5 C3 11 40 40 'HELLO' FF FF 'X' FF EF  FF F1  FF FB 00"
        "F1 C3 11 40 50 'WORLD' FF EF");
    ExpectTheSameHoweverCut(profile, stream);
    const Outcome outcome = Replay(profile, stream, {});
    EXPECT_EQ(outcome.screen.substr(0, 5), "HELLO");
    EXPECT_EQ(outcome.screen.substr(16, 5), "WORLD");
    EXPECT_EQ(
        outcome.wire,
        "FF FB 18 FF FA 18 00 49 42 4D 2D 33 32 37 39 2D 32 2D 45 FF F0 FF FD 19 FF FB 19 FF FD 00 FF FB 00");
}

TEST(TelnetReceive, ATn3270eStreamGivesTheSameScreenAndResponsesHoweverItIsCut) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.luName = "LU1";
    const Bytes stream = Wire(
        "FF FD 28  FF FA 28 08 02 FF F0"
        "FF FA 28 02 04 49 42 4D 2D 33 32 37 38 2D 32 2D 45 01 54 45 52 4D 31 FF F0"
        "FF FA 28 03 07 00 02 FF F0"
        "00 00 02 00 FF FF F5 C3 11 40 40 'HI' FF EF");
    ExpectTheSameHoweverCut(profile, stream);
    const Outcome outcome = Replay(profile, stream, {});
    EXPECT_EQ(outcome.screen.substr(0, 2), "HI");
    EXPECT_EQ(outcome.deviceName, "TERM1           ");
    EXPECT_THAT(outcome.wire, testing::EndsWith("FF FA 28 03 04 00 02 FF F0 02 00 00 00 FF FF 00 FF EF"));
}

TEST(TelnetReceive, ARecordBeyondOneReadIsProcessedAndOneBeyondTheBoundIsDropped) {
    Session& session = BlockModeSession();
    Bytes record = Wire("F5 C3 11 40 40");
    record.resize(record.size() + 100000, Ebcdic("A")[0]);
    const Bytes framed = TelnetRecord(record);
    for (std::size_t at = 0; at < framed.size(); at += 4096) {
        TelnetReceive(session, ByteView(framed).subspan(at, std::min<std::size_t>(4096, framed.size() - at)));
    }
    EXPECT_EQ(Screen(session, 0, 3), "AAA");
    EXPECT_EQ(session.screen().error, DataStreamError::None);

    Bytes huge = Wire("F5 C3 11 40 40");
    huge.resize(kMaxRecordSize + 1, Ebcdic("B")[0]);
    TelnetReceive(session, TelnetRecord(huge));
    EXPECT_EQ(Screen(session, 0, 3), "AAA");
    EXPECT_EQ(session.screen().error, DataStreamError::RecordTooLong);

    Receive(session, "F1 C3 11 40 40 'OK' FF EF");
    EXPECT_EQ(Screen(session, 0, 3), "OKA");
}

TEST(TelnetReceive, Tn3270eRecordsAreAnsweredAsTheirResponseFlagAsks) {
    struct Case {
        const char* header;
        const char* command;
        const char* response;
    };
    const Case cases[] = {
        {"00 00 01 00 07", "F5 C3", ""},
        {"00 00 02 00 07", "F5 C3", "02 00 00 00 07 00 FF EF"},
        {"00 00 01 00 07", "99", "02 00 01 00 07 00 FF EF"},
        {"00 00 00 00 07", "99", ""},
        {"00 00", "", ""},  // shorter than its header
        {"05 00 02 00 08", "41", "02 00 00 00 08 00 FF EF"},
    };
    for (const Case& test : cases) {
        Session& session = BlockModeSession();
        ConnectionOf(session).ourOptions.set(kTn3270e);
        Receive(session, std::string(test.header) + " " + test.command + " FF EF");
        EXPECT_EQ(Hex(Recorded().wire), test.response) << test.header << " " << test.command;
    }
}

TEST(TelnetReceive, SscpLuDataIsShownAsAWriteAndNvtDataLeavesBlockMode) {
    Session& session = BlockModeSession();
    ConnectionOf(session).ourOptions.set(kTn3270e);
    Receive(session, "07 00 00 00 00 'SSCP' FF EF");
    EXPECT_TRUE(session.screen().sscpLuMode);
    EXPECT_EQ(Screen(session, 0, 4), "SSCP");

    Receive(session, "05 00 00 00 00 41 42 FF EF");
    EXPECT_FALSE(session.screen().sscpLuMode);
    EXPECT_FALSE(session.inBlockMode());
    EXPECT_EQ(Line(session, 0, 2), "AB");
    // The header of the next record is still read as one.
    Receive(session, "00 00 00 00 00 F5 C3 'X' FF EF");
    EXPECT_TRUE(session.inBlockMode());
    EXPECT_EQ(Screen(session, 0, 1), "X");
}

struct Exchange {
    const char* host;
    const char* reply;
};

void ExpectReplies(Session& session, std::initializer_list<Exchange> exchanges) {
    for (const Exchange& exchange : exchanges) {
        Recorded().wire.clear();
        Receive(session, exchange.host);
        EXPECT_EQ(Hex(Recorded().wire), exchange.reply) << exchange.host;
    }
}

TEST(Negotiation, AnswersEachOptionOnceAndRefusesWhatItDoesNotDo) {
    Session& session = LineModeSession(SessionType::Terminal3270);
    ExpectReplies(session, {
                               {"FF FB 00", "FF FD 00"},
                               {"FF FB 00", ""},
                               {"FF FD 63", "FF FC 63"},
                               {"FF FB 63", "FF FE 63"},
                               {"FF FE 63", ""},
                               {"FF FC 00", "FF FE 00"},
                               {"FF FD 06", "FF FB 06"},
                           });
}

TEST(Negotiation, Tn3270eIsRefusedWhereTheProfileOrTheSessionTypeHasNone) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.tn3270e = false;
    for (const Profile& refusing : {profile, DefaultProfile(SessionType::Terminal5250)}) {
        Session& session = StartSession(refusing);
        session.block().options.blockMode = false;
        ExpectReplies(session, {{"FF FD 28", "FF FC 28"}});
        EXPECT_FALSE(ConnectionOf(session).ourOptions[kTn3270e]);
        EXPECT_FALSE(session.inBlockMode());
    }
}

TEST(Negotiation, EchoAndGoAheadDecideHowTypedLinesGoOut) {
    Session& session = LineModeSession(SessionType::TerminalTelnet);
    ExpectReplies(session, {{"FF FB 03", "FF FD 03"}});
    EXPECT_FALSE(session.block().vt.negotiationSeen);
    ExpectReplies(session, {{"FF FB 01", "FF FD 01"}});
    EXPECT_FALSE(session.block().vt.localEcho);
    EXPECT_TRUE(session.block().vt.negotiationSeen);
    ExpectReplies(session, {{"FF FC 01", "FF FE 01"}});
    EXPECT_TRUE(session.block().vt.localEcho);
}

TEST(Negotiation, TheAnswerToOurTimingMarkGetsNoReply) {
    Session& session = LineModeSession(SessionType::Terminal3270);
    TelnetAbortOutput(session);
    EXPECT_EQ(Hex(Recorded().wire), "FF FD 06 FF F5");
    ExpectReplies(session, {{"FF FC 06", ""}, {"FF FC 06", "FF FE 06"}});
}

TEST(Negotiation, BlockModeNeedsBothSidesOptionsOrOnlyTheHostsEndOfRecord) {
    for (const bool withoutOurEor : {false, true}) {
        Session& session = LineModeSession(SessionType::Terminal3270);
        Settings().blockModeWithoutOurEor = withoutOurEor;
        Receive(session, "FF FD 00 FF FD 18 FF FB 00 FF FB 19");
        EXPECT_EQ(session.inBlockMode(), withoutOurEor);
        Receive(session, "FF FD 19");
        EXPECT_TRUE(session.inBlockMode());
        Receive(session, "FF FE 00");
        EXPECT_FALSE(session.inBlockMode());
    }
}

TEST(Negotiation, Tn3270eNegotiatesTheDeviceAndTheFunctions) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.luName = "LU1";
    Session& session = StartSession(profile);
    session.block().options.blockMode = false;
    ExpectReplies(
        session,
        {
            {"FF FD 28", "FF FB 28"},
            {"FF FA 28 08 02 FF F0", "FF FA 28 02 07 49 42 4D 2D 33 32 37 38 2D 32 2D 45 01 4C 55 31 FF F0"},
            {"FF FA 28 02 04 41 01 4C 55 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 FF F0",
             "FF FA 28 03 07 00 02 04 FF F0"},
            {"FF FA 28 03 07 00 02 03 FF F0", "FF FA 28 03 07 00 02 FF F0"},
            {"FF FA 28 03 07 00 02 FF F0", "FF FA 28 03 04 00 02 FF F0"},
        });
    EXPECT_TRUE(session.inBlockMode());
    EXPECT_EQ(std::string(session.block().identity.deviceName, 16), "LU00000000000000");
    EXPECT_EQ(ConnectionOf(session).tn3270eFunctions, std::bitset<8>(0b101));
}

TEST(Negotiation, ARejectedDeviceFallsBackToPlainTn3270) {
    Session& session = LineModeSession(SessionType::Terminal3270);
    Settings().tracing = true;
    ExpectReplies(session, {{"FF FD 28", "FF FB 28"}, {"FF FA 28 02 06 05 03 FF F0", "FF FC 28"}});
    EXPECT_FALSE(ConnectionOf(session).ourOptions[kTn3270e]);
    EXPECT_FALSE(session.inBlockMode());
    EXPECT_THAT(Recorded().trace, testing::HasSubstr("Reason Code: 03, \"Invalid Device Name\""));
    Receive(session, "FF FD 18 FF FD 19 FF FD 00 FF FB 19 FF FB 00");
    EXPECT_TRUE(session.inBlockMode());
}

TEST(Negotiation, ASubnegotiationBeyondItsBufferKeepsItsStart) {
    Session& session = LineModeSession(SessionType::Terminal3270);
    Receive(session,
            "FF FD 28 FF FA 28 08 02 FF F0 FF FA 28 02 04 41 01 " + std::string(400, '4') + " FF F0");
    EXPECT_THAT(Hex(Recorded().wire), testing::EndsWith("FF FA 28 03 07 00 02 04 FF F0"));
    EXPECT_EQ(session.block().identity.deviceName[0], 0);
}

TEST(TerminalType, SuccessiveRequestsStepDownTheNames) {
    struct Case {
        SessionType type;
        int model;
        const char* telnetName;
        const char* luName;
        bool forTn3270e;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {SessionType::Terminal3270,
         2,
         "",
         "",
         false,
         {"IBM-3279-2-E", "IBM-3279-2", "IBM-3278-2", "IBM-3278-2"}},
        {SessionType::Terminal3270, 4, "", "", false, {"IBM-3279-4-E", "IBM-3279-4", "IBM-3278-4"}},
        {SessionType::Terminal3270, 2, "", "", true, {"IBM-3278-2-E"}},
        {SessionType::Terminal3270, 3, "", "LU7", false, {"IBM-3279-3-E@LU7"}},
        {SessionType::Terminal3270, 2, "", "LU7", true, {"IBM-3278-2-E\x01LU7"}},
        {SessionType::Terminal3270, 2, "FIRST, SECOND", "", false, {"FIRST", "SECOND", "SECOND"}},
        {SessionType::Terminal3270, 2, " ,", "", false, {"IBM-3278-2"}},
        {SessionType::Terminal5250,
         5,
         "",
         "",
         false,
         {"IBM-3477-FC", "IBM-3179-2", "IBM-5292-2", "IBM-5251-11", "IBM-5251-11"}},
        {SessionType::Terminal5250, 2, "", "", false, {"IBM-3179-2"}},
        {SessionType::TerminalTelnet, 2, "", "", false, {"vt220", "vt220"}},
    };
    for (const Case& test : cases) {
        Profile profile = DefaultProfile(test.type);
        profile.model = test.model;
        profile.telnetName = test.telnetName;
        profile.luName = test.luName;
        const Session& session = StartSession(profile);
        for (std::size_t request = 0; request < test.names.size(); ++request) {
            EXPECT_EQ(GetTerminalTypeName(session, static_cast<int>(request), test.forTn3270e),
                      test.names[request])
                << test.telnetName << " " << request;
        }
    }
}

TEST(TelnetReceive, LineModeDataIsShownAndRefreshedAtOnce) {
    Session& session = LineModeSession(SessionType::TerminalTelnet);
    Receive(session, "41 42 0D 0A 43 FF FF");
    EXPECT_EQ(Line(session, 0, 2), "AB");
    EXPECT_EQ(Line(session, 1, 2), "C\xFF");
    EXPECT_EQ(session.screen().cursor, kVtRowLength + 2);
    EXPECT_EQ(Recorded().announcements, 1);
    EXPECT_GE(Recorded().repaints, 1);
}

TEST(TelnetReceive, AnUnknownCommandIsSkippedAndAClosedConnectionIgnoresBytes) {
    Session& session = BlockModeSession();
    EXPECT_EQ(TelnetReceive(session, Wire("FF F1 FF F9")), ReceiveResult::NoData);
    EXPECT_EQ(TelnetReceive(session, Wire("F5")), ReceiveResult::Data);
    ConnectionOf(session).receiveState = ReceiveState::Disconnected;
    EXPECT_EQ(TelnetReceive(session, Wire("C3 FF EF")), ReceiveResult::Closed);
}

}  // namespace
}  // namespace vantro::test
