// What really reaches the printer, the ports and the files: a printer of the test's own whose port is a
// file, made the default printer of the Windows settings.
#include <windows.h>

#include <winspool.h>

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "engine/frontend.h"
#include "engine/print/screen_text.h"
#include "engine/session_table.h"
#include "engine/tn3270/interpreter.h"
#include "engine/tn3270/pass_through.h"
#include "engine/translation.h"
#include "shared/system_settings.h"
#include "shared/win32/files.h"
#include "terminal/print/print.h"
#include "terminal/print/printer_setup.h"
#include "terminal/ui/language.h"
#include "tests/support/test_data.h"
#include "tests/support/windows_fixtures.h"

namespace vantro::test {
namespace {

constexpr const char* kPrinterName = kTestPrinterName;
constexpr char kDriverName[] = "Vantro Test PostScript";

std::string TempFolder() {
    char folder[MAX_PATH] = {};
    GetTempPath(MAX_PATH, folder);
    return folder;
}

std::string PrinterFile() {
    return TempFolder() + "printer_output.prn";
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The spooler hands the job to the port a moment after it ends.
std::string WaitForPrinterFile(std::size_t atLeast = 1) {
    for (int tries = 0; tries < 100; ++tries) {
        const std::string text = ReadFile(PrinterFile());
        if (text.size() >= atLeast) return text;
        Sleep(50);
    }
    return ReadFile(PrinterFile());
}

// The texts and dialogs come from the language library of the build, beside the programs that ship.
bool LoadLanguageLibrary() {
    WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH", "VANTRO.INI");
    return LoadNlsLibrary();
}

// While it lives, message boxes are answered at once and their texts kept.
class AnsweredMessages {
public:
    AnsweredMessages() : hook_(SetWindowsHookEx(WH_CBT, Answer, nullptr, GetCurrentThreadId())) {
        texts_ = &texts;
    }
    ~AnsweredMessages() {
        UnhookWindowsHookEx(hook_);
        texts_ = nullptr;
    }
    AnsweredMessages(const AnsweredMessages&) = delete;
    AnsweredMessages& operator=(const AnsweredMessages&) = delete;

    std::vector<std::string> texts;

private:
    static LRESULT CALLBACK Answer(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && texts_) {
            HWND box = reinterpret_cast<HWND>(wParam);
            char text[512] = {};
            if (GetDlgItemText(box, 0xFFFF, text, sizeof text) > 0) {
                texts_->emplace_back(text);
                PostMessage(box, WM_COMMAND, IDOK, 0);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline std::vector<std::string>* texts_ = nullptr;
    HHOOK hook_;
};

class PrintTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(LoadLanguageLibrary());
        ASSERT_TRUE(InstallTestPrinter(PrinterFile())) << GetLastError();
    }

    void SetUp() override {
        DeleteFile(PrinterFile().c_str());
        for (Session* old : AllSessions()) FreeSessionControlBlock(*old);
        FreeClosedSessions();
        GlobalTranslateTable() = CodePage037();
        session_ = NewSessionControlBlock();
        session_->profile = DefaultProfile(SessionType::Terminal3270);
        ApplyTerminalModel(*session_);
        session_->block().header.taken = true;
        session_->block().identity.connectionNumber = session_->number() + 1;
        session_->block().options.blockMode = true;
        Settings().captureOia = true;
        show("F5 C3 'Hello, printer'");
    }

    void TearDown() override { FreeSessionControlBlock(*session_); }

    void show(std::string_view record) {
        Bytes bytes = {kRecordType3270};
        Append(bytes, Wire(record));
        Process3270Record(*session_, bytes);
    }

    Session& session() { return *session_; }

private:
    Session* session_ = nullptr;
};

TEST_F(PrintTest, TheDefaultPrinterIsReadFromTheWindowsSettings) {
    const std::optional<DefaultPrinter> printer = ReadDefaultPrinter();
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->name, kPrinterName);
    EXPECT_FALSE(printer->driver.empty());
    EXPECT_FALSE(ParseDefaultPrinterEntry("Name Only"));
    EXPECT_FALSE(ParseDefaultPrinterEntry("Name,,port"));
    const std::optional<DefaultPrinter> spaced = ParseDefaultPrinterEntry("Office Laser, winspool , LPT1:");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->name, "Office Laser");
    EXPECT_EQ(spaced->driver, "winspool");
    EXPECT_EQ(spaced->port, "LPT1:");
}

TEST_F(PrintTest, RawPrintSendsTheRowsAndAFormFeedWithoutTheStatusLine) {
    ASSERT_TRUE(SaveScreenText(session(), SaveTarget::RawPrinter));
    const std::string printed = WaitForPrinterFile();
    EXPECT_EQ(printed, ScreenAsText(session(), ScreenTextTarget::Printer));
    EXPECT_THAT(printed, testing::StartsWith("Hello, printer\r\n"));
    EXPECT_THAT(printed, testing::EndsWith("\r\n\f"));
    EXPECT_FALSE(session().block().header.rawPrintJobOpen);
}

TEST_F(PrintTest, HostPrintDataReachesThePrinterAsItIs) {
    session().profile.printerInit = "^[E";
    PassPrintStart(session());
    const Byte data[] = {'A', 0x0C, 0x00, 'B'};
    EXPECT_TRUE(PassPrintWrite(session(), data));
    PassPrintStop(session());
    EXPECT_EQ(WaitForPrinterFile(), std::string("\x1b"
                                                "EA\f\0B",
                                                6));
}

TEST_F(PrintTest, HostPrintDataForTheClipboardHasABound) {
    AnsweredMessages messages;
    session().profile.hostPrintOutput = PrintDestination::Clipboard;
    PassPrintStart(session());
    const Bytes megabyte(1024 * 1024, 'x');
    for (int count = 0; count < 8; ++count) EXPECT_TRUE(PassPrintWrite(session(), megabyte));
    EXPECT_FALSE(PassPrintWrite(session(), Bytes{'y'}));
    PassPrintStop(session());
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE data = GetClipboardData(CF_TEXT);
    const std::string text = data ? static_cast<const char*>(GlobalLock(data)) : "";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(text.size(), 8u * 1024 * 1024);
    EXPECT_EQ(text.find('y'), std::string::npos);
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(PrintTest, SavesAppendOrReplaceAsTheProfileSays) {
    const std::string path = TempFolder() + "saved_screen.txt";
    DeleteFile(path.c_str());
    session().profile.saveFilename = path;
    const std::string one = ScreenAsText(session(), ScreenTextTarget::File);
    EXPECT_THAT(one, testing::HasSubstr(std::string(80, '-') + "\r\n"));

    ASSERT_TRUE(SaveScreenText(session(), SaveTarget::SaveFile));
    show("F5 C3 'Second screen'");
    const std::string two = ScreenAsText(session(), ScreenTextTarget::File);
    ASSERT_TRUE(SaveScreenText(session(), SaveTarget::SaveFile));
    EXPECT_EQ(ReadFile(path), one + two);

    session().profile.saveAppend = false;
    ASSERT_TRUE(SaveScreenText(session(), SaveTarget::SaveFile));
    EXPECT_EQ(ReadFile(path), two);

    // Capture appends after every host write, whatever the profile says.
    session().block().options.capturing = 1;
    show("F5 C3 'Third'");
    EXPECT_EQ(ReadFile(path), two + ScreenAsText(session(), ScreenTextTarget::File));
    EXPECT_TRUE(session().block().options.capturing);
    DeleteFile(path.c_str());
}

TEST_F(PrintTest, AFileThatCannotBeWrittenIsReportedAndEndsCapture) {
    const AnsweredMessages messages;
    session().profile.saveFilename = TempFolder() + "no such folder\\screen.txt";
    session().profile.saveAppend = false;
    EXPECT_FALSE(SaveScreenText(session(), SaveTarget::SaveFile));
    session().block().options.capturing = 1;
    show("F5 C3 'Another'");
    EXPECT_FALSE(session().block().options.capturing);
    session().block().options.blockMode = false;
    ToggleCapture(session());
    EXPECT_FALSE(session().block().options.capturing);
    const std::string notOpened = GetUiString(UiStringId::SaveFileNotOpened);
    EXPECT_THAT(messages.texts, testing::ElementsAre(notOpened, notOpened, notOpened));
}

TEST_F(PrintTest, LineModeCaptureKeepsTheFileOpenUntilCaptureEnds) {
    const std::string path = TempFolder() + "captured.txt";
    std::ofstream(path, std::ios::binary) << "kept\r\n";
    session().profile.saveFilename = path;
    session().block().options.blockMode = false;
    ToggleCapture(session());
    ASSERT_TRUE(session().block().options.capturing);
    const Byte bytes[] = {'l', 's', '\r', '\n'};
    CaptureWrite(session(), bytes);
    ToggleCapture(session());
    CaptureWrite(session(), bytes);
    EXPECT_EQ(ReadFile(path), "kept\r\nls\r\n");
    DeleteFile(path.c_str());
}

TEST_F(PrintTest, PrintScreenMakesAPostScriptPage) {
    ASSERT_TRUE(PrintScreen(session(), false));
    const std::string printed = WaitForPrinterFile(100);
    EXPECT_THAT(printed, testing::StartsWith("%!PS"));
    EXPECT_THAT(printed, testing::HasSubstr("showpage"));
}

}  // namespace
}  // namespace vantro::test
