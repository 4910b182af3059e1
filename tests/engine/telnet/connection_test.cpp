#include <gmock/gmock.h>

#include "engine/telnet/transport.h"
#include "shared/system_settings.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

TEST(HostClose, OnlyAReconnectingSessionRestartsAndAfterAnErrorOnlyWhenAllowed) {
    struct Case {
        DisconnectAction onDisconnect;
        bool withError;
        bool allowErrorRestart;
        HostCloseAction expected;
    };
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
        return std::string(
            AsText(session.planes().characters.subspan(number * kVtRowLength, 2 * text.size())));
    };
    EXPECT_EQ(row(1), text + std::string(text.size(), ' '));
    EXPECT_EQ(session.block().vt.cursorRow, 2);
}

TEST(ConnectProgress, TheTimeoutFallsOnTheTickThatEndsIt) {
    struct Case {
        int seconds;
        int timeoutTick;  // -1: never
    };
    for (const Case& test : {Case{1, -1}, Case{3, 1}, Case{30, 19}, Case{0, -1}}) {
        for (int tick = 0; tick < 40; ++tick) {
            EXPECT_EQ(IsConnectTimeoutTick(test.seconds, tick), tick == test.timeoutTick) << test.seconds;
        }
    }
}

}  // namespace
}  // namespace vantro::test
