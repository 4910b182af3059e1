#include "launcher/launch_request.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace vantro {
namespace {

struct LaunchCase {
    const char* commandLine;
    const char* execute;
};

TEST(LaunchRequest, TheCommandLineBecomesTheExecuteThatARunningEmulatorTakes) {
    const LaunchCase cases[] = {
        {"", "[Inst Start Dlg(3270)]"},
        {"   ", "[Inst Start Dlg(3270)]"},
        {"mvs.example 2023", "[Start Session(Default,mvs.example,2023,N,3)]"},
        {"mvs.example 0", "[Start Session(Default,mvs.example,,N,3)]"},
        {"mvs.example:992", "[Start Session(Default,mvs.example,992,N,3)]"},
        {"-p Payroll", "[Start Session(Payroll,,,N,3)]"},
        {"-P Payroll -h mvs-test,24", "[Start Session(Payroll,mvs-test,24,N,3)]"},
        // A port inside the host text replaces the second word's.
        {"a.example 23 -h b.example:24", "[Start Session(Default,b.example,24,N,3)]"},
        // The emulator's switches and unknown ones are passed over, and the scan goes on behind them.
        {"-q -a -s other.ini -p Payroll", "[Start Session(Payroll,,,N,3)]"},
        {"-x -", "[Inst Start Dlg(3270)]"},
    };
    for (const LaunchCase& each : cases) {
        EXPECT_EQ(LaunchExecute(ParseLaunchCommandLine(each.commandLine, 'N'), kLauncher3270), each.execute)
            << each.commandLine;
    }
    EXPECT_EQ(LaunchExecute(ParseLaunchCommandLine("", 'N'), kLauncher5250), "[Inst Start Dlg(5250)]");
    EXPECT_EQ(LaunchExecute(ParseLaunchCommandLine("as400 -p Orders", 'M'), kLauncher5250),
              "[Start Session(Orders,as400,,M,5)]");
}

TEST(LaunchRequest, ShowCommandsAndHostTextsAreRead) {
    EXPECT_EQ(ShowLetter(SW_HIDE), 'H');
    EXPECT_EQ(ShowLetter(SW_SHOWMINNOACTIVE), 'I');
    EXPECT_EQ(ShowLetter(SW_SHOWMINIMIZED), 'I');
    EXPECT_EQ(ShowLetter(SW_SHOWMAXIMIZED), 'M');
    EXPECT_EQ(ShowLetter(SW_SHOWNOACTIVATE), 'N');

    std::string host, port;
    SplitHostPort("\t mvs.example, 0", host, port);
    EXPECT_EQ(host, "mvs.example");
    EXPECT_EQ(port, "");
    SplitHostPort("mvs.example\t23 24", host, port);
    EXPECT_EQ(port, "23");
}

TEST(LaunchRequest, TheEmulatorGetsTheWholeCommandLineAndTheType) {
    EXPECT_EQ(EmulatorParameters("mvs 23 -q", kLauncher3270), "mvs 23 -q -A -3");
    EXPECT_EQ(EmulatorParameters("", kLauncher5250), " -A -5");
}

}  // namespace
}  // namespace vantro
