// A user receives and sends a file through the Receive File and Send File dialogs, with a scripted host
// that answers in DFT mode; the Receive File dialog takes its host file name from the marked text.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "language/ids/transfer.h"
#include "shared/menu_command_id.h"
#include "shared/session_control_block.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_session.h"

namespace vantro::system_test {
namespace {

constexpr char kSessionClass[] = "TN3270 and TN5250 Application";

// Reads in binary, so a test sees CR LF just as it stands on disk. A file that cannot be opened
// gives an empty string, which then fails the comparison with the expected contents.
std::string ReadFile(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

Bytes Record(std::string_view wire) {
    return test::TelnetRecord(test::Wire(wire));
}

Bytes Ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A structured field in a Write Structured Field record, its length put in front.
Bytes FieldRecord(const Bytes& body) {
    Bytes record = {0xF3};
    // The length counts its own two bytes as well as the body: Open("FT:MSG") has a body of 11
    // bytes, so its field goes out with length 13.
    AppendWord(record, static_cast<unsigned>(body.size() + 2));
    Append(record, body);
    return test::TelnetRecord(record);
}

// The last of the five fixed bytes is the length of the name part, which counts itself and the
// 0x03 before it: 9 for the seven characters of "FT:DATA".
Bytes Open(std::string_view name) {
    Bytes body = {0xD0, 0x00, 0x12, 0x03, static_cast<Byte>(name.size() + 2)};
    Append(body, Ascii(name));
    return FieldRecord(body);
}

// The word before the data counts itself and the three bytes C0 80 61 too, hence the 5: five bytes
// of data go out with 00 0A. FieldRecord then puts the length of the whole field in front.
Bytes Insert(ByteView data) {
    Bytes body = {0xD0, 0x47, 0x04, 0xC0, 0x80, 0x61};
    AppendWord(body, static_cast<unsigned>(data.size() + 5));
    Append(body, data);
    return FieldRecord(body);
}

// An answer expected from the program. The word after the 88 counts from itself to the end of the
// field, so 00 05 covers 00 05 D0 00 09.
Bytes Reply(std::string_view wire) {
    return test::TelnetRecord(test::Wire(wire));
}

// Starts the program against a host that the test plays itself, and leaves it at a READY screen.
// The tests then alternate host_.send with host_.expect, because each answer has to be seen before
// the next request goes out.
class FileTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSettingsFile("[System.Settings]\nSkip Intro Dialog=On\n");
        program_.emplace(DistPath("VANTRO32.EXE"), "127.0.0.1 " + std::to_string(host_.port()));
        ASSERT_TRUE(host_.accept());
        // Telnet negotiation: DO terminal type is answered with WILL, then the subnegotiation asks
        // for the name. Only the closing FF F0 of the reply is awaited, so the name itself is not
        // checked. End of record and binary follow in both directions, before the first 3270
        // record.
        host_.send(test::Wire("FF FD 18"));
        ASSERT_TRUE(host_.expect(test::Wire("FF FB 18")));
        host_.send(test::Wire("FF FA 18 01 FF F0"));
        ASSERT_TRUE(host_.expect(test::Wire("FF F0")));
        host_.send(test::Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00"));
        host_.send(Record("F5 C3 11 40 40 'READY'"));
        window_ = program_->waitForWindow(kSessionClass);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(block_.waitUntilOpen());
        // The menu command must not overtake the first screen, so wait until the program has
        // marked host data as received.
        ASSERT_TRUE(WaitFor(
            [&] { return block_.int32At(offsetof(SessionControlBlock, screen.hostDataReceived)) == 1; },
            "the first screen"));
        // Takes the answers to the last negotiation out of the buffer, so that the tests start
        // from the transfer's own traffic.
        host_.receive(std::chrono::milliseconds(200));
    }

    // Fills the dialog of the command and presses its OK.
    void RunDialog(MenuCommandId command, const char* title, const char* pcFile, const char* hostFile) {
        // Posted, not sent: the call returns at once and the test can go on to look for the dialog
        // that the command opens.
        PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        const HWND dialog = program_->waitForWindow("#32770", title);
        ASSERT_NE(dialog, nullptr);
        // The program's own fields sit in a child dialog inside the file dialog, so the host file
        // name is looked up there, while the PC file name and OK belong to the outer one.
        const HWND own = FindControl(dialog, "#32770");
        ASSERT_NE(own, nullptr);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sleep(300);
        TakeScreenshot(std::string(title));
        // The field for the PC file name is taken under either of two ids, 1148 first.
        HWND name = FindControl(dialog, 1148);
        if (!name) name = FindControl(dialog, 1152);
        ASSERT_NE(name, nullptr);
        SetWindowText(name, pcFile);
        SetWindowText(FindControl(own, IDC_XFER_HOST_FILE), hostFile);
        ClickButton(FindControl(dialog, IDOK));
    }

    // Closes the data, then sends the host's message as a second file named FT:MSG. It follows the
    // data blocks of a test, and the answer to the message carries number 0 where the first data
    // block got 1.
    void FinishWithMessage() {
        host_.send(test::TelnetRecord(test::Wire("F3 00 05 D0 41 12")));
        ASSERT_TRUE(host_.expect(Reply("88 00 05 D0 41 09")));
        host_.send(Open("FT:MSG"));
        ASSERT_TRUE(host_.expect(Reply("88 00 05 D0 00 09")));
        host_.send(Insert(Ascii("TRANS03 File transfer complete$")));
        ASSERT_TRUE(host_.expect(Reply("88 00 0B D0 47 05 63 06 00 00 00 00")));
    }

    // The progress dialog shows the host's message; its Close ends the transfer.
    void CloseProgress() {
        const HWND progress = program_->waitForWindow("#32770", "File Transfer");
        ASSERT_NE(progress, nullptr);
        // The dialog can be up before the message is in it, hence the wait. The $ that ends the
        // message on the wire is not shown.
        EXPECT_TRUE(WaitFor(
            [&] {
                return WindowText(FindControl(progress, IDC_XFER_DETAIL)) == "TRANS03 File transfer complete";
            },
            "the host's message"));
        RedrawWindow(progress, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sleep(300);
        TakeScreenshot("progress");
        ClickButton(FindControl(progress, IDCANCEL));
        EXPECT_TRUE(
            WaitFor([&] { return block_.int32At(offsetof(SessionControlBlock, transfer.direction)) == 0; },
                    "the end of the transfer"));
    }

    // The host is declared before the program, so it is listening when SetUp needs its port, and
    // it is destroyed after the program has been ended.
    LoopbackHost host_;
    std::optional<Program> program_;
    HWND window_ = nullptr;
    SharedSessionBlock block_{0};
};

TEST(FileTransferDialog, ReceiveTakesTheHostFileNameFromTheMarking) {
    PracticeSession session;
    ASSERT_TRUE(session.waitForSignOn());
    // A drag over columns 2 to 21 of the top row marks 20 cells, just the length of "VANTRO
    // PRACTICE HOST".
    PostMessage(session.window(), WM_LBUTTONDOWN, MK_LBUTTON, session.cellPoint(2, 0));
    PostMessage(session.window(), WM_MOUSEMOVE, MK_LBUTTON, session.cellPoint(12, 0));
    PostMessage(session.window(), WM_MOUSEMOVE, MK_LBUTTON, session.cellPoint(21, 0));
    PostMessage(session.window(), WM_LBUTTONUP, 0, session.cellPoint(21, 0));
    const std::size_t marked = offsetof(SessionControlBlock, mouse.marked);
    ASSERT_TRUE(WaitFor([&] { return session.block().int32At(marked) == 1; }, "the marking"));

    session.command(ToInt(MenuCommandId::ReceiveFile));
    const HWND dialog = session.program().waitForWindow("#32770", "Receive File from Host");
    ASSERT_NE(dialog, nullptr);
    const HWND own = FindControl(dialog, "#32770");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(WindowText(FindControl(own, IDC_XFER_HOST_FILE)), "VANTRO PRACTICE HOST");
    // Taking the name into the dialog also removes the marking from the screen.
    EXPECT_EQ(session.block().int32At(marked), 0);
    ClickButton(FindControl(dialog, IDCANCEL));
}

TEST_F(FileTransfer, ReceiveReplacesTheFileOnlyOnceTheHostHasSentItAll) {
    std::ofstream("C:\\RECV.TXT", std::ios::binary) << "the old contents";
    RunDialog(MenuCommandId::ReceiveFile, "Receive File from Host", "C:\\recv.txt", "data file a");
    // The host file name was typed in small letters; the command carries it in capitals.
    ASSERT_TRUE(host_.expect(test::Ebcdic("IND$FILE GET DATA FILE A ( ASCII CRLF  )")));
    host_.send(Open("FT:DATA"));
    ASSERT_TRUE(host_.expect(Reply("88 00 05 D0 00 09")));
    host_.send(Insert(test::Wire("'Hello' 0D 25")));
    ASSERT_TRUE(host_.expect(Reply("88 00 0B D0 47 05 63 06 00 00 00 01")));
    // The block has been acknowledged, yet the old file must still be whole: the new contents may
    // appear only after the host has closed the data and sent its message.
    EXPECT_EQ(ReadFile("C:\\RECV.TXT"), "the old contents");
    FinishWithMessage();
    EXPECT_EQ(ReadFile("C:\\RECV.TXT"), "Hello\r\n");
    CloseProgress();
}

TEST_F(FileTransfer, CancelledReceiveLeavesTheOldFileAndNoOther) {
    std::ofstream("C:\\KEEP.TXT", std::ios::binary) << "the old contents";
    RunDialog(MenuCommandId::ReceiveFile, "Receive File from Host", "C:\\keep.txt", "data file a");
    ASSERT_TRUE(host_.expect(test::Ebcdic("IND$FILE GET DATA FILE A")));
    host_.send(Open("FT:DATA"));
    ASSERT_TRUE(host_.expect(Reply("88 00 05 D0 00 09")));
    host_.send(Insert(test::Wire("'Part'")));
    ASSERT_TRUE(host_.expect(Reply("88 00 0B D0 47 05 63 06 00 00 00 01")));
    const HWND progress = program_->waitForWindow("#32770", "File Transfer");
    ASSERT_NE(progress, nullptr);
    ClickButton(FindControl(progress, IDCANCEL));
    // The first press cancels the transfer but keeps the dialog, whose button turns into Close.
    // The same button is pressed again below, once the host has finished.
    EXPECT_TRUE(WaitFor([&] { return WindowText(FindControl(progress, IDCANCEL)) == "Close"; }, "Close"));
    host_.send(Insert(test::Wire("'More'")));
    // A block that arrives after the cancel is refused: the answer carries 69 04 47 00 in place of
    // the 63 06 and block number of an accepted one.
    ASSERT_TRUE(host_.expect(Reply("88 00 09 D0 47 08 69 04 47 00")));
    FinishWithMessage();
    ClickButton(FindControl(progress, IDCANCEL));
    EXPECT_TRUE(
        WaitFor([&] { return block_.int32At(offsetof(SessionControlBlock, transfer.direction)) == 0; },
                "the end of the transfer"));
    EXPECT_EQ(ReadFile("C:\\KEEP.TXT"), "the old contents");
    WIN32_FIND_DATA found;
    // The pattern finds any file left beside the target with .~ after its full name; a cancelled
    // receive must leave none.
    const HANDLE search = FindFirstFile("C:\\KEEP.TXT.~*", &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << found.cFileName;
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST_F(FileTransfer, SendAnswersTheHostsGetsFromTheFile) {
    std::ofstream("C:\\SEND.TXT", std::ios::binary) << "abc\r\n";
    RunDialog(MenuCommandId::SendFile, "Send File to Host", "C:\\send.txt", "SEND TXT A");
    ASSERT_TRUE(host_.expect(test::Ebcdic("IND$FILE PUT SEND TXT A ( ASCII CRLF  )")));
    host_.send(Open("FT:DATA"));
    ASSERT_TRUE(host_.expect(Reply("88 00 05 D0 00 09")));
    host_.send(test::TelnetRecord(test::Wire("F3 00 05 D0 46 11")));
    // The field is 0x15 = 21 bytes long. Its data part has length 00 0A: five bytes of overhead
    // and the five of "abc" CR LF, turned into EBCDIC as 81 82 83 0D 25.
    ASSERT_TRUE(host_.expect(Reply("88 00 15 D0 46 05 63 06 00 00 00 01 C0 80 61 00 0A 81 82 83 0D 25")));
    host_.send(test::TelnetRecord(test::Wire("F3 00 05 D0 46 11")));
    // The whole file went out in the first block, so the second request gets the answer for the
    // end of the file, with no data.
    ASSERT_TRUE(host_.expect(Reply("88 00 09 D0 46 08 69 04 22 00")));
    FinishWithMessage();
    CloseProgress();
    EXPECT_EQ(ReadFile("C:\\SEND.TXT"), "abc\r\n");
}

}  // namespace
}  // namespace vantro::system_test
