/*
 * Exercises the ring of keys typed ahead of the host: putting and taking, draining, waiting for
 * the keyboard, and handing keys to an intercepting client. The ring and its flags live in the
 * session's control block, where the tests read them and sometimes plant values directly. The
 * recording front end stands in for the window: its hooks run code in the middle of a key function
 * or a wait, and its counters tell a posted message from a key that really ran. A key that is put
 * can therefore end up queued, executed at once or left for the client, depending on the block's
 * state.
 */
#include "engine/screen/type_ahead.h"

#include <gmock/gmock.h>

#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

using testing::ElementsAre;

constexpr FunctionCode kA = CharacterCode('a');
constexpr FunctionCode kB = CharacterCode('b');

TEST(TypeAhead, KeepsOneSlotFreeAndRefusesTheNextKeyWithABeep) {
    Session& session = StartSession(SessionType::Terminal3270);
    // The ring accepts one key fewer than it has slots. Equal indexes mean empty, so filling the
    // last slot would bring the write index round to the read index and make a full ring look
    // empty.
    for (int i = 0; i < kTypeAheadSlots - 1; ++i) ASSERT_TRUE(TypeAheadPut(session, kA));
    EXPECT_FALSE(TypeAheadPut(session, kB));
    EXPECT_EQ(Recorded().beeps, 1);
    EXPECT_EQ(TypeAheadCount(session), kTypeAheadSlots - 1);
}

TEST(TypeAhead, IndexesWrapAndTakenSlotsAreCleared) {
    Session& session = StartSession(SessionType::Terminal3270);
    // Each key is taken before the next is put, so both indexes advance 200 times and wrap once:
    // 200 - 128 = 72.
    for (int i = 0; i < 200; ++i) {
        TypeAheadPut(session, static_cast<FunctionCode>(i + 1));
        ASSERT_EQ(TypeAheadGet(session), static_cast<FunctionCode>(i + 1));
    }
    const ScbTypeAhead& typeAhead = session.block().typeAhead;
    EXPECT_EQ(typeAhead.readIndex, 72);
    EXPECT_EQ(typeAhead.writeIndex, 72);
    EXPECT_EQ(TypeAheadGet(session), FunctionCode::None);
    // Taking a key also resets its slot, so after 200 keys no old code is left anywhere in the
    // ring.
    EXPECT_THAT(typeAhead.ring, testing::Each(FunctionCode::None));
}

TEST(TypeAhead, IndexesThatAnOutsideClientSpoiledStayInsideTheRing) {
    Session& session = StartSession(SessionType::Terminal3270);
    // The stored write index is brought into the ring before use: 1000 % 128 = 104, the key goes
    // there and the index moves on to 105. The negative read index must not make the ring look
    // full.
    session.block().typeAhead.writeIndex = 1000;
    session.block().typeAhead.readIndex = -3;
    EXPECT_TRUE(TypeAheadPut(session, kA));
    EXPECT_EQ(session.block().typeAhead.writeIndex, 105);
}

TEST(TypeAhead, DrainRunsTheKeysInOrderAndAlsoThoseQueuedMeanwhile) {
    Session& session = StartSession(SessionType::Terminal3270);
    TypeAheadPut(session, FunctionCode::Tab);
    TypeAheadPut(session, FunctionCode::Enter);
    // The hook runs inside the drain. The key it adds during Tab lands behind Enter, which was
    // queued earlier, so the drain has to look at the ring again after each key instead of
    // counting the keys beforehand.
    Recorded().duringKeyFunction = [](Session& running, FunctionCode code) {
        EXPECT_TRUE(running.block().typeAhead.draining);
        if (code == FunctionCode::Tab) TypeAheadPut(running, kA);
        return KeyResult::Done;
    };
    TypeAheadDrain(session);
    EXPECT_THAT(Recorded().functions, ElementsAre(FunctionCode::Tab, FunctionCode::Enter, kA));
    EXPECT_FALSE(session.block().typeAhead.draining);
}

TEST(TypeAhead, WithoutTypeAheadTheWaitReturnsAtOnce) {
    Session& session = StartSession(SessionType::Terminal3270);
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    bool waited = false;
    // Called only if the wait really starts; the locked keyboard alone must not cause that when
    // the profile has type-ahead off.
    Recorded().duringWait = [&waited] { waited = true; };
    WaitForUnlock(session);
    EXPECT_FALSE(waited);
}

TEST(TypeAhead, KeysTypedWhileWaitingRunOnceTheKeyboardIsFreeOrTheWaitTimesOut) {
    // The second pass leaves the keyboard locked, so the wait there ends by its timeout.
    for (const bool unlocks : {true, false}) {
        Profile profile = DefaultProfile(SessionType::Terminal3270);
        profile.typeAhead = true;
        Session& session = StartSession(profile);
        session.screen().keyboardLock = KeyboardLock::WaitingForHost;
        Recorded().duringWait = [&session, unlocks] {
            EXPECT_TRUE(session.block().typeAhead.waiting);
            TypeAheadPut(session, kA);
            if (unlocks) session.screen().keyboardLock = KeyboardLock::Free;
        };
        WaitForUnlock(session);
        EXPECT_FALSE(session.block().typeAhead.waiting);
        // The wait does not run the key itself. It posts one drain and leaves the key in the ring,
        // also after a timeout, so the functions list stays empty here.
        EXPECT_EQ(TypeAheadCount(session), 1);
        EXPECT_EQ(Recorded().drainsPosted, 1) << unlocks;
        EXPECT_TRUE(Recorded().functions.empty());
    }
}

TEST(TypeAhead, AnInterceptingClientGetsOnlyTheKeysOfItsModeAndTheOthersRunAsUsual) {
    struct Case {
        InterceptMode mode;
        FunctionCode code;
        bool taken;
    };
    // Reset and TestRequest fall outside HostKeys although neither is a typed character. The last
    // row keeps a client window but sets mode None, so the window by itself takes nothing.
    const Case cases[] = {
        {InterceptMode::HostKeys, FunctionCode::Enter, true},
        {InterceptMode::HostKeys, FunctionCode::Pf24, true},
        {InterceptMode::HostKeys, FunctionCode::Clear, true},
        {InterceptMode::HostKeys, FunctionCode::Reset, false},
        {InterceptMode::HostKeys, FunctionCode::TestRequest, false},
        {InterceptMode::HostKeys, kA, false},
        {InterceptMode::AllKeys, kA, true},
        {InterceptMode::None, FunctionCode::Enter, false},
    };
    for (const Case& c : cases) {
        Session& session = StartSession(SessionType::Terminal3270);
        session.block().api.interceptWindow = 0x1234;
        session.block().api.interceptMode = c.mode;
        // Planted in the ring directly, because TypeAheadPut would treat this key as it treats the
        // one under test: run it or offer it to the client.
        session.block().typeAhead.ring[0] = kB;
        session.block().typeAhead.writeIndex = 1;

        EXPECT_TRUE(TypeAheadPut(session, c.code));
        const std::string name = testing::PrintToString(ToInt(c.code));
        // The earlier key comes out first in both cases. A key that is not taken runs at once and
        // passes it by, without draining the ring.
        EXPECT_EQ(TypeAheadGet(session), kB) << name;
        if (c.taken) {
            EXPECT_EQ(TypeAheadGet(session), c.code) << name;
            EXPECT_EQ(Recorded().interceptsPosted, 1) << name;
            EXPECT_TRUE(Recorded().functions.empty()) << name;
        } else {
            EXPECT_EQ(TypeAheadCount(session), 0) << name;
            EXPECT_EQ(Recorded().interceptsPosted, 0) << name;
            EXPECT_THAT(Recorded().functions, ElementsAre(c.code)) << name;
        }
    }
}

TEST(TypeAhead, AKeyTheClientDoesNotTakeWaitsWithTheOthersWhileTheSessionWaits) {
    Session& session = StartSession(SessionType::Terminal3270);
    session.block().api.interceptWindow = 0x1234;
    session.block().api.interceptMode = InterceptMode::HostKeys;
    // While the session waits, a key outside the client's mode is queued instead of executed, and
    // the client gets no message about it.
    session.block().typeAhead.waiting = true;
    TypeAheadPut(session, kA);
    EXPECT_EQ(TypeAheadGet(session), kA);
    EXPECT_EQ(Recorded().interceptsPosted, 0);
    EXPECT_TRUE(Recorded().functions.empty());
}

}  // namespace
}  // namespace vantro::test
