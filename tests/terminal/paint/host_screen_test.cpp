// Host screens through the interpreter and the painter: what the window shows after the host's records
// must be what a whole redraw of the window draws.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/frontend.h"
#include "engine/tn3270/interpreter.h"
#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

constexpr Byte kRecordType3270 = 0xC4;

struct HostScreens {
    const char* name;
    int model;
    std::vector<std::string> records;
};

class HostScreenTest : public testing::TestWithParam<HostScreens> {};

TEST_P(HostScreenTest, TheWindowShowsWhatAWholeRedrawDraws) {
    PaintedSession painted(8, 16);
    Session& session = painted.session();
    session.profile.model = GetParam().model;
    ApplyTerminalModel(session);
    // A name that the status row shows only when it is drawn whole.
    StoreText(session.block().identity.deviceName, "LU01");
    for (const std::string& record : GetParam().records) {
        Bytes bytes = {kRecordType3270};
        Append(bytes, Wire(record));
        Process3270Record(session, bytes);
        painted.pump();
    }
    const std::vector<std::uint32_t> shown = ClientPixels(painted.window());
    InvalidateRect(painted.window(), nullptr, TRUE);
    painted.pump();
    const std::vector<std::uint32_t> redrawn = ClientPixels(painted.window());
    ASSERT_EQ(shown.size(), redrawn.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != redrawn[i];
    EXPECT_EQ(differing, 0u);
}

// Fields in colour, reverse video and underscore, with text that the next screen partly keeps.
constexpr char kMenu[] =
    "F5 C3 11 40 40 29 02 C0 60 42 F2 'MAIN MENU' 11 C1 50 29 03 C0 40 42 F4 41 F4 'INPUT HERE' "
    "11 C2 60 29 02 C0 60 41 F2 'REVERSE' 11 5C F0 1D 60 'PF3=END'";
constexpr char kNextMenu[] =
    "F5 C3 11 40 40 29 02 C0 60 42 F2 'MAIN MENU' 11 C1 50 1D 60 'ANOTHER LINE' 11 C3 F0 29 02 C0 60 42 "
    "F6 'PINK' 11 5C F0 1D 60 'PF3=END'";
// An Erase/Write Alternate to 43 rows, with text on a row below the default 24.
constexpr char kAlternateMenu[] = "7E C3 11 40 40 29 02 C0 60 42 F2 'MAIN MENU' 11 F2 40 1D 60 'ROW 40'";

INSTANTIATE_TEST_SUITE_P(
    Records, HostScreenTest,
    testing::Values(HostScreens{"EraseWriteOfTheSameSize", 2, {kMenu, kNextMenu, kMenu}},
                    HostScreens{"WriteAfterEraseWrite", 2, {kMenu, "F1 C3 11 C1 50 'CHANGED'"}},
                    HostScreens{"ToTheAlternateSizeAndBack", 4, {kMenu, kAlternateMenu, kNextMenu}}),
    [](const testing::TestParamInfo<HostScreens>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantro::test
