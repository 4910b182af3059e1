// An outside automation client receives and sends a file with a session of the practice host, which
// moves the files in DFT mode.
#include <gmock/gmock.h>

#include "tests/support/practice_transfer.h"
#include "tests/support/test_data.h"
#include "tests/system/automation_client.h"
#include "tests/system/harness/host_transfer_link.h"

namespace vantro::system_test {
namespace {

std::string ReadFile(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class AutomationTransfer : public testing::Test {
protected:
    void SetUp() override {
        WriteSettingsFile(
            Format("[System.Settings]\r\nSkip Intro Dialog=On\r\n"
                   "[Scripted]\r\nSession Terminal Type=1\r\nGateway Name=127.0.0.1\r\nIP Port=%i\r\n",
                   host_.port()));
        StartForClients(program_);
    }

    // The host's side of the connection as far as a first screen.
    void connect() {
        ASSERT_TRUE(host_.accept());
        host_.send(test::Wire("FF FD 18"));
        ASSERT_TRUE(host_.expect(test::Wire("FF FB 18")));
        host_.send(test::Wire("FF FA 18 01 FF F0"));
        ASSERT_TRUE(host_.expect(test::Wire("FF F0")));
        host_.send(test::Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00"));
        // The terminal's answers come before its first record, which the host's transfer reads.
        ASSERT_TRUE(host_.expect(test::Wire("FF FD 00")));
        host_.send(test::TelnetRecord(test::Wire("F5 C3 11 40 40 'READY'")));
    }

    LoopbackHost host_;
    Bytes stream_;
    std::optional<Program> program_;
};

TEST_F(AutomationTransfer, AClientReceivesAndSendsAFileAndWaitsForEachToEnd) {
    std::ofstream("C:\\SEND.TXT", std::ios::binary) << "abc\r\n";
    Script script("transfer", std::string(kScriptHelpers) + R"vbs(
Dim host
app.StartSession "Scripted"
Set host = app.Hosts(0)
pauses = 0
Do Until host.IsConnected
    If Not Pause() Then
        Say "no session"
        WScript.Quit 1
    End If
Loop
Say "idle=" & host.WaitIdle(200)
host.ReceiveFile "C:\recv.txt", "data file a", "ASCII CRLF"
host.WaitXfer
Say "received=" & host.XferRC & " " & host.IsXfer
Say "idle=" & host.WaitIdle(200)
host.SendFile "C:\send.txt", "SEND TXT A", ""
host.WaitXfer
Say "sent=" & host.XferRC & " " & host.IsXfer
)vbs");
    connect();

    test::HostTransfer transfer(test::HostTransfer::Mode::Dft);
    transfer.files["DATA FILE A"] = test::Ebcdic("Hello");
    Append(transfer.files["DATA FILE A"], test::Wire("0D 25"));
    ASSERT_TRUE(ServeHostTransfer(host_, stream_, transfer));
    EXPECT_THAT(transfer.command(), testing::StartsWith("IND$FILE GET DATA FILE A"));
    EXPECT_EQ(transfer.outcome(), "TRANS03 File transfer complete");

    ASSERT_TRUE(ServeHostTransfer(host_, stream_, transfer));
    // With no options the command ends at the host file's name, and the file goes as it is.
    EXPECT_EQ(transfer.command(), "IND$FILE PUT SEND TXT A");
    EXPECT_EQ(transfer.outcome(), "TRANS03 File transfer complete");
    const Bytes& sent = transfer.files["SEND TXT A"];
    EXPECT_EQ(std::string(sent.begin(), sent.end()), "abc\r\n");

    EXPECT_THAT(script.finish(),
                testing::ElementsAre("idle=0", "received=3 False", "idle=0", "sent=3 False"));
    EXPECT_EQ(ReadFile("C:\\RECV.TXT"), "Hello\r\n");
}

}  // namespace
}  // namespace vantro::system_test
