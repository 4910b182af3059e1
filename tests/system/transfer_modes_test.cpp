// Files go to the practice host's side of IND$FILE and come back, through the Send File and Receive File
// dialogs of the real program, in DFT and CUT mode, byte for byte: empty, every byte value, at the block
// boundaries, text through each PC code page, the clipboard, the command of each host type, faults of the
// line and Cancel. A host application's requests to the PC ask the user first; a DDE client's commands
// start transfers too.
#include <gmock/gmock.h>

#include <windows.h>

#include <ddeml.h>

#include <fstream>
#include <iterator>

#include "language/ids/transfer.h"
#include "shared/menu_command_id.h"
#include "shared/session_control_block.h"
#include "shared/text.h"
#include "tests/support/practice_transfer.h"
#include "tests/support/test_data.h"
#include "tests/support/windows_fixtures.h"
#include "tests/system/harness/harness.h"
#include "tests/system/harness/host_transfer_link.h"

namespace vantro::system_test {
namespace {

using Mode = test::HostTransfer::Mode;

constexpr char kSessionClass[] = "TN3270 and TN5250 Application";

// Binary mode keeps carriage returns and zero bytes as they are on disk. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// program is told to open the file. Old contents are replaced.
void WriteFile(const std::string& name, std::string_view contents) {
    std::ofstream(name, std::ios::binary) << contents;
}

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The counter is an int because a Byte would wrap from 255 to 0 and the loop would not end.
Bytes AllByteValues() {
    Bytes bytes(256);
    for (int value = 0; value < 256; ++value)
        bytes[static_cast<std::size_t>(value)] = static_cast<Byte>(value);
    return bytes;
}

const char* ModeName(Mode mode) {
    return mode == Mode::Dft ? "DFT" : "CUT";
}

bool PutClipboardText(std::string_view text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // The clipboard takes only movable global memory, and CF_TEXT ends at a zero byte, hence the
    // one byte more than the text.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    char* memory = static_cast<char*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), memory);
    memory[text.size()] = 0;
    GlobalUnlock(block);
    // Once this succeeds the block belongs to the system, so it is not freed here.
    const bool put = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    return put;
}

// What an outside client's execute on a session's DDE topic gets back.
HDDEDATA CALLBACK IgnoreDdeEvents(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    // DDEML insists on a callback, but a client that makes only synchronous transactions gets its
    // results as return values and can ignore the events.
    return nullptr;
}

// Makes a whole client for one command: start DDEML, connect to the topic, execute, and take
// everything down again. False stands alike for a failed start, a topic nobody serves and a
// command the server does not accept.
bool DdeExecute(const char* topic, const std::string& command) {
    DWORD instance = 0;
    if (DdeInitialize(&instance, IgnoreDdeEvents, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return false;
    const HSZ service = DdeCreateStringHandle(instance, "VANTRO", CP_WINANSI);
    const HSZ topicName = DdeCreateStringHandle(instance, topic, CP_WINANSI);
    bool done = false;
    if (const HCONV conversation = DdeConnect(instance, service, topicName, nullptr)) {
        // The call wants a pointer to writable bytes, so the command is copied; the size includes
        // the terminating zero.
        std::string text = command;
        // The 10000 is a timeout in milliseconds, which makes the transaction synchronous: the
        // call returns when the server has answered or the time is up.
        done =
            DdeClientTransaction(reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size() + 1),
                                 conversation, nullptr, 0, XTYP_EXECUTE, 10000, nullptr) != nullptr;
        DdeDisconnect(conversation);
    }
    DdeFreeStringHandle(instance, service);
    DdeFreeStringHandle(instance, topicName);
    DdeUninitialize(instance);
    return done;
}

// What the dialog is set to besides the file names.
struct Choices {
    // The defaults describe a binary transfer between a PC file and a CMS host, so a test names
    // only what differs.
    bool ascii = false;
    bool crlf = false;
    bool clipboard = false;
    int hostType = IDC_XFER_HOST_CMS;
};

// Plays the host for one running program. A test calls Start, opens a transfer with RunDialog, a
// DDE command or a host request, lets Serve carry the records, and calls WaitUntilIdle before it
// looks at the files.
class TransferModes : public ::testing::Test {
protected:
    // Starts the program with the profile keys given and shows it a ready screen.
    void Start(std::string_view profile = "Auto Clear Xfer Monitor=On\r\n", std::string_view more = {}) {
        // The settings must be on disk before the program starts. The profile keys land in the
        // [Default] section, so text in the second argument has to open a section of its own.
        WriteSettingsFile(
            "[System.Settings]\r\nSkip Intro Dialog=On\r\n[Default]\r\nSession Terminal Type=1\r\n" +
            std::string(profile) + std::string(more));
        program_.emplace(DistPath("VANTRO32.EXE"), "127.0.0.1 " + std::to_string(host_.port()));
        ASSERT_TRUE(host_.accept());
        // The Telnet negotiation goes in step: the host waits for the program's answer before it
        // sends the next request, and the first screen goes out only after the last answer.
        host_.send(test::Wire("FF FD 18"));
        ASSERT_TRUE(host_.expect(test::Wire("FF FB 18")));
        host_.send(test::Wire("FF FA 18 01 FF F0"));
        ASSERT_TRUE(host_.expect(test::Wire("FF F0")));
        host_.send(test::Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00"));
        ASSERT_TRUE(host_.expect(test::Wire("FF FD 00")));
        host_.send(test::TelnetRecord(test::Wire("F5 C3 11 40 40 'READY'")));
        window_ = program_->waitForWindow(kSessionClass);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(block_.waitUntilOpen());
        // A visible window does not yet mean that the screen has arrived. Waiting for the flag
        // keeps a test from opening a dialog before the program has taken in READY.
        ASSERT_TRUE(WaitFor(
            [&] { return block_.int32At(offsetof(SessionControlBlock, screen.hostDataReceived)) == 1; },
            "the first screen"));
    }

    static void Check(HWND dialog, int id, bool on) {
        const HWND control = FindControl(dialog, id);
        ASSERT_NE(control, nullptr) << id;
        if ((SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED) == on) return;
        // BM_SETCHECK changes the mark without notifying the dialog, so a click follows. A box
        // already in the wanted state is left alone.
        SendMessage(control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        ClickButton(control);
    }

    static void ChooseRadio(HWND dialog, int chosen, std::initializer_list<int> group) {
        // BM_SETCHECK on one radio button leaves its neighbours marked, so the whole group is
        // cleared first.
        for (const int id : group) SendMessage(FindControl(dialog, id), BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessage(FindControl(dialog, chosen), BM_SETCHECK, BST_CHECKED, 0);
        ClickButton(FindControl(dialog, chosen));
    }

    // Fills the dialog of the command and presses its OK.
    void RunDialog(TransferDirection direction, const std::string& pcFile, const std::string& hostFile,
                   Choices choices = {}) {
        const bool receiving = direction == TransferDirection::Receive;
        // Posted, not sent: a sent command would not return while a modal dialog is open, and the
        // test could not go on to fill it.
        PostMessage(window_, WM_COMMAND,
                    static_cast<WPARAM>(receiving ? MenuCommandId::ReceiveFile : MenuCommandId::SendFile), 0);
        const HWND dialog =
            program_->waitForWindow("#32770", receiving ? "Receive File from Host" : "Send File to Host");
        ASSERT_NE(dialog, nullptr);
        // The transfer's own choices sit in a child dialog inside the file dialog, while the PC
        // file name and OK belong to the outer one.
        const HWND own = FindControl(dialog, "#32770");
        ASSERT_NE(own, nullptr);
        // The file dialog finishes making itself after it shows.
        Sleep(300);
        Check(own, IDC_XFER_ASCII, choices.ascii);
        Check(own, IDC_XFER_CRLF, choices.crlf);
        ChooseRadio(own, choices.hostType, {IDC_XFER_HOST_CMS, IDC_XFER_HOST_TSO, IDC_XFER_HOST_CICS});
        ChooseRadio(own, choices.clipboard ? IDC_XFER_CLIPBOARD : IDC_XFER_FILE,
                    {IDC_XFER_FILE, IDC_XFER_CLIPBOARD});
        // The name box is looked for under a second id when the first finds nothing.
        HWND name = FindControl(dialog, 1148);
        if (!name) name = FindControl(dialog, 1152);
        ASSERT_NE(name, nullptr);
        // With the clipboard chosen the PC file name is not used, which is why those tests pass an
        // empty one.
        if (!choices.clipboard) SetWindowText(name, pcFile.c_str());
        // The host file name follows the PC file's; set it once that has happened.
        Sleep(200);
        SetWindowText(FindControl(own, IDC_XFER_HOST_FILE), hostFile.c_str());
        ClickButton(FindControl(dialog, IDOK));
    }

    // Passes records between the program and the host's transfer until the host has finished one. The
    // step, when given, runs after each record that the host answered, with their number.
    bool Serve(test::HostTransfer& transfer, const std::function<void(int)>& step = {}) {
        return ServeHostTransfer(host_, stream_, transfer, step);
    }

    // The host can finish before the program does. Waiting for the direction to fall back to 0
    // keeps a test from reading a file or opening the next dialog too early.
    void WaitUntilIdle() {
        EXPECT_TRUE(
            WaitFor([&] { return block_.int32At(offsetof(SessionControlBlock, transfer.direction)) == 0; },
                    "the end of the transfer"));
    }

    // A send and then a receive of the same host file.
    // The host's repeats of each direction go to the counts when given.
    void RoundTrip(test::HostTransfer& host, const std::string& contents, Choices choices = {},
                   std::pair<int, int>* repeats = nullptr) {
        // The name is written in capitals here and typed in small letters below; Windows takes
        // both for the same file.
        WriteFile("C:\\SOURCE.DAT", contents);
        RunDialog(TransferDirection::Send, "C:\\source.dat", "data file a", choices);
        ASSERT_TRUE(Serve(host));
        WaitUntilIdle();
        EXPECT_EQ(host.outcome(), "TRANS03 File transfer complete");
        // The count is read after each direction because one host object serves both. The
        // receive's count is expected to be its own and not a running sum: a pair of 1 and 0 is a
        // valid result.
        if (repeats) repeats->first = host.repeats();
        RunDialog(TransferDirection::Receive, "C:\\target.dat", "data file a", choices);
        ASSERT_TRUE(Serve(host));
        WaitUntilIdle();
        if (repeats) repeats->second = host.repeats();
        // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not kilobytes of
        // binary data.
        EXPECT_TRUE(ReadFile("C:\\TARGET.DAT") == contents)
            << ReadFile("C:\\TARGET.DAT").size() << " bytes of " << contents.size();
    }

    // Declared before the program, so it is destroyed after it and the host's end of the line
    // outlives the program object.
    LoopbackHost host_;
    // Optional because the program may start only after Start has written the settings.
    std::optional<Program> program_;
    HWND window_ = nullptr;
    SharedSessionBlock block_{0};
    // Kept in the fixture so that each Serve in a test works on the same buffer.
    Bytes stream_;
};

TEST_F(TransferModes, FilesGoThereAndBackByteForByteInBothModes) {
    Start();
    // The sizes lie on both sides of a limit: 2000 - 32 = 1968 bytes fill one DFT block and 1969
    // need a second; 1909 bytes fill a CUT frame and 1910 do not fit. Each file runs in both
    // modes.
    const struct {
        const char* what;
        std::string contents;
    } files[] = {
        {"empty", ""},
        {"every byte value", Text(AllByteValues())},
        {"one DFT block", std::string(2000 - 32, 'x')},
        {"one DFT block and a byte", std::string(2000 - 32 + 1, '\0')},
        {"a full CUT frame", std::string(1910 - 1, 'a')},
        {"a CUT frame and a byte", std::string(1910, 'a')},
    };
    for (const Mode mode : {Mode::Dft, Mode::Cut}) {
        // One host takes all the files of a mode under the same name, so every send must fully
        // replace the one before it.
        test::HostTransfer host(mode);
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(file.what) + " in " + ModeName(mode) + " mode");
            RoundTrip(host, file.contents);
            // Two errors that cancel out would survive the round trip, so the host's copy is
            // checked as well.
            EXPECT_TRUE(Text(host.files["DATA FILE A"]) == file.contents);
        }
    }
}

// A PC code page, and the letter e with an acute accent in it.
struct CodePage {
    // The value written to the profile key, not the number of a code page.
    int index;
    char accented;
};

class TextThroughCodePages : public TransferModes, public ::testing::WithParamInterface<CodePage> {};

TEST_P(TextThroughCodePages, TextGoesThereAndBackThroughThePcCodePage) {
    Start(Format("Auto Clear Xfer Monitor=On\r\nXfer PC Code Page=%i\r\n", GetParam().index));
    test::HostTransfer host(Mode::Dft);
    std::string text = "Caf";
    text += GetParam().accented;
    text += " 1, 2 & 3.\r\nSecond line\r\n";
    RoundTrip(host, text, {.ascii = true, .crlf = true});
    const Bytes stored = host.files["DATA FILE A"];
    // The letters C, a, f, the accented e and the space must reach the host as these five EBCDIC
    // bytes, whether the PC byte was E9 or 82. Taking the smaller size lets a short file fail the
    // comparison instead of reading past its end.
    EXPECT_EQ(test::Hex(ByteView(stored).first(std::min<std::size_t>(stored.size(), 5))), "C3 81 86 51 40");
}

INSTANTIATE_TEST_SUITE_P(EachPcCodePage, TextThroughCodePages,
                         ::testing::Values(CodePage{0, '\xE9'}, CodePage{1, '\x82'}, CodePage{2, '\x82'}));

TEST_F(TransferModes, TextInCutModeIsTheHostsToTranslate) {
    Start();
    test::HostTransfer host(Mode::Cut);
    RoundTrip(host, "Hello, world.\r\n", {.ascii = true, .crlf = true});
    // The round trip would also pass if nobody translated anything, so the stored copy is held
    // against the EBCDIC form of the text.
    EXPECT_EQ(Text(host.files["DATA FILE A"]), Text(test::Ebcdic("Hello, world.\r\n")));
}

TEST_F(TransferModes, TheClipboardSendsAndReceivesInBothModes) {
    Start();
    for (const Mode mode : {Mode::Dft, Mode::Cut}) {
        SCOPED_TRACE(ModeName(mode));
        test::HostTransfer host(mode);
        // The mode's name makes the two texts differ, so what the DFT pass left behind cannot pass
        // for the CUT result.
        const std::string text = std::string("From the clipboard\r\n") + ModeName(mode) + "\r\n";
        ASSERT_TRUE(PutClipboardText(text));
        RunDialog(TransferDirection::Send, "", "clip file a",
                  {.ascii = true, .crlf = true, .clipboard = true});
        ASSERT_TRUE(Serve(host));
        WaitUntilIdle();
        EXPECT_EQ(Text(host.files["CLIP FILE A"]), Text(test::Ebcdic(text)));
        // Without this the text just sent would still be on the clipboard, and a receive that did
        // nothing would pass.
        ASSERT_TRUE(PutClipboardText("something else"));
        RunDialog(TransferDirection::Receive, "", "clip file a",
                  {.ascii = true, .crlf = true, .clipboard = true});
        ASSERT_TRUE(Serve(host));
        WaitUntilIdle();
        EXPECT_EQ(test::ClipboardText(), text);
    }
}

TEST_F(TransferModes, EachHostTypeGetsItsOwnCommand) {
    Start();
    // Spaces count in the expected commands. The TSO form has no parentheses and ends in a space,
    // while the CMS and CICS forms put the options in parentheses with two spaces before the
    // closing one.
    const struct {
        int hostType;
        const char* hostFile;
        const char* command;
    } cases[] = {
        {IDC_XFER_HOST_CMS, "data file a", "IND$FILE GET DATA FILE A ( ASCII CRLF  )"},
        {IDC_XFER_HOST_TSO, "user.data", "IND$FILE GET USER.DATA ASCII CRLF "},
        {IDC_XFER_HOST_CICS, "datafile", "IND$FILE GET DATAFILE ( ASCII CRLF  )"},
    };
    for (const auto& each : cases) {
        test::HostTransfer host(Mode::Dft);
        // The program sends the host file name in capitals, so the host's copy is stored under
        // that form: user.data becomes USER.DATA.
        host.files[ToUpper(each.hostFile)] = test::Ebcdic("text\r\n");
        RunDialog(TransferDirection::Receive, "C:\\typed.txt", each.hostFile,
                  {.ascii = true, .crlf = true, .hostType = each.hostType});
        ASSERT_TRUE(Serve(host));
        WaitUntilIdle();
        EXPECT_EQ(host.command(), each.command);
        EXPECT_EQ(ReadFile("C:\\TYPED.TXT"), "text\r\n");
    }
}

TEST_F(TransferModes, ADdeClientsCommandsSendAndReceive) {
    // The second argument adds a section whose key P is the topic that the client connects to
    // below.
    Start("Auto Clear Xfer Monitor=On\r\n", "[EHLLAPI.Settings]\r\nP=Default\r\n");
    WriteFile("C:\\CLIENT.DAT", "sent by a client");
    test::HostTransfer host(Mode::Dft);
    // The first name is the PC file and the rest is the host file. The execute has to be
    // acknowledged when the transfer starts, not when it ends, because this same thread plays the
    // host only after the call returns.
    ASSERT_TRUE(DdeExecute("P", "[Send File(C:\\client.dat client data a)]"));
    ASSERT_TRUE(Serve(host));
    WaitUntilIdle();
    EXPECT_EQ(Text(host.files["CLIENT DATA A"]), "sent by a client");
    ASSERT_TRUE(DdeExecute("P", "[Receive File(C:\\back.dat client data a)]"));
    ASSERT_TRUE(Serve(host));
    WaitUntilIdle();
    EXPECT_EQ(ReadFile("C:\\BACK.DAT"), "sent by a client");
    // Nothing starts for a PC file that is not there.
    EXPECT_FALSE(DdeExecute("P", "[Send File(C:\\missing.dat client data a)]"));
}

TEST_F(TransferModes, RepeatedAndSpoiltBlocksArriveOnce) {
    Start();
    std::string contents;
    // 12 rounds of 256 make 3072 bytes, more than one DFT block of 1968 or one CUT frame of 1909,
    // so a block repeated or lost in between would show in the contents.
    for (int round = 0; round < 12; ++round) contents += Text(AllByteValues());
    for (const Mode mode : {Mode::Dft, Mode::Cut}) {
        for (const test::HostTransferFaults faults :
             {test::HostTransferFaults{.duplicate = true}, test::HostTransferFaults{.corrupt = true}}) {
            SCOPED_TRACE(std::string(faults.duplicate ? "repeated" : "spoilt") + " in " + ModeName(mode) +
                         " mode");
            test::HostTransfer host(mode, faults);
            std::pair<int, int> repeats;
            RoundTrip(host, contents, {}, &repeats);
            EXPECT_TRUE(Text(host.files["DATA FILE A"]) == contents);
            // The host's blocks to the PC in DFT mode carry no sequence, so it has none to repeat.
            const int receiveRepeats = mode == Mode::Dft && faults.duplicate ? 0 : 1;
            EXPECT_EQ(repeats, std::make_pair(1, receiveRepeats));
        }
    }
}

TEST_F(TransferModes, CancelStopsAReceiveAndKeepsTheOldFile) {
    // Without the Auto Clear key the progress window stays after the cancel, so its button can be
    // seen to change to Close.
    Start("");
    for (const Mode mode : {Mode::Dft, Mode::Cut}) {
        SCOPED_TRACE(ModeName(mode));
        test::HostTransfer host(mode);
        // 40000 bytes need far more than three blocks, so the cancel after the third answer falls
        // in the middle of the transfer.
        host.files["BIG FILE A"] = Bytes(20 * 2000, 'b');
        WriteFile("C:\\KEEP.DAT", "the old contents");
        RunDialog(TransferDirection::Receive, "C:\\keep.dat", "big file a");
        HWND progress = nullptr;
        ASSERT_TRUE(Serve(host, [&](int answered) {
            if (answered != 3) return;
            progress = program_->waitForWindow("#32770", "File Transfer");
            // A failed ASSERT in here leaves only the lambda, not the test, so the handle is
            // checked again after Serve.
            ASSERT_NE(progress, nullptr);
            // Sent, not posted, so the dialog has handled the cancel before the host's next record
            // goes out.
            SendMessage(progress, WM_COMMAND, IDCANCEL,
                        reinterpret_cast<LPARAM>(FindControl(progress, IDCANCEL)));
        }));
        EXPECT_EQ(host.outcome(), "Transfer cancelled by the PC");
        ASSERT_NE(progress, nullptr);
        // The button keeps the id IDCANCEL when its text changes, so the text is the sign that the
        // next click will close the window.
        EXPECT_TRUE(WaitFor([&] { return WindowText(FindControl(progress, IDCANCEL)) == "Close"; }, "Close"));
        ClickButton(FindControl(progress, IDCANCEL));
        WaitUntilIdle();
        EXPECT_EQ(ReadFile("C:\\KEEP.DAT"), "the old contents");
    }
}

TEST_F(TransferModes, AHostThatGoesAwayEndsTheTransferAndKeepsTheOldFile) {
    Start("");
    test::HostTransfer host(Mode::Dft);
    host.files["BIG FILE A"] = Bytes(20 * 2000, 'b');
    WriteFile("C:\\KEEP.DAT", "the old contents");
    RunDialog(TransferDirection::Receive, "C:\\keep.dat", "big file a");
    // With the line closed after the third answer the host cannot finish its transfer, so false is
    // the expected result here.
    ASSERT_FALSE(Serve(host, [&](int answered) {
        if (answered == 3) host_.close();
    }));
    WaitUntilIdle();
    EXPECT_EQ(ReadFile("C:\\KEEP.DAT"), "the old contents");
    // Unlike after a cancel, the progress window goes away by itself, although Auto Clear is not
    // set here either.
    EXPECT_EQ(program_->findWindow("#32770", "File Transfer"), nullptr);
}

// A PC-services field that asks the PC to receive the host file into a PC file.
Bytes ReceiveRequest(std::string_view commandText) {
    Bytes body = {0x0F, 0x1F, 0x03, 0x00};
    Append(body, AsBytes(commandText));
    Bytes record = {0xF3};
    // The length counts its own two bytes but not the F3 in front. A command of 38 characters
    // makes a body of 42 bytes and a length of 44.
    AppendWord(record, static_cast<unsigned>(body.size() + 2));
    Append(record, body);
    return test::TelnetRecord(record);
}

TEST_F(TransferModes, AHostsRequestAsksTheUserFirst) {
    Start();
    test::HostTransfer host(Mode::Dft);
    host.files["ASKED FILE A"] = test::Ebcdic("asked\r\n");
    host_.send(ReceiveRequest("C:\\ASKED.TXT ASKED FILE A ( ASCII CRLF"));
    // Waits up to 100 times 50 ms, five seconds, for the box, and the pause after it lets the box
    // finish drawing for the screenshot.
    for (int tries = 0; tries < 100 && !program_->messageBox(); ++tries) Sleep(50);
    Sleep(300);
    TakeScreenshot("host request");
    const MessageBoxSeen no = program_->expectMessageBox(IDNO);
    EXPECT_THAT(no.text, testing::HasSubstr("C:\\ASKED.TXT"));
    // A refusal presses Enter.
    ASSERT_TRUE(host_.expect(test::Wire("7D 40 40")));
    // A refused request must not leave even an empty file behind.
    EXPECT_EQ(GetFileAttributes("C:\\ASKED.TXT"), INVALID_FILE_ATTRIBUTES);
    // The refusal's Enter waits for a reply from the host, so the ready screen goes out again
    // before the second request.
    host_.send(test::TelnetRecord(test::Wire("F5 C3 11 40 40 'READY'")));

    host_.send(ReceiveRequest("C:\\ASKED.TXT ASKED FILE A ( ASCII CRLF"));
    program_->expectMessageBox(IDYES);
    ASSERT_TRUE(Serve(host));
    WaitUntilIdle();
    EXPECT_EQ(ReadFile("C:\\ASKED.TXT"), "asked\r\n");
}

TEST_F(TransferModes, RequestsRunUnaskedOnlyWhenTheProfileSaysSo) {
    Start("Auto Clear Xfer Monitor=On\r\nConfirm Host Requests=Off\r\n");
    test::HostTransfer host(Mode::Dft);
    host.files["ASKED FILE A"] = test::Ebcdic("unasked\r\n");
    host_.send(ReceiveRequest("C:\\UNASKED.TXT ASKED FILE A ( ASCII CRLF"));
    // No message box is answered in this test, so a question to the user would hold up the
    // transfer and Serve could not succeed.
    ASSERT_TRUE(Serve(host));
    WaitUntilIdle();
    EXPECT_EQ(ReadFile("C:\\UNASKED.TXT"), "unasked\r\n");
}

TEST_F(TransferModes, ADisabledFeatureRefusesTheHostsRequest) {
    // With confirmation off no user can be the one who refuses; the refusal has to come from the
    // Downloads switch.
    Start("Confirm Host Requests=Off\r\n", "[Disable.Settings]\r\nDownloads=Off\r\n");
    host_.send(ReceiveRequest("C:\\REFUSED.TXT ASKED FILE A"));
    ASSERT_TRUE(host_.expect(test::Wire("7D 40 40")));
    // The checks below look for things that must not appear, so a late message box or file gets
    // half a second to show up first.
    Sleep(500);
    EXPECT_FALSE(program_->messageBox());
    EXPECT_EQ(GetFileAttributes("C:\\REFUSED.TXT"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace vantro::system_test
