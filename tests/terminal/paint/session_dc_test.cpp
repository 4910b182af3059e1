/*
 * Checks that device contexts acquired for a session nest like a stack. An acquisition without a
 * context shares the window's, one with a context puts that in front, and each matching release
 * brings back what was current before. Misuse must return false, show a message and leave the
 * current context alone.
 */
#include "terminal/paint/session_dc.h"

#include <gmock/gmock.h>

#include "shared/text.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

class SessionDcTest : public testing::Test {
protected:
    PaintedSession painted{8, 16};
    Session& session = painted.session();
    // Declared last, so it starts catching after the window is up and stops before the window is
    // destroyed.
    MessageCatcher messages;
};

TEST_F(SessionDcTest, NestedAcquisitionsShareTheWindowsContextUntilTheLastRelease) {
    ASSERT_TRUE(AcquireSessionDC(&session));
    HDC outer = SessionDc(session);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(session.block().header.deviceContext, ToHandle32(outer));
    ASSERT_TRUE(AcquireSessionDC(&session));
    EXPECT_EQ(SessionDc(session), outer);
    EXPECT_TRUE(ReleaseSessionDC(&session));
    EXPECT_EQ(SessionDc(session), outer) << "still held by the outer acquisition";
    EXPECT_TRUE(ReleaseSessionDC(&session));
    EXPECT_EQ(SessionDc(session), nullptr);
    EXPECT_EQ(session.block().header.deviceContext, 0);
    EXPECT_THAT(messages.texts, testing::IsEmpty());
}

TEST_F(SessionDcTest, AGivenContextIsUsedAndMustBeTheOneReleased) {
    const OwnedDc memory(CreateCompatibleDC(nullptr));
    const OwnedDc other(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(AcquireSessionDC(&session));
    HDC window = SessionDc(session);
    ASSERT_TRUE(AcquireSessionDC(&session, memory.get()));
    EXPECT_EQ(SessionDc(session), memory.get());

    // The memory context is the current one, so naming another is refused. The acquisition stays
    // open and still needs the correct release below.
    EXPECT_FALSE(ReleaseSessionDC(&session, other.get()));
    EXPECT_THAT(messages.texts, testing::ElementsAre("Severe error freeing DC"));
    EXPECT_EQ(SessionDc(session), memory.get()) << "kept";

    EXPECT_TRUE(ReleaseSessionDC(&session, memory.get()));
    EXPECT_EQ(SessionDc(session), window);
    EXPECT_TRUE(ReleaseSessionDC(&session));
}

TEST_F(SessionDcTest, MisuseIsReportedAndChangesNothing) {
    EXPECT_FALSE(AcquireSessionDC(nullptr));
    EXPECT_FALSE(ReleaseSessionDC(nullptr));
    EXPECT_FALSE(ReleaseSessionDC(&session)) << "nothing held";
    // Each of the three refused calls shows exactly one message.
    EXPECT_EQ(messages.texts.size(), 3u);
    for (const std::string& text : messages.texts)
        EXPECT_THAT(text, testing::StartsWith("Unable to find string"));
}

}  // namespace
}  // namespace vantro::test
