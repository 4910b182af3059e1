/*
 * Pins down the text helpers by exact results: number lists, single numbers, line splitting,
 * character checks and bounded copies. The cases pass literal input straight to a helper and share
 * no state. The dialog item case also needs real windows, which it makes and destroys itself.
 */
#include "build16/text_routines.h"

#include <gmock/gmock.h>

namespace vantro {
namespace {

TEST(LongLists, GoBothWaysAndKeepEveryNumberOfThirtyTwoBits) {
    // 2147483648 does not fit an int, so the lowest value is written as a subtraction that stays
    // in range.
    const std::int32_t values[] = {0, -7, 2147483647, -2147483647 - 1, 40000};
    const std::string text = FormatLongList(values);
    EXPECT_EQ(text, "0 -7 2147483647 -2147483648 40000 ");
    EXPECT_THAT(ParseLongList(text), testing::ElementsAreArray(values));
    // Separators at either end give no extra entries.
    EXPECT_THAT(ParseLongList(" 1,2\t3\n4 "), testing::ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(ParseLongList(""), testing::IsEmpty());
}

TEST(LongNumbers, AreReadFromTheFirstThirtyTwoCharactersAndBounded) {
    EXPECT_EQ(ParseLong("123abc"), 123);
    EXPECT_EQ(ParseLong("x"), 0);
    EXPECT_EQ(ParseLong("99999999999"), 2147483647);
    // The 31 blanks and the "1" fill the 32 characters, so the "2" is the 33rd and the result is
    // 1, not 12.
    EXPECT_EQ(ParseLong(std::string(31, ' ') + "12"), 1) << "only the first 32 characters are read";
}

TEST(LongNumbers, GoIntoADialogItemAndComeBack) {
    HWND parent = CreateWindow("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument is its identifier, so 7 is what the dialog item calls
    // look up.
    CreateWindow("EDIT", "", WS_CHILD, 0, 0, 10, 10, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    SetDialogItemLong(parent, 7, -123456789);
    char text[32] = {};
    GetDlgItemText(parent, 7, text, sizeof text);
    EXPECT_STREQ(text, "-123456789");
    EXPECT_EQ(GetDialogItemLong(parent, 7), -123456789);
    DestroyWindow(parent);
}

TEST(Lines, SplitAtCarriageReturnsOnly) {
    EXPECT_THAT(SplitLinesAtCr("one\rtwo\r\nthree"), testing::ElementsAre("one", "two", "\nthree"));
    // A return at the very end still opens one more line, which is empty.
    EXPECT_THAT(SplitLinesAtCr("end\r"), testing::ElementsAre("end", ""));
    EXPECT_THAT(SplitLinesAtCr(""), testing::ElementsAre(""));
}

TEST(PlainTexts, HoldLettersDigitsAndBlanksOnly) {
    EXPECT_TRUE(IsLettersDigitsAndBlanks(""));
    EXPECT_TRUE(IsLettersDigitsAndBlanks("Session 12 a"));
    EXPECT_FALSE(IsLettersDigitsAndBlanks("a-b"));
    EXPECT_FALSE(IsLettersDigitsAndBlanks("\xE9"));
}

TEST(TemplateTexts, AreCopiedWithinTheCountAndTheTargetAndAlwaysEnded) {
    char target[8];
    EXPECT_EQ(CopyTemplateText(target, "ABCDEF", 3), target);
    EXPECT_STREQ(target, "ABC");
    // Eight bytes leave room for seven characters and the zero, whatever the count says.
    EXPECT_EQ(CopyTemplateText(target, "ABCDEFGHIJKL", 100), target);
    EXPECT_STREQ(target, "ABCDEFG") << "the target's size bounds it too";
    EXPECT_EQ(CopyTemplateText(target, nullptr, 3), nullptr);
    EXPECT_EQ(CopyTemplateText(target, "A", 0), nullptr);
    EXPECT_EQ(CopyTemplateText({}, "A", 1), nullptr);
}

}  // namespace
}  // namespace vantro
