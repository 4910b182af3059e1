#include "shared/profile_upgrade.h"

#include "shared/profile.h"
#include "shared/profile_keys.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/translate_table.h"

namespace vantro {
namespace {

constexpr char kVersionKey[] = "Version";
constexpr int kOldestVersion = 10;
constexpr char kMouseActionsKey[] = "Mouse Actions";
constexpr std::size_t kLongestFontName = 31;

struct OldMouseCode {
    int first, second;
    FunctionCode code;
};

// Mouse actions were numbers of their own once, in two series.
constexpr OldMouseCode kOldMouseCodes[] = {
    {162, 200, FunctionCode::MouseToCursor},
    {163, 201, FunctionCode::ShowTrackMenu},
    {164, 202, FunctionCode::MoveCursorEnter},
    {165, 203, FunctionCode::Enter},
    {166, 204, FunctionCode::Pa1},
    {167, 205, FunctionCode::Pa2},
    {168, 206, FunctionCode::Clear},
    {169, 207, CommandCode(MenuCommandId::Paste)},
    {170, 208, FunctionCode::MoveCursorCursorSelect},
};

FunctionCode NewMouseCode(int old) {
    for (const OldMouseCode& row : kOldMouseCodes) {
        if (old == row.first || old == row.second) return row.code;
    }
    return static_cast<FunctionCode>(old);
}

class Upgrade {
public:
    explicit Upgrade(SettingsStore& store)
        : store_(store),
          system_(store, kSystemSection),
          profiles_(NameListEntries(system_.text(kProfileNamesKey))) {}

    void run() {
        const int version = system_.number(kVersionKey, kOldestVersion);
        if (version < 20) keyboardListsAndLanguage();
        if (version < 2010) {
            if (!ProvidedFunctionTexts()) return;
            mouseActionsAsTexts();
        }
        if (version <= 2500)
            forEachProfile([](const SettingsSection& profile) { profile.remove("Short Name"); }, 2501);
        if (version < 2600) forEachProfile(FontKeysToWinInfo, 2600);
        if (version < 3000) macroToQuickKey();
        if (version < kSettingsVersion) system_.write(kVersionKey, kSettingsVersion);
    }

private:
    void record(int version) const { system_.write(kVersionKey, version); }

    template <class Step>
    void forEachProfile(Step step, int version) const {
        record(version);
        for (const std::string& name : profiles_) step(SettingsSection(store_, name));
    }

    void keyboardListsAndLanguage() const {
        record(2000);
        std::string keyboards;
        if (SettingsSection(store_, "Default.Key").has("Normal Entries")) keyboards += "DEFAULT ";
        if (SettingsSection(store_, "ALA.Key").has("Normal Entries")) keyboards += "ALA";
        system_.write(kKeyboardProfilesKey, keyboards);

        const SettingsSection language(store_, "System.Language");
        std::string name = language.text("Language", "USEnglish");
        if (const std::size_t blank = name.find(' '); blank != std::string::npos) name.erase(blank, 1);
        language.write("Language", LanguageKeyToTableName(name));
    }

    void mouseActionsAsTexts() const {
        const FunctionTexts& texts = ProvidedFunctionTexts();
        const MouseActions defaults = DefaultMouseActions(SessionType::Terminal3270);
        std::vector<int> defaultNumbers;
        for (const FunctionCode code : defaults) defaultNumbers.push_back(ToInt(code));
        forEachProfile(
            [&](const SettingsSection& profile) {
                int numbers[std::tuple_size_v<MouseActions>];
                ParseIntList(numbers, profile.text(kMouseActionsKey, FormatIntList(defaultNumbers)));
                std::vector<std::string> items;
                for (const int number : numbers) items.push_back(texts.format(NewMouseCode(number)));
                profile.write(kMouseActionsKey, Join(items, ","));
            },
            2010);
    }

    static void FontKeysToWinInfo(const SettingsSection& profile) {
        const std::string face = profile.text("Font Name", "", kLongestFontName);
        const std::string font = profile.text("Font Info");
        const std::string rectangle = profile.text("Force Alternate Size");
        if (face.empty() || font.empty() || rectangle.empty()) return;

        WinInfoRecord record{};
        StoreText(record.face, face);
        int numbers[4];
        ParseIntList(numbers, font);
        record.live.cellHeight = numbers[0];
        record.live.cellWidth = numbers[1];
        record.fontWeight = numbers[2];
        ParseIntList(numbers, rectangle);
        record.live.left = numbers[0];
        record.live.top = numbers[1];
        record.live.width = numbers[2] - numbers[0];
        record.live.height = numbers[3] - numbers[1];

        record.fontWeight == 0 ? profile.remove("WinInfo Current")
                               : profile.write("WinInfo Current", FormatWinInfo(record));
        for (const char* key : {"Font Name", "Font Info", "Force Alternate Size"}) profile.remove(key);
    }

    void macroToQuickKey() const {
        record(3000);
        std::vector<std::string> sections = profiles_;
        if (store_.hasSection(kDefaultSection)) sections.emplace_back(kDefaultSection);
        for (const std::string& name : sections) {
            const SettingsSection profile(store_, name);
            const std::string macro = profile.text("Auto Start Macro");
            if (!macro.empty() && profile.text("Auto Start Quick-Key").empty()) {
                profile.write("Auto Start Quick-Key", macro);
            }
            profile.remove("Auto Start Macro");
            if (!profile.has("Session Terminal Type")) profile.write("Session Terminal Type", 1);
        }
    }

    SettingsStore& store_;
    const SettingsSection system_;
    const std::vector<std::string> profiles_;
};

}  // namespace

void UpgradeSettingsFile(SettingsStore& store) {
    Upgrade(store).run();
}

}  // namespace vantro
