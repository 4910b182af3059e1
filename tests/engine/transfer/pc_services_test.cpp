// A host application asks the PC to run a command line, or to receive or send a file, through the
// PC-services structured field.
#include <gtest/gtest.h>

#include "shared/features.h"
#include "tests/engine/transfer/transfer_host.h"

namespace vantro::test {
namespace {

// A Write Structured Field record with one PC-services field: service, flags, text.
std::string ServiceRecord(int service, int flags, std::string_view text, bool ebcdic) {
    Bytes body = {0x0F, 0x1F, static_cast<Byte>(service), static_cast<Byte>(flags)};
    Append(body, ebcdic ? Ebcdic(text) : AsciiBytes(text));
    Bytes record = {0xF3};
    AppendWord(record, static_cast<unsigned>(body.size() + 2));
    Append(record, body);
    return Hex(record);
}

class PcServicesTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        saved_ = CurrentRestrictions();
        Start3270();
    }
    void TearDown() override {
        CurrentRestrictions() = saved_;
        TransferTest::TearDown();
    }

    Restrictions saved_;
};

TEST_F(PcServicesTest, EachRequestAsksFirstAndARefusalPressesEnter) {
    WriteFile("SOURCE.TXT", "data");
    const struct {
        int service;
        int flags;
        const char* text;
        bool ebcdic;
        const char* asked;
    } cases[] = {
        {2, 0x00, "calc.exe /x", true, "text 2101: calc.exe /x"},
        {2, 0x01, "calc.exe", false, "text 2101: calc.exe"},
        {3, 0x02, "TARGET.TXT data file a", true, "TARGET.TXT"},
        {3, 0x00, "TARGET.TXT data file a", false, "TARGET.TXT"},
        {4, 0x02, "SOURCE.TXT data file a", true, "SOURCE.TXT"},
    };
    for (const auto& each : cases) {
        Session& session = Start3270();
        Recorded().hostRequestAnswer = false;
        Feed(session, ServiceRecord(each.service, each.flags, each.text, each.ebcdic));
        ASSERT_EQ(Recorded().hostQuestions.size(), 1u) << each.text;
        EXPECT_NE(Recorded().hostQuestions[0].find(each.asked), std::string::npos)
            << Recorded().hostQuestions[0];
        EXPECT_EQ(Recorded().functions, std::vector{FunctionCode::Enter}) << each.text;
        EXPECT_TRUE(Recorded().commandLinesRun.empty());
        EXPECT_TRUE(Recorded().transferStarts.empty());
    }
}

TEST_F(PcServicesTest, AYesRunsTheCommandOrStartsTheTransfer) {
    WriteFile("SOURCE.TXT", "data");
    Recorded().hostRequestAnswer = true;
    Feed(*session_, ServiceRecord(2, 0, "calc.exe /x", true));
    EXPECT_EQ(Recorded().commandLinesRun, std::vector<std::string>{"calc.exe /x"});
    EXPECT_EQ(Recorded().functions, std::vector{FunctionCode::Enter});

    Recorded().functions.clear();
    Feed(*session_, ServiceRecord(3, 2, "TARGET.TXT data file a", true));
    Feed(*session_, ServiceRecord(4, 2, "SOURCE.TXT data file a", true));
    EXPECT_EQ(Recorded().transferStarts, (std::vector{TransferDirection::Receive, TransferDirection::Send}));
    EXPECT_TRUE(Recorded().functions.empty());
}

TEST_F(PcServicesTest, ATransferTheEmulatorRefusesAnswersAsTheHostExpects) {
    Recorded().hostRequestAnswer = true;
    WriteFile("TARGET.TXT", "old");
    // NOREPL with an existing file: Pf1. A missing source file: Enter.
    Feed(*session_, ServiceRecord(3, 0, "TARGET.TXT data file a norepl", false));
    Feed(*session_, ServiceRecord(4, 0, "MISSING.TXT data file a", false));
    EXPECT_EQ(Recorded().functions, (std::vector{FunctionCode::Pf1, FunctionCode::Enter}));
    EXPECT_TRUE(Recorded().transferStarts.empty());
    EXPECT_EQ(ReadFile("TARGET.TXT"), "old");
}

TEST_F(PcServicesTest, ADisabledFeatureRefusesWithoutAsking) {
    WriteFile("SOURCE.TXT", "data");
    const struct {
        Feature feature;
        int service;
        const char* text;
    } cases[] = {
        {Feature::RunProgram, 2, "calc.exe"},
        {Feature::Downloads, 3, "TARGET.TXT data file a"},
        {Feature::Uploads, 4, "SOURCE.TXT data file a"},
    };
    for (const auto& each : cases) {
        Session& session = Start3270();
        session.profile.confirmHostRequests = false;
        CurrentRestrictions() = saved_;
        CurrentRestrictions().disabled.set(ToInt(each.feature));
        Feed(session, ServiceRecord(each.service, 1, each.text, false));
        EXPECT_TRUE(Recorded().hostQuestions.empty());
        EXPECT_EQ(Recorded().functions, std::vector{FunctionCode::Enter}) << each.text;
        EXPECT_TRUE(Recorded().commandLinesRun.empty());
        EXPECT_TRUE(Recorded().transferStarts.empty());
    }
}

TEST_F(PcServicesTest, WithoutConfirmationTheRequestsRunUnasked) {
    Session& session = *session_;
    session.profile.confirmHostRequests = false;
    WriteFile("SOURCE.TXT", "data");
    Feed(session, ServiceRecord(2, 1, "calc.exe", false));
    Feed(session, ServiceRecord(4, 0, "SOURCE.TXT data file a", false));
    EXPECT_TRUE(Recorded().hostQuestions.empty());
    EXPECT_EQ(Recorded().commandLinesRun, std::vector<std::string>{"calc.exe"});
    EXPECT_EQ(Recorded().transferStarts, std::vector{TransferDirection::Send});
}

TEST_F(PcServicesTest, TheTextIsCutAt159Bytes) {
    Recorded().hostRequestAnswer = true;
    Feed(*session_, ServiceRecord(2, 1, std::string(200, 'x'), false));
    EXPECT_EQ(Recorded().commandLinesRun, std::vector<std::string>{std::string(159, 'x')});
}

}  // namespace
}  // namespace vantro::test
