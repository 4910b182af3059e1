// The installer's refusals and failures: each fault of a distribution, a disk that does not come, a
// destination it must not take, and the user leaving at each question.
#include <gmock/gmock.h>

#include "shared/text.h"
#include "shared/win32/files.h"
#include "tests/support/test_progman.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Drives the installer through its unhappy paths with small distributions that MakeDistribution
// writes to C:\DIST. StartInstall and Answer take it through the opening questions, after which
// each test checks the messages that follow, the exit and which files were or were not copied. The
// dialogs are answered strictly in the order they come, so a changed sequence in the installer
// shows up as a missing window or message box. The constants are the control ids of those dialogs
// and the texts that several tests share.
constexpr int kFolderEdit = 954;
constexpr int kGroupCombo = 2405;
constexpr int kDriveEdit = 1019;
constexpr int kContinue = 1018;
constexpr int kExit = 1017;
constexpr char kSource[] = "C:\\DIST\\";
constexpr char kCaption[] = "VANTRO Installation";
constexpr char kSureToExit[] = "Are you sure you want to exit?";

// The whole message is compared, so the number tells the faults apart: DistributionError(3)
// contains "(Error 3)".
std::string DistributionError(int error) {
    return Format(
        "There appears to be a problem with the\ndistribution.  Please request a replacement.\n(Error %i).  "
        "Press any key to exit.",
        error);
}

// A distribution of the test's own in C:\DIST: the installer, "install.dat" and small files.
void MakeDistribution(std::string_view script,
                      std::initializer_list<std::pair<const char*, const char*>> files = {}) {
    // The result is not checked, because the folder is already there when a test calls this again
    // for its next case. Files of the earlier case stay unless they are written over.
    CreateDirectory("C:\\DIST", nullptr);
    char installer[MAX_PATH] = {};
    GetFullPathName(DistPath("..\\disks\\DISK1\\PLACER16.EXE").c_str(), sizeof installer, installer, nullptr);
    ASSERT_TRUE(CopyFile(installer, "C:\\DIST\\PLACER16.EXE", FALSE));
    ASSERT_TRUE(ReplaceFileContents("C:\\DIST\\install.dat", AsBytes(script)));
    for (const auto& [name, text] : files) {
        ASSERT_TRUE(ReplaceFileContents(std::string(kSource) + name, AsBytes(std::string_view(text))));
    }
}

std::string Contents(const std::string& path) {
    // A missing file gives "(missing)" and an empty one "", so a test can tell a copied empty file
    // from one that was not copied.
    const std::optional<Bytes> bytes = ReadWholeFile(path, 1'000);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(missing)";
}

// Answers one dialog and returns its window, or null if it did not come, which callers check with
// ASSERT_NE. A null text leaves the installer's suggestion in place. Otherwise the title decides
// which field is filled: the folder edit for "Input", the group combo box for the other title.
HWND Answer(Program& installer, const char* title, const char* text = nullptr, int button = IDOK) {
    const HWND dialog = installer.waitForWindow("#32770", title);
    if (!dialog) return nullptr;
    if (text)
        SetWindowText(FindControl(dialog, title == std::string_view("Input") ? kFolderEdit : kGroupCombo),
                      text);
    ClickButton(FindControl(dialog, button));
    return dialog;
}

// Through the welcome, the destination and the group, to the reading of "install.dat".
void StartInstall(Program& installer, const char* destination = "C:\\VANTRO") {
    // The boxes must be answered in this order, since each question appears only after the one
    // before it. The group is accepted as suggested.
    EXPECT_EQ(installer.expectMessageBox(IDOK).caption, "VANTRO16");
    ASSERT_NE(Answer(installer, "Input", destination), nullptr);
    ASSERT_NE(Answer(installer, "Program Manager Group"), nullptr);
}

TEST(Installer, EachFaultOfTheDistributionEndsWithItsErrorNumber) {
    struct Case {
        const char* script;
        int error;
    };
    // A script gives the number of disks, then one line per file: disk, kind, name to install,
    // name on the disk. In order, the cases have no number at all, zero disks, a file on disk 2 of
    // 1, the unknown kind "programs", and a name that climbs from C:\VANTRO to C:\WINDOWS\WIN.INI.
    const Case cases[] = {
        {"# nothing but\r\n# comments\r\n", 1},
        {"0\r\n", 2},
        {"1\r\n2 binboth A.TXT A.TXT\r\n", 3},
        {"1\r\n1 programs A.TXT A.TXT\r\n", 4},
        {"1\r\n1 binboth ..\\..\\WINDOWS\\WIN.INI A.TXT\r\n", 5},
    };
    for (const Case& each : cases) {
        MakeDistribution(each.script, {{"A.TXT", "a"}});
        Program installer("C:\\DIST\\PLACER16.EXE");
        StartInstall(installer);
        const MessageBoxSeen box = installer.expectMessageBox(IDOK);
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.text, DistributionError(each.error)) << each.script;
        // The exit code is 0 even after an error, so the message box is what reveals the fault.
        EXPECT_EQ(installer.waitForExit(), 0u);
    }
    // The last case must not leave a temporary file beside the real WIN.INI either.
    EXPECT_EQ(GetFileAttributes("C:\\WINDOWS\\WIN.INI.TMP"), INVALID_FILE_ATTRIBUTES);
}

TEST(Installer, ADiskThatDoesNotComeAsksForADriveUntilTheUserLeaves) {
    // The script promises a second disk, but no disk.002 exists anywhere, so every drive the user
    // names fails.
    MakeDistribution("2\r\n1 binboth A.TXT A.TXT\r\n2 binboth B.TXT B.TXT\r\n", {{"A.TXT", "a"}});
    Program installer("C:\\DIST\\PLACER16.EXE");
    StartInstall(installer);
    EXPECT_EQ(installer.expectMessageBox(IDOK).text,
              "Please insert distribution disk #2 in drive C:\\DIST\\");
    EXPECT_EQ(installer.expectMessageBox(IDOK).text,
              "Could not find C:\\DIST\\disk.002.  Please\nenter distribution disk 002 in drive C:\\DIST\\");

    HWND drive = installer.waitForWindow("#32770", "VANTRO");
    ASSERT_NE(drive, nullptr);
    // A digit is refused without closing the dialog, which is why the same window handle serves
    // for the next try.
    SetWindowText(FindControl(drive, kDriveEdit), "7");
    ClickButton(FindControl(drive, kContinue));
    const MessageBoxSeen invalid = installer.expectMessageBox(IDOK);
    EXPECT_EQ(invalid.text, "Please enter a valid drive letter.");
    EXPECT_EQ(invalid.caption, "VANTRO");

    // Drive C has no disk 2 either.
    SetWindowText(FindControl(drive, kDriveEdit), "C");
    ClickButton(FindControl(drive, kContinue));
    EXPECT_EQ(installer.expectMessageBox(IDOK).text,
              "Could not find C:\\disk.002.  Please\nenter distribution disk 002 in drive C:\\");
    // After a valid letter whose drive lacks the disk, the dialog has to be waited for again
    // before it can be used.
    drive = installer.waitForWindow("#32770", "VANTRO");
    ASSERT_NE(drive, nullptr);
    ClickButton(FindControl(drive, kExit));
    const MessageBoxSeen sure = installer.expectMessageBox(IDYES);
    EXPECT_EQ(sure.text, kSureToExit);
    EXPECT_EQ(sure.caption, kCaption);
    // No final message follows.
    EXPECT_EQ(installer.waitForExit(), 0u);
    // What came from disk 1 before the user left is not removed.
    EXPECT_TRUE(FileExists("C:\\VANTRO\\A.TXT"));
}

TEST(Installer, LeavingAtEachQuestionEndsTheInstallation) {
    MakeDistribution("1\r\n1 binboth A.TXT A.TXT\r\n", {{"A.TXT", "a"}});
    {
        Program installer("C:\\DIST\\PLACER16.EXE");
        installer.expectMessageBox(IDOK);
        // A No keeps the question open.
        ASSERT_NE(Answer(installer, "Input", nullptr, IDCANCEL), nullptr);
        EXPECT_EQ(installer.expectMessageBox(IDNO).text, kSureToExit);
        // The same question is answered a second time, this time with Yes, and the installer then
        // explains why it ends.
        ASSERT_NE(Answer(installer, "Input", nullptr, IDCANCEL), nullptr);
        EXPECT_EQ(installer.expectMessageBox(IDYES).text, kSureToExit);
        EXPECT_EQ(installer.expectMessageBox(IDOK).text, "Can't continue without a destination directory!");
        EXPECT_EQ(installer.waitForExit(), 0u);
    }
    {
        Program installer("C:\\DIST\\PLACER16.EXE");
        installer.expectMessageBox(IDOK);
        ASSERT_NE(Answer(installer, "Input", "C:\\LEFT"), nullptr);
        ASSERT_NE(Answer(installer, "Program Manager Group", nullptr, IDCANCEL), nullptr);
        EXPECT_EQ(installer.expectMessageBox(IDYES).text, kSureToExit);
        EXPECT_EQ(installer.waitForExit(), 0u);
        // Leaving at the group question comes before any copying, so the chosen folder receives
        // nothing.
        EXPECT_FALSE(FileExists("C:\\LEFT\\A.TXT"));
    }
    {
        // Started where no "install.dat" is, the installer asks for its source.
        CreateDirectory("C:\\EMPTY", nullptr);
        // The installer is copied without its "install.dat", which makes it ask for a source
        // before it asks for a destination.
        ASSERT_TRUE(CopyFile("C:\\DIST\\PLACER16.EXE", "C:\\EMPTY\\PLACER16.EXE", FALSE));
        Program installer("C:\\EMPTY\\PLACER16.EXE");
        installer.expectMessageBox(IDOK);
        const HWND source = installer.waitForWindow("#32770", "Input");
        ASSERT_NE(source, nullptr);
        // This dialog has the same title as the destination question, so its text is needed to
        // tell the two apart.
        EXPECT_EQ(WindowText(FindControl(source, 3010)), "Please locate source directory!");
        ClickButton(FindControl(source, IDCANCEL));
        installer.expectMessageBox(IDYES);
        const MessageBoxSeen box = installer.expectMessageBox(IDOK);
        EXPECT_EQ(box.text, "Can't continue with no source.");
        EXPECT_EQ(box.caption, "install.dat");
        EXPECT_EQ(installer.waitForExit(), 0u);
    }
}

TEST(Installer, TakesOnlyAFolderOutsideTheSourceAndCountsAnEmptyFileAsCopied) {
    const test::TestProgman progman("PROGMAN");
    // The first entry is installed under another name than it has on the disk, and the third goes
    // to the "samples" folder and has no content.
    MakeDistribution(
        "1\r\n1 binboth RUN3270.EXE RUN3270.EX_\r\n1 bin32 VANTRO32.EXE A.TXT\r\n1 samples EMPTY.MAC "
        "EMPTY.MAC\r\n",
        {{"RUN3270.EX_", "a launcher"}, {"A.TXT", "a"}, {"EMPTY.MAC", ""}});
    Program installer("C:\\DIST\\PLACER16.EXE");
    installer.expectMessageBox(IDOK);
    // The first folder is the source itself in small letters and without the closing backslash,
    // the second lies inside it. After each refusal the destination is asked for again.
    for (const char* inside : {"c:\\dist", "C:\\DIST\\VANTRO"}) {
        ASSERT_NE(Answer(installer, "Input", inside), nullptr);
        const MessageBoxSeen refused = installer.expectMessageBox(IDOK);
        EXPECT_EQ(refused.text, "You cannot install to the directory which contains the installation files.");
    }
    // A folder whose name merely begins like the source's is another folder.
    ASSERT_NE(Answer(installer, "Input", "C:\\DISTRIBUTED\\VANTRO"), nullptr);
    ASSERT_NE(Answer(installer, "Program Manager Group"), nullptr);
    const MessageBoxSeen done = installer.expectMessageBox(IDOK);
    EXPECT_EQ(done.caption, "Congratulations!");
    EXPECT_EQ(installer.waitForExit(), 0u);

    // Nothing here creates the destination beforehand, so the installer has to make both of its
    // levels.
    EXPECT_EQ(Contents("C:\\DISTRIBUTED\\VANTRO\\RUN3270.EXE"), "a launcher");
    EXPECT_EQ(Contents("C:\\DISTRIBUTED\\VANTRO\\samples\\EMPTY.MAC"), "");
    // A.TXT, the source of this entry, is on the disk, so the file is not absent for want of
    // something to copy.
    EXPECT_FALSE(FileExists("C:\\DISTRIBUTED\\VANTRO\\VANTRO32.EXE"));
    // Only the launcher that the distribution carried has an item.
    EXPECT_THAT(progman.executed(),
                ElementsAre("[CreateGroup(\"VANTRO\")]", "[DeleteItem(\"RUN3270.EXE\")]",
                            "[AddItem(\"C:\\DISTRIBUTED\\VANTRO\\RUN3270.EXE\",\"RUN3270.EXE\",,,,,"
                            "\"C:\\DISTRIBUTED\\VANTRO\")]"));
}

TEST(Installer, AFileThatCannotBeCopiedStopsTheInstallation) {
    // The failing entry stands between two that could succeed, since both copy A.TXT. The first
    // shows that earlier files stay, the third that nothing is copied after the failure.
    MakeDistribution("1\r\n1 binboth A.TXT A.TXT\r\n1 binboth B.TXT MISSING.TX_\r\n1 binboth C.TXT A.TXT\r\n",
                     {{"A.TXT", "a"}});
    Program installer("C:\\DIST\\PLACER16.EXE");
    StartInstall(installer);
    const MessageBoxSeen failed = installer.expectMessageBox(IDOK);
    EXPECT_EQ(failed.caption, "Install");
    // Only the beginning is compared; what the message gives in parentheses is left open.
    EXPECT_THAT(failed.text, StartsWith("Copy of MISSING.TX_ to C:\\VANTRO failed. ("));
    EXPECT_EQ(installer.waitForExit(), 0u);
    EXPECT_TRUE(FileExists("C:\\VANTRO\\A.TXT"));
    EXPECT_FALSE(FileExists("C:\\VANTRO\\C.TXT"));
}

}  // namespace
}  // namespace vantro::system_test
