/*
 * Checks the values that pack several things into one line of text: scrambled passwords, window
 * records, profile name lists, restriction words and translation pairs. Most tests turn data into
 * text and parse it again, then feed in damaged or out-of-range text to see what is dropped. The
 * restriction and translation tests go through a MemoryStore; the others work on plain strings.
 */
#include <gmock/gmock.h>

#include "shared/features.h"
#include "shared/profile_records.h"
#include "shared/profile_scramble.h"
#include "shared/translate_table.h"
#include "tests/shared/memory_store.h"

namespace vantro {
namespace {

using testing::ElementsAre;

// What the file's reader does to a value: blanks and then one pair of equal quotes come off its ends.
std::string AsReadBack(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // The size test keeps a lone quote from being taken as both ends of a pair.
    if (text.size() > 1 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'')) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

TEST(Scramble, PasswordsSurviveWithTheSpellingsOfTheirSection) {
    const std::pair<const char*, const char*> cases[] = {
        {"pass", "HOST"},     {"0123456789012345678901234567890", "H"},         {" blank ", "[Default]"},
        {"\"q\"", "DEFAULT"}, {"x", "a-section-name-of-forty-characters-long"}, {"pw", "h1"},
    };
    for (const auto& [password, section] : cases) {
        const std::string stored = ScramblePassword(password, section);
        // The stored length is the same for a one-character password as for one of 31.
        EXPECT_EQ(stored.size(), 44u);
        // The section name takes part in the scrambling, so a reader must pass the same name. Case
        // does not matter, and the spellings of the default profile count as one name; unrelated
        // names are skipped below.
        for (const std::string& reader : {std::string(section), ToUpper(section), std::string("default")}) {
            const bool same =
                ToUpper(reader) == ToUpper(section) || (IsDefaultName(section) && IsDefaultName(reader));
            if (!same) continue;
            const Unscrambled back = UnscramblePassword(stored, reader);
            EXPECT_EQ(back.result, UnscrambleResult::Decoded) << password << " in " << reader;
            EXPECT_EQ(back.password, password) << password << " in " << reader;
        }
    }
    // 31 characters is the limit, so a password of 40 is cut.
    EXPECT_EQ(UnscramblePassword(ScramblePassword(std::string(40, 'z'), "HOST"), "HOST").password.size(),
              31u);
}

// Values written without quotes lost their ends when they were read; those that can be put back are.
TEST(Scramble, ValuesThatLostTheirEndsAreMended) {
    // Many stored values pass through AsReadBack unchanged and prove nothing. The count makes the
    // test fail if no damaged value ever came up.
    int mended = 0;
    for (char first = 'a'; first <= 'z'; ++first) {
        const std::string password = std::string(1, first) + "pw";
        for (const char* section : {"HOST", "Default", "X1"}) {
            const std::string stored = ScramblePassword(password, section);
            const std::string read = AsReadBack(stored);
            if (read == stored) continue;
            ++mended;
            EXPECT_EQ(UnscramblePassword(read, section).password, password) << stored;
        }
    }
    EXPECT_GT(mended, 0);
}

TEST(Scramble, OddLengthsAndOlderValues) {
    EXPECT_EQ(UnscramblePassword("", "HOST").result, UnscrambleResult::Empty);
    // This value has 47 characters, more than the 44 of a whole one.
    EXPECT_EQ(UnscramblePassword("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678901234567890", "HOST").result,
              UnscrambleResult::BadLength);
    // The first 16 characters of a whole value hold its first 12 bytes, as older files stored them.
    const std::string older = ScramblePassword("elevenchars", "HOST").substr(0, 16);
    // The password's 11 characters and a closing zero fill the 12 bytes exactly.
    EXPECT_EQ(UnscramblePassword(older, "HOST").password, "elevenchars");
}

TEST(WinInfo, ARecordRoundTripsAndOneFromAnotherScreenIsDropped) {
    WinInfoRecord record{};
    // The two 99s are the client size, which the text leaves out: 4 and 5 follow 480 directly, and
    // the client width reads back as 0.
    record.live = {8, 16, 10, 20, 640, 480, 99, 99, 4, 5};
    record.maximized = {9, 18, 0, 0, 1024, 768, 0, 0, 1, 2};
    record.fontWeight = 400;
    record.italic = 0x101;
    StoreText(record.face, "3270 Terminal");
    const std::string text = FormatWinInfo(record);
    EXPECT_EQ(text, "8 16 10 20 640 480 4 5  0 0 0 0 0 0 0 0  9 18 0 0 1024 768 1 2  400 257 $3270 Terminal");

    const WinInfoRecord back = ParseWinInfo(text, 1024);
    EXPECT_EQ(back.live.width, 640);
    EXPECT_EQ(back.live.clientWidth, 0);
    EXPECT_EQ(back.maximized.originY, 2);
    // Italic is written as the full number 257 but comes back as a plain 1.
    EXPECT_EQ(back.italic, 1);
    EXPECT_STREQ(back.face, kDefaultFace);
    // The record was saved with a maximized width of 1024, so a reader that passes 1280 gets an
    // empty record. A font weight of 0 is the sign of that here and below.
    EXPECT_EQ(ParseWinInfo(text, 1280).fontWeight, 0);
    EXPECT_EQ(ParseWinInfo("", 1024).fontWeight, 0);
    EXPECT_EQ(
        ParseWinInfo("8 -16 0 0 640 480 0 0  0 0 0 0 0 0 0 0  0 0 0 0 0 0 0 0  400 0 $F", 1024).fontWeight,
        0);
    EXPECT_EQ(
        ParseWinInfo("8 16 0 0 640 480 0 0  0 0 0 0 0 0 0 0  0 0 0 0 0 0 0 0  99999 0 $F", 1024).fontWeight,
        0);
}

TEST(NameLists, TheDefaultProfileIsAppendedAndDroppedAgain) {
    // The list may be separated by commas, blanks or tabs. "default" and "[default]" are the same
    // name, so it appears once, in its own spelling, while other names become upper-case.
    std::string list = UpdatedNameList("alpha, BETA\tdefault", "[default]", true);
    EXPECT_EQ(list, "ALPHA BETA Default");
    // Adding a named profile drops Default from the list.
    list = UpdatedNameList(list, "GAMMA", true);
    EXPECT_EQ(list, "ALPHA BETA GAMMA");
    EXPECT_EQ(UpdatedNameList(list, "beta", false), "ALPHA GAMMA ");
    EXPECT_THAT(NameListEntries("a,b"), ElementsAre("A", "B"));
}

TEST(Restrictions, FeatureWordsDisableAndHide) {
    test::MemoryStore store;
    const SettingsSection section(store, kDisableSection);
    // Each value carries up to two independent words: Off disables and Hide hides. "On hide"
    // therefore hides Paste without disabling it. Change Toolbar acts on an options category, and
    // Enable 5250 removes a session type.
    section.write("Cut", "Off");
    section.write("Exit", "off,HIDE");
    section.write("Paste", "On hide");
    section.write("Change Toolbar", "Off");
    section.write("Enable 5250", "Off");
    section.write("Category Font", "no");
    section.write("Display Menu", "Off");
    const MenuRestrictions read = ReadRestrictions(section);
    const Restrictions& restrictions = read.restrictions;
    EXPECT_FALSE(read.displayMenu);
    EXPECT_EQ(restrictions.enabledTypes, SessionType::Terminal3270 | SessionType::TerminalTelnet);
    EXPECT_TRUE(restrictions.disabled[ToInt(Feature::Cut)]);
    EXPECT_FALSE(restrictions.hidden[ToInt(Feature::Cut)]);
    EXPECT_FALSE(restrictions.disabled[ToInt(Feature::Copy)]);
    EXPECT_TRUE(restrictions.disabled[ToInt(Feature::Exit)] && restrictions.hidden[ToInt(Feature::Exit)]);
    EXPECT_TRUE(!restrictions.disabled[ToInt(Feature::Paste)] && restrictions.hidden[ToInt(Feature::Paste)]);
    EXPECT_TRUE(restrictions.disabledCategories[ToInt(OptionsCategory::Toolbar)]);
    EXPECT_TRUE(restrictions.disabledCategories[ToInt(OptionsCategory::Font)]);
    // The count shows that no category besides Toolbar and Font was disabled.
    EXPECT_EQ(restrictions.disabledCategories.count(), 2u);
}

TEST(TranslateOverrides, PairsApplyAndOnlyDifferencesAreWritten) {
    test::MemoryStore store;
    const SettingsSection section(store, "System.Language");
    // The numbers are read in pairs, so the 66 without a partner changes nothing.
    section.write(kAsciiToEbcdicKey, "65 193 66");
    // 300 is no valid index and 999 no valid value. Each spoils only its own pair, and 7 to 8
    // still applies.
    section.write(kEbcdicToAsciiKey, "300 1, 5 999, 7,8");
    TranslateTable table;
    ApplyTranslateOverrides(table, section);
    EXPECT_EQ(table.toEbcdic[65], 193);
    EXPECT_EQ(table.toEbcdic[66], 0);
    EXPECT_EQ(table.toAscii[5], 0);
    EXPECT_EQ(table.toAscii[7], 8);

    const TranslateTable national;
    WriteTranslateOverrideLists(table, national, section);
    EXPECT_EQ(store.read("System.Language", kAsciiToEbcdicKey), " 65 193");
    EXPECT_EQ(store.read("System.Language", kEbcdicToAsciiKey), " 7 8");
    // With no differences left the old key has to go, or its pairs would be applied again at the
    // next read.
    WriteTranslateOverrideLists(national, national, section);
    EXPECT_FALSE(section.has(kAsciiToEbcdicKey));
}

}  // namespace
}  // namespace vantro
