/*
 * Checks the translation between a Profile and the text keys of its section, in both directions,
 * along with the program-wide settings. The fixture owns a MemoryStore; tests put raw text in and
 * read a Profile, or write a Profile and inspect the text. Toolbar and mouse lists also depend on
 * the function texts registered through ProvideFunctionTexts, and session types on
 * CurrentRestrictions. Both are state outside the fixture, so they are put back after each test.
 */
#include "shared/profile_keys.h"

#include <gmock/gmock.h>

#include "shared/features.h"
#include "tests/shared/memory_store.h"

namespace vantro {
namespace {

using test::MemoryStore;
using testing::ElementsAre;
using testing::Pair;

// A stand-in for the keyboard's function table: "F" and the code's number.
std::string FormatCode(FunctionCode code) {
    // Pf1 gets a name of its own, so a test can tell that the writer asked this function for the
    // text instead of printing the number itself.
    return code == FunctionCode::Pf1 ? "Toggle-One" : Format("F%i", ToInt(code));
}
std::optional<FunctionCode> ParseCode(std::string_view text) {
    if (text == "Toggle-One") return FunctionCode::Pf1;
    // A lone "F" has no number behind it and is refused like any other unknown text.
    if (!text.starts_with("F") || text.size() < 2) return std::nullopt;
    return static_cast<FunctionCode>(ParseInt(text.substr(1)));
}

class ProfileKeys : public testing::Test {
protected:
    // The function texts and restrictions outlive the fixture. Without this reset, one test's
    // settings would decide what the next one reads and writes.
    ~ProfileKeys() override {
        ProvideFunctionTexts({});
        CurrentRestrictions() = {};
    }
    Profile read(std::string_view name = "HOST", ProfileReadContext context = {}) {
        return ReadProfileKeys(SettingsSection(store, std::string(name)), context);
    }
    void write(const Profile& profile, std::string_view name = "HOST") {
        WriteProfileKeys(profile, SettingsSection(store, std::string(name)), 0);
    }
    std::string value(std::string_view key, std::string_view name = "HOST") {
        // The marker tells a missing key from one that is stored with an empty value.
        return store.read(name, key).value_or("<absent>");
    }

    MemoryStore store;
};

std::vector<std::string> Keys(const MemoryStore::Section& section) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : section) keys.push_back(key);
    return keys;
}

TEST_F(ProfileKeys, ADefaultProfileWritesOnlyTheKeysThatAreAlwaysWritten) {
    ProvideFunctionTexts({FormatCode, ParseCode});
    // Notify is planted so that the write has something to take away: a value equal to the default
    // is removed from the section, not just skipped. The 5250 AutoSkip key is one the writer does
    // not touch, so it must still be there with its old text.
    store.write("HOST", "Notify", "On");
    store.write("HOST", "5250 AutoSkip", "Off");
    write(DefaultProfile(SessionType::Terminal3270));
    // The store keeps its keys in a sorted map, so the expected names are in that order, with
    // digits before letters.
    EXPECT_THAT(Keys(store.section("HOST")),
                ElementsAre("5250 AUTOSKIP", "GATEWAY NAME", "SESSION NAME", "SESSION TERMINAL TYPE",
                            "TOOLBAR BITMAP IDS", "TOOLBAR COMMANDS"));
    EXPECT_EQ(value("5250 AutoSkip"), "Off");

    write(DefaultProfile(SessionType::Terminal5250));
    // The key is written although Off is what a default 5250 profile holds; the 3270 write above
    // left it out.
    EXPECT_EQ(value("Auto Keyboard Unlock"), "Off");
    write(DefaultProfile(SessionType::TerminalTelnet));
    // The telnet default is a stop at each eighth column from 8 to 128, and the list ends in a
    // blank.
    EXPECT_EQ(value("Tabstops"), "8 16 24 32 40 48 56 64 72 80 88 96 104 112 120 128 ");
}

// Every plain key, moved off its default, comes back as it was written.
TEST_F(ProfileKeys, EveryKeyRoundTrips) {
    const Profile standard = DefaultProfile(SessionType::Terminal3270);
    Profile changed = standard;
    // Walking the setting table means that a newly added setting is tested without a change here.
    // The new values must stay within the limits, or the reader would clamp them and the
    // comparison would fail: a number already at its maximum steps down instead of up, and a text
    // is filled to exactly its maximum length.
    for (const ProfileSetting& setting : ProfileSettingTable()) {
        switch (setting.kind) {
            case SettingKind::Switch: setting.setNumber(changed, !setting.number(standard)); break;
            case SettingKind::Number: {
                const int now = setting.number(standard);
                setting.setNumber(changed, now == setting.maximum ? now - 1 : now + 1);
                break;
            }
            case SettingKind::Choice: setting.setNumber(changed, setting.choices.back()); break;
            case SettingKind::Text: setting.setText(changed, std::string(setting.maximum, 'x')); break;
        }
    }
    changed.autoSkip5250 = true;  // never written
    changed.foregroundColors[3] = 7;
    // 149 is the highest column, so an end-of-range mistake in writing or reading would lose it.
    changed.tabStops[149] = true;
    // Outer blanks and quotes are the characters most easily lost from a value in a settings file.
    changed.password = " \"a quoted password\" ";
    changed.encryption = Encryption::Veil;
    changed.encryptionPassword = "secret";
    write(changed);

    const Profile back = read();
    for (const ProfileSetting& setting : ProfileSettingTable()) {
        if (setting.kind == SettingKind::Text) {
            EXPECT_EQ(setting.text(back), setting.text(changed)) << setting.key;
        } else if (setting.rule != WriteRule::Never) {
            EXPECT_EQ(setting.number(back), setting.number(changed)) << setting.key;
        }
    }
    EXPECT_EQ(back.foregroundColors, changed.foregroundColors);
    EXPECT_EQ(back.tabStops, changed.tabStops);
    EXPECT_EQ(back.password, changed.password);
    EXPECT_EQ(back.encryptionPassword, "secret");
    // The colours are written in index order, so the 7 set at index 3 is the fourth number.
    EXPECT_EQ(value("3270 FG Colors"),
              "10 10 12 7 10 10 12 10 11 11 15 11 11 11 15 11 10 11 12 13 10 11 14 15 0 9 "
              "12 13 10 11 8 15 15 15 ");
}

TEST_F(ProfileKeys, ValuesAreKeptWithinTheirLimits) {
    // Numbers outside a range move to its nearer end: 60 rows become 50, 70 columns become 80 and
    // port 99999 becomes 65535. The session name is cut to 15 characters. A switch takes "oN" in
    // any case, but "1" does not turn it on.
    const std::pair<const char*, const char*> file[] = {
        {"3270 Rows", "60"},
        {"3270 Cols", "70"},
        {"Cursor Type", "7"},
        {"Paste Mode", "999"},
        {"Left Margin", "-20"},
        {"Session Name", "A very long session name"},
        {"3270 FG Colors", "99 -4"},
        {"Sound", "1"},
        {"Notify", "oN"},
        {"IP Port", "99999"},
        {"Connect Timeout", "abc"},
    };
    for (const auto& [key, text] : file) store.write("HOST", key, text);
    const Profile profile = read();
    EXPECT_EQ(profile.customRows, 50);
    EXPECT_EQ(profile.customColumns, 80);
    EXPECT_EQ(profile.cursorType, CursorType::Bar);
    EXPECT_EQ(profile.pasteMode, PasteMode::Block);
    EXPECT_EQ(profile.leftMargin, kNoMargin);
    EXPECT_EQ(profile.sessionName, "A very long ses");
    // 99 and -4 are clamped to 15 and 0. The list stops there, and the third colour keeps its
    // default of 12.
    EXPECT_THAT(std::span(profile.foregroundColors).first(3), ElementsAre(15, 0, 12));
    EXPECT_FALSE(profile.sound);
    EXPECT_TRUE(profile.notify);
    EXPECT_EQ(profile.ipPort, 65535);
    EXPECT_EQ(profile.connectTimeout, 30);
}

TEST_F(ProfileKeys, SpecialFormsReadAsTheirOwn) {
    store.write("HOST", "Encryption", "veil");
    store.write("HOST", "Encryption Password", "ignored");
    // Blanks and commas both separate stops. 200 and -1 lie outside the 150 columns and are
    // dropped, which leaves 8 and 16.
    store.write("HOST", "Tabstops", "8, 200 16,-1");
    store.write("HOST", "Session Terminal Type", "4");
    store.write("HOST", "Terminal Type", "3");
    const Profile profile = read("HOST", {.sessionNumber = 2});
    EXPECT_EQ(profile.encryption, Encryption::None);
    EXPECT_EQ(profile.encryptionPassword, "");
    EXPECT_EQ(profile.type, SessionType::Terminal5250);
    EXPECT_EQ(profile.model, 2);
    // Without a stored name the session is named from its number, which counts from zero: 2 gives
    // Sess-3.
    EXPECT_EQ(profile.sessionName, "Sess-3");
    EXPECT_FALSE(profile.autoKeyboardUnlock);
    std::vector<int> stops;
    for (int column = 0; column < 150; ++column) {
        if (profile.tabStops[column]) stops.push_back(column);
    }
    EXPECT_THAT(stops, ElementsAre(8, 16));
}

TEST_F(ProfileKeys, ClearedVtTabStopsStayCleared) {
    Profile profile = DefaultProfile(SessionType::TerminalTelnet);
    // The cleared list must not look like a missing key when it is read, or the telnet default
    // stops could return.
    profile.tabStops = {};
    write(profile);
    EXPECT_EQ(read().tabStops, TabStops{});
}

TEST_F(ProfileKeys, ATypeThatIsNotEnabledOpensAsTheDefaultTypeWithItsDefaults) {
    ProvideFunctionTexts({FormatCode, ParseCode});
    // 5250 is missing from the enabled types, and the stored type 4 stands for it. The profile
    // falls back to 3270, and the stored colours and mouse actions are passed over as well, since
    // they were saved for another type.
    CurrentRestrictions().enabledTypes = SessionType::Terminal3270 | SessionType::TerminalTelnet;
    store.write("HOST", "Session Terminal Type", "4");
    store.write("HOST", "3270 FG Colors", "1 1 1");
    store.write("HOST", "Mouse Actions", "F281");
    const Profile profile = read();
    EXPECT_EQ(profile.type, SessionType::Terminal3270);
    EXPECT_TRUE(profile.typeChanged);
    EXPECT_EQ(profile.foregroundColors, DefaultProfile(SessionType::Terminal3270).foregroundColors);
    EXPECT_EQ(profile.mouseActions, DefaultMouseActions(SessionType::Terminal3270));

    store.write("HOST", "Session Terminal Type", "1");
    // A requested type wins over the stored one. typeChanged is set only when the two differ, so
    // asking for 3270 while 1 is stored leaves it false.
    const Profile requested = read("HOST", {.requestedType = SessionType::TerminalTelnet});
    EXPECT_EQ(requested.type, SessionType::TerminalTelnet);
    EXPECT_TRUE(requested.typeChanged);
    EXPECT_EQ(read("HOST", {.requestedType = SessionType::Terminal3270}).typeChanged, false);

    // A type that no release wrote opens as the default type too.
    store.write("HOST", "Session Terminal Type", "3");
    EXPECT_EQ(read().type, SessionType::Terminal3270);
    EXPECT_TRUE(read().typeChanged);
}

TEST_F(ProfileKeys, ToolbarAndMouseListsGoThroughFunctionTexts) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    write(profile);
    EXPECT_EQ(value("Toolbar Commands"), "<absent>");  // left alone without the function texts

    ProvideFunctionTexts({FormatCode, ParseCode});
    profile.toolbar[0] = {30, FunctionCode::Pf1, ButtonState::Enabled, ButtonStyle::Check};
    profile.mouseActions[15] = FunctionCode::Pa2;
    write(profile);
    // Commands and bitmap IDs are two separate lists matched by position. The "?" keeps the fourth
    // place in both, so the buttons after it stay paired.
    EXPECT_THAT(value("Toolbar Commands"), testing::StartsWith("Toggle-One,F4002,F331,?,"));
    EXPECT_THAT(value("Toolbar Bitmap IDs"), testing::StartsWith("30,1,2,?,"));
    const Profile back = read();
    EXPECT_EQ(back.toolbar, profile.toolbar);
    EXPECT_EQ(back.mouseActions, profile.mouseActions);

    // "F1" parses and "nonsense" does not. One bad entry makes the whole list give way to the
    // default, so a half-read list is never mixed with default entries.
    store.write("HOST", "Toolbar Commands", "F1,nonsense");
    store.write("HOST", "Mouse Actions", "F1,nonsense");
    EXPECT_EQ(read().toolbar, DefaultToolbarLayout(SessionType::Terminal3270));
    EXPECT_EQ(read().mouseActions, DefaultMouseActions(SessionType::Terminal3270));
}

TEST_F(ProfileKeys, APasswordFromThePromptLeavesTheStoredOneAlone) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.password = "stored";
    write(profile);
    profile.password = "typed";
    // The flag makes the writer pass over the password key: it neither stores "typed" nor removes
    // "stored".
    profile.passwordFromPrompt = true;
    write(profile);
    EXPECT_EQ(read().password, "stored");
}

TEST_F(ProfileKeys, ProgramWideSettingsReadWithinLimitsAndWriteTheirFewKeys) {
    store.write("System.Settings", "Maximum Sessions", "99");
    store.write("System.Settings", "ALA Host System", "dobis");
    store.write("VANTRO", "Max Winsock Receive Size", "-5");
    SystemSettings settings;
    ReadProgramWideKeys(settings, store, 1280);
    EXPECT_EQ(settings.maximumSessions, kMaxSessions);
    EXPECT_EQ(settings.alaHostSystem, AlaHostSystem::Dobis);
    // Large Toolbar has no key at this point, and a missing key reads as on.
    EXPECT_TRUE(settings.largeToolbar);
    EXPECT_EQ(settings.maxReceiveSize, 512);

    settings.largeToolbar = false;
    WriteProgramWideKeys(settings, store, "C:\\APP\\VANTRO.EXE");
    // "dobis" was matched without regard to case and is written back in its standard spelling.
    // Large Toolbar appears because it was turned off, while Maximum Sessions keeps its stored
    // text of 99.
    EXPECT_THAT(store.section("System.Settings"),
                ElementsAre(Pair("ALA HOST SYSTEM", "Dobis"), Pair("LARGE TOOLBAR", "Off"),
                            Pair("MAXIMUM SESSIONS", "99")));
    EXPECT_EQ(store.read("EHLLAPI.Settings", "Auto Start Name"), "C:\\APP\\VANTRO.EXE");
}

}  // namespace
}  // namespace vantro
