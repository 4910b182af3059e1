#include "shared/hotspots.h"

#include <gmock/gmock.h>

namespace vantro {
namespace {

using F = FunctionCode;

struct Screen {
    explicit Screen(std::string text, int rowLength = 40) : text(std::move(text)) {
        screen.characters = ByteView(reinterpret_cast<const Byte*>(this->text.data()), this->text.size());
        screen.rowLength = rowLength;
    }
    int at(std::string_view word) const { return static_cast<int>(text.find(word)); }
    std::string text;
    HotspotScreen screen;
};

TEST(Hotspots, FunctionKeyWordsStopAtTerminators) {
    HotspotTable table;
    table.set("exit", F::Clear);
    const Screen screen(" PF3=Exit  F12=Cancel  7 Next  PA2  1-2 ");
    struct Case {
        int position;
        std::optional<F> code;
    };
    const Case cases[] = {
        {screen.at("PF3"), F::Pf3},         {screen.at("F3="), F::Pf3},
        {screen.at("Exit") + 2, F::Clear},  // a user word, compared without regard to case
        {screen.at("F12"), F::Pf12},        {screen.at("Cancel"), std::nullopt},
        {screen.at("7 "), F::Pf7},          {screen.at("PA2"), F::Pa2},
        {screen.at("1-2"), F::Pf1},         {0, std::nullopt},
        {screen.at("  F12"), std::nullopt},  // a blank belongs to no word
    };
    for (const Case& test : cases) {
        const std::optional<HotspotHit> hit = FindHotspotAt(table, screen.screen, test.position);
        EXPECT_EQ(hit ? std::optional<F>(hit->code) : std::nullopt, test.code) << test.position;
    }
    const std::optional<HotspotHit> pf3 = FindHotspotAt(table, screen.screen, screen.at("3="));
    ASSERT_TRUE(pf3);
    EXPECT_EQ(pf3->start, screen.at("PF3"));
    EXPECT_EQ(pf3->end, screen.at("="));
}

TEST(Hotspots, SwitchesAndCaseDecideWhatMatches) {
    HotspotTable table;
    table.set("Exit", F::Clear);
    const Screen screen("12 f5 PF6 EXIT PF25 A4 0 13X");
    const auto code = [&](std::string_view word) {
        const std::optional<HotspotHit> hit = FindHotspotAt(table, screen.screen, screen.at(word));
        return hit ? hit->code : F::None;
    };
    EXPECT_EQ(code("12"), F::Pf12);
    EXPECT_EQ(code("f5"), F::Pf5);
    EXPECT_EQ(code("EXIT"), F::Clear);
    EXPECT_EQ(code("PF25"), F::None);
    EXPECT_EQ(code("A4"), F::None);
    EXPECT_EQ(code("0"), F::None);
    EXPECT_EQ(code("13X"), F::None);

    table.defaultSpots = {false, true, false};
    table.caseSensitive = true;
    EXPECT_EQ(code("12"), F::None);
    EXPECT_EQ(code("f5"), F::Pf5);  // built-in words ignore case always
    EXPECT_EQ(code("PF6"), F::None);
    EXPECT_EQ(code("EXIT"), F::None);
}

TEST(Hotspots, WebAddressRunsToTheNextBlank) {
    const HotspotTable table;
    const Screen screen("See http://host.example/a-b:c now", 80);
    for (const int position : {screen.at("http"), screen.at("//"), screen.at("a-b")}) {
        const std::optional<HotspotHit> hit = FindHotspotAt(table, screen.screen, position);
        ASSERT_TRUE(hit) << position;
        EXPECT_EQ(hit->code, F::OpenWebAddress);
        EXPECT_EQ(hit->webAddress, "http://host.example/a-b:c");
        EXPECT_EQ(hit->end, screen.at(" now"));
    }
    const Screen longAddress("http://" + std::string(400, 'x'), 500);
    EXPECT_EQ(FindHotspotAt(table, longAddress.screen, 3)->webAddress.size(), kMaxWebAddress);
}

TEST(Hotspots, WordsStayInTheirRowAndBounds) {
    const HotspotTable table;
    // "PF" ends row 0 and "3" begins row 1: the 3 is a word of its own.
    const Screen screen("abcdPF3 yz", 6);
    EXPECT_EQ(FindHotspotAt(table, screen.screen, 6)->code, F::Pf3);
    EXPECT_FALSE(FindHotspotAt(table, screen.screen, 10));
    EXPECT_FALSE(FindHotspotAt(table, screen.screen, -1));
    const Screen empty("");
    EXPECT_FALSE(FindHotspotAt(table, empty.screen, 0));
}

TEST(Hotspots, EbcdicPlanesCompareInAscii) {
    TranslateTable translate;
    for (int c = 0; c < 256; ++c) translate.toEbcdic[c] = translate.toAscii[c] = static_cast<Byte>(c);
    // A tiny code page: EBCDIC blank 0x40, "P" 0xD7, "F" 0xC6, "3" 0xF3, "=" 0x7E.
    const std::pair<char, Byte> letters[] = {{' ', 0x40}, {'P', 0xD7}, {'F', 0xC6}, {'3', 0xF3}, {'=', 0x7E}};
    for (const auto& [ascii, ebcdic] : letters) {
        translate.toEbcdic[static_cast<Byte>(ascii)] = ebcdic;
        translate.toAscii[ebcdic] = static_cast<Byte>(ascii);
    }
    const Bytes plane = {0x40, 0xD7, 0xC6, 0xF3, 0x7E, 0xC6, 0x40};
    HotspotScreen screen{.characters = plane, .rowLength = 80, .ebcdic = &translate};
    const std::optional<HotspotHit> hit = FindHotspotAt(HotspotTable(), screen, 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->code, F::Pf3);
    EXPECT_EQ(hit->end, 4);

    // On 5250 screens any character at or below 0x40 ends a word.
    const Bytes plane5250 = {0xD7, 0xC6, 0xF3, 0x20, 0xC6};
    screen = {.characters = plane5250, .rowLength = 80, .ebcdic = &translate, .is5250 = true};
    EXPECT_EQ(FindHotspotAt(HotspotTable(), screen, 0)->end, 3);
}

TEST(Hotspots, MarkingCoversEachHotspotWord) {
    HotspotTable table;
    table.set("help", F::Clear);
    const Screen screen("PF3=Exit Help 4  Enter");
    const std::vector<bool> marked = MarkHotspots(table, screen.screen);
    std::string shown;
    for (const bool on : marked) shown += on ? '^' : '.';
    EXPECT_EQ(shown, "^^^......^^^^.^.......");
}

TEST(Hotspots, TableAndSection) {
    HotspotTable table;
    EXPECT_TRUE(table.set("Logoff", F::Pf3));
    EXPECT_TRUE(table.set("LOGOFF", F::Pf4));  // same word: its code is replaced
    EXPECT_FALSE(table.set("   ", F::Pf4));
    EXPECT_TRUE(table.set("a-word-longer-than-fifteen", F::Enter));
    ASSERT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(table.entries()[0].code, F::Pf4);
    EXPECT_EQ(table.entries()[1].word, "a-word-longer-t");
    EXPECT_EQ(table.find(""), -1);

    table.defaultSpots[1] = false;
    table.terminators = ":";
    const auto keys = FormatHotspotSection(table, SessionType::Terminal3270);
    HotspotTable read;
    ParseHotspotSection(read, SessionType::Terminal3270, keys);
    EXPECT_EQ(read.entries().size(), 2u);
    EXPECT_EQ(read.entries()[0].code, F::Pf4);
    EXPECT_EQ(read.defaultSpots, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(read.terminators, ":");

    // Default terminators are not written; unknown "!" keys are no words.
    HotspotTable plain;
    for (const auto& [key, value] : FormatHotspotSection(plain, SessionType::Terminal3270))
        EXPECT_NE(key, "!Hotspot Terminators");
    ParseHotspotSection(plain, SessionType::TerminalTelnet, {{"!Other", "1"}, {"go", "Nonsense"}});
    ASSERT_EQ(plain.entries().size(), 1u);
    EXPECT_EQ(plain.entries()[0].code, F::None);
    EXPECT_TRUE(table.remove("logoff"));
    EXPECT_EQ(table.entries().size(), 1u);
    EXPECT_EQ(HotspotSectionName("Default", SessionType::TerminalTelnet), "Default.VTHotspots");
}

}  // namespace
}  // namespace vantro
