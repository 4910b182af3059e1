/*
 * Pins down edge cases of the text helpers and of the switch scanner, such as empty pieces,
 * overflow, cut text and lists with NULs inside. The text cases compare a helper's result
 * directly. The scanner cases go through Scan, which flattens host, port and switches into one
 * string, so that a table of lines can state what is expected.
 */
#include "shared/text.h"

#include <gmock/gmock.h>

#include "shared/option_scanner.h"

namespace vantro {
namespace {

using testing::ElementsAre;
using namespace std::literals;

TEST(Text, ListsSplitAtTheirDelimiters) {
    EXPECT_THAT(SplitWords(" a,,b\tc ", kListDelimiters), ElementsAre("a", "b", "c"));
    // Unlike SplitWords, this split keeps an empty piece: the comma in front yields an empty
    // string first.
    EXPECT_THAT(SplitCommaList(",b", 5), ElementsAre("", "b"));
    EXPECT_THAT(SplitCommaList("Comma,','", 2), ElementsAre("Comma", "','"));

    // The nines show that ParseIntList writes all three slots: the number too big for an int
    // becomes INT_MAX, and the slot without a number becomes 0.
    int numbers[3] = {9, 9, 9};
    ParseIntList(numbers, "1,99999999999");
    EXPECT_THAT(numbers, ElementsAre(1, INT_MAX, 0));
}

TEST(Text, BlanksHexAndTheDefaultProfileName) {
    EXPECT_FALSE(StringHasText(""));
    EXPECT_FALSE(StringHasText("   "));
    EXPECT_TRUE(StringHasText("  a"));
    EXPECT_EQ(PadWithBlanks("ab", 4), "ab  ");
    EXPECT_EQ(PadWithBlanks("abcdef", 4), "abcd");
    EXPECT_EQ(TrimTrailingBlanks(" a b  "), " a b");
    EXPECT_EQ(ParseHex("1f"), 31u);
    EXPECT_EQ(ParseHex("C4"), 0xC4u);
    EXPECT_EQ(CrToNul("All\r*.*\r"), "All\0*.*\0"s);

    EXPECT_EQ(DefaultNameToSection("[default]"), "Default");
    EXPECT_EQ(DefaultNameToSection("Default"), "Default");
    EXPECT_EQ(DefaultNameToSection("TSO"), "TSO");
    EXPECT_EQ(DefaultSectionToName("DEFAULT"), "[Default]");
    EXPECT_EQ(DefaultSectionToName("[Default]"), "[Default]");
    EXPECT_EQ(DefaultSectionToName("TSO"), "TSO");
}

TEST(Text, AFixedFieldIsCutTerminatedAndCleared) {
    char field[4] = "xyz";
    StoreText(field, "a");
    EXPECT_THAT(field, ElementsAre('a', 0, 0, 0));
    StoreText(field, "abcdef");
    EXPECT_STREQ(field, "abc");
    EXPECT_EQ(FieldText("abcd"sv), "abcd");
}

TEST(Text, NthStringStopsAtTheEndOfTheList) {
    // Index 2 is the empty string that ends the list, so index 3 must come back empty and not
    // reach the text behind it.
    const std::string_view list = "one\0two\0\0beyond\0"sv;
    EXPECT_EQ(GetNthString(list, 1), "two");
    EXPECT_EQ(GetNthString(list, 3), "");
    EXPECT_EQ(GetNthString({}, 0), "");
}

TEST(Text, PathsSplitBehindTheLastSeparator) {
    EXPECT_EQ(SplitPath("C:\\A\\B.TXT").folder, "C:\\A\\");
    EXPECT_EQ(SplitPath("C:NAME.").name, "NAME");
    EXPECT_EQ(SplitPath("NAME").folder, "");
}

std::string Scan(std::string_view line) {
    const HostWords words = TakeHostWords(line);
    std::string seen = words.host + "|" + words.port + "|";
    while (const auto option = ScanOption(line, "ap:t1"))
        seen += Format("%c(%s)", option->letter, option->argument.c_str());
    return seen;
}

TEST(OptionScanner, ReadsHostWordsAndSwitches) {
    // A switch outside the option string ends the scan, as -q does here. An argument runs over
    // single words up to the next switch and is cut to 127 characters, after which -t is still
    // found.
    const std::pair<std::string, std::string> cases[] = {
        {"mvs-test 2300 -a", "mvs-test|2300|a()"},
        {"host:23", "host|23|"},
        {"host word-1", "host||1()"},
        {"-a host", "||a()"},
        {"-p ONE T-WO  -a", "||p(ONE T-WO)a()"},
        {"-p -a -", "||p()a()"},
        {"-q -a", "||"},
        {"-p " + std::string(200, 'x') + " -t", "||p(" + std::string(127, 'x') + ")t()"},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(Scan(line), expected) << line;
}

}  // namespace
}  // namespace vantro
