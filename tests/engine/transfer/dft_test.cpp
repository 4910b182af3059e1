#include <gtest/gtest.h>

#include "tests/engine/transfer/transfer_host.h"

namespace vantro::test {
namespace {

// The structured field inside a Write Structured Field record, its length put in front.
DataStreamError Field(Session& session, std::string_view body) {
    const Bytes bytes = Wire(body);
    Bytes record = {kRecordType3270, 0xF3};
    AppendWord(record, static_cast<unsigned>(bytes.size() + 2));
    Append(record, bytes);
    return Process3270Record(session, record);
}

std::string HexOf(std::string_view text) {
    return Hex(AsciiBytes(text));
}

void Open(Session& session, std::string_view name) {
    Field(session, "D0 00 12 01 05 00 00 00 03 " + Format("%02X ", static_cast<unsigned>(name.size() + 2)) +
                       HexOf(name));
}

void Insert(Session& session, std::string_view data) {
    const unsigned length = static_cast<unsigned>(data.size() + 5);
    Field(session, Format("D0 47 04 C0 80 61 %02X %02X ", length >> 8, length & 0xFF) + HexOf(data));
}

constexpr const char* kOpenAck = "88 00 05 D0 00 09";
constexpr const char* kCloseAck = "88 00 05 D0 41 09";

std::string InsertAck(int block) {
    return Format("88 00 0B D0 47 05 63 06 00 00 %02X %02X", block >> 8, block & 0xFF);
}

class DftTest : public TransferTest {
protected:
    // The host's end of a receive: close of the data, then its message.
    void FinishReceive(Session& session, std::string_view message = "TRANS03 File transfer complete$") {
        Field(session, "D0 41 12");
        EXPECT_EQ(SentRecord(), kCloseAck);
        Open(session, "FT:MSG");
        EXPECT_EQ(SentRecord(), kOpenAck);
        Insert(session, message);
        EXPECT_EQ(SentRecord(), InsertAck(0));
    }
};

TEST_F(DftTest, ReceiveKeepsTheFileOnlyOnceTheHostHasSentItAll) {
    Session& session = Start3270();
    WriteFile("OUT.TXT", "the user's old file");
    ASSERT_EQ(Begin(TransferDirection::Receive, "out.txt", "DATA", {.ascii = false}), 0);
    Open(session, "FT:DATA");
    EXPECT_EQ(SentRecord(), kOpenAck);
    Field(session, "D0 45 00");
    EXPECT_EQ(TakeSentRecords().size(), 0u);
    Insert(session, "first ");
    EXPECT_EQ(SentRecord(), InsertAck(1));
    Field(session, "D0 47 11");
    EXPECT_EQ(TakeSentRecords().size(), 0u);
    Insert(session, "second");
    EXPECT_EQ(SentRecord(), InsertAck(2));
    EXPECT_EQ(ReadFile("OUT.TXT"), "the user's old file");

    FinishReceive(session);
    EXPECT_EQ(ReadFile("OUT.TXT"), "first second");
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"OUT.TXT"});
    EXPECT_EQ(TransferCompletionCode(session), completion::kDone);
    EXPECT_EQ(Recorded().transferView.detail, "TRANS03 File transfer complete");
    EXPECT_TRUE(Recorded().transferView.finished);
    EXPECT_TRUE(session.isTransferring());  // the dialog stays with the host's message

    CancelTransfer(session);
    EXPECT_FALSE(session.isTransferring());
    EXPECT_EQ(Recorded().transferCompletions, std::vector<int>{completion::kDone});
}

TEST_F(DftTest, CancelledOrInterruptedReceiveLeavesTheOldFile) {
    Session& session = Start3270();
    WriteFile("OUT.TXT", "old");
    ASSERT_EQ(Begin(TransferDirection::Receive, "OUT.TXT", "DATA"), 0);
    Open(session, "FT:DATA");
    TakeSentRecords();
    Insert(session, "part");
    TakeSentRecords();
    CancelTransfer(session);
    Insert(session, "more");
    EXPECT_EQ(SentRecord(), "88 00 09 D0 47 08 69 04 47 00");
    FinishReceive(session, "TRANS13 Error$");
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"OUT.TXT"});
    EXPECT_EQ(ReadFile("OUT.TXT"), "old");
    CancelTransfer(session);
    EXPECT_EQ(TransferCompletionCode(session), completion::kCancelled);

    // The connection ends in the middle: nothing is kept, nothing stays behind.
    Feed(session, "F1 C2");
    ASSERT_EQ(Begin(TransferDirection::Receive, "NEW.TXT", "DATA"), 0);
    Open(session, "FT:DATA");
    Insert(session, "half");
    TakeSentRecords();
    EXPECT_EQ(FolderFiles().size(), 2u);
    EndTransfer(session, 0);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"OUT.TXT"});
}

// A host that fails closes its data file as usual; its message says that the transfer did not complete.
TEST_F(DftTest, OnlyTheHostsCompletionMessageCompletesATransfer) {
    const struct {
        const char* message;
        const char* file;
        int code;
    } cases[] = {
        {"TRANS03 File transfer complete$", "new", completion::kDone},
        {"TRANS04 Transfer complete with records segmented$", "new", completion::kDone},
        {"TRANS13 Error writing file to host$", "old", completion::kCancelled},
        {"Transfer stopped$", "old", completion::kCancelled},
    };
    for (const auto& each : cases) {
        Session& session = Start3270();
        WriteFile("OUT.TXT", "old");
        ASSERT_EQ(Begin(TransferDirection::Receive, "OUT.TXT", "DATA", {.ascii = false}), 0);
        Open(session, "FT:DATA");
        Insert(session, "new");
        TakeSentRecords();
        FinishReceive(session, each.message);
        CancelTransfer(session);
        EXPECT_EQ(ReadFile("OUT.TXT"), each.file) << each.message;
        EXPECT_EQ(TransferCompletionCode(session), each.code) << each.message;
    }
}

TEST_F(DftTest, AsciiAppendTranslatesAndOverwritesTheEndOfFileMark) {
    Session& session = Start3270();
    const TranslateTable& table = CodePage037();
    Recorded().languageTables["X1252TO037"] = Bytes(512, 0);
    Bytes& loaded = Recorded().languageTables["X1252TO037"];
    for (int code = 0; code < 256; ++code) {
        loaded[static_cast<std::size_t>(code)] = table.toEbcdic[static_cast<std::size_t>(code)];
        loaded[256 + static_cast<std::size_t>(code)] = table.toAscii[static_cast<std::size_t>(code)];
    }
    WriteFile("LOG.TXT", "old\r\n\x1A");
    ASSERT_EQ(Begin(TransferDirection::Receive, "LOG.TXT", "DATA", {.ascii = true, .append = true}), 0);
    Open(session, "FT:DATA");
    Field(session, "D0 47 04 C0 80 61 00 09 'new' 3F");
    TakeSentRecords();
    FinishReceive(session);
    EXPECT_EQ(ReadFile("LOG.TXT"), "old\r\nnew");
}

// A folder opens as a file here but cannot be read.
TEST_F(DftTest, ASourceThatCannotBeReadFailsTheSend) {
    Session& session = Start3270();
    std::filesystem::create_directory("FOLDER");
    ASSERT_EQ(Begin(TransferDirection::Send, "FOLDER", "DATA"), 0);
    Open(session, "FT:DATA");
    TakeSentRecords();
    Field(session, "D0 46 11");
    EXPECT_EQ(SentRecord(), "88 00 09 D0 46 08 69 04 22 00");
    Field(session, "D0 41 12");
    Open(session, "FT:MSG");
    Insert(session, "TRANS03 File transfer complete$");
    TakeSentRecords();
    CancelTransfer(session);
    EXPECT_EQ(TransferCompletionCode(session), completion::kCancelled);
    EXPECT_EQ(Recorded().messages, std::vector<std::string>{"text 2104"});
}

TEST_F(DftTest, ReceiveIntoTheClipboardOnlyWhenWhole) {
    Session& session = Start3270();
    session.profile.downloadTo = XferMedium::Clipboard;
    Recorded().clipboard = "before";
    ASSERT_EQ(Begin(TransferDirection::Receive, "", "DATA", {.ascii = false}), 0);
    Open(session, "FT:DATA");
    Insert(session, "text");
    TakeSentRecords();
    EXPECT_EQ(Recorded().clipboard, "before");
    FinishReceive(session);
    EXPECT_EQ(Recorded().clipboard, "text");
    CancelTransfer(session);

    // A clipboard that refuses the text is a failed transfer, not a finished one.
    Feed(session, "F1 C2");
    Recorded().clipboardWritable = false;
    ASSERT_EQ(Begin(TransferDirection::Receive, "", "DATA", {.ascii = false}), 0);
    Open(session, "FT:DATA");
    Insert(session, "text");
    TakeSentRecords();
    FinishReceive(session);
    EXPECT_EQ(TransferCompletionCode(session), completion::kFailed);
    EXPECT_EQ(Recorded().messages, std::vector<std::string>{"text 81"});
}

TEST_F(DftTest, SendAnswersGetsAndRepeatsTheLastBlockOnReadModified) {
    Session& session = Start3270();
    session.profile.xferBlockSize = 40;  // 8 bytes a block
    WriteFile("IN.TXT", "12345678abc");
    ASSERT_EQ(Begin(TransferDirection::Send, "in.txt", "DATA", {.ascii = false}), 0);
    Open(session, "FT:DATA");
    EXPECT_EQ(SentRecord(), kOpenAck);
    Field(session, "D0 46 11 01 04 00 80");
    const std::string first = "88 00 18 D0 46 05 63 06 00 00 00 01 C0 80 61 00 0D " + HexOf("12345678");
    EXPECT_EQ(SentRecord(), first);
    Feed(session, "F6");
    EXPECT_EQ(SentRecord(), first);
    Field(session, "D0 46 11 01 04 00 80");
    EXPECT_EQ(SentRecord(), "88 00 13 D0 46 05 63 06 00 00 00 02 C0 80 61 00 08 " + HexOf("abc"));
    Field(session, "D0 46 11 01 04 00 80");
    EXPECT_EQ(SentRecord(), "88 00 09 D0 46 08 69 04 22 00");
    Field(session, "D0 41 12");
    EXPECT_EQ(SentRecord(), kCloseAck);
    EXPECT_EQ(ReadFile("IN.TXT"), "12345678abc");
}

TEST_F(DftTest, FileOfExactlyOneBlockThenEnd) {
    Session& session = Start3270();
    session.profile.xferBlockSize = 36;
    WriteFile("IN.TXT", "four");
    ASSERT_EQ(Begin(TransferDirection::Send, "IN.TXT", "DATA", {.ascii = false}), 0);
    Open(session, "FT:DATA");
    TakeSentRecords();
    Field(session, "D0 46 11");
    EXPECT_EQ(SentRecord(), "88 00 14 D0 46 05 63 06 00 00 00 01 C0 80 61 00 09 " + HexOf("four"));
    Field(session, "D0 46 11");
    EXPECT_EQ(SentRecord(), "88 00 09 D0 46 08 69 04 22 00");
}

TEST_F(DftTest, UnknownRequestsAndFieldsWithoutATransfer) {
    Session& session = Start3270();
    EXPECT_EQ(Field(session, "D0 00 12"), DataStreamError::UnsupportedField);
    EXPECT_EQ(TakeSentRecords().size(), 0u);
    ASSERT_EQ(Begin(TransferDirection::Receive, "OUT.TXT", "DATA"), 0);
    EXPECT_EQ(Field(session, "D0 99 00"), DataStreamError::None);
    EXPECT_EQ(SentRecord(), "88 00 09 D0 99 08 69 04 5D 00");
    // A short field or an Open whose parameters run past its end is answered all the same.
    EXPECT_EQ(Field(session, "D0 00 12 03 20 41"), DataStreamError::None);
    EXPECT_EQ(SentRecord(), kOpenAck);
}

}  // namespace
}  // namespace vantro::test
