// Start-up of the emulator as a user and an outside program see it.
#include <gmock/gmock.h>

#include <algorithm>

#include "shared/session_control_block.h"
#include "shared/text.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

// Runs the emulator with different command lines and settings files and watches its windows, its
// message boxes, its exit code and the shared block of session 0. The settings file is written
// before the program starts, because it is read during start-up. Hidden windows are found by
// walking the top-level windows and comparing process identifiers, since another process may have
// a window of the same class.
constexpr char kSessionClass[] = "TN3270 and TN5250 Application";
constexpr UINT kPing = 1248;
constexpr UINT kSessionFromLetter = 1254;

// Also the hidden ones, which the harness does not list.
HWND FindProgramWindow(const Program& program, const char* className, const char* title = nullptr) {
    // Each search resumes behind the window found last, so a window of another process is passed
    // over and the walk ends at null.
    for (HWND window = FindWindowEx(nullptr, nullptr, className, title); window;
         window = FindWindowEx(nullptr, window, className, title)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == program.processId()) return window;
    }
    return nullptr;
}

// Gives null when the wait runs out, which the caller has to check.
HWND WaitForProgramWindow(const Program& program, const char* className) {
    HWND found = nullptr;
    WaitFor([&] { return (found = FindProgramWindow(program, className)) != nullptr; },
            std::string("a window of class ") + className);
    return found;
}

RECT Bounds(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    return bounds;
}

TEST(Startup, TheIntroLeavesOutAnAbsentLineAndClosesByItself) {
    WriteSettingsFile("");
    Program program(DistPath("VANTRO32.EXE"));
    const HWND intro = program.waitForWindow("#32770", "Welcome");
    ASSERT_NE(intro, nullptr);

    // The English library leaves its third line out, and what was below it moves up into the gap.
    EXPECT_TRUE(IsWindowVisible(FindControl(intro, 324)));
    EXPECT_FALSE(IsWindowVisible(FindControl(intro, 323)));
    // A hidden control keeps its rectangle, so the absent line still shows where the gap was, and
    // the control that followed it must now start at the same height.
    EXPECT_EQ(Bounds(FindControl(intro, 151)).top, Bounds(FindControl(intro, 323)).top);
    // The last line has to end above the button, and the button inside the dialog, so moving the
    // controls up has made nothing overlap or fall outside.
    EXPECT_LT(Bounds(FindControl(intro, 570)).bottom, Bounds(FindControl(intro, IDOK)).top);
    EXPECT_GT(Bounds(intro).bottom, Bounds(FindControl(intro, IDOK)).bottom);

    // The first window is there already, hidden, and so is the timing window.
    const HWND first = FindProgramWindow(program, kSessionClass);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(IsWindowVisible(first));
    const HWND timer = FindProgramWindow(program, "GRANITE_TIMER", "GRANITE TIMING WINDOW");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(SendMessage(timer, kPing, 0, 0), 1);
    EXPECT_EQ(SendMessage(timer, kSessionFromLetter, 0x141, 0), -1);  // no session has started

    // The intro is given eight seconds of its own, as nothing here clicks a button to close it.
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(intro); }, "the intro to close by itself", 8s));
    // The program goes on into its message loop, where the timing window answers.
    Sleep(500);
    EXPECT_TRUE(program.running());
    EXPECT_EQ(SendMessage(timer, kPing, 0, 0), 1);
    // GlobalFindAtom gives 0 when no atom of that name exists.
    EXPECT_EQ(GlobalFindAtom("VANTRO-INSTALLED"), 0);
}

TEST(Startup, AHostOnTheCommandLineStartsTheDefaultProfileWithoutTheIntro) {
    WriteSettingsFile("");
    Program program(DistPath("VANTRO32.EXE"), "mvs-test 23");
    EXPECT_NE(program.waitForWindow(kSessionClass), nullptr);
    EXPECT_EQ(program.findWindow("#32770", "Welcome"), nullptr);
}

TEST(Startup, InTestModeASessionConnectsAtOnceToAnEmptyScreen) {
    WriteSettingsFile("");
    Program program(DistPath("VANTRO32.EXE"), "mvs-test -t");
    ASSERT_NE(program.waitForWindow(kSessionClass), nullptr);
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());
    ASSERT_TRUE(
        WaitFor([&] { return block.int32At(offsetof(SessionControlBlock, identity.connectionNumber)) != 0; },
                "the session to connect without a network"));
    EXPECT_EQ(block.int32At(offsetof(SessionControlBlock, options.blockMode)), 1);
    const ByteView characters = block.bytesAt(offsetof(SessionControlBlock, planeArea), 1920);
    // All 24 rows of 80 must hold zero bytes; a blank would lower the count.
    EXPECT_EQ(std::count(characters.begin(), characters.end(), 0), 1920) << "a screen of nulls";
}

TEST(Startup, TheSettingSkipsTheIntro) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n", "SKIPPING.INI");
    Program program(DistPath("VANTRO32.EXE"), "-s SKIPPING.INI");
    ASSERT_NE(WaitForProgramWindow(program, kSessionClass), nullptr);
    // An intro that comes late would be missed by a check made as soon as the first window exists,
    // so it gets half a second to appear.
    Sleep(500);
    EXPECT_EQ(program.findWindow("#32770", "Welcome"), nullptr);
}

TEST(Startup, AMissingLanguageLibraryIsReportedAndEndsTheProgram) {
    char folder[MAX_PATH];
    GetTempPath(MAX_PATH, folder);
    // GetTempPath ends its result with a backslash, so the name is simply appended, and the
    // expected message below relies on the same.
    const std::string alone = std::string(folder) + "VANTRO32.EXE";
    // FALSE lets the copy replace one left by an earlier run. Only the program itself is copied,
    // so there is no language folder beside it.
    ASSERT_TRUE(CopyFile(DistPath("VANTRO32.EXE").c_str(), alone.c_str(), FALSE));

    Program program(alone);
    const MessageBoxSeen box = program.expectMessageBox(IDOK);
    EXPECT_EQ(box.caption, "TN3270 and TN5250 Application");
    EXPECT_EQ(
        box.text,
        Format("Unable to load NLS file \"%sENGLISH\\VR32RES.NLS\". Rc: 126. Program shutdown", folder));
    // The program ends with code 0 here too, so the failure shows in the message box and not in
    // the exit code.
    EXPECT_EQ(program.waitForExit(), 0u);
}

TEST(Startup, TheLanguageFolderComesFromTheSettingsFile) {
    WriteSettingsFile("[System.Settings]\r\nNLS=KLINGON\r\n");
    Program program(DistPath("VANTRO32.EXE"));
    const MessageBoxSeen box = program.expectMessageBox(IDOK);
    // Only the end of the path is compared, because the part before it depends on where the
    // program lies.
    EXPECT_THAT(box.text, testing::HasSubstr("\\KLINGON\\VR32RES.NLS\". Rc: 126."));
    EXPECT_EQ(program.waitForExit(), 0u);
}

}  // namespace
}  // namespace vantro::system_test
