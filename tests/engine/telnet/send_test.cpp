/*
 * Follows outgoing data from NetSend through framing and the send queue to the recorder that plays
 * the socket. Framing depends on block mode and on the options agreed in the Connection; the queue
 * depends on the room the recorder's socket offers and on whether received data is being
 * processed. The tests set both by hand, then compare the bytes that came out in hex. Attention
 * and system request are covered too, as their form depends on the same state.
 */
#include <gmock/gmock.h>

#include "engine/host/transport.h"
#include "engine/telnet/commands.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/send.h"
#include "engine/tn3270/inbound.h"
#include "shared/system_settings.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

// The telnet option number of TN3270E; the constant after it is the number of its RESPONSES
// function.
constexpr Byte kTn3270e = 40;
constexpr int kResponses = 2;

// Writes the outcome of the negotiation straight into the connection, so no bytes are exchanged
// and the recorder's wire starts empty. The flag decides whether records are numbered.
Session& Tn3270eSession(bool responses) {
    Session& session = StartSession(SessionType::Terminal3270);
    Connection& connection = ConnectionOf(session);
    connection.ourOptions.set(kTn3270e);
    if (responses) connection.tn3270eFunctions.set(kResponses);
    return session;
}

TEST(NetSend, FramesHostDataAsTheModeWants) {
    Session& session = StartSession(SessionType::Terminal3270);
    NetSend(session, Wire("7D FF 40"));
    // A data byte FF is doubled, because a single one starts a telnet command; FF EF then ends the
    // record.
    EXPECT_EQ(Hex(Recorded().wire), "7D FF FF 40 FF EF");

    Recorded().wire.clear();
    NetSend(session, Wire("FF F4"), SendFraming::Raw);
    // Raw data is already a telnet command, so nothing is doubled or appended.
    EXPECT_EQ(Hex(Recorded().wire), "FF F4");

    Recorded().wire.clear();
    session.block().options.blockMode = false;
    NetSend(session, Wire("41 FF"));
    // Outside block mode there is no end of record, but FF is still doubled.
    EXPECT_EQ(Hex(Recorded().wire), "41 FF FF");
}

TEST(NetSend, Tn3270eHeadersCarryTheTypeAndTheSequenceNumber) {
    struct Case {
        bool blockMode;
        bool sscpLu;
        bool responses;
        unsigned sequence;
        const char* wire;
        unsigned next;
    };
    // The header is five bytes: type, request flag, response flag and a two-byte sequence number.
    // It is escaped like the data, so number 255 goes out as 00 FF FF. After 32767 the count
    // returns to 0. Without responses, or outside block mode, the number sent is zero and the
    // counter stands still.
    const Case cases[] = {
        {true, false, true, 5, "00 00 00 00 05 7D FF EF", 6},
        {true, false, true, 0xFF, "00 00 00 00 FF FF 7D FF EF", 0x100},
        {true, false, true, 32767, "00 00 00 7F FF FF 7D FF EF", 0},
        {true, false, false, 9, "00 00 00 00 00 7D FF EF", 9},
        {true, true, true, 3, "07 00 00 00 03 7D FF EF", 4},
        {false, false, true, 3, "05 00 00 00 00 7D FF EF", 3},
    };
    for (const Case& test : cases) {
        Session& session = Tn3270eSession(test.responses);
        session.block().options.blockMode = test.blockMode;
        session.screen().sscpLuMode = test.sscpLu;
        ConnectionOf(session).sequenceNumber = test.sequence;
        NetSend(session, Wire("7D"));
        EXPECT_EQ(Hex(Recorded().wire), test.wire) << test.sequence;
        EXPECT_EQ(ConnectionOf(session).sequenceNumber, test.next) << test.sequence;
    }
}

TEST(NetSend, NothingGoesOutWithoutAConnectionOrForAVtSessionOffline) {
    Session& closed = StartSession(SessionType::Terminal3270);
    // Zero marks a session without a connection; the data is dropped and no error is raised.
    closed.block().identity.connectionNumber = 0;
    NetSend(closed, Wire("7D"));
    EXPECT_TRUE(Recorded().wire.empty());

    Session& vt = StartSession(SessionType::TerminalTelnet);
    vt.block().vt.online = false;
    NetSend(vt, Wire("41"));
    EXPECT_TRUE(Recorded().wire.empty());
}

TEST(SendQueue, WhatGoesInFrontNeverSplitsARecordAndKeepsItsOrder) {
    Session& session = StartSession(SessionType::Terminal3270);
    Recorded().socketRoom = 3;
    // The record is five data bytes plus FF EF. The socket takes three, so the other four must go
    // out before anything else can.
    NetSend(session, Wire("7D 40 40 40 40"));  // 3 of its 7 bytes go out
    NetSend(session, Wire("7D C1"));
    NetSend(session, Wire("01"), SendFraming::Raw, SendPlace::InFront);
    // Both commands pass the waiting second record but stay behind the rest of the first, and the
    // later one does not overtake the earlier.
    NetSend(session, Wire("02"), SendFraming::Raw, SendPlace::InFront);
    EXPECT_EQ(Hex(Recorded().wire), "7D 40 40");

    Recorded().socketRoom = SIZE_MAX;
    // Called when the socket has room again, this sends what is queued: the end of the first
    // record, 01, 02 and then the second record.
    OnSocketWritable(session);
    EXPECT_EQ(Hex(Recorded().wire), "7D 40 40 40 40 FF EF 01 02 7D C1 FF EF");
}

TEST(SendQueue, SendsWaitWhileTheReceivedDataIsProcessed) {
    Session& session = StartSession(SessionType::Terminal3270);
    NetSetInReceive(session, true);
    NetSend(session, Wire("7D"));
    EXPECT_TRUE(Recorded().wire.empty());
    // Leaving the receive state sends the queue by itself; no further call is needed.
    NetSetInReceive(session, false);
    EXPECT_EQ(Hex(Recorded().wire), "7D FF EF");
}

TEST(SendQueue, UrgentDataPassesWhatWaits) {
    Session& session = StartSession(SessionType::Terminal3270);
    Recorded().socketRoom = 0;
    NetSend(session, Wire("7D"));
    // Urgent data goes out of band and does not wait for room, while the ordinary record stays in
    // the queue.
    NetSend(session, Wire("FF F5"), SendFraming::Raw, SendPlace::Urgent);
    EXPECT_EQ(Hex(Recorded().outOfBand), "FF F5");
    EXPECT_TRUE(Recorded().wire.empty());
}

TEST(SendQueue, ASocketErrorClosesTheSessionWithAMessageUnlessTheSocketIsGone) {
    // Both errors close the session, but 10009, Winsock's code for a bad socket, does so without a
    // message.
    for (const auto& [error, messages] : {std::pair{10054, 1u}, std::pair{10009, 0u}}) {
        Session& session = StartSession(SessionType::Terminal3270);
        Recorded().socketRoom = 0;
        Recorded().socketError = error;
        NetSend(session, Wire("7D"));
        EXPECT_EQ(Recorded().messages.size(), messages) << error;
        EXPECT_THAT(Recorded().closes, testing::ElementsAre(CloseReason::Host)) << error;
    }
    Session& silent = StartSession(SessionType::Terminal3270);
    // A silent session suppresses the message for an error that otherwise shows one.
    silent.block().api.silentConnect = true;
    Recorded().socketRoom = 0;
    Recorded().socketError = 10054;
    NetSend(silent, Wire("7D"));
    EXPECT_TRUE(Recorded().messages.empty());
}

TEST(SendQueue, AKeyboardThatWaitedForTheSendNowWaitsForTheHost) {
    for (const bool blockMode : {true, false}) {
        Session& session = StartSession(SessionType::Terminal3270);
        session.block().options.blockMode = blockMode;
        session.screen().hostDataReceived = true;
        session.screen().keyboardLock = KeyboardLock::WaitingForHost;
        Recorded().socketRoom = 0;
        NetSend(session, Wire("7D"));
        // With the record still queued, the lock keeps its state.
        EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::WaitingForHost);
        Recorded().socketRoom = SIZE_MAX;
        OnSocketWritable(session);
        // Once the last byte is out, a block mode keyboard is locked until the host answers, while
        // the other mode has no such turn and is freed.
        EXPECT_EQ(session.screen().keyboardLock, blockMode ? KeyboardLock::System : KeyboardLock::Free);
    }
}

TEST(KeyCommands, AttentionTakesTheFormTheConnectionAndTheSettingsWant) {
    struct Case {
        bool tn3270e;
        bool sscpLu;
        int attentionFormat;
        const char* wire;
    };
    // Format 2 sends break and data mark; format 1 sends a record holding 6C and then the break.
    // With TN3270E agreed, format 1 gives FF F4 instead, and an SSCP-LU session sends nothing.
    const Case cases[] = {
        {false, false, 2, "FF F3 FF F2"},
        {false, false, 1, "6C FF EF FF F3"},
        {true, false, 1, "FF F4"},
        {true, true, 2, ""},
    };
    for (const Case& test : cases) {
        Session& session = test.tn3270e ? Tn3270eSession(false) : StartSession(SessionType::Terminal3270);
        session.screen().sscpLuMode = test.sscpLu;
        Settings().attentionFormat = test.attentionFormat;
        TelnetSendAttention(session);
        EXPECT_EQ(Hex(Recorded().wire), test.wire) << test.tn3270e << test.attentionFormat;
    }
    Session& session = StartSession(SessionType::Terminal3270);
    TelnetSendSysReq(session);
    // A system request leaves as urgent data, so it is found in the out-of-band record and not on
    // the wire.
    EXPECT_EQ(Hex(Recorded().outOfBand), "FF F5");
}

TEST(NetSend, TestModeTracesInsteadOfSending) {
    Session& session = StartSession(SessionType::Terminal3270);
    Settings().testMode = true;
    // Test mode needs tracing as well for its effect to be seen: the data appears in the trace in
    // place of the wire.
    Settings().tracing = true;
    NetSend(session, Wire("7D"));
    EXPECT_TRUE(Recorded().wire.empty());
    EXPECT_THAT(Recorded().trace, testing::HasSubstr("Send completed. Data follows:\r\n7D"));
}

}  // namespace
}  // namespace vantro::test
