#include "shared/key_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vantro {
namespace {

using F = FunctionCode;
constexpr SessionType k3270 = SessionType::Terminal3270;
constexpr SessionType k5250 = SessionType::Terminal5250;
constexpr SessionType kVt = SessionType::TerminalTelnet;

F Code(int value) {
    return static_cast<F>(value);
}

TEST(KeyFunctionTable, NamesEveryFunctionOnceInPickerOrder) {
    const auto table = KeyFunctionTable();
    ASSERT_EQ(table.size(), 340u);
    std::set<std::string> names;
    std::set<int> codes;
    for (const KeyFunctionRow& row : table) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(codes.insert(ToInt(row.code)).second) << row.name;
    }
    const auto position = [&](std::string_view name) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (name == table[i].name) return i;
        }
        return table.size();
    };
    EXPECT_LT(position("F2"), position("F10"));
    EXPECT_LT(position("Pf9"), position("Pf10"));
    EXPECT_LT(position("Back-Tab"), position("Backspace"));
    EXPECT_EQ(table[239].name, std::string("A-Underbar"));
    EXPECT_LT(position("Superscript-9"), position("T-Underbar"));
}

TEST(KeyFunctionTable, LooksNamesUpForTheTerminalClass) {
    struct Case {
        std::optional<SessionType> terminal;
        const char* name;
        int code;
    } cases[] = {
        {k3270, "Pf5", 260},          {kVt, "Pf5", 0},
        {k5250, "pf5", 260},          {std::nullopt, "Field-Exit", 444},
        {k3270, "Field-Exit", 0},     {k3270, "Menu-Print-Screen", 4003},
        {k3270, "Print-Screen", 333}, {k3270, "Menu-Save-Screen", 4004},
        {k3270, "Menu-Enter", 281},   {k3270, "Insert", 306},
        {kVt, "Preferences", 4086},   {k3270, "Flip-Attribute", 312},
        {k3270, "Alpha", 1200},       {kVt, "Alpha", 0},
        {k3270, "No-Such-Key", 0},    {k3270, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToInt(LookupFunctionName(c.terminal, c.name)), c.code) << c.name;
    }
}

class ActionText : public testing::Test {
protected:
    void SetUp() override { ProgramQuickKeyNames().clear(); }
    void TearDown() override { ProgramQuickKeyNames().clear(); }
};

TEST_F(ActionText, FormatsEachRangeInBothForms) {
    const F logon = ProgramQuickKeyNames().add("Logon", QuickKeyKind::QuickKey);
    const F report = ProgramQuickKeyNames().add("Report", QuickKeyKind::Macro);
    struct Case {
        F code;
        const char* shortForm;
        const char* longForm;
    } cases[] = {
        {F::Enter, "Enter", "Enter"},
        {Code('a'), "'a'", "'a'  (97, 0x61)"},
        {Code(13), "'^M'", "'^M'  (13, 0x0D)"},
        {logon, "!Logon", "Logon"},
        {report, "$Report", "Report"},
        {Code(4086), "Edit-Session-Profile", "Edit-Session-Profile"},
        {Code(880), "", ""},
        {F::None, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFunctionCode(k3270, c.code, ActionTextForm::Short), c.shortForm);
        EXPECT_EQ(FormatFunctionCode(k3270, c.code, ActionTextForm::Long), c.longForm);
    }
}

TEST_F(ActionText, ParsesQuotedCharactersAndNames) {
    struct Case {
        const char* text;
        int code;
    } cases[] = {
        {"'a'", 'a'}, {"'^'", '^'}, {"'^M'", 13},   {"'^@'", 0},    {"''", ' '},
        {"'", ' '},   {"'ab", ' '}, {"Enter", 281}, {"enter", 281}, {"Bogus", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ToInt(ParseFunctionCode(k3270, c.text)), c.code) << c.text;
}

TEST_F(ActionText, QuickKeysAndMacrosShareOneSpaceOfNames) {
    const F quick = ParseFunctionCode(k3270, "!Logon");
    EXPECT_EQ(ToInt(quick), -1);
    EXPECT_EQ(ParseFunctionCode(k3270, "$LOGON"), quick);
    const F macro = ParseFunctionCode(k3270, "$Report");
    EXPECT_EQ(ToInt(macro), -4098);
    EXPECT_EQ(ProgramQuickKeyNames().name(macro), "Report");
    EXPECT_EQ(ProgramQuickKeyNames().find("report"), macro);
    EXPECT_EQ(ParseFunctionCode(k3270, "!"), F::None);
    EXPECT_EQ(ProgramQuickKeyNames().name(Code(-77)), std::nullopt);
}

TEST(DefaultKeyMaps, HoldTheirBindingsOnceEach) {
    const std::pair<BuiltInKeyMap, std::size_t> sizes[] = {
        {BuiltInKeyMap::Map3270, 113}, {BuiltInKeyMap::Map5250, 109}, {BuiltInKeyMap::MapVt, 93},
        {BuiltInKeyMap::MapAla, 91},   {BuiltInKeyMap::MapApl, 128},
    };
    for (const auto& [map, size] : sizes) {
        const auto rows = DefaultKeyMap(map);
        EXPECT_EQ(rows.size(), size);
        std::set<std::pair<KeyCode, ShiftState>> keys;
        for (const DefaultKeyRow& row : rows) {
            EXPECT_TRUE(keys.insert({row.key, row.shift}).second) << row.key;
            EXPECT_NE(row.code, F::None) << row.key;
        }
    }
}

TEST(DefaultKeyMaps, DifferBetween3270And5250WhereTheyShould) {
    const KeyCode add = FindKeyName("Add"), pageDown = FindKeyName("Page-Dn"), escape = FindKeyName("Escape");
    EXPECT_EQ(LookupDefaultKey(BuiltInKeyMap::Map3270, add, ShiftState::Normal), F::Pa2);
    EXPECT_EQ(LookupDefaultKey(BuiltInKeyMap::Map5250, add, ShiftState::Normal), F::FieldPlus);
    EXPECT_EQ(LookupDefaultKey(BuiltInKeyMap::Map5250, pageDown, ShiftState::Normal), F::RollUp);
    EXPECT_EQ(LookupDefaultKey(BuiltInKeyMap::Map3270, escape, ShiftState::Shift), std::nullopt);
    EXPECT_EQ(LookupDefaultKey(BuiltInKeyMap::Map5250, escape, ShiftState::Shift), F::SystemRequest);
    EXPECT_EQ(LookupDefaultKey(BuiltInKeyMap::MapVt, FindKeyName("Home"), ShiftState::Normal), F::NumPad7);
}

TEST(KeyResolution, SessionBindingsComeFirstAndTheAplMapOverrides) {
    KeyMap map;
    const KeyCode keyA = 'A', backspace = FindKeyName("Backspace");
    EXPECT_EQ(ResolveKey(map, k3270, false, keyA, ShiftState::Ctrl), CommandCode(MenuCommandId::NewSession));
    map.list(ShiftState::Ctrl).set(keyA, F::Pf3);
    EXPECT_EQ(ResolveKey(map, k3270, false, keyA, ShiftState::Ctrl), F::Pf3);
    EXPECT_EQ(ResolveKey(map, k3270, false, keyA, ShiftState::Shift), F::None);
    EXPECT_EQ(ResolveKey(map, k3270, true, keyA, ShiftState::Shift), LookupFunctionName(k3270, "Alpha"));
    // The key that turns the APL keyboard off keeps working while it is on.
    EXPECT_EQ(ResolveKey(map, k3270, true, backspace, ShiftState::Alt), F::ToggleAplKeyboard);
    EXPECT_EQ(ResolveKey(map, k5250, true, keyA, ShiftState::Shift), F::None);

    KeyMap ala(true);
    EXPECT_EQ(ResolveKey(ala, k3270, false, 'G', ShiftState::Normal), Code(807));
}

TEST(KeyMapSection, RoundTripsAndWritesEveryCount) {
    ProgramQuickKeyNames().clear();
    KeyMap map;
    map.list(ShiftState::Normal).set(FindKeyName("F1"), F::Clear);
    map.list(ShiftState::Normal).set(FindKeyName("Comma"), Code(','));
    map.list(ShiftState::Alt).set(FindKeyName("Q"), ParseFunctionCode(k3270, "!Logon"));
    const SettingsPairs pairs = FormatKeyMapSection(map, k3270);
    EXPECT_EQ(KeyMapSectionName("Default", k3270), "Default.Key");
    EXPECT_EQ(KeyMapSectionName("Default", k5250), "Default.5250Key");
    EXPECT_EQ(KeyMapSectionName("Default", kVt), "Default.VTKey");
    EXPECT_THAT(pairs, testing::ElementsAre(
                           testing::Pair("Normal Entries", "2"), testing::Pair("Normal0", "F1,Clear"),
                           testing::Pair("Normal1", "Comma,','"), testing::Pair("Shift Entries", "0"),
                           testing::Pair("Ctrl Entries", "0"), testing::Pair("ShiftCtrl Entries", "0"),
                           testing::Pair("Alt Entries", "1"), testing::Pair("Alt0", "Q,!Logon")));

    std::map<std::string, std::string> file(pairs.begin(), pairs.end());
    const auto read = [&](const std::string& key) -> std::optional<std::string> {
        const auto found = file.find(key);
        return found == file.end() ? std::nullopt : std::optional(found->second);
    };
    KeyMap loaded;
    loaded.list(ShiftState::Ctrl).set('X', F::Enter);
    ParseKeyMapSection(loaded, k3270, read);
    EXPECT_EQ(FormatKeyMapSection(loaded, k3270), pairs);
}

TEST(KeyMapSection, SkipsWhatBindsNothingAndBoundsTheCount) {
    std::map<std::string, std::string> file = {
        {"Normal Entries", "2147483647"}, {"Normal0", "Enter,'^@'"}, {"Normal1", "Tab,Nonsense"},
        {"Normal2", "no comma"},          {"Normal3", "Enter,Pf3"},
    };
    const auto read = [&](const std::string& key) -> std::optional<std::string> {
        const auto found = file.find(key);
        return found == file.end() ? std::nullopt : std::optional(found->second);
    };
    KeyMap loaded;
    ParseKeyMapSection(loaded, k3270, read);
    ASSERT_EQ(loaded.list(ShiftState::Normal).bindings().size(), 1u);
    EXPECT_EQ(loaded.list(ShiftState::Normal).find(FindKeyName("Enter")), F::Pf3);
}

TEST(KeyCodes, EnhancedKeysAndNames) {
    EXPECT_EQ(ExtendedKeyCode(13), 269);
    EXPECT_EQ(ExtendedKeyCode(46), 302);
    EXPECT_EQ(ExtendedKeyCode(65), 65);
    EXPECT_EQ(KeyNameTable().size(), 119u);
    EXPECT_EQ(GetKeyName(296), "Enh-Down-Arrow");
    EXPECT_EQ(GetKeyName(7), std::nullopt);
    EXPECT_EQ(FindKeyName("page-dn"), 34);
    EXPECT_EQ(FindKeyName("Nothing"), 0);
}

}  // namespace
}  // namespace vantro
