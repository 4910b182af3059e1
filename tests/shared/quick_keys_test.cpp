/*
 * Checks the quick-key language: source text with quoted strings and function names is compiled to
 * bytes, listed as items and turned back into source. The tests also cover whole sections of
 * definitions, adding a picked key to a source being edited, and telling quick-keys from macros by
 * name. CompileQuickKeySource is the base for most of them, and its result must be Compiled before
 * the items mean anything.
 */
#include "shared/quick_keys.h"

#include <gmock/gmock.h>

namespace vantro {
namespace {

using F = FunctionCode;

TEST(QuickKeys, CompilesTextsAndFunctionsIntoItems) {
    // Line breaks and runs of blanks both separate items. The backslash keeps the inner quote from
    // ending the text.
    const CompiledQuickKey compiled = CompileQuickKeySource("\"logon^M\"\r\nEnter  \"a\\\"b\"");
    ASSERT_EQ(compiled.result, CompileResult::Compiled);
    const std::vector<QuickKeyItem> items = QuickKeyItems(compiled.items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, QuickKeyItemKind::Text);
    EXPECT_EQ(items[0].text, "logon^M");  // escapes stay as written until playback
    EXPECT_EQ(items[1].kind, QuickKeyItemKind::Function);
    EXPECT_EQ(items[1].code, F::Enter);
    EXPECT_EQ(items[2].text, "a\\\"b");
    // The compiled bytes end in a zero.
    EXPECT_EQ(compiled.items.back(), 0);
}

TEST(QuickKeys, RefusesMalformedSource) {
    struct Case {
        std::string_view source;
        CompileResult result;
    };
    // A closing quote must be followed by a separator, so "text"Enter is refused. The case with a
    // zero byte gives its length of 5, because a view made from the literal alone would end at
    // that byte. Empty source is valid.
    const Case cases[] = {
        {"\"no end", CompileResult::BadText},
        {"\"text\"Enter", CompileResult::BadText},
        {"\"bad \\q escape\"", CompileResult::BadText},
        {"\"ends in backslash\\", CompileResult::BadText},
        {"Entr", CompileResult::UnknownFunction},
        {"\"ok\" 12", CompileResult::UnknownFunction},  // characters are not functions
        {std::string_view("\"a\0b\"", 5), CompileResult::BadText},
        {"", CompileResult::Compiled},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CompileQuickKeySource(test.source).result, test.result) << test.source;

    // The limit concerns the length; the text itself is well formed.
    const std::string huge = "\"" + std::string(1100, 'x') + "\"";
    EXPECT_EQ(CompileQuickKeySource(huge).result, CompileResult::TooLong);
}

TEST(QuickKeys, NamesOfEveryClassCompile) {
    // Field-Exit belongs to 5250 sessions; a 3270 list still takes it.
    const CompiledQuickKey compiled = CompileQuickKeySource("field-exit");
    ASSERT_EQ(compiled.result, CompileResult::Compiled);
    EXPECT_EQ(QuickKeyItems(compiled.items).at(0).code,
              LookupFunctionName(SessionType::Terminal5250, "Field-Exit"));
}

TEST(QuickKeys, SourceTextReadsBackToTheSameItems) {
    const CompiledQuickKey compiled = CompileQuickKeySource("\"user\" Tab \"pass\" Enter Menu-Print-Screen");
    ASSERT_EQ(compiled.result, CompileResult::Compiled);
    const std::string text = QuickKeyToText(compiled.items);
    // Each item is followed by a blank, the last one too. The menu function's text is taken from
    // its code, since the short form need not match the spelling in the source.
    EXPECT_EQ(text, "\"user\" Tab \"pass\" Enter " +
                        FormatFunctionCode(std::nullopt, QuickKeyItems(compiled.items)[4].code,
                                           ActionTextForm::Short) +
                        " ");
    // Comparing the compiled bytes proves the round trip even where the text differs from the
    // first source.
    EXPECT_EQ(CompileQuickKeySource(text).items, compiled.items);
}

TEST(QuickKeys, LongSourceBreaksIntoLines) {
    const CompiledQuickKey compiled = CompileQuickKeySource("\"12345678\" Enter \"abc\" Tab");
    // The text counts 10 and Enter 5: the line is full after Enter.
    EXPECT_EQ(QuickKeyToText(compiled.items, 15), "\"12345678\" Enter \r\n\"abc\" Tab ");
}

TEST(QuickKeys, SectionRoundTripsAndSkipsWhatItCannotCompile) {
    QuickKeyList list;
    // A definition counts only when its value starts with a dash, so "plain" is skipped although
    // the rest would compile. "broken" has the dash but names no function. Neither stops the
    // entries after it from loading.
    ParseQuickKeySection(list, {{"logon", "-\"tso\" Enter"},
                                {"plain", "\"no dash\" Enter"},
                                {"broken", "-Entr"},
                                {"second", "-PF3"}});
    ASSERT_EQ(list.definitions().size(), 2u);
    EXPECT_NE(list.find("LOGON"), nullptr);
    EXPECT_EQ(list.find("broken"), nullptr);
    // Parsing also enters the names in a program-wide table, which lives on after the list is
    // gone.
    EXPECT_NE(ProgramQuickKeyNames().find("second"), F::None);

    const auto keys = FormatQuickKeySection(list);
    ASSERT_EQ(keys.size(), 2u);
    // The name keeps the case it was written in, although find() and remove() ignore case.
    EXPECT_EQ(keys[0], (std::pair<std::string, std::string>{"logon", "-\"tso\" Enter "}));
    EXPECT_EQ(keys[1].first, "second");

    EXPECT_TRUE(list.remove("Logon"));
    EXPECT_EQ(list.find("logon"), nullptr);
    // 5250 sessions keep their quick-keys in a section of their own, apart from those for 3270.
    EXPECT_EQ(QuickKeySectionName("Default", SessionType::Terminal5250), "Default.5250Mac");
    EXPECT_EQ(QuickKeySectionName("Default", SessionType::Terminal3270), "Default.Mac");
}

TEST(QuickKeys, PickedItemsJoinTheSource) {
    struct Case {
        std::string_view source;
        FunctionCode picked;
        std::string_view result;
    };
    // A character joins a text at the end of the source, so "ab" and c give "abc" and the trailing
    // blanks go; after a function name it opens a new text. Quotes and backslashes get a
    // backslash, a caret is doubled, and code 27 becomes ^[ because 27 + 64 is the code of "[".
    const Case cases[] = {
        {"", CharacterCode('a'), "\"a\""},
        {"\"ab\"  ", CharacterCode('c'), "\"abc\""},
        {"Enter", CharacterCode('x'), "Enter \"x\""},
        {"\"say \"", CharacterCode('"'), "\"say \\\"\""},
        {"\"\"", CharacterCode('\\'), "\"\\\\\""},
        {"\"\"", CharacterCode('^'), "\"^^\""},
        {"", CharacterCode(27), "\"^[\""},
        {"\"user\" ", F::Tab, "\"user\" Tab"},
    };
    for (const Case& test : cases) {
        const std::string result = AppendToQuickKeySource(test.source, test.picked);
        EXPECT_EQ(result, test.result) << test.source;
        // Whatever is appended, the source must still compile, which would fail if a picked quote
        // went in without its backslash.
        EXPECT_EQ(CompileQuickKeySource(result).result, CompileResult::Compiled) << result;
    }
}

TEST(QuickKeys, AutoStartNamesOfFilesAreMacros) {
    // A dot, a colon or a backslash marks the name as a file, and so as a macro; a bare name is a
    // quick-key.
    EXPECT_EQ(AutoStartNameKind("logon"), QuickKeyKind::QuickKey);
    EXPECT_EQ(AutoStartNameKind("logon.scb"), QuickKeyKind::Macro);
    EXPECT_EQ(AutoStartNameKind("c:logon"), QuickKeyKind::Macro);
    EXPECT_EQ(AutoStartNameKind("dir\\logon"), QuickKeyKind::Macro);
}

}  // namespace
}  // namespace vantro
