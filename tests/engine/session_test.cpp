/*
 * Covers the life of a session: getting a slot in the table, starting or reusing a control block,
 * sizing its planes, and closing and freeing it. Closing and freeing are separate steps, with
 * guard objects that hold back the second while code further up still uses the session. The trace
 * output is tested here as well. Settings are changed after StartSession, and the table, the
 * settings and the recorder are shared by the whole process.
 */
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
    // The second session was not marked taken, so the same one is handed out again rather than a
    // new slot.
    EXPECT_EQ(NewSessionControlBlock(), second);
    second->block().header.taken = true;
    // With both slots taken the limit of 2 is reached, and the caller gets null.
    EXPECT_EQ(NewSessionControlBlock(), nullptr);
}

TEST(SessionTable, TakesNoMoreSlotsThanTheSettingAllowsNorMoreThanItHas) {
    // The setting is clamped to the range 1 to 26: 0 and -3 still allow one session, while 27 and
    // 1000 allow no more than the table holds.
    const std::pair<int, int> cases[] = {{1, 1}, {0, 1}, {-3, 1}, {5, 5}, {26, 26}, {27, 26}, {1000, 26}};
    for (const auto& [setting, expected] : cases) {
        StartSession(SessionType::Terminal3270);
        Settings().maximumSessions = setting;
        // Starts at one for the session StartSession made. This relies on each round beginning
        // with no other session left from the round before.
        int count = 1;
        while (Session* session = NewSessionControlBlock()) {
            session->block().header.taken = true;
            // Stops the loop if the limit is ever ignored; otherwise it would run for as long as
            // slots are handed out.
            ASSERT_LE(++count, kMaxSessions) << setting;
        }
        EXPECT_EQ(count, expected) << setting;
    }
}

// Counts its living objects, which makes the moment a session's memory is released visible from
// outside.
struct Watched {
    static inline int alive = 0;
    Watched() { ++alive; }
    ~Watched() { --alive; }
};

TEST(SessionTable, AClosedSessionIsFreedOnlyWhenNothingWaitsWithIt) {
    Session* session = &StartSession(SessionType::Terminal3270);
    session->state<Watched>();
    {
        // Guards nest. With two alive, and again with just this one, FreeClosedSessions must leave
        // the closed session alone.
        const ClosedSessionsKept handling;
        FreeSessionControlBlock(*session);
        // Closing twice is allowed and must not release the session or its attached state a second
        // time.
        FreeSessionControlBlock(*session);
        {
            const ClosedSessionsKept waiting;
            FreeClosedSessions();
        }
        FreeClosedSessions();
        // Reading through the pointer is valid here because the outer guard still keeps the
        // memory.
        EXPECT_TRUE(session->isClosed());
        EXPECT_EQ(session->block().header.window, 0);
        EXPECT_EQ(Watched::alive, 1);
    }
    FreeClosedSessions();
    EXPECT_EQ(Watched::alive, 0);
}

TEST(SessionTable, AClosedSessionStaysUsableButItsReferencesKnowItIsGone) {
    Session& session = StartSession(SessionType::Terminal3270);
    // Taken before the close. Its number is given to a new session below, so the reference cannot
    // rely on the number to tell whether its session still exists.
    const SessionRef reference(session);
    FreeSessionControlBlock(session);
    EXPECT_FALSE(session.isConnected());
    EXPECT_EQ(NewSessionControlBlock()->number(), session.number());
    EXPECT_EQ(reference.get(), nullptr);
}

TEST(Session, AReusedBlockStartsAsANewOne) {
    Session& session = StartSession(SessionType::Terminal3270);
    SessionControlBlock& block = session.block();
    // Dirties one or more fields in several parts of the block, and the planes too, so that a part
    // the reset forgets shows up below. The sizes belong together: 43 rows of 80 columns make 3440
    // cells.
    block.screen.rows = 43;
    block.screen.size = 3440;
    block.screen.error = DataStreamError::BadAddress;
    block.screen.hostDataReceived = true;
    block.options.blockMode = true;
    block.typeAhead.writeIndex = 3;
    block.graphics.replyPending = true;
    block.api.escapeCharacter = '#';
    block.toolbar.height = 28;
    block.print[0] = 1;
    std::fill(session.planes().characters.begin(), session.planes().characters.end(), 0xC1);
    std::fill(session.planes().fieldAttributes.begin(), session.planes().fieldAttributes.end(), 0xE0);

    InitSessionControlBlock(session);
    EXPECT_EQ(block.header.sessionNumber, session.number());
    EXPECT_EQ(block.screen.keyboardLock, KeyboardLock::WaitingForHost);
    EXPECT_EQ(session.rows(), 24);
    EXPECT_EQ(session.screenSize(), 1920);
    EXPECT_EQ(block.screen.error, DataStreamError::None);
    EXPECT_FALSE(block.screen.hostDataReceived);
    EXPECT_FALSE(block.options.blockMode);
    EXPECT_EQ(block.typeAhead.writeIndex, 0);
    EXPECT_FALSE(block.graphics.replyPending);
    EXPECT_EQ(block.api.escapeCharacter, '@');
    // The live window origin comes out at 28, the height given to the toolbar before the reset.
    EXPECT_EQ(block.windowInfo.current.live.originY, 28);
    EXPECT_EQ(block.print[0], 0);
    // AsText does not translate, so the cleared cells hold the ASCII blank and not the EBCDIC one.
    EXPECT_EQ(AsText(session.planes().characters.first(1920)), std::string(1920, ' '));
    EXPECT_TRUE(
        std::ranges::all_of(session.planes().fieldAttributes.first(1920), [](Byte b) { return b == 0; }));
}

TEST(Session, OnlyAScreenBeyondTheStandardPlanesGetsLargeOnes) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.model = 5;
    profile.customSize = true;
    profile.customRows = 27;
    profile.customColumns = 132;
    // 27 x 132 = 3564 cells still fit the standard planes. One more column makes 27 x 133 = 3591,
    // and the session gets planes of 7500 cells.
    EXPECT_EQ(StartSession(profile).planes().outlines.size(), 3564u);

    profile.customColumns = 133;
    Session& large = StartSession(profile);
    EXPECT_EQ(large.planes().outlines.size(), 7500u);
    // The distance is in bytes from the start of the control block, hence the cast. Moving or
    // resizing what lies in between changes it and fails here.
    EXPECT_EQ(large.planes().extendedAttributes.data() - reinterpret_cast<Byte*>(&large.block()), 27172);
}

TEST(Session, OpensAtTheAlternateSizeOnlyWhenTheProfileAsks) {
    // Model 4 shows both answers of the profile; model 2 opens at 24 x 80 even when the alternate
    // size is asked for.
    const struct {
        SessionType type;
        int model;
        bool openToAlternate;
        int rows, columns;
    } cases[] = {
        {SessionType::Terminal3270, 4, false, 24, 80},
        {SessionType::Terminal3270, 4, true, 43, 80},
        {SessionType::Terminal5250, 5, true, 27, 132},
        {SessionType::Terminal3270, 2, true, 24, 80},
    };
    for (const auto& test : cases) {
        Profile profile = DefaultProfile(test.type);
        profile.model = test.model;
        profile.openToAlternateSize = test.openToAlternate;
        const Session& session = StartSession(profile);
        EXPECT_EQ(session.rows(), test.rows) << test.model << test.openToAlternate;
        EXPECT_EQ(session.columns(), test.columns) << test.model << test.openToAlternate;
        EXPECT_EQ(session.screenSize(), test.rows * test.columns);
    }
}

TEST(Trace, CutsLongLinesAndBreaksDumps) {
    StartSession(SessionType::Terminal3270);
    tprintf("unheard\r\n");
    Settings().tracing = true;
    tprintf("%s\r\n", std::string(600, 'x').c_str());
    // The pattern must match the whole trace, so it also proves that the line printed before
    // tracing was on left nothing. Of the 600 characters 500 remain, and the line end survives the
    // cut.
    EXPECT_THAT(Recorded().trace, testing::MatchesRegex("..:..:.. x{500}\r\n"));

    Recorded().trace.clear();
    // 33 bytes are one more than a dump line holds, so the last stands alone on a second line.
    // Dump lines carry no time.
    TraceHexDump("Data", Bytes(33, 0xAB));
    EXPECT_THAT(Recorded().trace, testing::MatchesRegex("Data\r\n(AB ){32}\r\nAB \r\n"));
}

}  // namespace
}  // namespace vantro::test
