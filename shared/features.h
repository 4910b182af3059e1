// What an administrator can switch off: terminal types, features and pages of the options dialog.
#pragma once

#include <bitset>
#include <optional>
#include <span>

#include "shared/function_code.h"
#include "shared/session_type.h"

namespace vantro {

enum class Feature {
    StartSessions,
    EndSessions,
    Printing,
    SavingScreens,
    Capturing,
    RunProgram,
    Exit,
    Insert,
    Cut,
    Copy,
    Paste,
    PasteContinue,
    PasteSpecial,
    Delete,
    SelectAll,
    Find,
    Collapse,
    Expand,
    PasteOverlay,
    Uploads,
    Downloads,
    Ftp,
    FontSmaller,
    FontLarger,
    FontSelect,
    FontMaximize,
    ChangeEhllapi,
    ChangeHotspots,
    ChangeKeyboard,
    ChangeQuickKeys,
    ChangePoppad,
    ChangeOptions,
    ChangeTranslate,
    ChangeAutoSave,
    SavingProfiles,
    MacroEdit,
    MacroRun,
    MacroStop,
    MacroContinue,
    MacroRecord,
    MacroEndRecording,
    MacroPauseRecording,
    MacroCancelRecording,
    ViewPoppadDefault,
    ViewPoppadCustom,
    ToolbarStatus,
    LoadingProfiles,
    ChangeToolbar,
    Connect,
    Disconnect,
    Count,
};

enum class OptionsCategory {
    Terminal,
    Ala,
    Colors,
    ColorPalette,
    Cursor,
    Display,
    EntryAssist,
    FileTransfer,
    Font,
    General,
    Host,
    Keyboard,
    Mouse,
    PcPrint,
    Print,
    Save,
    Toolbar,
    WindowTitle,
    TranslateTables,
    VtDisplay,
    VtKeyboard,
    VtModel,
    VtPreferences,
    VtScreen,
    VtTabs,
    VtCharacterSets,
    Encryption,
    ExternalPrograms,
    Edit,
    Count,
};

struct FeatureRow {
    Feature feature;
    const char* key;
    std::optional<MenuCommandId> command;
};

struct CategoryRow {
    OptionsCategory category;
    const char* key;
};

std::span<const FeatureRow> FeatureTable();

struct Restrictions {
    SessionType enabledTypes = kAllSessionTypes;
    std::bitset<ToInt(Feature::Count)> disabled;  // greyed and refused
    std::bitset<ToInt(Feature::Count)> hidden;    // left out of the menus
    std::bitset<ToInt(OptionsCategory::Count)> disabledCategories;
};

Restrictions& CurrentRestrictions();

inline constexpr char kDisableSection[] = "Disable.Settings";

class SettingsSection;

struct MenuRestrictions {
    bool displayMenu = true;
    Restrictions restrictions;
};

// The administrator's section. A feature's value is a word "Off" that disables it, and a second word
// "hide" that takes it out of the menus whatever the first word says.
MenuRestrictions ReadRestrictions(const SettingsSection& section);

bool IsDisabled(Feature feature);
bool IsHidden(Feature feature);
bool IsDisabled(OptionsCategory category);
// Whether the menu command or key function belongs to a disabled feature.
bool IsDisabled(FunctionCode code);
bool IsEnabled(SessionType type);
SessionType DefaultSessionType();

}  // namespace vantro
