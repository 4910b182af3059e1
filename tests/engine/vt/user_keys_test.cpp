/*
 * Loads user-defined keys through the parser with device control strings and reads back the text
 * held for each function key. The first parameter chooses whether all keys are cleared first (0)
 * and the second whether the set is locked afterwards (0); then come items of key number and text
 * in hex digits.
 */
#include "engine/vt/vt_user_keys.h"

#include <gmock/gmock.h>

#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "shared/system_settings.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

class VtUserKeys : public ::testing::Test {
protected:
    Session& session = StartSession(SessionType::TerminalTelnet);

    void SetUp() override { VtStartSession(session); }

    void Feed(std::string_view bytes) { VtDriveParser(session, AsBytes(bytes)); }

    std::string Key(int index) { return std::string(AsText(VtUserKeyText(session, index))); }
};

TEST_F(VtUserKeys, AStringLoadsKeysAndALockedSetRefusesTheNext) {
    Settings().tracing = true;
    Feed("\x1bP0;1|17/414243\x1b\\");
    // Key number 17 is F6, and the digit pairs 41, 42 and 43 are A, B and C.
    EXPECT_EQ(Key(6), "ABC");
    EXPECT_FALSE(VtStateOf(session).keysLocked);
    // Clear all and lock.
    Feed("\x1bP0;0|18/44\x1b\\");
    EXPECT_EQ(Key(6), "");
    EXPECT_EQ(Key(7), "D");
    EXPECT_TRUE(VtStateOf(session).keysLocked);
    Feed("\x1bP0;1|17/45;18/46\x1b\\");
    // The refused string also asked for clear-all, yet F7 keeps its D, so the lock is checked
    // before anything is cleared.
    EXPECT_EQ(Key(6), "");
    EXPECT_EQ(Key(7), "D");
    EXPECT_THAT(Recorded().trace, testing::HasSubstr("Attempted to load UDKs, but UDKs are locked!"));
    // A hard reset clears only keys that are not locked.
    Feed(
        "\x1b"
        "c");
    EXPECT_EQ(Key(7), "D");
}

TEST_F(VtUserKeys, BadItemsClearTheirKeyAndOtherKeysAreIgnored) {
    Feed("\x1bP1;1|17/41;18/42;19/43;23/44\x1b\\");
    // Without clear-all the other keys stay; an odd digit count or a wrong digit clears its key.
    Feed("\x1bP1;1|17/414;18/4G;34/41;35/5A\x1b\\");
    EXPECT_EQ(Key(6), "");
    EXPECT_EQ(Key(7), "");
    EXPECT_EQ(Key(8), "C");
    EXPECT_EQ(Key(11), "Z") << "key number 35 is F11 too";
    EXPECT_EQ(Key(5), "") << "F5 and below hold nothing";
    EXPECT_EQ(Key(20), "") << "nor does F20";
    // The literal is split because c is a hex digit and would otherwise be taken into the escape
    // before it.
    Feed(
        "\x1b"
        "c");
    EXPECT_EQ(Key(11), "") << "a hard reset clears unlocked keys";
}

}  // namespace
}  // namespace vantro::test
