/*
 * Checks the steps that bring an older settings file up to layout version 4000. Each test fills a
 * MemoryStore with old keys, runs UpgradeSettingsFile and inspects the resulting text. The stored
 * version decides which steps run, and the mouse step also needs the function texts, which the
 * fixture registers and clears again.
 */
#include "shared/profile_upgrade.h"

#include <gmock/gmock.h>

#include "shared/profile_keys.h"
#include "tests/shared/memory_store.h"

namespace vantro {
namespace {

using test::MemoryStore;
using testing::Pair;
using testing::UnorderedElementsAre;

std::string FormatCode(FunctionCode code) {
    return Format("F%i", ToInt(code));
}
// No text is ever recognised here, so the expected results rest on FormatCode alone.
std::optional<FunctionCode> ParseCode(std::string_view) {
    return std::nullopt;
}

class Upgrade : public testing::Test {
protected:
    Upgrade() { ProvideFunctionTexts({FormatCode, ParseCode}); }
    ~Upgrade() override { ProvideFunctionTexts({}); }

    std::string value(std::string_view section, std::string_view key) {
        return store.read(section, key).value_or("<absent>");
    }

    MemoryStore store;
};

TEST_F(Upgrade, AFileOfTheOldestLayoutTakesEveryStep) {
    // No version is stored, which makes the file count as the oldest layout. The list names "two"
    // in lower case, yet the section TWO is upgraded too.
    store.write("System.Settings", "Profile Names", "ONE two");
    store.write("System.Language", "Language", "US English");
    store.write("ONE", "Mouse Actions", "200 200 200 200 200 200 200 200 200 200 200 200 200 200 200 165");
    store.write("ONE", "Short Name", "A");
    store.write("ONE", "Font Name", "Courier");
    store.write("ONE", "Font Info", "16 8 700 0");
    store.write("ONE", "Force Alternate Size", "10 20 650 500");
    store.write("TWO", "Auto Start Macro", "LOGON.MAC");
    store.write("TWO", "Auto Start Quick-Key", "KEEP");
    store.write("Default", "Auto Start Macro", "START.MAC");
    UpgradeSettingsFile(store);

    EXPECT_EQ(value("System.Settings", "Version"), "4000");
    // The key now exists with an empty value; the absent marker would show up if it had not been
    // written.
    EXPECT_EQ(value("System.Settings", "Keyboard Profiles"), "");
    EXPECT_EQ(value("System.Language", "Language"), "English-US C370 CECP V2");
    // Each old number is translated to a function and written as its text: 200 becomes F323 and
    // 165 becomes F281.
    EXPECT_EQ(value("ONE", "Mouse Actions"),
              "F323,F323,F323,F323,F323,F323,F323,F323,F323,F323,F323,F323,F323,F323,"
              "F323,F281");
    // Three old keys merge into one. Font Info "16 8" turns round to "8 16", and its 700 becomes
    // the weight. The old rectangle held corners, so its size is 650 - 10 = 640 by 500 - 20 = 480.
    // The font name follows the dollar sign.
    EXPECT_EQ(value("ONE", "WinInfo Current"),
              "8 16 10 20 640 480 0 0  0 0 0 0 0 0 0 0  0 0 0 0 0 0 0 0  700 0 $Courier");
    EXPECT_THAT(store.section("ONE"), testing::Not(testing::Contains(Pair("FONT NAME", testing::_))));
    EXPECT_EQ(value("ONE", "Short Name"), "<absent>");
    // An existing quick-key is not overwritten by the old macro name, but the macro key is removed
    // all the same.
    EXPECT_EQ(value("TWO", "Auto Start Quick-Key"), "KEEP");
    EXPECT_EQ(value("TWO", "Auto Start Macro"), "<absent>");
    EXPECT_EQ(value("TWO", "Session Terminal Type"), "1");
    // Default is not in the list of names and is upgraded nevertheless.
    EXPECT_EQ(value("Default", "Auto Start Quick-Key"), "START.MAC");
    EXPECT_EQ(value("TWO", "Mouse Actions"),
              "F323,F325,F460,F458,F282,F283,F324,F324,F459,F455,F455,F455,F455,"
              "F455,F455,F455");
}

TEST_F(Upgrade, OnlyTheStepsAboveTheStoredVersionRun) {
    store.write("System.Settings", "Version", "2600");
    store.write("System.Settings", "Profile Names", "ONE");
    store.write("ONE", "Short Name", "A");
    store.write("ONE", "Auto Start Macro", "M");
    UpgradeSettingsFile(store);
    // The step that removes Short Name belongs to a version the file has already passed, so the
    // key stays. The macro step still runs.
    EXPECT_THAT(store.section("ONE"),
                UnorderedElementsAre(Pair("SHORT NAME", "A"), Pair("AUTO START QUICK-KEY", "M"),
                                     Pair("SESSION TERMINAL TYPE", "1")));
    EXPECT_EQ(value("System.Settings", "Version"), "4000");
    EXPECT_EQ(value("System.Settings", "Keyboard Profiles"), "<absent>");

    // The file is now at 4000, so a second run must leave even an old-style key alone.
    store.write("ONE", "Short Name", "B");
    UpgradeSettingsFile(store);
    EXPECT_EQ(value("ONE", "Short Name"), "B");
}

TEST_F(Upgrade, TheMouseStepWaitsForTheFunctionTexts) {
    ProvideFunctionTexts({});
    store.write("System.Settings", "Version", "2000");
    store.write("System.Settings", "Profile Names", "ONE");
    store.write("ONE", "Mouse Actions", "200");
    UpgradeSettingsFile(store);
    // The version stays at 2000 while the function texts are missing. Were it raised, the mouse
    // numbers would be left unconverted for good, since a later run would skip the step.
    EXPECT_EQ(value("System.Settings", "Version"), "2000");
    EXPECT_EQ(value("ONE", "Mouse Actions"), "200");

    ProvideFunctionTexts({FormatCode, ParseCode});
    store.write("Default.Key", "Normal Entries", "3");
    UpgradeSettingsFile(store);
    // The old list held a single number, and the places after it are filled with F0.
    EXPECT_THAT(value("ONE", "Mouse Actions"), testing::StartsWith("F323,F0,"));
    EXPECT_EQ(value("System.Settings", "Version"), "4000");
}

}  // namespace
}  // namespace vantro
