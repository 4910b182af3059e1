// The emulator brings a settings file of an older release up to date when it starts.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

// Starts the program on a settings file marked version 2600 and polls the file until it says 4000.
// It then checks that a renamed key kept its value and that a terminal type was added. The reader
// gives an empty string when the file cannot be opened, so a poll at such a moment finds no match
// and the wait goes on.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SettingsUpgrade, AnOldFileIsUpgradedAtStart) {
    const std::string path = WriteSettingsFile(
        "[System.Settings]\r\nProfile Names=HOST\r\nSkip Intro Dialog=On\r\nVersion=2600\r\n"
        "[HOST]\r\nAuto Start Macro=LOGON.MAC\r\n",
        "UPGRADE.INI");
    Program program(DistPath("VANTRO32.EXE"), "-s UPGRADE.INI");
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(WaitFor([&] { return ReadFile(path).find("Version=4000") != std::string::npos; },
                        "the settings file at the present version"));
    const std::string text = ReadFile(path);
    EXPECT_THAT(text, testing::HasSubstr("Auto Start Quick-Key=LOGON.MAC"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("Auto Start Macro")));
    EXPECT_THAT(text, testing::HasSubstr("Session Terminal Type=1"));
}

}  // namespace
}  // namespace vantro::system_test
