#include "engine/demo/demo.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

std::string DemoFile(ByteView contents) {
    const std::string path = testing::TempDir() + "demo-test.dem";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(contents.data()), contents.size());
    return path;
}

std::string ScreenText(const Session& session, std::size_t length) {
    return FromEbcdic(session.planes().characters.first(length));
}

TEST(Demo, AFileOfTwo3270RecordsIsPlayedAsOne) {
    Session& session = StartSession(SessionType::Terminal3270);
    ShowDemoFile(session, DemoFile(Wire("F5 C3 'AB' F1 C3 'CD'")));
    // The second command and its control character are only data of the first record.
    EXPECT_EQ(ScreenText(session, 6), "AB1CCD");
}

TEST(Demo, ALineModeSessionShowsTheBytesAsTheyAre) {
    Session& session = StartSession(SessionType::TerminalTelnet);
    ShowDemoFile(session, DemoFile(AsBytes("login:")));
    EXPECT_EQ(AsText(session.planes().characters.first(6)), "login:");
}

TEST(Demo, AFileThatCannotBeOpenedIsReported) {
    Session& session = StartSession(SessionType::Terminal3270);
    std::remove((testing::TempDir() + "missing.dem").c_str());
    ShowDemoFile(session, testing::TempDir() + "missing.dem");
    EXPECT_THAT(Recorded().messages, testing::ElementsAre("text 94"));
    EXPECT_EQ(Recorded().repaints, 0);
}

}  // namespace
}  // namespace vantro::test
