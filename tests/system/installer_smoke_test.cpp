// The installer takes the two distribution disks into a clean system, and the launchers it installed
// each open a live session.
#include <gmock/gmock.h>

#include "language/ids/session_dialogs.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "tests/support/test_data.h"
#include "tests/support/test_progman.h"
#include "tests/system/harness/harness.h"
#include "tests/system/harness/started_program.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr std::size_t kCharacterPlane = 19672;
constexpr std::size_t kScreenSize = 2440;
constexpr std::size_t kWindow = 16;
constexpr int kFolderEdit = 954;
constexpr int kGroupCombo = 2405;
constexpr int kDriveEdit = 1019;
constexpr int kContinue = 1018;
constexpr char kDestination[] = "C:\\VANTRO";

// Makes the path absolute, because the installer's messages quote it in full. The folder keeps its
// closing backslash, so a name can follow directly, and without a name the result is the folder
// itself, as in "in drive " + DiskPath(1).
std::string DiskPath(int disk, std::string_view name = {}) {
    char path[MAX_PATH] = {};
    GetFullPathName(DistPath(Format("..\\disks\\DISK%i\\", disk)).c_str(), sizeof path, path, nullptr);
    return path + std::string(name);
}

// Disk 2 as the installer finds it once the user names drive C.
void PutDiskOnDriveC(int disk) {
    WIN32_FIND_DATA found;
    const HANDLE search = FindFirstFile(DiskPath(disk, "*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        // The pattern "*" also finds "." and "..", which CopyFile cannot copy.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        ASSERT_TRUE(CopyFile(DiskPath(disk, found.cFileName).c_str(),
                             (std::string("C:\\") + found.cFileName).c_str(), FALSE));
    } while (FindNextFile(search, &found));
    FindClose(search);
}

// Reads the size and the characters afresh at each call, so it can be polled while the host is
// still writing the screen.
std::string ScreenText(const SharedSessionBlock& block) {
    return test::FromEbcdic(
        block.bytesAt(kCharacterPlane, static_cast<std::size_t>(block.int32At(kScreenSize))));
}

std::string Setting(const char* section, const char* key) {
    char value[512] = {};
    // A missing key reads as "(none)", which no expectation here matches, so it cannot pass for a
    // value.
    GetPrivateProfileString(section, key, "(none)", value, sizeof value, kSettingsFileName);
    return value;
}

std::string RegistryText(const char* key) {
    char value[256] = {};
    DWORD size = sizeof value;
    // The null value name asks for the key's default value. A key that is not there yet gives an
    // empty text, so the caller can simply poll.
    if (RegGetValue(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return value;
}

void Install() {
    // Must exist before the installer runs, since it answers for Program Manager. Its two groups
    // are the two entries counted in the combo box below; the suggested "VANTRO" is not one of
    // them.
    const test::TestProgman progman("PROGMAN", "Accessories\r\nMain\r\n");
    PutDiskOnDriveC(2);
    Program installer(DiskPath(1, "PLACER16.EXE"));
    const MessageBoxSeen welcome = installer.expectMessageBox(IDOK);
    EXPECT_EQ(welcome.caption, "VANTRO16");
    EXPECT_THAT(welcome.text, StartsWith("Welcome to the VANTRO installation."));

    const HWND folder = installer.waitForWindow("#32770", "Input");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(WindowText(FindControl(folder, kFolderEdit)), kDestination);
    TakeScreenshot("installer-destination");
    ClickButton(FindControl(folder, IDOK));

    const HWND group = installer.waitForWindow("#32770", "Program Manager Group");
    ASSERT_NE(group, nullptr);
    const HWND combo = FindControl(group, kGroupCombo);
    EXPECT_EQ(WindowText(combo), "VANTRO");
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
    // A name other than the suggested one shows that the user's choice reaches both the
    // CreateGroup command and the "Folder" setting.
    SetWindowText(combo, "Host Sessions");
    TakeScreenshot("installer-group");
    ClickButton(FindControl(group, IDOK));

    // The installer first looks for disk 2 where disk 1 is. Confirming without changing anything
    // leads to the second message, which names the absent disk.002, and only then to the dialog
    // that takes another drive.
    const std::string first = DiskPath(1);
    EXPECT_EQ(installer.expectMessageBox(IDOK).text, "Please insert distribution disk #2 in drive " + first);
    EXPECT_EQ(installer.expectMessageBox(IDOK).text,
              Format("Could not find %sdisk.002.  Please\nenter distribution disk 002 in drive %s",
                     first.c_str(), first.c_str()));
    const HWND drive = installer.waitForWindow("#32770", "VANTRO");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(WindowText(FindControl(drive, kDriveEdit)), first);
    // A small letter without colon or backslash is enough. The files of disk 2 already lie in the
    // root of drive C, so the installation goes on from there.
    SetWindowText(FindControl(drive, kDriveEdit), "c");
    TakeScreenshot("installer-new-disk");
    ClickButton(FindControl(drive, kContinue));

    const MessageBoxSeen done = installer.expectMessageBox(IDOK);
    EXPECT_EQ(done.caption, "Congratulations!");
    EXPECT_THAT(done.text, StartsWith("Installation successful!"));
    EXPECT_EQ(installer.waitForExit(), 0u);
    // ElementsAre also checks order and number: the group comes first, then for each launcher a
    // DeleteItem before its AddItem.
    EXPECT_THAT(progman.executed(),
                ElementsAre("[CreateGroup(\"Host Sessions\")]", "[DeleteItem(\"RUN3270.EXE\")]",
                            "[AddItem(\"C:\\VANTRO\\RUN3270.EXE\",\"RUN3270.EXE\",,,,,\"C:\\VANTRO\")]",
                            "[DeleteItem(\"RUN5250.EXE\")]",
                            "[AddItem(\"C:\\VANTRO\\RUN5250.EXE\",\"RUN5250.EXE\",,,,,\"C:\\VANTRO\")]"));
}

TEST(Installer, InstallsFromTwoDisksAndItsLaunchersEachOpenALiveSession) {
    Install();
    // A failed ASSERT inside Install() leaves only that function, so the test has to stop here by
    // itself.
    if (testing::Test::HasFatalFailure()) return;

    // Expanded to what the build made, from both disks.
    char system[MAX_PATH] = {};
    GetSystemDirectory(system, sizeof system);
    // Each pair is the installed copy and the file of the build it must equal byte for byte.
    // SCRIBON.REG is the one that goes to the system directory instead of the destination.
    const std::pair<std::string, std::string> installed[] = {
        {"C:\\VANTRO\\RUN3270.EXE", DistPath("RUN3270.EXE")},
        {"C:\\VANTRO\\RUN5250.EXE", DistPath("RUN5250.EXE")},
        {"C:\\VANTRO\\VANTRO32.EXE", DistPath("VANTRO32.EXE")},
        {"C:\\VANTRO\\PLOTARA.DLL", DistPath("PLOTARA.DLL")},
        {"C:\\VANTRO\\english\\VR32RES.NLS", DistPath("ENGLISH\\VR32RES.NLS")},
        {"C:\\VANTRO\\VANTRO16.EXE", DistPath("VANTRO16.EXE")},
        {"C:\\VANTRO\\PLOTAR16.DLL", DistPath("PLOTAR16.DLL")},
        {"C:\\VANTRO\\english\\VR16RES.NLS", DistPath("ENGLISH\\VR16RES.NLS")},
        {"C:\\VANTRO\\INTRO16.BMP", DistPath("INTRO16.BMP")},
        {"C:\\VANTRO\\INTRO256.BMP", DistPath("INTRO256.BMP")},
        {"C:\\VANTRO\\samples\\SIGNON.SCB", DistPath("SAMPLES\\SIGNON.SCB")},
        {"C:\\VANTRO\\SYS3270.FON", DistPath("SYS3270.FON")},
        {std::string(system) + "\\SCRIBON.REG", DistPath("SCRIBON.REG")},
    };
    for (const auto& [copy, original] : installed) {
        EXPECT_EQ(ReadWholeFile(copy, 1 << 26), ReadWholeFile(original, 1 << 26)) << copy;
    }
    // What only the 16-bit program uses is listed as its own.
    const Bytes listed = ReadWholeFile(DiskPath(1, "install.dat"), 1 << 16).value_or(Bytes{});
    const std::string script(listed.begin(), listed.end());
    // The spaces around the name make it a whole field: " bin16 VANTRO16.EXE " would not match a
    // longer name that merely begins or ends alike.
    for (const char* name : {"VANTRO16.EXE", "PLOTAR16.DLL", "INTRO16.BMP", "INTRO256.BMP"})
        EXPECT_THAT(script, HasSubstr(Format(" bin16 %s ", name)));
    EXPECT_THAT(script, HasSubstr(" english16 VR16RES.NLS "));
    EXPECT_EQ(Setting("System.Settings", "Folder"), "Host Sessions");
    EXPECT_EQ(Setting("System.Settings", "Path"), kDestination);
    EXPECT_EQ(Setting("System.Settings", "NLS"), "ENGLISH");
    EXPECT_EQ(Setting("EHLLAPI.Settings", "Auto Start Name"), "C:\\VANTRO\\VANTRO16.EXE");
    EXPECT_EQ(Setting("Default", "Session Terminal Type"), "1");
    // The installer has already ended, but the merge may still be under way, so the text is polled
    // instead of read once.
    EXPECT_TRUE(WaitFor(
        [] {
            return RegistryText("CLSID\\{D686594D-14EC-11CF-85D5-CA182533E812}") ==
                   "TN3270 and TN5250 Application";
        },
        "the registration files to be merged"));

    {
        // The emulator takes the installer's settings, which name one profile.
        Program emulator("C:\\VANTRO\\VANTRO32.EXE");
        // This emulator is confined to the block, so its Program is gone before the settings are
        // written anew and the launchers need an emulator of their own.
        const HWND dialog = emulator.waitForWindow("#32770", "New Session", 60s);
        ASSERT_NE(dialog, nullptr);
        const HWND profiles = FindControl(dialog, IDC_NEW_SESSION_PROFILES);
        EXPECT_TRUE(
            WaitFor([&] { return SendMessage(profiles, LB_GETCOUNT, 0, 0) == 2; }, "the profile list"));
        // LB_GETTEXT takes no buffer size, so the array must have room for the whole entry and its
        // terminator. Index 1 is the second of the two entries awaited above.
        wchar_t second[32] = {};
        SendMessageW(profiles, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(second));
        EXPECT_STREQ(second, L"HOST-A");
    }

    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n");
    test::PracticeServer host3270, host5250;
    // Both hosts must be serving before a launcher is given their port.
    host3270.serveInBackground();
    host5250.serveInBackground();
    // Stands for an emulator that the launcher starts, not the test, so there is no Program for
    // it.
    StartedProgram emulator;

    Program run3270("C:\\VANTRO\\RUN3270.EXE", Format("127.0.0.1 %i", host3270.port()));
    EXPECT_EQ(run3270.waitForExit(), 0u);
    SharedSessionBlock first(0);
    ASSERT_TRUE(first.waitUntilOpen());
    // The launcher has ended by now and the test never held the emulator's process. The window
    // handle in the session block is what leads to it; LongToHandle widens the stored 32 bits to a
    // handle.
    emulator.follow(static_cast<HWND>(LongToHandle(first.int32At(kWindow))));
    EXPECT_TRUE(WaitFor([&] { return ScreenText(first).find("Userid") != std::string::npos; },
                        "the 3270 sign-on form"));

    Program run5250("C:\\VANTRO\\RUN5250.EXE", Format("127.0.0.1 %i", host5250.port()));
    EXPECT_EQ(run5250.waitForExit(), 0u);
    // The second session has block 1, while the first keeps block 0 and stays open.
    SharedSessionBlock second(1);
    ASSERT_TRUE(second.waitUntilOpen());
    EXPECT_TRUE(WaitFor([&] { return ScreenText(second).find("User . . . . . . .") != std::string::npos; },
                        "the 5250 sign-on screen"));
    TakeScreenshot("installed-sessions");
}

}  // namespace
}  // namespace vantro::system_test
