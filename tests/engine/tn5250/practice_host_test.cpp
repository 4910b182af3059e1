/*
 * Plays a whole sign-on between a real 5250 session and the practice host, passing bytes both ways
 * in memory. Press runs a key and lets both sides talk until they fall silent, so the screen can
 * be read right after it; Type only fills fields.
 */
#include "tests/support/practice_host.h"

#include <gtest/gtest.h>

#include "engine/host/receive.h"
#include "engine/tn5250/keyboard.h"
#include "tests/engine/tn5250/host.h"

namespace vantro::test {
namespace {

// A 5250 session talking to the practice host until neither has more to say.
class PracticeHost5250 : public ::testing::Test {
protected:
    // The return type is spelled out because a lambda would otherwise return the session by value.
    Session& session = []() -> Session& {
        Session& started = StartSession(SessionType::Terminal5250);
        started.block().options.blockMode = false;
        return started;
    }();
    PracticeHost host;

    void Exchange(Bytes fromHost) {
        // Taking the wire with std::exchange empties it, so no bytes reach the host twice. The
        // limit of 20 rounds keeps two sides that go on answering each other from hanging the
        // test.
        for (int round = 0; round < 20 && !fromHost.empty(); ++round) {
            TelnetReceive(session, fromHost);
            fromHost = host.receive(std::exchange(Recorded().wire, {}));
        }
        fromHost = host.receive(std::exchange(Recorded().wire, {}));
        if (!fromHost.empty()) TelnetReceive(session, fromHost);
    }

    void Type(std::string_view text) {
        for (const char character : text) Type5250Character(session, static_cast<Byte>(character));
    }

    void Press(FunctionCode code) {
        Run5250Function(session, code, AfterAid::Return);
        Exchange(host.receive(std::exchange(Recorded().wire, {})));
    }

    // Takes the row counted from 1, as a user would name it.
    std::string Row(int row) { return ScreenText(session, At(session, row - 1, 0), 80); }
};

TEST_F(PracticeHost5250, SignsOnAndShowsAFieldOfEachKind) {
    Exchange(host.greet());
    ASSERT_TRUE(host.uses5250());
    EXPECT_EQ(host.terminalType(), "IBM-3179-2");
    EXPECT_NE(Row(1).find("VANTRO PRACTICE HOST"), std::string::npos);
    EXPECT_EQ(session.screen().cursor, At(session, 6, 21));

    Press(FunctionCode::Enter);
    EXPECT_NE(Row(21).find("Type a user name."), std::string::npos) << Row(21);

    Type("guest");
    Press(FunctionCode::FieldExit);
    Type("secret");
    Press(FunctionCode::Enter);
    EXPECT_NE(Row(4).find("Welcome, GUEST."), std::string::npos) << Row(4);
    EXPECT_EQ(session.fields().count, 14);

    // The mandatory-enter field must be filled before the host hears of the form.
    Type("abc");
    Press(FunctionCode::Enter);
    EXPECT_NE(Row(21).find("error 0007"), std::string::npos) << Row(21);
    Press(FunctionCode::Reset);
    Type("abc");
    // Nine exits lead from the first field to the tenth, the mandatory one.
    for (int field = 0; field < 9; ++field) Press(FunctionCode::FieldExit);
    Type("x");
    Press(FunctionCode::Enter);
    EXPECT_NE(Row(21).find("Alpha shift=abc, Mandatory enter=x"), std::string::npos) << Row(21);

    Press(FunctionCode::Pf3);
    Press(FunctionCode::Pf3);
    EXPECT_TRUE(host.finished());
}

}  // namespace
}  // namespace vantro::test
