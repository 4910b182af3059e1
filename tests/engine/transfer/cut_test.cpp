#include "engine/transfer/cut.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "tests/engine/transfer/transfer_host.h"

namespace vantro::test {
namespace {

// A data frame for the PC: sequence, checksum, length, codes.
std::string DataFrame(int sequence, const Bytes& codes, std::optional<Byte> checksum = std::nullopt) {
    const Bytes head = {0xC1, CutCode(sequence), checksum.value_or(CutChecksum(codes)),
                        CutCode(static_cast<int>(codes.size()) / 64),
                        CutCode(static_cast<int>(codes.size()) % 64)};
    return "F5 C3 11 40 40 " + Hex(head) + " " + Hex(codes);
}

// A request for the PC to fill a frame.
std::string RequestFrame(int sequence) {
    return "F5 C3 11 40 40 C2 40 40 " + Hex(Bytes{CutCode(sequence)}) + " 00 81 81";
}

constexpr const char* kStart = "F5 C3 11 40 40 C3 81 81 81";

class CutTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        Start3270();
        Recorded().languageTables["CUTXFER"] = CutCodeTable();
    }

    // The AID of the one record that answered the frame.
    Byte Answer() {
        const std::vector<Bytes> sent = TakeSentRecords();
        return sent.size() == 1 && !sent[0].empty() ? sent[0][0] : 0;
    }

    Bytes Frame(int from, int count) {
        const ByteView characters = session_->planes().characters;
        return Bytes(characters.begin() + from, characters.begin() + from + count);
    }
};

TEST_F(CutTest, ChecksumAndCodes) {
    EXPECT_EQ(CutCodeIndex(0x81), 0);
    EXPECT_EQ(CutCodeIndex(0xF5), 63);
    EXPECT_EQ(CutCodeIndex(0x40), 0);
    EXPECT_EQ(CutChecksum({}), 0x81);
    EXPECT_EQ(CutChecksum(Bytes{0x5C, 0xA9}), CutCode((0x5C ^ 0xA9) & 0x3F));
}

TEST_F(CutTest, ReceiveWritesBlocksAndKeepsTheFileAtTheNormalEnd) {
    Session& session = *session_;
    WriteFile("CUT.TXT", "old");
    ASSERT_EQ(Begin(TransferDirection::Receive, "CUT.TXT", "DATA"), 0);
    Feed(session, kStart);
    EXPECT_EQ(Answer(), aid::kEnter);
    EXPECT_EQ(Recorded().repaints, 0);

    // 'H' needs its sub-table selected, 'i' does not.
    Feed(session, DataFrame(1, {0x5E, 0xC8, 0x89}));
    EXPECT_EQ(Answer(), aid::kEnter);
    Feed(session, DataFrame(1, {0x5E, 0xC8, 0x89}));
    EXPECT_EQ(Answer(), aid::kEnter);
    EXPECT_EQ(Recorded().transferView.detail, "text 77");

    Feed(session, DataFrame(2, {0x5E, 0x81}, 0x81));
    EXPECT_EQ(Answer(), aid::kEnter);
    EXPECT_EQ(Hex(Frame(1915, 4)), "4C 82 00 00");
    // A length beyond the screen is asked for again too.
    // Its checksum fits the codes on the screen.
    Feed(session, "F5 C3 11 40 40 C1 83 F5 F5 F5 7E 81");
    EXPECT_EQ(Answer(), aid::kEnter);
    EXPECT_EQ(Hex(Frame(1915, 4)), "4C 82 00 00");
    Feed(session, DataFrame(2, {0x7E, 0x81}));  // sub-table 1 index 0 is byte 0
    EXPECT_EQ(Answer(), aid::kEnter);
    Feed(session, DataFrame(3, {0x5C, 0xA9}));
    EXPECT_EQ(Answer(), aid::kEnter);
    EXPECT_EQ(ReadFile("CUT.TXT"), "old");

    Feed(session, "F5 C3 11 40 40 C3 81 81 89 'TRANS03 Done' 5B");
    EXPECT_EQ(Answer(), aid::kEnter);
    EXPECT_EQ(ReadFile("CUT.TXT"), std::string("Hi\0", 3));
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"CUT.TXT"});
    EXPECT_EQ(Recorded().transferView.detail, "TRANS03 Done");
    EXPECT_EQ(TransferCompletionCode(session), completion::kDone);
}

TEST_F(CutTest, WrongSequenceGivesUpAndAnAbnormalEndKeepsNothing) {
    Session& session = *session_;
    ASSERT_EQ(Begin(TransferDirection::Receive, "CUT.TXT", "DATA"), 0);
    Feed(session, kStart);
    Answer();
    Feed(session, DataFrame(5, {0x5E, 0x81}));
    EXPECT_EQ(Answer(), aid::ProgramFunction(2));
    Feed(session, "F5 C3 11 40 40 C3 81 81 85 'TRANS99 Ended' 5B");
    EXPECT_EQ(Recorded().transferView.status, "text 79");
    EXPECT_EQ(TransferCompletionCode(session), completion::kCancelled);
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(CutTest, SequenceNumbersWrap) {
    Session& session = *session_;
    ASSERT_EQ(Begin(TransferDirection::Receive, "CUT.TXT", "DATA"), 0);
    Feed(session, kStart);
    Answer();
    for (int block = 1; block <= 65; ++block) {
        Feed(session, DataFrame(block % 64, {0x5E, 0x81}));
        ASSERT_EQ(Answer(), aid::kEnter) << block;
    }
    Feed(session, "F5 C3 11 40 40 C3 81 81 89 5B");
    EXPECT_EQ(ReadFile("CUT.TXT"), std::string(65, 'a'));
}

TEST_F(CutTest, SendFillsFramesWithShiftCodesOnlyWhereTheSubTableChanges) {
    Session& session = *session_;
    WriteFile("UP.TXT", std::string("ab\x01", 3));
    ASSERT_EQ(Begin(TransferDirection::Send, "UP.TXT", "DATA"), 0);
    Feed(session, kStart);
    Answer();
    Feed(session, RequestFrame(1));
    EXPECT_EQ(Answer(), aid::kEnter);
    const Bytes codes = {0x5E, 0x81, 0x82, 0x7E, 0x82};
    EXPECT_EQ(Hex(Frame(4, 8)), Hex(Bytes{CutChecksum(codes), 0x81, 0x86, 0x5E, 0x81, 0x82, 0x7E, 0x82}));

    // The host asks for the block again: the frame is put back as it was sent.
    Feed(session, RequestFrame(1));
    EXPECT_EQ(Answer(), aid::kEnter);
    EXPECT_EQ(Hex(Frame(5, 7)), "81 86 5E 81 82 7E 82");
    EXPECT_EQ(Recorded().transferView.detail, "text 75");

    Feed(session, RequestFrame(2));
    EXPECT_EQ(Answer(), aid::kEnter);
    EXPECT_EQ(Hex(Frame(4, 5)), Hex(Bytes{CutChecksum(Bytes{0x5C, 0xA9}), 0x81, 0x83, 0x5C, 0xA9}));
    Feed(session, "F5 C3 11 40 40 C3 81 81 89 5B");
    EXPECT_EQ(ReadFile("UP.TXT"), std::string("ab\x01", 3));
}

TEST_F(CutTest, ALoneByteThatLooksLikeTheEndIsStillSent) {
    Session& session = *session_;
    const Bytes table = CutCodeTable();
    Byte lone = 0;
    for (int byte = 0; byte < 256; ++byte) {
        if (table[static_cast<std::size_t>(byte)] == 2 &&
            table[256 + static_cast<std::size_t>(byte)] == 0xA9) {
            lone = static_cast<Byte>(byte);
        }
    }
    WriteFile("ONE.BIN", std::string(1, static_cast<char>(lone)));
    ASSERT_EQ(Begin(TransferDirection::Send, "ONE.BIN", "DATA"), 0);
    Feed(session, kStart);
    Answer();
    Feed(session, RequestFrame(1));
    EXPECT_EQ(Hex(Frame(5, 5)), "81 84 5E 5C A9");
    Feed(session, "F5 C3 11 40 40 C3 81 81 89 5B");

    // And it arrives as that byte.
    CancelTransfer(session);
    Feed(session, "F5 C2");
    ASSERT_EQ(Begin(TransferDirection::Receive, "BACK.BIN", "DATA"), 0);
    Feed(session, kStart);
    Feed(session, DataFrame(1, {0x5E, 0x5C, 0xA9}));
    Feed(session, "F5 C3 11 40 40 C3 81 81 89 5B");
    EXPECT_EQ(ReadFile("BACK.BIN"), std::string(1, static_cast<char>(lone)));
}

// A disk that takes no more: writes past the limit fail instead of stopping the process.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(CutTest, AFailedWriteStopsTheReceiveWithOneErrorBox) {
    Session& session = *session_;
    ASSERT_EQ(Begin(TransferDirection::Receive, "CUT.TXT", "DATA"), 0);
    Feed(session, kStart);
    Answer();
    const FullDisk full;
    Byte answer = aid::kEnter;
    for (int sequence = 1; sequence <= 8 && answer == aid::kEnter; ++sequence) {
        Feed(session, DataFrame(sequence, Bytes(1800, 0x81)));
        answer = Answer();
    }
    EXPECT_EQ(answer, aid::ProgramFunction(2));
    EXPECT_EQ(Recorded().messages, std::vector<std::string>{"text 81"});
}

TEST_F(CutTest, CancelledReceiveAnswersWithPf2AndKeepsNothing) {
    Session& session = *session_;
    ASSERT_EQ(Begin(TransferDirection::Receive, "CUT.TXT", "DATA"), 0);
    Feed(session, kStart);
    Answer();
    Feed(session, DataFrame(1, {0x5E, 0x81}));
    Answer();
    CancelTransfer(session);
    Feed(session, DataFrame(2, {0x5E, 0x81}));
    EXPECT_EQ(Answer(), aid::ProgramFunction(2));
    Feed(session, "F5 C3 11 40 40 C3 81 81 89 5B");
    EXPECT_TRUE(FolderFiles().empty());
    EXPECT_EQ(TransferCompletionCode(session), completion::kCancelled);
}

}  // namespace
}  // namespace vantro::test
