// An outside automation client receives and sends a file with a session, while the test plays a host
// that answers in DFT mode.
#include <gmock/gmock.h>

#include "tests/support/test_data.h"
#include "tests/system/automation_client.h"

namespace vantro::system_test {
namespace {

Bytes Record(std::string_view wire) {
    return test::TelnetRecord(test::Wire(wire));
}

// A structured field in a Write Structured Field record, its length put in front.
Bytes FieldRecord(const Bytes& body) {
    Bytes record = {0xF3};
    AppendWord(record, static_cast<unsigned>(body.size() + 2));
    Append(record, body);
    return test::TelnetRecord(record);
}

Bytes Open(std::string_view name) {
    Bytes body = {0xD0, 0x00, 0x12, 0x03, static_cast<Byte>(name.size() + 2)};
    Append(body, AsBytes(name));
    return FieldRecord(body);
}

Bytes Insert(ByteView data) {
    Bytes body = {0xD0, 0x47, 0x04, 0xC0, 0x80, 0x61};
    AppendWord(body, static_cast<unsigned>(data.size() + 5));
    Append(body, data);
    return FieldRecord(body);
}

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
        host_.send(Record("F5 C3 11 40 40 'READY'"));
    }

    void finishWithMessage() {
        host_.send(Record("F3 00 05 D0 41 12"));
        ASSERT_TRUE(host_.expect(Record("88 00 05 D0 41 09")));
        host_.send(Open("FT:MSG"));
        ASSERT_TRUE(host_.expect(Record("88 00 05 D0 00 09")));
        host_.send(Insert(AsBytes("TRANS03 File transfer complete$")));
        ASSERT_TRUE(host_.expect(Record("88 00 0B D0 47 05 63 06 00 00 00 00")));
        // The host's command line comes back, ready for the next command.
        host_.send(Record("F5 C3 11 40 40 'READY'"));
    }

    LoopbackHost host_;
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

    ASSERT_TRUE(host_.expect(test::Ebcdic("IND$FILE GET DATA FILE A")));
    host_.send(Open("FT:DATA"));
    ASSERT_TRUE(host_.expect(Record("88 00 05 D0 00 09")));
    host_.send(Insert(test::Wire("'Hello' 0D 25")));
    ASSERT_TRUE(host_.expect(Record("88 00 0B D0 47 05 63 06 00 00 00 01")));
    finishWithMessage();

    // With no options the command ends at the host file's name.
    ASSERT_TRUE(host_.expect(test::Ebcdic("IND$FILE PUT SEND TXT A")));
    host_.send(Open("FT:DATA"));
    ASSERT_TRUE(host_.expect(Record("88 00 05 D0 00 09")));
    host_.send(Record("F3 00 05 D0 46 11"));
    // Without ASCII the file goes as it is.
    ASSERT_TRUE(host_.expect(Record("88 00 15 D0 46 05 63 06 00 00 00 01 C0 80 61 00 0A 61 62 63 0D 0A")));
    host_.send(Record("F3 00 05 D0 46 11"));
    ASSERT_TRUE(host_.expect(Record("88 00 09 D0 46 08 69 04 22 00")));
    finishWithMessage();

    EXPECT_THAT(script.finish(),
                testing::ElementsAre("idle=0", "received=3 False", "idle=0", "sent=3 False"));
    EXPECT_EQ(ReadFile("C:\\RECV.TXT"), "Hello\r\n");
}

}  // namespace
}  // namespace vantro::system_test
