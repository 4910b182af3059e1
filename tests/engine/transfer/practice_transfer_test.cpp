// The practice host's side of IND$FILE against the transfer engine, in both modes and both ways: the host
// that the system tests play follows the protocol on its own, so each side checks the other.
#include <gtest/gtest.h>

#include "tests/engine/transfer/transfer_host.h"
#include "tests/support/practice_transfer.h"

namespace vantro::test {
namespace {

using Mode = HostTransfer::Mode;

Bytes AllByteValues() {
    Bytes bytes(256);
    for (int value = 0; value < 256; ++value)
        bytes[static_cast<std::size_t>(value)] = static_cast<Byte>(value);
    return bytes;
}

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class PracticeTransferTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        Start3270(XferHostType::Cms);
        Recorded().languageTables["CUTXFER"] = CutCodeTable();
    }

    // Starts a binary transfer and passes records both ways until neither side has more to say.
    void Run(HostTransfer& host, TransferDirection direction, std::string_view pcFile,
             std::string_view hostFile) {
        Session& session = *session_;
        SessionTransferOptions(session) = {.ascii = false, .crlf = false};
        StoreText(session.block().transfer.pcFileName, pcFile);
        StoreText(session.block().transfer.hostFileName, hostFile);
        RequestDialogTransfer(session, direction);
        ASSERT_EQ(direction == TransferDirection::Send ? StartUpload(session) : StartDownload(session), 0);
        std::vector<Bytes> pending = TakeSentRecords();
        for (int round = 0; round < 100000 && !pending.empty(); ++round) {
            std::vector<Bytes> next;
            for (const Bytes& sent : pending) {
                for (const Bytes& answer : host.receive(sent).value_or(std::vector<Bytes>{})) {
                    Bytes record = {kRecordType3270};
                    Append(record, answer);
                    Process3270Record(session, record);
                    for (Bytes& reply : TakeSentRecords()) next.push_back(std::move(reply));
                }
            }
            pending = std::move(next);
        }
        EXPECT_FALSE(host.running());
        if (session.isTransferring()) CancelTransfer(session);
    }
};

TEST_F(PracticeTransferTest, FilesGoThereAndBackByteForByte) {
    const Bytes letters(1909, 'a');
    const struct {
        const char* what;
        Bytes contents;
    } files[] = {
        {"empty", {}},
        {"all byte values", AllByteValues()},
        {"one DFT block", Bytes(2000 - 32, 0xC1)},
        {"one DFT block and a byte", Bytes(2000 - 32 + 1, 0x00)},
        {"a full CUT frame", letters},
        {"a CUT frame and a byte", Bytes(1910, 'a')},
        {"a shift at the end of a frame",
         [] {
             Bytes bytes(1908, 'a');
             bytes.push_back(0xFF);
             return bytes;
         }()},
        {"several blocks",
         [] {
             Bytes bytes;
             for (int round = 0; round < 30; ++round) Append(bytes, AllByteValues());
             return bytes;
         }()},
    };
    for (const Mode mode : {Mode::Dft, Mode::Cut}) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(file.what) + (mode == Mode::Dft ? " in DFT mode" : " in CUT mode"));
            HostTransfer host(mode);
            WriteFile("SOURCE", Text(file.contents));
            Run(host, TransferDirection::Send, "SOURCE", "DATA FILE A");
            EXPECT_EQ(host.command(), "IND$FILE PUT DATA FILE A");
            EXPECT_EQ(host.outcome(), "TRANS03 File transfer complete");
            EXPECT_TRUE(host.files["DATA FILE A"] == file.contents) << host.files["DATA FILE A"].size();
            Run(host, TransferDirection::Receive, "TARGET", "DATA FILE A");
            EXPECT_TRUE(ReadFile("TARGET") == Text(file.contents)) << ReadFile("TARGET").size();
            EXPECT_EQ(TransferCompletionCode(*session_), completion::kDone);
        }
    }
}

TEST_F(PracticeTransferTest, RepeatedAndSpoiltBlocksArriveOnce) {
    Bytes contents;
    for (int round = 0; round < 20; ++round) Append(contents, AllByteValues());
    for (const Mode mode : {Mode::Dft, Mode::Cut}) {
        for (const HostTransfer::Faults faults :
             {HostTransfer::Faults{.duplicate = true}, HostTransfer::Faults{.corrupt = true}}) {
            SCOPED_TRACE(std::string(faults.duplicate ? "duplicate" : "corrupt") +
                         (mode == Mode::Dft ? " in DFT mode" : " in CUT mode"));
            HostTransfer host(mode, faults);
            WriteFile("SOURCE", Text(contents));
            Run(host, TransferDirection::Send, "SOURCE", "DATA FILE A");
            EXPECT_TRUE(host.files["DATA FILE A"] == contents) << host.files["DATA FILE A"].size();
            EXPECT_EQ(host.repeats(), 1);
            Run(host, TransferDirection::Receive, "TARGET", "DATA FILE A");
            EXPECT_TRUE(ReadFile("TARGET") == Text(contents)) << ReadFile("TARGET").size();
            EXPECT_EQ(TransferCompletionCode(*session_), completion::kDone);
        }
    }
}

}  // namespace
}  // namespace vantro::test
