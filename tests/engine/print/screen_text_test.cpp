#include "engine/print/screen_text.h"

#include <gtest/gtest.h>

#include "engine/screen/status_line.h"
#include "engine/tn3270/interpreter.h"
#include "shared/system_settings.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

Session& ScreenWithText(bool formFeed = true) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.printRawFormfeed = formFeed;
    Session& session = StartSession(profile);
    Bytes record = {kRecordType3270};
    Append(record, Wire("F5 C3 'Top row  ' 11 C1 50 'Second' 11 5D 7F 'z'"));
    Process3270Record(session, record);
    return session;
}

std::string Rows(const Session& session) {
    std::string text = "Top row\r\nSecond\r\n";
    for (int row = 2; row < session.rows() - 1; ++row) text += "\r\n";
    return text + std::string(79, ' ') + "z\r\n";
}

TEST(ScreenAsText, FileGetsTheRowsThenARuleAndTheStatusLine) {
    Session& session = ScreenWithText();
    Settings().captureOia = true;
    const std::string status = FormatStatusLine(session, false);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(ScreenAsText(session, ScreenTextTarget::File),
              Rows(session) + std::string(80, '-') + "\r\n" + status + "\r\n");
}

TEST(ScreenAsText, EndsWithAFormFeedWhereNoStatusLineIsWritten) {
    const struct {
        const char* name;
        ScreenTextTarget target;
        bool captureOia;
        bool formFeed;
        const char* end;
    } cases[] = {
        {"printer", ScreenTextTarget::Printer, true, true, "\f"},
        {"printer without form feed", ScreenTextTarget::Printer, true, false, ""},
        {"file without status line", ScreenTextTarget::File, false, true, "\f"},
        {"file without either", ScreenTextTarget::File, false, false, ""},
    };
    for (const auto& c : cases) {
        Session& session = ScreenWithText(c.formFeed);
        Settings().captureOia = c.captureOia;
        EXPECT_EQ(ScreenAsText(session, c.target), Rows(session) + c.end) << c.name;
    }
    Settings().captureOia = true;
}

TEST(ScreenAsText, LineModeRowsComeFromThePlaneAsTheyAre) {
    Session& session = StartSession(SessionType::TerminalTelnet);
    Settings().captureOia = true;
    session.profile.vtStatusLine = VtStatusLine::None;
    session.profile.printRawFormfeed = false;
    std::span<Byte> plane = session.planes().characters;
    std::ranges::fill(plane.subspan(0, session.rows() * kVtRowLength), ' ');
    const std::string_view row1 = "$ ls";
    std::copy(row1.begin(), row1.end(), plane.begin() + kVtRowLength);
    plane[kVtRowLength + 10] = 0;
    plane[kVtRowLength + 131] = 'x';  // beyond the columns in use
    session.block().vt.cursorRow = 1;

    const std::string text = ScreenAsText(session, ScreenTextTarget::File);
    EXPECT_EQ(text.substr(0, 8), "\r\n$ ls\r\n");
    EXPECT_EQ(text.size(), 4 + 2 * static_cast<std::size_t>(session.rows()));
    EXPECT_EQ(CursorRowText(session), "$ ls" + std::string(127, ' ') + "x\r\n");
}

}  // namespace
}  // namespace vantro::test
