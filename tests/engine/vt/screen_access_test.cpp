// Other programs read and type into VT screens through the same routines as into 3270 screens.
#include <gmock/gmock.h>

#include "engine/host/keys.h"
#include "engine/screen/presentation_space.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_terminal.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

class VtScreenAccess : public ::testing::Test {
protected:
    Session& session = StartSession(SessionType::TerminalTelnet);

    void SetUp() override { VtStartSession(session); }
    void Feed(std::string_view bytes) { VtDriveParser(session, AsBytes(bytes)); }
};

TEST_F(VtScreenAccess, RowTextIsTheDisplayedRow) {
    // The cursor address in the sequence counts from 1 while GetRowText counts from 0, so 2;3 is
    // row 1, column 2, and the text read back starts with two spaces.
    Feed("\x1b[2;3HHello\x1b[24;1Hlast");
    EXPECT_EQ(GetRowText(session, 1, true, false), "  Hello");
    EXPECT_EQ(GetRowText(session, 1, false, false).size(), 80u);
    EXPECT_EQ(GetRowText(session, 23, true, false), "last");
    EXPECT_EQ(GetRowText(session, 24, true, false), "");
    // Rows follow one another with no separator, so row 1 starts at offset 80.
    EXPECT_EQ(GetScreenText(session).substr(80, 7), "  Hello");
}

TEST_F(VtScreenAccess, RowTextFollowsTheCursorPage) {
    session.profile.vtPages = 6;
    VtStartSession(session);
    Feed("first\x1b[1UA page");
    // Page and cursor both moved: "first" is gone and the new text starts in column 0.
    EXPECT_EQ(GetRowText(session, 0, true, false), "A page");
}

TEST_F(VtScreenAccess, TypedTextGoesToTheHost) {
    // No host negotiates in this test, so the flag is set by hand before anything is typed.
    session.block().vt.negotiationSeen = true;
    EXPECT_TRUE(TypeString(session, "ls\r"));
    EXPECT_EQ(AsText(Recorded().wire), "ls\r");
}

}  // namespace
}  // namespace vantro::test
