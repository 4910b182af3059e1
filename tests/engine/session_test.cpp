#include <gmock/gmock.h>

#include "engine/session_table.h"
#include "engine/trace.h"
#include "shared/system_settings.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

TEST(SessionTable, ReusesTheUntakenSessionAndKeepsToTheLimit) {
    Session& first = StartSession(SessionType::Terminal3270);
    Settings().maximumSessions = 2;
    Session* second = NewSessionControlBlock();
    ASSERT_NE(second, &first);
    EXPECT_EQ(NewSessionControlBlock(), second);
    second->block().header.taken = true;
    EXPECT_EQ(NewSessionControlBlock(), nullptr);
}

TEST(SessionTable, TakesNoMoreSlotsThanTheSettingAllowsNorMoreThanItHas) {
    const std::pair<int, int> cases[] = {{1, 1}, {0, 1}, {-3, 1}, {5, 5}, {26, 26}, {27, 26}, {1000, 26}};
    for (const auto& [setting, expected] : cases) {
        StartSession(SessionType::Terminal3270);
        Settings().maximumSessions = setting;
        int count = 1;
        while (Session* session = NewSessionControlBlock()) {
            session->block().header.taken = true;
            ASSERT_LE(++count, kMaxSessions) << setting;
        }
        EXPECT_EQ(count, expected) << setting;
    }
}

struct Watched {
    static inline int alive = 0;
    Watched() { ++alive; }
    ~Watched() { --alive; }
};

TEST(SessionTable, AClosedSessionIsFreedOnlyWhenNothingWaitsWithIt) {
    Session* session = &StartSession(SessionType::Terminal3270);
    session->state<Watched>();
    {
        const ClosedSessionsKept waiting;
        FreeSessionControlBlock(*session);
        FreeClosedSessions();
        EXPECT_TRUE(session->isClosed());
        EXPECT_EQ(session->block().header.window, 0);
        EXPECT_EQ(Watched::alive, 1);
    }
    FreeClosedSessions();
    EXPECT_EQ(Watched::alive, 0);
}

TEST(SessionTable, AClosedSessionStaysUsableButItsReferencesKnowItIsGone) {
    Session& session = StartSession(SessionType::Terminal3270);
    const SessionRef reference(session);
    FreeSessionControlBlock(session);
    EXPECT_FALSE(session.isConnected());
    EXPECT_EQ(NewSessionControlBlock()->number(), session.number());
    EXPECT_EQ(reference.get(), nullptr);
}

TEST(Session, OnlyAScreenBeyondTheStandardPlanesGetsLargeOnes) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.model = 5;
    profile.customSize = true;
    profile.customRows = 27;
    profile.customColumns = 132;
    EXPECT_EQ(StartSession(profile).planes().outlines.size(), 3564u);

    profile.customColumns = 133;
    Session& large = StartSession(profile);
    EXPECT_EQ(large.planes().outlines.size(), 7500u);
    EXPECT_EQ(large.planes().extendedAttributes.data() - reinterpret_cast<Byte*>(&large.block()), 27172);

    // A settings file cannot ask for a screen larger than the planes.
    profile.customRows = 1000;
    profile.customColumns = 1000;
    Session& huge = StartSession(profile);
    EXPECT_EQ(huge.screen().alternateRows, 50);
    EXPECT_EQ(huge.screen().alternateColumns, 150);
    EXPECT_EQ(huge.screen().alternateSize, 7500);
}

TEST(Trace, CutsLongLinesAndBreaksDumps) {
    StartSession(SessionType::Terminal3270);
    tprintf("unheard\r\n");
    Settings().tracing = true;
    tprintf("%s\r\n", std::string(600, 'x').c_str());
    EXPECT_THAT(Recorded().trace, testing::MatchesRegex("..:..:.. x{500}\r\n"));

    Recorded().trace.clear();
    TraceHexDump("Data", Bytes(33, 0xAB));
    EXPECT_THAT(Recorded().trace, testing::MatchesRegex("Data\r\n(AB ){32}\r\nAB \r\n"));
}

}  // namespace
}  // namespace vantro::test
