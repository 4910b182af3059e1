/*
 * Tests how a connection is read, lost and retried. Reads come from a scripted function instead of
 * a socket, so a test decides how data is split, when it runs out and with which error. A close
 * from the host first drains what is still readable, is held while received data is being
 * processed, and is ignored once the session has closed. Further tests cover the choice between
 * restart and close, the host list, the connect timeout and how often a VT screen is drawn while
 * data floods in.
 */
#include <gmock/gmock.h>

#include <deque>

#include "engine/host/transport.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/send.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "shared/system_settings.h"
#include "tests/engine/telnet/telnet_session.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

// A socket that holds these reads, then nothing, or the error.
SocketRead Socket(std::deque<Bytes>& reads, int errorAtEnd = 0) {
    // Holds the caller's deque by reference: the deque must outlive the function, and what is left
    // in it shows how much was read.
    return [&reads, errorAtEnd](std::span<Byte> into) {
        if (reads.empty()) return SocketReadResult{0, errorAtEnd};
        Bytes& next = reads.front();
        // Hands over no more than the buffer takes and leaves the rest at the front, so one entry
        // can need several reads. An entry is never joined with the next one.
        const std::size_t count = std::min(next.size(), into.size());
        std::copy_n(next.begin(), count, into.begin());
        next.erase(next.begin(), next.begin() + count);
        if (next.empty()) reads.pop_front();
        return SocketReadResult{count, 0};
    };
}

TEST(HostClose, WhatTheHostSentBeforeItClosedIsShownFirst) {
    Session& session = BlockModeSession();
    Settings().maxReceiveSize = 4;
    // The record is eight bytes, twice the receive size, and its end marker FF EF is split over
    // two more reads. The text must still be on the screen before the close goes ahead: F5 erases
    // and writes, and 11 40 40 sets the address to the first cell.
    std::deque<Bytes> reads = {Wire("F5 C3 11 40 40 'BYE'"), Wire("FF"), Wire("EF")};
    EXPECT_EQ(OnHostClosed(session, 0, Socket(reads)), HostCloseStep::Close);
    EXPECT_EQ(FromEbcdic(session.planes().characters.first(3)), "BYE");
    EXPECT_EQ(OnHostClosed(session, 0, Socket(reads)), HostCloseStep::Ignored);
}

TEST(HostClose, ACloseThatArrivesWhileDataIsProcessedWaitsForIt) {
    Session& session = BlockModeSession();
    std::deque<Bytes> reads = {Wire("F5 C3 'A' FF EF")};
    // Stands for a close that arrives in the middle of processing. Nothing may be read then, as
    // the untouched deque shows below.
    NetSetInReceive(session, true);
    EXPECT_EQ(OnHostClosed(session, 10054, Socket(reads)), HostCloseStep::Held);
    NetSetInReceive(session, false);
    EXPECT_EQ(reads.size(), 1u);
    // Hands back the error code of the held close, so that the caller can repeat the call with it;
    // the repeated call then reads the data and closes.
    const std::optional<int> held = TakeHeldClose(session);
    ASSERT_EQ(held, 10054);
    EXPECT_EQ(OnHostClosed(session, *held, Socket(reads)), HostCloseStep::Close);
    EXPECT_EQ(FromEbcdic(session.planes().characters.first(1)), "A");
}

TEST(HostClose, ASessionThatASendErrorClosedIsNotClosedAgain) {
    Session& session = BlockModeSession();
    session.block().api.silentConnect = true;
    // No room plus an error makes the NetSend below fail, and that failure closes the session.
    Recorded().socketRoom = 0;
    Recorded().socketError = 10054;
    NetSend(session, Wire("7D"));
    std::deque<Bytes> reads = {Wire("F5 C3 'Z' FF EF")};
    // Although the session is already closed, the waiting data is still read and shown; just the
    // second close is dropped, so the recorder holds one.
    EXPECT_EQ(OnHostClosed(session, 0, Socket(reads)), HostCloseStep::Ignored);
    EXPECT_EQ(FromEbcdic(session.planes().characters.first(1)), "Z");
    EXPECT_THAT(Recorded().closes, testing::ElementsAre(CloseReason::Host));
}

TEST(HostClose, AFailedReadClosesTheSessionWithItsMessage) {
    Session& session = BlockModeSession();
    std::deque<Bytes> reads;
    ReceiveResult result = ReceiveResult::Data;
    // 10035 is Winsock's code for a read that would block: it is no failure, and the session stays
    // open.
    EXPECT_EQ(ReadFromHost(session, Socket(reads, 10035), result), ReadOutcome::Nothing);
    EXPECT_TRUE(Recorded().closes.empty());
    EXPECT_EQ(ReadFromHost(session, Socket(reads, 10054), result), ReadOutcome::Failed);
    EXPECT_THAT(Recorded().messages, testing::ElementsAre("text 120"));
    EXPECT_THAT(Recorded().closes, testing::ElementsAre(CloseReason::Host));
    // The failed read has closed the session already, so the host's close that follows finds
    // nothing to do.
    EXPECT_EQ(OnHostClosed(session, 0, Socket(reads, 10054)), HostCloseStep::Ignored);
}

TEST(HostClose, OnlyAReconnectingSessionRestartsAndAfterAnErrorOnlyWhenAllowed) {
    struct Case {
        DisconnectAction onDisconnect;
        bool withError;
        bool allowErrorRestart;
        HostCloseAction expected;
    };
    // The setting matters solely for a reconnecting session that ended with an error. The last two
    // rows allow a restart after errors and still close, because their action is not Reconnect.
    const Case cases[] = {
        {DisconnectAction::Reconnect, false, false, HostCloseAction::Restart},
        {DisconnectAction::Reconnect, true, false, HostCloseAction::Close},
        {DisconnectAction::Reconnect, true, true, HostCloseAction::Restart},
        {DisconnectAction::KeepWindow, false, true, HostCloseAction::Close},
        {DisconnectAction::OfferNewSession, false, true, HostCloseAction::Close},
    };
    for (const Case& test : cases) {
        Profile profile = DefaultProfile(SessionType::Terminal3270);
        profile.onDisconnect = test.onDisconnect;
        const Session& session = StartSession(profile);
        Settings().allowErrorRestart = test.allowErrorRestart;
        EXPECT_EQ(ActionOnHostClose(session, test.withError), test.expected)
            << ToInt(test.onDisconnect) << test.withError << test.allowErrorRestart;
    }
}

TEST(HostClose, AVtSessionThatStaysOpenSaysThatTheHostHasGone) {
    Session& session = StartSession(SessionType::TerminalTelnet);
    ShowConnectionClosed(session);
    const std::string text = "text 168";
    const auto row = [&](int number) {
        // Reads twice the length of the text, so that the check also covers the blanks behind it.
        // VT rows start kVtRowLength cells apart in the plane, whatever the visible width.
        return std::string(
            AsText(session.planes().characters.subspan(number * kVtRowLength, 2 * text.size())));
    };
    EXPECT_EQ(row(1), text + std::string(text.size(), ' '));
    EXPECT_EQ(session.block().vt.cursorRow, 2);
}

TEST(HostClose, AVtSessionThatReconnectsIsResetToItsProfileOnlyWhenItAsks) {
    for (const bool reset : {false, true}) {
        Profile profile = DefaultProfile(SessionType::TerminalTelnet);
        profile.vtResetOnRestart = reset;
        Session& session = StartSession(profile);
        VtStartSession(session);
        // The first sequence switches to 132 columns, the second clears the tab stops; both differ
        // from the profile, so a reset is visible in each.
        VtDriveParser(session, AsBytes("\x1b[?3h\x1b[3g"));
        // Without this check the round with the reset would pass even if the switch had never
        // happened.
        ASSERT_EQ(session.columns(), 132);
        ResetScreenForRestart(session);
        EXPECT_EQ(session.columns(), reset ? 80 : 132) << reset;
        EXPECT_EQ(VtStateOf(session).tabs[8], reset) << "tab stops " << reset;
    }
}

TEST(HostList, TheFirstHostIsTriedAndTheRestWaitsItsTurn) {
    EXPECT_EQ(FirstHost("alpha;beta;gamma"), "alpha");
    EXPECT_EQ(FirstHost("alpha"), "alpha");
    EXPECT_EQ(RemainingHosts("alpha;beta;gamma"), "beta;gamma");
    EXPECT_EQ(RemainingHosts("beta"), std::nullopt);
    // An empty entry after the last separator is no host, so nothing remains to be tried.
    EXPECT_EQ(RemainingHosts("beta;"), std::nullopt);
}

TEST(ConnectProgress, TheTimeoutFallsOnTheTickThatEndsIt) {
    struct Case {
        int seconds;
        int timeoutTick;  // -1: never
    };
    // Ticks count from zero: 3 seconds end on tick 1 and 30 seconds on tick 19, while 1 and 0
    // seconds never time out.
    for (const Case& test : {Case{1, -1}, Case{3, 1}, Case{30, 19}, Case{0, -1}}) {
        // Looking at 40 ticks shows that the timeout is reported on one tick alone, and not again
        // on those after it.
        for (int tick = 0; tick < 40; ++tick) {
            EXPECT_EQ(IsConnectTimeoutTick(test.seconds, tick), tick == test.timeoutTick) << test.seconds;
        }
    }
}

// While more of a flood waits behind a read, a VT screen is drawn once a frame; the read that empties the
// socket draws what is left. Watchers hear of every read.
TEST(HostRead, AVtScreenIsDrawnOnceAFrameWhileMoreDataWaits) {
    Profile profile = DefaultProfile(SessionType::TerminalTelnet);
    profile.vtTrueDisplay = false;
    Session& session = StartSession(profile);
    bool more = true;
    // Delivers one x per read and says whether more is waiting. It refers to the local flag, so
    // the test can empty the socket between two reads.
    const SocketRead read = [&more](std::span<Byte> into) {
        into[0] = 'x';
        return SocketReadResult{1, 0, more};
    };
    ReceiveResult result = ReceiveResult::NoData;
    const auto readOnce = [&] {
        Recorded().notifications.clear();
        ReadFromHost(session, read, result);
        // The repaint count runs on over the whole test, hence the comparisons with first; the
        // notifications are cleared and belong to the latest read.
        return Recorded().repaints;
    };
    const int first = readOnce();
    // As if a frame had only just been drawn, however slow the machine.
    VtStateOf(session).lastFrame = std::chrono::steady_clock::now() + std::chrono::hours(1);
    EXPECT_EQ(readOnce(), first) << "within the frame";
    // The skipped drawing is remembered, so a later one can catch up, while the notifications
    // still go out with the read.
    EXPECT_TRUE(session.block().paint.repaintPending);
    ASSERT_FALSE(Recorded().notifications.empty());
    EXPECT_EQ(Recorded().notifications.back(), ChangeBits::Ps | ChangeBits::Cursor);
    VtRefreshScreen(session);
    EXPECT_EQ(Recorded().repaints, first + 1) << "outside a read nothing is known to follow";
    // Moves the last frame back by one interval, which makes the next one due without sleeping.
    VtStateOf(session).lastFrame = std::chrono::steady_clock::now() - kVtFrameInterval;
    EXPECT_EQ(readOnce(), first + 2) << "a frame later";
    more = false;
    // The frame before has only just been drawn, yet the last read draws at once: with no more
    // data coming, nothing else would bring the screen up to date.
    EXPECT_EQ(readOnce(), first + 3) << "the socket is empty";
    EXPECT_FALSE(session.block().paint.repaintPending);
    more = true;
    // Set in the running VT state, since the profile was already applied when the session started.
    VtStateOf(session).trueDisplay = true;
    const int cells = Recorded().positionRepaints;
    readOnce();
    EXPECT_EQ(Recorded().positionRepaints, cells + 1) << "true display draws as it goes";
    // Five reads of one character each have filled cells 0 to 4.
    EXPECT_EQ(session.planes().characters[4], 'x');
}

}  // namespace
}  // namespace vantro::test
