#include "engine/command_line.h"

#include <gmock/gmock.h>

namespace vantro {
namespace {

TEST(CommandLine, AutomationStartIgnoresTheRestInAnyCase) {
    const CommandLine line = ParseCommandLine("/aUtOmAtIoN -c -p Sales -t");
    EXPECT_TRUE(line.automationStart);
    EXPECT_FALSE(line.showIntro);
    EXPECT_FALSE(line.openAutoConnectProfiles);
    EXPECT_FALSE(line.tracing);
    EXPECT_FALSE(line.testMode);
    EXPECT_EQ(line.profileList, "");
}

TEST(CommandLine, HostAndPortWordsStartTheDefaultProfile) {
    struct Case {
        std::string_view text;
        std::string_view hostText;
        std::string_view profileList;
        bool showIntro;
    };
    const Case cases[] = {
        {"mvs1 2300", "mvs1,2300", "Default", false},
        {"mvs1 tso", "mvs1", "Default", false},
        {"mvs1 0", "mvs1", "Default", false},
        {"mvs1:992", "mvs1,992", "Default", false},
        {"-a mvs1 2300", "", "", false},
        {"", "", "", true},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.text);
        EXPECT_EQ(line.hostText, c.hostText) << c.text;
        EXPECT_EQ(line.profileList, c.profileList) << c.text;
        EXPECT_EQ(line.showIntro, c.showIntro) << c.text;
    }
}

TEST(CommandLine, AHyphenInTheHostOrPortWordIsNoSwitch) {
    const CommandLine test = ParseCommandLine("mvs-test");
    EXPECT_EQ(test.hostText, "mvs-test");
    EXPECT_FALSE(test.testMode);

    const CommandLine server = ParseCommandLine("my-server 23 -t");
    EXPECT_EQ(server.hostText, "my-server,23");
    EXPECT_EQ(server.settingsFile, "");
    EXPECT_TRUE(server.testMode);

    const CommandLine port = ParseCommandLine("mvs1 23-1");
    EXPECT_FALSE(port.endIfRunning);
}

TEST(CommandLine, SwitchesAndTheirArguments) {
    const CommandLine line =
        ParseCommandLine("-P Sales Payroll -a -S C:\\My Files\\VANTRO.INI -D -W -$ -@ -& -5");
    EXPECT_EQ(line.profileList, "Sales Payroll");
    EXPECT_FALSE(line.showIntro);
    EXPECT_EQ(line.settingsFile, "C:\\My Files\\VANTRO.INI");
    EXPECT_TRUE(line.tracing);
    EXPECT_TRUE(line.hexDumps);
    EXPECT_FALSE(line.automationEnabled);
    EXPECT_FALSE(line.use3dControls);
    EXPECT_TRUE(line.blockModeWithoutOurEor);
    EXPECT_TRUE(line.silentConnect);
    EXPECT_EQ(line.requestedType, SessionType::Terminal5250);

    const CommandLine host = ParseCommandLine("-h mvs1 -i -u -v -1 -x -!");
    EXPECT_EQ(host.hostText, "mvs1");
    EXPECT_EQ(host.profileList, "Default");
    EXPECT_TRUE(host.showIntro);
    EXPECT_FALSE(host.openAutoConnectProfiles);
    EXPECT_TRUE(host.unload);
    EXPECT_TRUE(host.endIfRunning);
    EXPECT_EQ(host.requestedType, SessionType::TerminalTelnet);

    EXPECT_EQ(ParseCommandLine("-p Sales -h mvs1").profileList, "Sales");
    EXPECT_EQ(ParseCommandLine("-|Sales,Payroll").profileList, "Sales,Payroll");
}

TEST(CommandLine, AnUnknownSwitchEndsTheScan) {
    const CommandLine line = ParseCommandLine("-t -q -a");
    EXPECT_TRUE(line.testMode);
    EXPECT_TRUE(line.showIntro);
}

TEST(CommandLine, OverlongTextsAreBounded) {
    const std::string host(300, 'h');
    EXPECT_EQ(ParseCommandLine(host + " 23").hostText.size(), kMaxHostText);

    const std::string longName(70, 'n');
    EXPECT_EQ(ParseCommandLine("-p " + longName).profileList, "");
    const std::string names = std::string(30, 'a') + ' ' + std::string(30, 'b') + ',' + std::string(30, 'c');
    EXPECT_EQ(ParseCommandLine("-p " + names).profileList, names.substr(0, 61));
    const std::string exact = std::string(31, 'a') + ' ' + std::string(31, 'b');
    EXPECT_EQ(ParseCommandLine("-p " + exact + " z").profileList, exact);

    EXPECT_EQ(ParseCommandLine("-s " + std::string(200, 'f')).settingsFile.size(), 127u);
}

TEST(CommandLine, TracingIsOnlyTakenByTheFirstInstance) {
    const CommandLine line = ParseCommandLine("-d -t -s OTHER.INI -3");
    SystemSettings second;
    ApplyCommandLine(line, second, false);
    EXPECT_FALSE(second.tracing);
    EXPECT_FALSE(second.hexDumps);
    EXPECT_TRUE(second.testMode);
    EXPECT_EQ(second.settingsFile, "OTHER.INI");
    EXPECT_EQ(second.requestedType, SessionType::Terminal3270);

    SystemSettings first;
    ApplyCommandLine(line, first, true);
    EXPECT_TRUE(first.tracing);
    EXPECT_TRUE(first.hexDumps);

    SystemSettings unchanged;
    ApplyCommandLine(ParseCommandLine(""), unchanged, true);
    EXPECT_EQ(unchanged.settingsFile, "VANTRO.INI");
}

TEST(CommandLine, DecidesWhatToOpen) {
    struct Case {
        std::string_view text;
        bool haveStartRecords;
        StartAction action;
    };
    const Case cases[] = {
        {"mvs1", true, StartAction::StartRecords},    {"", false, StartAction::AutoConnectProfiles},
        {"-v", false, StartAction::NewSessionDialog}, {"-i", false, StartAction::NewSessionDialog},
        {"/Automation", false, StartAction::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideStart(ParseCommandLine(c.text), c.haveStartRecords), c.action);

    SystemSettings skipping;
    skipping.skipIntroDialog = true;
    EXPECT_TRUE(ShowsIntro(ParseCommandLine("-p Sales"), SystemSettings{}));
    EXPECT_FALSE(ShowsIntro(ParseCommandLine("-p Sales"), skipping));
    EXPECT_FALSE(ShowsIntro(ParseCommandLine("mvs1"), SystemSettings{}));
}

}  // namespace
}  // namespace vantro
