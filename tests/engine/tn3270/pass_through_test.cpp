#include "engine/tn3270/pass_through.h"

#include <gmock/gmock.h>

#include "engine/host/keys.h"
#include "tests/engine/tn3270/host.h"

namespace vantro::test {
namespace {

using ::testing::ElementsAre;

// A Write whose orders begin with the print marker, followed by the bytes as the host sends them.
std::string PrintRecord(std::string_view data) {
    return "F1 C3 11 5D 7F 11 00 00 " + Hex(Bytes(data.begin(), data.end()));
}

std::string Printed() {
    return std::string(Recorded().printed.begin(), Recorded().printed.end());
}

Session& PrintingSession(PassthruMode mode = PassthruMode::Escape) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.passthruMode = mode;
    return StartSession(profile);
}

struct TransparentCase {
    const char* name;
    PassthruMode mode;
    std::vector<std::string_view> records;
    std::string printed;
    int opens;
    int closes;
};

TEST(PassThroughPrinting, PrintsWhatLiesBetweenTheStartAndTheStopSequence) {
    const TransparentCase cases[] = {
        {"short forms", PassthruMode::Escape, {"\x1b[5iHello\r\n\x1b[4itail"}, "Hello\r\n", 1, 1},
        {"long forms", PassthruMode::Escape, {"x\x1b[5;6iAB\x1b[4;7iCD"}, "AB", 1, 1},
        {"across records", PassthruMode::Escape, {"\x1b[5iAB", "CD", "EF\x1b[4iGH"}, "ABCDEF", 1, 1},
        {"no start", PassthruMode::Escape, {"plain \x1b[4i data"}, "", 0, 0},
        {"start left open", PassthruMode::Escape, {"\x1b[5iAB"}, "AB", 1, 0},
        {"seven bits, last DC3 dropped", PassthruMode::Escape, {"\x1b[5i\xc1\x42\x13"}, "AB", 1, 0},
        {"DLE sequences",
         PassthruMode::Dle,
         {"\x10\x12"
          "AB\x10\x14"
          "CD"},
         "AB",
         1,
         1},
        {"escapes are data in DLE mode", PassthruMode::Dle, {"\x1b[5iAB\x1b[4i"}, "", 0, 0},
        {"a second job in a later record",
         PassthruMode::Escape,
         {"\x1b[5iA\x1b[4i", "\x1b[5iB\x1b[4i"},
         "AB",
         2,
         2},
    };
    for (const TransparentCase& c : cases) {
        Session& session = PrintingSession(c.mode);
        for (const std::string_view record : c.records) Feed(session, PrintRecord(record));
        EXPECT_EQ(Printed(), c.printed) << c.name;
        EXPECT_EQ(Recorded().printOpens, c.opens) << c.name;
        EXPECT_EQ(Recorded().printCloses, c.closes) << c.name;
    }
}

TEST(PassThroughPrinting, AnswersEveryPrintRecordAndLeavesTheScreenAlone) {
    Session& session = PrintingSession();
    Feed(session, "F5 C3 'Screen'");
    TakeSentRecords();
    Feed(session, PrintRecord("\x1b[5iAB\x1b[4i"));
    EXPECT_EQ(SentRecord(), "E8");
    Feed(session, PrintRecord("nothing to print"));
    EXPECT_EQ(SentRecord(), "E8");
    EXPECT_EQ(ScreenText(session, 0, 6), "Screen");
}

TEST(PassThroughPrinting, MarkerWithoutDataIsAnOrdinaryWrite) {
    Session& session = PrintingSession();
    Feed(session, "F1 C3 11 5D 7F 11 00 00");
    EXPECT_TRUE(TakeSentRecords().empty());
    EXPECT_EQ(session.screen().bufferAddress, 0);
}

TEST(PassThroughPrinting, EraseWriteEndsAJobLeftOpen) {
    Session& session = PrintingSession();
    Feed(session, PrintRecord("\x1b[5iAB"));
    Feed(session, "F5 C3 'x'");
    EXPECT_EQ(Recorded().printCloses, 1);
    Feed(session, PrintRecord("CD"));
    EXPECT_EQ(Printed(), "AB");
}

TEST(PassThroughPrinting, InitAndDeinitStringsFrameTheJob) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.printerInit = "^[E";
    profile.printerDeinit = "\\f";
    Session& session = StartSession(profile);
    Feed(session, PrintRecord("\x1b[5iAB\x1b[4i"));
    EXPECT_EQ(Printed(),
              "\x1b"
              "EAB\f");
}

TEST(PassThroughPrinting, WithoutADestinationNothingIsWritten) {
    Session& session = PrintingSession();
    Recorded().printDestinationAvailable = false;
    Feed(session, PrintRecord("\x1b[5iAB\x1b[4i"));
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(Recorded().printCloses, 0);
    EXPECT_EQ(SentRecord(), "E8");
}

// A PC-services field: length, 0F 1F, service 1, flags, then the data-type byte and the data.
Bytes PcPrintField(Byte type, ByteView data) {
    Bytes field = {0, 0, 0x0F, 0x1F, 0x01, 0x00, type};
    Append(field, data);
    field[1] = static_cast<Byte>(field.size());
    return field;
}

TEST(HostPcPrinting, TranslatesEbcdicDataAndAsksForMore) {
    Session& session = PrintingSession();
    PrintHostPcData(session, PcPrintField(0x00, Wire("'AB' 0D 25 0C 00")));
    EXPECT_EQ(Printed(), "AB\r\n\f%");
    PrintHostPcData(session, PcPrintField(0x01, Wire("41 42")));
    EXPECT_EQ(Printed(), "AB\r\n\f%AB");
    EXPECT_THAT(Recorded().functions, ElementsAre(FunctionCode::Pa3, FunctionCode::Pa3));
    EXPECT_EQ(Recorded().printOpens, 1);
    EXPECT_EQ(Recorded().printCloses, 0);
}

TEST(HostPcPrinting, CancelEndsTheJobAfterTheNextChunk) {
    Session& session = PrintingSession();
    PrintHostPcData(session, PcPrintField(0x01, Wire("41")));
    RunTerminalFunction(session, FunctionCode::CancelPrinting, AfterAid::Return);
    PrintHostPcData(session, PcPrintField(0x01, Wire("42")));
    EXPECT_EQ(Printed(), "AB");
    EXPECT_THAT(Recorded().functions, ElementsAre(FunctionCode::Pa3, FunctionCode::Clear));
    EXPECT_EQ(Recorded().printCloses, 1);
    EXPECT_FALSE(IsHostPrintOpen(session));
}

TEST(HostPcPrinting, ReachesThePrinterThroughTheStructuredField) {
    Session& session = PrintingSession();
    Bytes record = {kRecordType3270, 0xF3};
    Append(record, PcPrintField(0x01, Wire("41 42")));
    Process3270Record(session, record);
    EXPECT_EQ(Printed(), "AB");
}

TEST(HostPcPrinting, AFieldWithoutDataClearsTheScreen) {
    Session& session = PrintingSession();
    PrintHostPcData(session, Wire("00 07 0F 1F 01 00 00"));
    EXPECT_THAT(Recorded().functions, ElementsAre(FunctionCode::Clear));
    EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace vantro::test
