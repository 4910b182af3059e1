/*
 * Builds window titles from a profile's switches and the session's letter, and checks which parts
 * appear, in what order and with what between them. Each case starts a session with the same
 * names, so only the switches make the titles differ.
 */
#include "engine/window_title.h"

#include <gmock/gmock.h>

#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

// The cases fill these by position, so their order must not change.
struct TitleSwitches {
    bool program, letter, sessionName, profileName, dimensions, separator;
};

Session& TitledSession(const TitleSwitches& on) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.name = "Payroll";
    profile.sessionName = "Sess-1";
    profile.titleProgramName = on.program;
    profile.titleShortName = on.letter;
    profile.titleLongName = on.sessionName;
    profile.titleProfileName = on.profileName;
    profile.titleDimensions = on.dimensions;
    profile.titleSeparator = on.separator;
    Session& session = StartSession(profile);
    // The letter belongs to the session and not to the profile, so it can be set only once the
    // session exists.
    session.block().identity.shortName[0] = 'A';
    return session;
}

TEST(WindowTitle, JoinsTheSwitchedOnPartsInTheirOrder) {
    struct Case {
        TitleSwitches on;
        std::string_view title;
    };
    // The separator switch chooses between " - " and a single space, and a part that stands alone
    // gets neither. The last case is joined with " - " although the switch is off.
    const Case cases[] = {
        {{false, true, false, true, false, true}, "A - Payroll"},
        {{true, true, true, true, true, true},
         "TN3270 and TN5250 Application - A - Sess-1 - Payroll - [24x80]"},
        {{false, true, true, false, false, false}, "A Sess-1"},
        {{false, false, false, false, true, true}, "[24x80]"},
        // With nothing switched on the letter and the session name still tell the windows apart.
        {{false, false, false, false, false, false}, "A - Sess-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ComposeWindowTitle(TitledSession(c.on)), c.title);
}

TEST(WindowTitle, TheWindowMenuListsTheLetter) {
    // All switches are off here, yet the letter comes before the name passed in.
    EXPECT_EQ(WindowMenuEntry(TitledSession({}), "Sess-1"), "A - Sess-1");
}

}  // namespace
}  // namespace vantro::test
