#include "config/settings/settings_file.h"

#include "config/settings/translate_tables.h"
#include "engine/session.h"
#include "engine/tn5250/cells.h"
#include "engine/trace.h"
#include "engine/translation.h"
#include "shared/features.h"
#include "shared/key_functions.h"
#include "shared/profile_keys.h"
#include "shared/profile_publish.h"
#include "shared/profile_upgrade.h"
#include "shared/quick_keys.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "shared/win32/ini_section.h"
#include "shared/win32/settings_snapshot.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/fonts.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr char kModelKey[] = "Terminal Type";
constexpr char kTypeKey[] = "Session Terminal Type";

struct WinInfoKey {
    const char* key;
    WinInfoRecord ScbWindowInfo::*record;
};

constexpr WinInfoKey kWinInfoKeys[] = {
    {"WinInfo Current", &ScbWindowInfo::current},
    {"WinInfo Default", &ScbWindowInfo::defaultSize},
    {"WinInfo Alternate", &ScbWindowInfo::alternateSize},
};

bool Is(ProfileSettingsMode mode, ProfileSettingsMode bit) {
    return (ToInt(mode) & ToInt(bit)) != 0;
}

IniFile SettingsFile() {
    return IniFile(Settings().settingsFile);
}

void ReadProgramWide(SettingsStore& file) {
    ReadProgramWideKeys(Settings(), file, GetSystemMetrics(SM_CXSCREEN));
    if (!Settings().ibm5250Display) Apply5250DisplayCompatibility();
    const MenuRestrictions restrictions = ReadRestrictions(SettingsSection(file, kDisableSection));
    CurrentRestrictions() = restrictions.restrictions;
    Settings().displayMenu = restrictions.displayMenu;
}

void ReadProfile(Session& session, const SettingsSection& section) {
    Profile& profile = session.profile;
    Profile read = ReadProfileKeys(section, {session.number(), profile.requestedType});
    read.name = profile.name;
    if (read.privateTranslateTables)
        LoadTranslateOverrides(read.privateTable, section.name(), read.privateLanguage);
    profile = std::move(read);
    PublishProfile(profile, session.block());
    if (!profile.autoStartQuickKey.empty())
        ProgramQuickKeyNames().add(profile.autoStartQuickKey, AutoStartNameKind(profile.autoStartQuickKey));
    LoadSessionKeyMaps(session);
}

// Records saved for another model, or at another screen width, are dropped.
void ReadWindowInfo(Session& session, const SettingsSection& section) {
    ScbWindowInfo& window = session.block().windowInfo;
    const bool otherModel = session.is3270() && section.number(kModelKey, 2) != session.screen().model;
    const int maximizedWidth = GetSystemMetrics(SM_CXMAXIMIZED);
    for (const WinInfoKey& item : kWinInfoKeys) {
        const std::optional<std::string> text = otherModel ? std::nullopt : section.find(item.key);
        window.*item.record = text ? ParseWinInfo(*text, maximizedWidth) : WinInfoRecord{};
    }
    WinInfoRecord& current = window.current;
    tprintf("[%i] Profile %s: font weight %i, cell %i x %i, face %s\r\n", session.number(),
            session.profile.name.c_str(), current.fontWeight, current.live.cellWidth, current.live.cellHeight,
            FieldText(current.face).c_str());
    const LOGFONT& standard = DefaultScreenFont();
    const bool standardFont = current.fontWeight == 0;
    if (standardFont) {
        current = WinInfoRecord{};
        const OwnedFont probe(CreateFontIndirect(&standard));
        const FontMetrics cell = GetFontMetrics(probe.get()).value_or(FontMetrics{8, 16});
        current.live.cellWidth = cell.cellWidth;
        current.live.cellHeight = cell.cellHeight;
        SizeWindowToScreen(session, false);
        current.fontWeight = standard.lfWeight;
        StoreText(current.face, kOwnFontFace);
    }
    // The standard font is asked for as the description has it, which picks the strike for the display.
    LOGFONT font = standard;
    if (!standardFont) {
        font.lfHeight = current.live.cellHeight;
        font.lfWidth = current.live.cellWidth;
    }
    font.lfWeight = current.fontWeight;
    font.lfItalic = current.italic ? TRUE : FALSE;
    StoreText(font.lfFaceName, FieldText(current.face));
    SetSessionFont(session, font);
}

// With one record for each screen size, the live record is also that of the size on the screen.
void WriteWindowInfo(Session& session, const SettingsSection& section) {
    ScbWindowInfo& window = session.block().windowInfo;
    HWND sessionWindow = WindowOf(session);
    if (sessionWindow && !IsIconic(sessionWindow)) StoreWindowInfo(session, true);
    if (session.screen().model != 2 && session.profile.switchingType == SwitchingType::KeepEachSize) {
        (session.rows() == kDefaultRows ? window.defaultSize : window.alternateSize) = window.current;
    }
    for (const WinInfoKey& item : kWinInfoKeys) {
        const WinInfoRecord& record = window.*item.record;
        record.fontWeight == 0 ? section.remove(item.key) : section.write(item.key, FormatWinInfo(record));
    }
}

}  // namespace

std::string ProfileSection(std::string_view name) {
    return DefaultNameToSection(name);
}

void ReadProfileSettings(Session* session, std::string_view sectionName, ProfileSettingsMode mode) {
    SettingsSnapshot file(Settings().settingsFile);
    if (mode == ProfileSettingsMode::ProgramWide) return ReadProgramWide(file);
    if (mode == ProfileSettingsMode::GlobalOverrides) {
        return LoadTranslateOverrides(GlobalTranslateTable(), kLanguageSection, Settings().language);
    }
    if (mode == ProfileSettingsMode::SystemColors) return ReadSystemColors();
    if (!session) return;
    const SettingsSection section(file, DefaultNameToSection(sectionName));
    if (mode == ProfileSettingsMode::WindowInfo) return ReadWindowInfo(*session, section);
    if (mode == ProfileSettingsMode::All) session->profile.name = section.name();
    if (Is(mode, ProfileSettingsMode::ProfileKeys)) ReadProfile(*session, section);
    if (Is(mode, ProfileSettingsMode::SystemColors)) ReadSystemColors();
}

void WriteProfileSettings(Session* session, std::string_view sectionName, ProfileSettingsMode mode) {
    if (IsDisabled(Feature::SavingProfiles)) return;
    IniFile file = SettingsFile();
    if (mode == ProfileSettingsMode::GlobalOverrides) {
        return WriteTranslateOverrides(GlobalTranslateTable(), kLanguageSection, Settings().language);
    }
    if (Is(mode, ProfileSettingsMode::ProgramWide)) {
        WriteProgramWideKeys(Settings(), file, ProgramPath());
        WriteSystemColors();
    }
    if (!session) return;
    const SettingsSection section(file, DefaultNameToSection(sectionName));
    const Profile& profile = session->profile;
    if (Is(mode, ProfileSettingsMode::ProfileKeys)) {
        WriteProfileKeys(profile, section, session->number());
        PublishProfile(profile, session->block());
        if (profile.privateTranslateTables) {
            WriteTranslateOverrides(profile.privateTable, section.name(), profile.privateLanguage);
        }
    }
    if (Is(mode, ProfileSettingsMode::WindowInfo)) WriteWindowInfo(*session, section);
}

std::vector<std::string> ProfileNameList(std::string_view listKey, bool includeDefault,
                                         std::optional<SessionType> type) {
    SettingsSnapshot file(Settings().settingsFile);
    const SettingsSection system(file, kSystemSection);
    std::vector<std::string> names;
    for (const std::string& entry : NameListEntries(system.text(listKey))) {
        if (type) {
            const int stored = SettingsSection(file, entry).number(kTypeKey, ToInt(DefaultSessionType()));
            if (stored != ToInt(*type)) continue;
        }
        if (!IsDefaultName(entry)) {
            names.push_back(entry);
        } else if (includeDefault) {
            names.emplace_back(kDefaultListName);
        }
    }
    return names;
}

int FillProfileNameList(HWND dialog, int control, UINT addMessage, std::string_view listKey, bool showDefault,
                        std::optional<SessionType> type) {
    if (listKey.empty() && control == -1) return 0;
    // Default entries count whether or not they are shown.
    const std::vector<std::string> all = ProfileNameList(listKey, true, type);
    for (const std::string& name : all) {
        if (control == -1 || (IsDefaultName(name) && !showDefault)) continue;
        SendDlgItemMessage(dialog, control, addMessage, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    return static_cast<int>(all.size());
}

void UpdateProfileNameList(std::string_view listKey, std::string_view name, bool append) {
    IniFile file = SettingsFile();
    const SettingsSection system(file, kSystemSection);
    system.write(listKey, UpdatedNameList(system.text(listKey), name, append));
}

void UpgradeSettings() {
    SettingsSnapshot file(Settings().settingsFile);
    UpgradeSettingsFile(file);
}

}  // namespace vantro
