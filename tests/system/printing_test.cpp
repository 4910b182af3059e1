// The real program prints on a PostScript printer whose port is a file, and the pages are turned into PDF
// and text to find what was printed: a 3270, a 5250, a 132-column VT screen and a marked rectangle. Host
// print data reaches the printer, a port and the clipboard with the profile's start and end strings; the
// VT printer controller and auto print reach the printer; save screen and both capture modes write their
// files.
#include <winsock2.h>
// After the line above.
#include <windows.h>
#include <winspool.h>

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "language/ids/toolbar.h"
#include "shared/menu_command_id.h"
#include "shared/session_control_block.h"
#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/support/windows_fixtures.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kSessionClass[] = "TN3270 and TN5250 Application";
constexpr char kPrinterFile[] = "C:\\PRINTED.PRN";
constexpr char kPortFile[] = "C:\\LPT1.OUT";

std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string UnixPath(std::string path) {
    if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') {
        path = path.substr(2);
    } else if (path.size() >= 2 && (path[0] == 'C' || path[0] == 'c') && path[1] == ':') {
        char prefix[MAX_PATH] = {};
        GetEnvironmentVariable("WINEPREFIX", prefix, MAX_PATH);
        path = std::string(prefix) + "/drive_c" + path.substr(2);
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Runs a shell command line of the system under the programs and waits until it has finished, which the
// shell marks with a file of its own: the handle of a process outside Windows does not tell.
void RunShell(const std::string& command) {
    const std::string marker = "C:\\SHELL.DONE";
    DeleteFile(marker.c_str());
    std::string line = "/bin/sh -c \"" + command + "; touch '" + UnixPath(marker) + "'\"";
    STARTUPINFO startup{.cb = sizeof(STARTUPINFO)};
    PROCESS_INFORMATION process{};
    if (!CreateProcess("Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        ADD_FAILURE() << "cannot run " << command;
        return;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int tries = 0; tries < 600 && GetFileAttributes(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries)
        Sleep(50);
    DeleteFile(marker.c_str());
}

bool HavePdfTools() {
    return GetFileAttributes("Z:\\usr\\bin\\ps2pdf") != INVALID_FILE_ATTRIBUTES &&
           GetFileAttributes("Z:\\usr\\bin\\pdftotext") != INVALID_FILE_ATTRIBUTES;
}

// The spooler hands the job to its port a moment after the job ends.
std::string WaitForFile(const std::string& name, std::size_t atLeast = 1) {
    for (int tries = 0; tries < 200; ++tries) {
        const std::string text = ReadFile(name);
        if (text.size() >= atLeast) {
            Sleep(200);
            return ReadFile(name);
        }
        Sleep(50);
    }
    return ReadFile(name);
}

// The printed PostScript as a PDF in the output folder, and its text.
std::string PrintedText(const std::string& name) {
    const std::string postScript = WaitForFile(kPrinterFile, 100);
    if (postScript.empty()) return "(nothing printed)";
    std::string folder = TakeScreenshot(name);
    folder = UnixPath(folder.substr(0, folder.find_last_of('\\')));
    const std::string pdf = folder + "/" + name + ".pdf";
    const std::string text = folder + "/" + name + ".txt";
    RunShell("ps2pdf '" + UnixPath(kPrinterFile) + "' '" + pdf + "' && pdftotext -layout '" + pdf + "' '" +
             text + "'");
    DeleteFile(kPrinterFile);
    return ReadFile("Z:" + text);
}

class Printing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test::InstallTestPrinter(kPrinterFile)) << GetLastError(); }

    void SetUp() override { DeleteFile(kPrinterFile); }

    // Starts the program on a session of the type given (1 3270, 2 VT, 4 5250) with the profile keys.
    void Start(int type, std::string_view profile, int port) {
        WriteSettingsFile(Format("[System.Settings]\r\nSkip Intro Dialog=On\r\n[Default]\r\n"
                                 "Session Terminal Type=%i\r\nSave Filename=C:\\SAVED.TXT\r\n",
                                 type) +
                          std::string(profile));
        program_.emplace(DistPath("VANTRO32.EXE"), "127.0.0.1 " + std::to_string(port));
    }

    void Start3270(std::string_view profile = {}) {
        Start(1, profile, host_->port());
        ASSERT_TRUE(host_->accept());
        host_->send(test::Wire("FF FD 18"));
        ASSERT_TRUE(host_->expect(test::Wire("FF FB 18")));
        host_->send(test::Wire("FF FA 18 01 FF F0"));
        ASSERT_TRUE(host_->expect(test::Wire("FF F0")));
        host_->send(test::Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00"));
        ASSERT_TRUE(host_->expect(test::Wire("FF FD 00")));
        WaitForSession();
    }

    void StartVt(std::string_view profile = {}) {
        Start(2, profile, host_->port());
        ASSERT_TRUE(host_->accept());
        WaitForSession(false);
    }

    void WaitForSession(bool hostData = true) {
        window_ = program_->waitForWindow(kSessionClass);
        ASSERT_NE(window_, nullptr);
        block_.emplace(0);
        ASSERT_TRUE(block_->waitUntilOpen());
        if (!hostData) return;
        host_->send(test::TelnetRecord(test::Wire("F5 C3 11 40 40 'READY'")));
        ASSERT_TRUE(WaitFor(
            [&] { return block_->int32At(offsetof(SessionControlBlock, screen.hostDataReceived)) == 1; },
            "the first screen"));
    }

    // Prints with the print dialog, the marking only when asked.
    void PrintScreen(bool selection = false) {
        PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(MenuCommandId::PrintScreen), 0);
        const HWND dialog = program_->waitForWindow("#32770", "Print");
        ASSERT_NE(dialog, nullptr);
        Sleep(300);
        if (selection) {
            constexpr int kAll = 1056, kSelection = 1057;
            const HWND chosen = FindControl(dialog, kSelection);
            ASSERT_NE(chosen, nullptr);
            EXPECT_TRUE(IsWindowEnabled(chosen));
            SendMessage(FindControl(dialog, kAll), BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessage(chosen, BM_SETCHECK, BST_CHECKED, 0);
            ClickButton(chosen);
            Sleep(100);
        }
        TakeScreenshot(selection ? "print dialog with a marking" : "print dialog");
        ClickButton(FindControl(dialog, IDOK));
    }

    // Marks the cells from one to the other, both included, as the mouse does.
    void Mark(int fromColumn, int fromRow, int toColumn, int toRow) {
        const int width = block_->int32At(offsetof(SessionControlBlock, windowInfo.current.live.cellWidth));
        const int height = block_->int32At(offsetof(SessionControlBlock, windowInfo.current.live.cellHeight));
        const int top = block_->int32At(offsetof(SessionControlBlock, toolbar.height));
        const auto at = [&](int column, int row, int inside) {
            return MAKELPARAM(column * width + inside, top + row * height + inside);
        };
        SendMessage(window_, WM_LBUTTONDOWN, MK_LBUTTON, at(fromColumn, fromRow, 1));
        SendMessage(window_, WM_MOUSEMOVE, MK_LBUTTON, at(toColumn, toRow, width - 2));
        SendMessage(window_, WM_LBUTTONUP, 0, at(toColumn, toRow, width - 2));
        ASSERT_TRUE(WaitFor([&] { return block_->byteAt(offsetof(SessionControlBlock, mouse.marked)) != 0; },
                            "the marking"));
    }

    void SendVt(std::string_view text) { host_->send(text); }

    // A new host for a new program.
    void Restart() {
        program_.reset();
        block_.reset();
        host_.reset();
        host_.emplace();
    }

    std::optional<LoopbackHost> host_{std::in_place};
    std::optional<Program> program_;
    HWND window_ = nullptr;
    std::optional<SharedSessionBlock> block_;
};

TEST_F(Printing, A3270ScreenAndAMarkedRectanglePrintTheirText) {
    if (!HavePdfTools()) GTEST_SKIP() << "ps2pdf and pdftotext are not installed";
    Start3270();
    host_->send(
        test::TelnetRecord(test::Wire("F5 C3 11 40 40 'LEFT WORDS' 11 40 5A 'RIGHT WORDS' 11 C1 50 'SECOND "
                                      "ROW LEFT' 11 C1 6A 'SECOND RIGHT'")));
    ASSERT_TRUE(
        WaitFor([&] { return block_->int32At(offsetof(SessionControlBlock, screen.hostDataReceived)) == 1; },
                "the screen"));
    Sleep(300);
    PrintScreen();
    const std::string whole = PrintedText("3270 screen");
    EXPECT_THAT(whole, HasSubstr("LEFT WORDS"));
    EXPECT_THAT(whole, HasSubstr("SECOND RIGHT"));

    // Columns 26 to 37 of the first two rows.
    Mark(26, 0, 37, 1);
    PrintScreen(true);
    const std::string marked = PrintedText("3270 marked rectangle");
    EXPECT_THAT(marked, HasSubstr("RIGHT WORDS"));
    EXPECT_THAT(marked, HasSubstr("SECOND RIGHT"));
    EXPECT_THAT(marked, Not(HasSubstr("LEFT")));
}

TEST_F(Printing, TheKeyListOfTheKeyboardMapperPrintsItsBindings) {
    if (!HavePdfTools()) GTEST_SKIP() << "ps2pdf and pdftotext are not installed";
    Start3270();
    PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(MenuCommandId::Keyboard), 0);
    const HWND mapper = program_->waitForWindow("#32770", "Keyboard Mapper - Default");
    ASSERT_NE(mapper, nullptr);
    ClickButton(FindControl(mapper, IDC_MAPPER_SHOW_KEYS));
    const HWND keys = program_->waitForWindow("#32770", "Key Bindings");
    ASSERT_NE(keys, nullptr);
    PostMessage(keys, WM_COMMAND, IDC_SHOWKEYS_PRINT, 0);
    // The key list asks for the printer first.
    const HWND dialog = program_->waitForWindow("#32770", "Print");
    ASSERT_NE(dialog, nullptr);
    Sleep(300);
    ClickButton(FindControl(dialog, IDOK));
    const std::string text = PrintedText("key list");
    EXPECT_THAT(text, HasSubstr("Enter"));
    EXPECT_THAT(text, HasSubstr("Pf1"));
    ClickButton(FindControl(keys, IDCANCEL));
    ClickButton(FindControl(mapper, IDCANCEL));
}

TEST_F(Printing, AGraphicsPicturePrintsUnderTheText) {
    if (!HavePdfTools()) GTEST_SKIP() << "ps2pdf and pdftotext are not installed";
    Start3270();
    host_->send(test::TelnetRecord(test::Wire("F5 C3 11 40 40 'TEXT OVER THE PICTURE'")));
    // A red line across the middle and a solid blue square below the centre.
    const Bytes orders = {0x0A, 2,    0xC1, 8,  0xFF, 0x38, 0,    0,    0,    200,  0,    0,    0x0A, 1,
                          0x68, 0x80, 0xC1, 20, 0,    0,    0xFF, 0xD8, 0,    40,   0xFF, 0xD8, 0,    40,
                          0xFF, 0x98, 0,    0,  0xFF, 0x98, 0,    0,    0xFF, 0xD8, 0x60, 0};
    Bytes record = {0xF3};
    AppendWord(record, static_cast<unsigned>(orders.size() + 7));
    Append(record, {0x0F, 0x10, 0x00, 0xC0, 0x00});
    Append(record, orders);
    host_->send(test::TelnetRecord(record));
    ASSERT_TRUE(
        WaitFor([&] { return block_->byteAt(offsetof(SessionControlBlock, graphics.imageValid)) != 0; },
                "the picture"));
    Sleep(300);
    PrintScreen();
    EXPECT_THAT(PrintedText("3270 graphics picture"), HasSubstr("TEXT OVER THE PICTURE"));
}

TEST_F(Printing, A5250ScreenPrintsItsText) {
    if (!HavePdfTools()) GTEST_SKIP() << "ps2pdf and pdftotext are not installed";
    test::PracticeServer server;
    ASSERT_TRUE(server.listening());
    server.serveInBackground();
    Start(4, "", server.port());
    WaitForSession(false);
    ASSERT_TRUE(
        WaitFor([&] { return block_->int32At(offsetof(SessionControlBlock, screen.hostDataReceived)) == 1; },
                "the sign-on screen"));
    Sleep(500);
    PrintScreen();
    const std::string text = PrintedText("5250 screen");
    EXPECT_THAT(text, HasSubstr("VANTRO PRACTICE HOST"));
    EXPECT_THAT(text, HasSubstr("Password"));
}

TEST_F(Printing, AVtScreenOf132ColumnsPrintsAsItStandsNow) {
    if (!HavePdfTools()) GTEST_SKIP() << "ps2pdf and pdftotext are not installed";
    StartVt("VT Columns Per Screen=132\r\n");
    SendVt("\x1b[1;1HFIRST PICTURE\x1b[1;120HCOLUMN120");
    Sleep(500);
    PrintScreen();
    const std::string first = PrintedText("VT screen of 132 columns");
    EXPECT_THAT(first, HasSubstr("FIRST PICTURE"));
    EXPECT_THAT(first, HasSubstr("COLUMN120"));

    SendVt("\x1b[2J\x1b[3;1HSECOND PICTURE\x1b[5;1H\x1b#6WIDE ROW\x1b[7;1H\x1b#3TALL ROW\r\n\x1b#4TALL ROW");
    Sleep(500);
    PrintScreen();
    const std::string second = PrintedText("VT screen later");
    EXPECT_THAT(second, HasSubstr("SECOND PICTURE"));
    EXPECT_THAT(second, Not(HasSubstr("FIRST PICTURE")));
    // A row of double width prints each character over two cells.
    EXPECT_THAT(second, HasSubstr("W I D E   R O W"));
}

// A Write whose orders begin with the print marker, then print data between the start and stop
// sequences, and bytes behind them that are not printed.
Bytes PrintRecord(std::string_view data) {
    Bytes record = test::Wire("F1 C3 11 5D 7F 11 00 00");
    Append(record, AsBytes("\x1b[5i"));
    Append(record, AsBytes(data));
    Append(record, AsBytes("\x1b[4iNOT PRINTED"));
    return test::TelnetRecord(record);
}

TEST_F(Printing, HostPrintDataReachesThePrinterAPortAndTheClipboard) {
    // The data is every byte that a Write can carry unchanged in seven bits.
    std::string data = "Line one\r\n\f";
    for (int byte = 0x20; byte < 0x7F; ++byte) data += static_cast<char>(byte);
    const std::string expected =
        "\x1b"
        "E[start]" +
        data + "[end]\f";
    const struct {
        int output;
        const char* where;
    } destinations[] = {{425, kPrinterFile}, {426, kPortFile}, {429, nullptr}};
    for (const auto& destination : destinations) {
        SCOPED_TRACE(destination.output);
        DeleteFile(kPrinterFile);
        if (destination.output == 426) {
            DeleteFile(kPortFile);
            char prefix[MAX_PATH] = {};
            GetEnvironmentVariable("WINEPREFIX", prefix, MAX_PATH);
            RunShell("touch '" + UnixPath(kPortFile) + "' && ln -sf '" + UnixPath(kPortFile) + "' '" +
                     prefix + "/dosdevices/lpt1'");
        }
        Restart();
        Start3270(Format("TPrint Output=%i\r\nPrinter Init=^[E[start]\r\nPrinter Deinit=[end]\\f\r\n",
                         destination.output));
        host_->send(PrintRecord(data));
        // The host is answered with a short read.
        ASSERT_TRUE(host_->expect(test::Wire("E8")));
        if (destination.where) {
            EXPECT_EQ(WaitForFile(destination.where, expected.size()), expected);
        } else {
            EXPECT_TRUE(WaitFor([&] { return test::ClipboardText() == expected; }, "the clipboard"))
                << test::ClipboardText();
        }
    }
}

TEST_F(Printing, TheVtPrinterControllerAndAutoPrintReachThePrinter) {
    StartVt();
    SendVt("On the screen\r\n\x1b[5iFor the printer only\r\n\x1b[4i");
    EXPECT_THAT(WaitForFile(kPrinterFile, 20), HasSubstr("For the printer only\r\n"));
    EXPECT_EQ(ReadFile(kPrinterFile).find("On the screen"), std::string::npos);

    DeleteFile(kPrinterFile);
    SendVt("\x1b[?5iPrinted line\r\nSecond printed line\r\n\x1b[?4i");
    const std::string printed = WaitForFile(kPrinterFile, 20);
    EXPECT_THAT(printed, HasSubstr("Printed line"));
    EXPECT_THAT(printed, HasSubstr("Second printed line"));
}

TEST_F(Printing, SaveScreenAndBothCaptureModesWriteTheirFiles) {
    Start3270("Save Overwrite=Off\r\n");
    host_->send(test::TelnetRecord(test::Wire("F5 C3 11 40 40 'SAVED ROW'")));
    Sleep(300);
    PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(MenuCommandId::SaveScreen), 0);
    const HWND dialog = program_->waitForWindow("#32770");
    ASSERT_NE(dialog, nullptr);
    Sleep(300);
    TakeScreenshot("save screen dialog");
    ClickButton(FindControl(dialog, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !ReadFile("C:\\SAVED.TXT").empty(); }, "the saved screen"));
    const std::string saved = ReadFile("C:\\SAVED.TXT");
    EXPECT_THAT(saved, testing::StartsWith("SAVED ROW\r\n"));
    EXPECT_THAT(saved, HasSubstr("\r\n" + std::string(80, '-') + "\r\n"));

    for (const int mode : {547, 546}) {
        SCOPED_TRACE(mode);
        DeleteFile("C:\\SAVED.TXT");
        Restart();
        StartVt(Format("VT Capture Mode=%i\r\nSave Overwrite=Off\r\n", mode));
        PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(MenuCommandId::Capture), 0);
        ASSERT_TRUE(
            WaitFor([&] { return block_->byteAt(offsetof(SessionControlBlock, options.capturing)) != 0; },
                    "capture"));
        SendVt("first\r\n\x1b[1msecond\x1b[0m\r\n");
        Sleep(500);
        PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(MenuCommandId::Capture), 0);
        ASSERT_TRUE(
            WaitFor([&] { return block_->byteAt(offsetof(SessionControlBlock, options.capturing)) == 0; },
                    "the end of capture"));
        // Text capture keeps the completed lines, raw capture the bytes as they came.
        EXPECT_EQ(ReadFile("C:\\SAVED.TXT"),
                  mode == 547 ? "first\r\nsecond\r\n" : "first\r\n\x1b[1msecond\x1b[0m\r\n");
    }
}

}  // namespace
}  // namespace vantro::system_test
