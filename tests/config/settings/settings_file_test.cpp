/*
 * Tests how settings travel between a profile file and the program: single values, whole profiles,
 * passwords, window records, name lists, the upgrade of old files and the snapshot reader. The
 * fixture points the program-wide settings at a temporary file, so code that looks up the path
 * itself works on that file. A test writes a file, calls the reader or writer, and compares the
 * session, the global settings or the file's text. Since those settings are shared by the process,
 * the fixture puts the path and the restrictions back.
 */
#include "config/settings/settings_file.h"

#include <windows.h>

#include <gmock/gmock.h>

#include "engine/session_table.h"
#include "engine/tn5250/cells.h"
#include "shared/features.h"
#include "shared/profile_keys.h"
#include "shared/profile_scramble.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "shared/win32/ini_section.h"
#include "shared/win32/settings_snapshot.h"

namespace vantro {
namespace {

using testing::HasSubstr;
using testing::Not;

// A file that cannot be read gives an empty text, so a check for missing words passes on it as
// well.
std::string TextOf(const std::string& path) {
    const std::optional<Bytes> bytes = ReadWholeFile(path, 1 << 20);
    return bytes ? std::string(AsText(*bytes)) : std::string();
}

// Each test has a settings file of its own in the temporary folder.
class SettingsFile : public testing::Test {
protected:
    SettingsFile() {
        char folder[MAX_PATH];
        GetTempPath(MAX_PATH, folder);
        path = std::string(folder) + "settings_file_test.ini";
        // Removes what a run that broke off may have left.
        DeleteFile(path.c_str());
        saved = std::exchange(Settings().settingsFile, path);
    }
    ~SettingsFile() override {
        Settings().settingsFile = saved;
        // A test may have read a file that disables features; without this the restrictions would
        // carry over to the next test.
        CurrentRestrictions() = {};
        DeleteFile(path.c_str());
    }
    void writeFile(std::string_view text) { ASSERT_TRUE(ReplaceFileContents(path, AsBytes(text))); }

    std::string path;
    std::string saved;
};

TEST_F(SettingsFile, ValuesKeepTheirEndsAndTheirLength) {
    IniFile file(path);
    // Windows takes outer blanks and a matching pair of quotes off a value it reads, so these
    // texts come back whole only if the writer guards them.
    const std::string texts[] = {
        " lead", "trail ", "\"both\"", "'one", "tab\t", "\"", "\"\"", " ", std::string(5000, 'x')};
    for (const std::string& text : texts) {
        file.write("S", "Key", text);
        EXPECT_EQ(file.read("S", "Key"), text);
    }
    // The value ends at its first line break; otherwise its text would add a section and a second
    // key to the file.
    file.write("S", "Key", "one\r\n[Other]\r\nKey=two");
    EXPECT_EQ(file.read("S", "Key"), "one");
    EXPECT_FALSE(file.hasSection("Other"));
    file.write("S", "Empty", "");
    // An empty value and a missing key must stay distinguishable.
    EXPECT_EQ(file.read("S", "Empty"), "");
    EXPECT_EQ(file.read("S", "Missing"), std::nullopt);
}

TEST_F(SettingsFile, AProfileRoundTripsThroughTheFile) {
    Session& session = *NewSessionControlBlock();
    Profile& profile = session.profile;
    profile = DefaultProfile(SessionType::Terminal3270, session.number());
    profile.gatewayName = "host.example";
    profile.password = "\" quoted and blank ";
    profile.model = 4;
    profile.printerInit = std::string(300, 'p');
    profile.foregroundColors[0] = 3;
    WriteProfileSettings(&session, "[default]", ProfileSettingsMode::ProfileKeys);
    // The name was given as "[default]" and is read below as "DEFAULT"; both mean this one
    // section.
    EXPECT_THAT(TextOf(path), HasSubstr("[Default]"));
    // The password must not stand in the file as plain text.
    EXPECT_THAT(TextOf(path), Not(HasSubstr(" quoted")));

    // Fills the profile with another type's defaults, so that the values checked below must have
    // come from the file.
    profile = DefaultProfile(SessionType::TerminalTelnet);
    ReadProfileSettings(&session, "DEFAULT", ProfileSettingsMode::All);
    EXPECT_EQ(profile.name, "DEFAULT");
    EXPECT_EQ(profile.type, SessionType::Terminal3270);
    EXPECT_EQ(profile.gatewayName, "host.example");
    EXPECT_EQ(profile.password, "\" quoted and blank ");
    EXPECT_EQ(profile.model, 4);
    // Of the 300 characters saved, 255 come back.
    EXPECT_EQ(profile.printerInit, std::string(255, 'p'));
    EXPECT_EQ(profile.foregroundColors[0], 3);
    FreeSessionControlBlock(session);
}

// Scrambled text can begin or end with a blank or a quote, which the file's reader takes off.
TEST_F(SettingsFile, EveryPasswordSurvivesASaveAndALoad) {
    IniFile file(path);
    int awkward = 0;
    // Covers the printable characters from the blank to the tilde, each at both ends of the
    // password.
    for (char first = ' '; first < 127; ++first) {
        // The section's name goes into the scrambling, so the same password is stored differently
        // in each section.
        for (const char* section : {"Default", "HOST"}) {
            Profile profile = DefaultProfile(SessionType::Terminal3270);
            profile.password = std::string(1, first) + "pw" + std::string(1, first);
            const std::string stored = ScramblePassword(profile.password, section);
            awkward += std::string(" \"'").find(stored.front()) != std::string::npos ||
                       std::string(" \"'").find(stored.back()) != std::string::npos;
            WriteProfileKeys(profile, SettingsSection(file, section), 0);
            // Reading under the upper-case name must still unscramble what was saved under the
            // name as given.
            EXPECT_EQ(ReadProfileKeys(SettingsSection(file, ToUpper(section)), {}).password, profile.password)
                << stored;
        }
    }
    // Proves that the loop met at least one stored text with a blank or a quote at an end; without
    // one, the test would show nothing.
    EXPECT_GT(awkward, 0);
}

TEST_F(SettingsFile, PasswordsOfOlderFilesStillRead) {
    // Written without quotes by older releases; the reader took the blank off the end.
    Session& session = *NewSessionControlBlock();
    std::string stored;
    // Tries first letters until the scrambled text ends in a blank, the case that loses its last
    // character when read.
    for (char first = 'a'; stored.empty() || stored.back() != ' '; ++first) {
        stored = ScramblePassword(std::string(1, first) + "old", "DEFAULT");
    }
    writeFile("[Default]\r\nPassword=" + stored + "\r\n");
    ReadProfileSettings(&session, "[Default]", ProfileSettingsMode::ProfileKeys);
    // The first letter was found by the search and is not kept, so only the rest is compared.
    EXPECT_EQ(session.profile.password.substr(1), "old");
    FreeSessionControlBlock(session);
}

TEST_F(SettingsFile, NothingIsWrittenWhileSavingProfilesIsDisabled) {
    writeFile(
        "[Disable.Settings]\r\nSaving Profiles=Off\r\nEnable VT=Off\r\n[System.Settings]\r\nMaximum "
        "Sessions=40\r\n");
    // Restrictions and limits belong to the whole program, so no session and no name are given.
    ReadProfileSettings(nullptr, {}, ProfileSettingsMode::ProgramWide);
    EXPECT_EQ(Settings().maximumSessions, kMaxSessions);
    EXPECT_FALSE(IsEnabled(SessionType::TerminalTelnet));

    Session& session = *NewSessionControlBlock();
    // The whole text is compared, so a change to any section would show, not just one to HOST.
    const std::string before = TextOf(path);
    WriteProfileSettings(&session, "HOST", ProfileSettingsMode::All);
    EXPECT_EQ(TextOf(path), before);
    FreeSessionControlBlock(session);
}

// The drawing tables are the program's, so the file that keeps them as they are is read first.
TEST_F(SettingsFile, AnotherDisplayCompatibilityDropsSomeColumnSeparators) {
    Session& session = *NewSessionControlBlock();
    session.profile = DefaultProfile(SessionType::Terminal5250);
    session.screen().extendedAttributes = true;
    // The code at position 0 is the attribute that governs the character at position 1, whose cell
    // is looked at.
    session.planes().characters[0] = 0x34;
    session.planes().characters[1] = 0xE3;
    const auto separators = [&] {
        return (Build5250Cell(session, 1)->flags & kColumnSeparators) != CellFlags::None;
    };
    writeFile("[System.Settings]\r\n5250 Display Compatibility=ibm\r\n");
    ReadProfileSettings(nullptr, {}, ProfileSettingsMode::ProgramWide);
    EXPECT_TRUE(separators());
    writeFile("[System.Settings]\r\n5250 Display Compatibility=Other\r\n");
    ReadProfileSettings(nullptr, {}, ProfileSettingsMode::ProgramWide);
    EXPECT_FALSE(separators());
    FreeSessionControlBlock(session);
}

TEST_F(SettingsFile, WindowRecordsOfAnotherModelAreNotRead) {
    Session& session = *NewSessionControlBlock();
    session.screen().model = 2;
    // The weight, 400, stands near the end, and the font's name follows the dollar sign.
    const std::string record = "8 16 0 0 640 480 0 0  0 0 0 0 0 0 0 0  0 0 0 0 0 0 0 0  400 0 $Face";
    const std::string records = "WinInfo Current=" + record + "\r\nWinInfo Default=" + record + "\r\n";
    // Terminal Type 2 matches the model of the session's screen, so the records count.
    writeFile("[HOST]\r\nTerminal Type=2\r\n" + records);
    session.profile.type = SessionType::Terminal3270;
    ReadProfileSettings(&session, "HOST", ProfileSettingsMode::WindowInfo);
    EXPECT_EQ(session.block().windowInfo.defaultSize.fontWeight, 400);
    EXPECT_STREQ(session.block().windowInfo.defaultSize.face, "Face");
    // The current record always ends up describing the font that the session got.
    EXPECT_NE(session.block().windowInfo.current.fontWeight, 0);

    // With the sizes cleared, saving must also take out the default record that the file still
    // holds from above.
    session.block().windowInfo = {};
    WriteProfileSettings(&session, "HOST", ProfileSettingsMode::WindowInfo);
    EXPECT_THAT(TextOf(path), Not(HasSubstr("WinInfo Default")));

    // The records are the same but now belong to model 5 while the screen has model 2, so the
    // cleared sizes stay zero.
    writeFile("[HOST]\r\nTerminal Type=5\r\n" + records);
    ReadProfileSettings(&session, "HOST", ProfileSettingsMode::WindowInfo);
    EXPECT_EQ(session.block().windowInfo.defaultSize.fontWeight, 0);
    FreeSessionControlBlock(session);
}

TEST_F(SettingsFile, NameListsFilterByTypeAndKeepTheDefaultApart) {
    writeFile("[System.Settings]\r\nProfile Names=one,Two Default\r\n[TWO]\r\nSession Terminal Type=4\r\n");
    // Blanks and commas both separate names, which come back in upper case. The default profile is
    // left out unless it is asked for.
    EXPECT_THAT(ProfileNameList(kProfileNamesKey), testing::ElementsAre("ONE", "TWO"));
    // TWO is dropped because its section names another type, while ONE has no section and still
    // passes as a 3270 profile.
    EXPECT_THAT(ProfileNameList(kProfileNamesKey, true, SessionType::Terminal3270),
                testing::ElementsAre("ONE", "[Default]"));
    EXPECT_EQ(FillProfileNameList(nullptr, -1, LB_ADDSTRING, kProfileNamesKey, false), 3);

    UpdateProfileNameList(kProfileNamesKey, "[Default]", true);
    // Default was listed already and is not entered twice; it stands last and without its
    // brackets.
    EXPECT_EQ(IniFile(path).read(kSystemSection, kProfileNamesKey), "ONE TWO Default");
}

TEST_F(SettingsFile, AnOldFileIsUpgraded) {
    // Supplies function texts of the test's own, so the mouse actions below can be compared as
    // plain numbers. They are program-wide and are withdrawn at the end.
    ProvideFunctionTexts({.format = [](FunctionCode code) { return Format("F%i", ToInt(code)); },
                          .parse = [](std::string_view) { return std::optional<FunctionCode>(); }});
    writeFile(
        "[System.Settings]\r\nProfile Names=HOST\r\n"
        "[System.Language]\r\nLanguage=US English\r\n"
        "[ALA.Key]\r\nNormal Entries=1\r\n"
        "[HOST]\r\nShort Name=B\r\nAuto Start Macro=GO.MAC\r\n"
        "Font Name=Courier\r\nFont Info=16 8 400 0\r\nForce Alternate Size=0 0 800 600\r\n");
    UpgradeSettings();
    IniFile file(path);
    EXPECT_EQ(file.read(kSystemSection, "Version"), "4000");
    // The keyboard profile is found by its section: "[ALA.Key]" gives the name ALA.
    EXPECT_EQ(file.read(kSystemSection, "Keyboard Profiles"), "ALA");
    EXPECT_EQ(file.read("System.Language", "Language"), "English-US C370 CECP V2");
    EXPECT_EQ(file.read("HOST", "Short Name"), std::nullopt);
    // The key gets a new name and keeps its value, while the short name above is dropped.
    EXPECT_EQ(file.read("HOST", "Auto Start Quick-Key"), "GO.MAC");
    // Three old keys become one record. "16 8" turns into "8 16", the place and size 0 0 800 600
    // follow, then come the weight 400 and the font's name behind the dollar sign.
    EXPECT_EQ(file.read("HOST", "WinInfo Current"),
              "8 16 0 0 800 600 0 0  0 0 0 0 0 0 0 0  0 0 0 0 0 0 0 0  400 0 $Courier");
    EXPECT_EQ(file.read("HOST", "Mouse Actions"),
              "F323,F325,F460,F458,F282,F283,F324,F324,F459,F455,F455,F455,F455,F455,F455,F455");
    ProvideFunctionTexts({});
}

// A reader that takes whole sections must give back what the key reader gives, key for key.
TEST_F(SettingsFile, SnapshotReadsWhatTheKeyReaderReads) {
    const std::string longValue(20000, 'v');
    // Collects the cases where two readers could part: padding, single and unmatched quotes, a
    // repeated key, a line without an equals sign, a very long value and a section that appears
    // twice.
    writeFile(
        "[Profile]\r\n"
        "Plain=one\r\n"
        "  Padded Key  =  two  \r\n"
        "Quoted=\"  three \"\r\n"
        "Single='four'\r\n"
        "Unmatched=\"five'\r\n"
        "Lone=\"\r\n"
        "Equals=a=b\r\n"
        "Empty=\r\n"
        "Bare\r\n"
        "; Comment=no\r\n"
        "plain=second\r\n"
        "Long=" +
        longValue +
        "\r\n"
        "After Long=six\r\n"
        "[Blank]\r\n"
        "[profile]\r\n"
        "Later=seven\r\n");
    const IniFile file(path);
    const SettingsSnapshot snapshot(path);
    // The names in other case and the missing ones are compared too, so both readers must also
    // agree on what is not there.
    for (const char* section : {"Profile", "PROFILE", "Blank", "Missing"}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(snapshot.hasSection(section), file.hasSection(section));
        for (const char* key :
             {"Plain", "PLAIN", "Padded Key", "Quoted", "Single", "Unmatched", "Lone", "Equals", "Empty",
              "Bare", "; Comment", "Long", "After Long", "Later", "Absent"}) {
            EXPECT_EQ(snapshot.read(section, key), file.read(section, key)) << key;
        }
    }
    // Agreement alone would hold if both readers lost the key behind the long value, so its text
    // is checked outright.
    EXPECT_EQ(snapshot.read("Profile", "After Long"), "six");
}

TEST_F(SettingsFile, SnapshotSeesItsOwnChanges) {
    writeFile("[S]\r\nKey=old\r\nOther=kept\r\n");
    SettingsSnapshot snapshot(path);
    // Reading first makes sure that the old value was seen before the changes begin.
    ASSERT_EQ(snapshot.read("S", "Key"), "old");
    snapshot.write("S", "Key", " new ");
    EXPECT_EQ(snapshot.read("S", "Key"), " new ");
    snapshot.remove("S", "Key");
    EXPECT_EQ(snapshot.read("S", "Key"), std::nullopt);
    EXPECT_EQ(snapshot.read("S", "Other"), "kept");
    snapshot.removeSection("S");
    EXPECT_FALSE(snapshot.hasSection("S"));
    // A fresh reader of the same path shows that the removal reached the file and not just the
    // snapshot.
    EXPECT_EQ(IniFile(path).read("S", "Other"), std::nullopt);
}

}  // namespace
}  // namespace vantro
