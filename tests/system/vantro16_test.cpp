// The 16-bit program at work: a session of each terminal type, raw printing through the spooler's job
// functions, and the 5250 launcher that hands its sessions to it or starts it.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "language/ids/options.h"
#include "shared/enums.h"
#include "shared/menu_command_id.h"
#include "shared/text.h"
#include "shared/win32/handles.h"
#include "tests/support/test_data.h"
#include "tests/system/file_printer.h"
#include "tests/system/harness/harness.h"
#include "tests/system/outside_library16.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

using test::Wire;

// DistPath turns this name into the path that each test starts, and the launcher test also uses it
// to unload the program with -u.
constexpr char kProgram[] = "VANTRO16.EXE";
// Windows are found by this class text, through waitForWindow and through FindWindow, so it must
// match the class that the program registers.
constexpr char kSessionClass[] = "TN3270 and TN5250 Application";

// kScreenSize and kCharacterPlane are byte offsets into a session block, and kPlaneSize is a
// length in bytes. ScreenText reads 19672 + 3564 = 23236 bytes to cover them all, so an offset
// beyond that would need a longer read.
constexpr std::size_t kScreenSize = 2440;
constexpr std::size_t kCharacterPlane = 19672;
constexpr std::size_t kPlaneSize = 3564;

// Builds the settings file's text. The views need no terminating null, because %.*s takes their
// length, and an empty view adds nothing. Each added text must end in \r\n: the one for system
// stands directly before the [Default] header, which would otherwise join its last line.
std::string Settings(int sessionType, std::string_view system = {}, std::string_view profile = {}) {
    return Format(
        "[System.Settings]\r\nSkip Intro Dialog=On\r\n%.*s[Default]\r\nSession Terminal Type=%i\r\n%.*s",
        static_cast<int>(system.size()), system.data(), sessionType, static_cast<int>(profile.size()),
        profile.data());
}

// The session's screen in ASCII, as the library reads it: the character plane through the table of
// session blocks, and for host screens the translate table of the record.
std::string ScreenText(const OutsideLibrary& library, bool ebcdic) {
    const std::optional<Bytes> block = library.sessionBlock(0, kCharacterPlane + kPlaneSize);
    // A failed read gives an empty text rather than a test failure, so that the WaitFor loops
    // simply look again.
    if (!block) return {};
    // The count comes from the other process's memory, so it is capped at the plane's length. A 24
    // x 80 screen gives 1920 characters; a count above 3564 would carry the iterators past the end
    // of the block.
    const std::size_t size = std::min<std::size_t>(Little32(*block, kScreenSize), kPlaneSize);
    Bytes characters(block->begin() + kCharacterPlane, block->begin() + kCharacterPlane + size);
    if (ebcdic) {
        const std::optional<Bytes> record = library.record();
        const std::optional<Bytes> toAscii =
            record ? library.read(FlatAddress(*record, 12), 256) : std::nullopt;
        if (!toAscii) return {};
        // The table has 256 entries, one for every value of a byte, so the index needs no check.
        // Host byte 0xC1, for example, becomes 'A'.
        for (Byte& character : characters) character = (*toAscii)[character];
    }
    std::string text(characters.begin(), characters.end());
    // Null cells become blanks after the translation, so that a phrase of several words is found
    // even where nulls stand between them.
    for (char& character : text) {
        if (character == '\0') character = ' ';
    }
    return text;
}

// One parameter set of the host test. system goes into [System.Settings] and profile into
// [Default], as whole lines with their \r\n; name becomes the test's suffix, so it must be unique
// and made of letters and digits.
struct HostSession {
    int type;
    const char* name;
    const char* system = "";
    const char* profile = "";
};

class Vantro16Host : public testing::TestWithParam<HostSession> {};

TEST_P(Vantro16Host, RunsASessionAgainstThePracticeHost) {
    const HostSession& session = GetParam();
    // The settings have to be in place before the program starts, or the session would not open
    // with this case's terminal type.
    WriteSettingsFile(Settings(session.type, session.system, session.profile));
    test::PracticeServer host;
    ASSERT_TRUE(host.listening());
    host.serveInBackground();
    Program emulator(DistPath(kProgram), Format("127.0.0.1 %i", host.port()));
    const HWND window = emulator.waitForWindow(kSessionClass);
    ASSERT_NE(window, nullptr);
    const OutsideLibrary library(emulator);
    ASSERT_TRUE(library.found());
    // Typing has to wait for the sign-on screen, since keys sent earlier would not meet its
    // fields. Without that screen the rest means nothing, hence the ASSERT.
    ASSERT_TRUE(
        WaitFor([&] { return ScreenText(library, true).find("VANTRO PRACTICE HOST") != std::string::npos; },
                "the practice host's sign-on screen"));

    TypeText(window, "ada");
    PressKey(window, VK_TAB);
    TypeText(window, "secret");
    PressKey(window, VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return ScreenText(library, true).find("Welcome, ") != std::string::npos; },
                        "the host's welcome"));
}

INSTANTIATE_TEST_SUITE_P(EachHostType, Vantro16Host,
                         testing::Values(HostSession{1, "Tn3270"}, HostSession{4, "Tn5250"},
                                         // The library character set's tables come with the session.
                                         HostSession{1, "Tn3270WithAla", "", "ALA Support=On\r\n"},
                                         HostSession{1, "Tn3270WithDobisAla", "ALA Host System=Dobis\r\n",
                                                     "ALA Support=On\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads a list box of the other process. A null or missing list counts no items and gives an empty
// vector.
std::vector<std::string> ListTexts(HWND list) {
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        // Only the wide form of the message crosses between the processes here.
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        std::string narrow;
        // The cast keeps the low byte of each character, which is exact for plain ASCII page
        // names.
        for (const wchar_t* each = text; *each; ++each) narrow += static_cast<char>(*each);
        texts.push_back(narrow);
    }
    return texts;
}

// The Options command of a session, and the pages that its dialog lists.
std::vector<std::string> OptionPages(Program& emulator, HWND window, std::string_view title) {
    // Posted, not sent: SendMessage would return only after the command's handler is done, and a
    // modal dialog keeps that handler busy until it is closed.
    PostMessage(window, WM_COMMAND, ToInt(MenuCommandId::Options), 0);
    const HWND dialog = emulator.waitForWindow("#32770", title);
    if (!dialog) return {};
    // The texts are copied before the cancel, because the list goes away with its dialog.
    std::vector<std::string> pages = ListTexts(FindControl(dialog, IDC_OPT_PAGE_LIST));
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    WaitFor([&] { return !emulator.findWindow("#32770", title); }, "the options closed");
    return pages;
}

TEST(Vantro16, AVtSessionsOptionsAreTheVtContainerWithTheSecurityPages) {
    WriteSettingsFile(Settings(2));
    LoopbackHost vtHost;
    Program emulator(DistPath(kProgram), Format("127.0.0.1 %i", vtHost.port()));
    ASSERT_TRUE(vtHost.accept());
    const HWND vtWindow = emulator.waitForWindow(kSessionClass);
    ASSERT_NE(vtWindow, nullptr);
    const std::vector<std::string> vtPages = OptionPages(emulator, vtWindow, "Session Profile - [Default]");
    EXPECT_THAT(vtPages, testing::Contains(testing::HasSubstr("Encryption")));
    EXPECT_THAT(vtPages, testing::Contains(testing::HasSubstr("Kerberos")));
}

TEST(Vantro16, TheLanguageLibraryHoldsTheTablesOfBothLibraryHostSystems) {
    // Mapped as data, the library runs no code of its own; only its resources are needed.
    const OwnedLibrary library(
        LoadLibraryEx(DistPath("ENGLISH\\VR16RES.NLS").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(library);
    std::vector<Bytes> tables;
    for (const char* system : {"Notis", "Dobis"}) {
        HRSRC resource = FindResource(library.get(), system, "XLAT");
        ASSERT_NE(resource, nullptr) << system;
        // The copy below takes 512 bytes, so a shorter resource must stop the test here.
        ASSERT_GE(SizeofResource(library.get(), resource), 512u);
        const auto* data = static_cast<const Byte*>(LockResource(LoadResource(library.get(), resource)));
        tables.emplace_back(data, data + 512);
    }
    // The same letters, the marks at other host bytes.
    EXPECT_EQ(tables[0][256 + 0xC1], 'A');
    EXPECT_EQ(tables[1][256 + 0xC1], 'A');
    EXPECT_NE(tables[0], tables[1]);
}

// Binary mode keeps \r\n as it is. A file that does not exist yet gives an empty text, so the wait
// for the print job can start before the spooler has written anything.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Vantro16, RunsAVtSessionAndPrintsWhatTheHostSendsToThePrinterRaw) {
    const std::string output = test::InstallFilePrinter();
    ASSERT_FALSE(output.empty());
    WriteSettingsFile(Settings(2));
    LoopbackHost host;
    Program emulator(DistPath(kProgram), Format("127.0.0.1 %i", host.port()));
    ASSERT_TRUE(host.accept());
    const HWND window = emulator.waitForWindow(kSessionClass);
    ASSERT_NE(window, nullptr);
    const OutsideLibrary library(emulator);
    ASSERT_TRUE(library.found());

    ASSERT_TRUE(host.send("\x1b[2J\x1b[Hlogin: "));
    // A VT host sends ASCII, so the characters are read without the translate table.
    ASSERT_TRUE(WaitFor([&] { return ScreenText(library, false).find("login: ") != std::string::npos; },
                        "the host's prompt"));
    TypeText(window, "ada");
    PressKey(window, VK_RETURN);
    EXPECT_TRUE(host.expect("ada\r"));

    // Printer controller mode: everything up to its end goes to the printer as it is.
    ASSERT_TRUE(host.send("\x1b[5iFIRST LINE\r\n\x0c\x1b[4iback on screen"));
    // The comparison is exact: 13 bytes, without the two escape sequences around them and without
    // anything that a printer driver would add.
    EXPECT_TRUE(WaitFor([&] { return FileText(output) == "FIRST LINE\r\n\x0c"; }, "the raw print job"));
    EXPECT_TRUE(
        WaitFor([&] { return ScreenText(library, false).find("back on screen") != std::string::npos; },
                "the text after the print"));
    // This comes after the wait for the later text. The host's bytes are handled in order, so a
    // printed line that had leaked to the screen would be there by now.
    EXPECT_EQ(ScreenText(library, false).find("FIRST LINE"), std::string::npos);
}

TEST(Vantro16, TheLauncherStartsTheProgramAndThenHandsItFurtherSessions) {
    WriteSettingsFile(Settings(4));
    LoopbackHost first;
    Program starting(DistPath("RUN5250.EXE"), Format("127.0.0.1 %i", first.port()));
    // The launcher itself ends with 0, while the connection accepted next belongs to the program
    // that it started.
    EXPECT_EQ(starting.waitForExit(), 0u);
    ASSERT_TRUE(first.accept());
    // The second launch must meet a running program, so the test first waits for its window.
    // FindWindow does this because there is no Program object to ask.
    ASSERT_TRUE(
        WaitFor([] { return FindWindow(kSessionClass, nullptr) != nullptr; }, "the program's window"));

    LoopbackHost second;
    Program handing(DistPath("RUN5250.EXE"), Format("127.0.0.1 %i", second.port()));
    EXPECT_EQ(handing.waitForExit(), 0u);
    EXPECT_TRUE(second.accept());

    // The program that the launcher started is no Program of the test; a second start ends it.
    Program unload(DistPath(kProgram), "-u");
    EXPECT_EQ(unload.waitForExit(), 0u);
    // Waiting for the window to go keeps a test that follows from handing its start to this
    // instance.
    EXPECT_TRUE(WaitFor([] { return FindWindow(kSessionClass, nullptr) == nullptr; }, "the program ended"));
}

}  // namespace
}  // namespace vantro::system_test
