#include "shared/features.h"

#include "shared/profile_store.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr FeatureRow kFeatures[] = {
    {Feature::StartSessions, "Start Sessions", MenuCommandId::NewSession},
    {Feature::EndSessions, "End Sessions", MenuCommandId::CloseSession},
    {Feature::Printing, "Printing", MenuCommandId::PrintScreen},
    {Feature::SavingScreens, "Saving Screens", MenuCommandId::SaveScreen},
    {Feature::Capturing, "Capturing", MenuCommandId::Capture},
    {Feature::RunProgram, "Run Program", MenuCommandId::RunProgram},
    {Feature::Exit, "Exit", MenuCommandId::Exit},
    {Feature::Insert, "Insert", MenuCommandId::Insert},
    {Feature::Cut, "Cut", MenuCommandId::Cut},
    {Feature::Copy, "Copy", MenuCommandId::Copy},
    {Feature::Paste, "Paste", MenuCommandId::Paste},
    {Feature::PasteContinue, "Paste Continue", MenuCommandId::PasteContinue},
    {Feature::PasteSpecial, "Paste Special", MenuCommandId::PasteSpecial},
    {Feature::Delete, "Delete", MenuCommandId::Delete},
    {Feature::SelectAll, "Select All", MenuCommandId::SelectAll},
    {Feature::Find, "Find", MenuCommandId::Find},
    {Feature::Collapse, "Collapse", MenuCommandId::Collapse},
    {Feature::Expand, "Expand", MenuCommandId::Expand},
    {Feature::PasteOverlay, "Paste Overlay", MenuCommandId::PasteOverlay},
    {Feature::Uploads, "Uploads", MenuCommandId::SendFile},
    {Feature::Downloads, "Downloads", MenuCommandId::ReceiveFile},
    {Feature::Ftp, "FTP", MenuCommandId::FtpProgram},
    {Feature::FontSmaller, "Font Smaller", MenuCommandId::FontSmaller},
    {Feature::FontLarger, "Font Larger", MenuCommandId::FontLarger},
    {Feature::FontSelect, "Font Select", MenuCommandId::FontSelect},
    {Feature::FontMaximize, "Font Maximize", MenuCommandId::FontMaximize},
    {Feature::ChangeEhllapi, "Change EHLLAPI", MenuCommandId::EhllapiSettings},
    {Feature::ChangeHotspots, "Change Hotspots", MenuCommandId::Hotspots},
    {Feature::ChangeKeyboard, "Change Keyboard", MenuCommandId::Keyboard},
    {Feature::ChangeQuickKeys, "Change Quick-Keys", MenuCommandId::QuickKeys},
    {Feature::ChangePoppad, "Change Poppad", MenuCommandId::Poppads},
    {Feature::ChangeOptions, "Change Options", MenuCommandId::Options},
    {Feature::ChangeTranslate, "Change Translate", MenuCommandId::TranslateTables},
    {Feature::ChangeAutoSave, "Change AutoSave", MenuCommandId::AutoSave},
    {Feature::SavingProfiles, "Saving Profiles", MenuCommandId::SaveProfile},
    {Feature::MacroEdit, "Macro Edit", MenuCommandId::MacroEdit},
    {Feature::MacroRun, "Macro Run", MenuCommandId::MacroRun},
    {Feature::MacroStop, "Macro Stop", MenuCommandId::MacroStop},
    {Feature::MacroContinue, "Macro Continue", MenuCommandId::MacroContinue},
    {Feature::MacroRecord, "Macro Record", MenuCommandId::MacroRecord},
    {Feature::MacroEndRecording, "Macro End Recording", MenuCommandId::MacroEndRecording},
    {Feature::MacroPauseRecording, "Macro Pause Recording", MenuCommandId::MacroPauseRecording},
    {Feature::MacroCancelRecording, "Macro Cancel Recording", MenuCommandId::MacroCancelRecording},
    {Feature::ViewPoppadDefault, "View Poppad Default", MenuCommandId::DefaultPoppad},
    {Feature::ViewPoppadCustom, "View Poppad Custom", MenuCommandId::CustomPoppad},
    {Feature::ToolbarStatus, "Toolbar Status", MenuCommandId::Toolbar},
    {Feature::LoadingProfiles, "Loading Profiles", std::nullopt},
    {Feature::ChangeToolbar, "Change Toolbar", std::nullopt},
    {Feature::Connect, "Connect", MenuCommandId::Connect},
    {Feature::Disconnect, "Disconnect", MenuCommandId::Disconnect},
};

constexpr CategoryRow kCategories[] = {
    {OptionsCategory::Terminal, "Category 3270"},
    {OptionsCategory::Ala, "Category ALA"},
    {OptionsCategory::Colors, "Category Colors"},
    {OptionsCategory::ColorPalette, "Category Color Palette"},
    {OptionsCategory::Cursor, "Category Cursor"},
    {OptionsCategory::Display, "Category Display"},
    {OptionsCategory::EntryAssist, "Category Entry Assist"},
    {OptionsCategory::FileTransfer, "Category File Transfer"},
    {OptionsCategory::Font, "Category Font"},
    {OptionsCategory::General, "Category General"},
    {OptionsCategory::Host, "Category Host"},
    {OptionsCategory::Keyboard, "Category Keyboard"},
    {OptionsCategory::Mouse, "Category Mouse"},
    {OptionsCategory::PcPrint, "Category PCPrint"},
    {OptionsCategory::Print, "Category Print"},
    {OptionsCategory::Save, "Category Save"},
    {OptionsCategory::Toolbar, "Category Toolbar"},
    {OptionsCategory::WindowTitle, "Category Window Title"},
    {OptionsCategory::TranslateTables, "Category Translate Tables"},
    {OptionsCategory::VtDisplay, "Category VT Display"},
    {OptionsCategory::VtKeyboard, "Category VT Keyboard"},
    {OptionsCategory::VtModel, "Category VT Model"},
    {OptionsCategory::VtPreferences, "Category VT Preferences"},
    {OptionsCategory::VtScreen, "Category VT Screen"},
    {OptionsCategory::VtTabs, "Category VT Tabs"},
    {OptionsCategory::VtCharacterSets, "Category VT Character Sets"},
    {OptionsCategory::Encryption, "Category Encryption"},
    {OptionsCategory::ExternalPrograms, "Category External Programs"},
    {OptionsCategory::Edit, "Category Edit"},
};

std::optional<Feature> FeatureOf(FunctionCode code) {
    switch (code) {
        case FunctionCode::PrintRawLpt1:
        case FunctionCode::PrintRawLpt2:
        case FunctionCode::PrintRawLpt3:
        case FunctionCode::PrintRaw:
        case FunctionCode::PrintScreen: return Feature::Printing;
        case FunctionCode::SaveScreen: return Feature::SavingScreens;
        case FunctionCode::Run:
        case FunctionCode::RunProgramDlg: return Feature::RunProgram;
        default: break;
    }
    if (code == CommandCode(MenuCommandId::CopyAppend)) return Feature::Copy;
    for (const FeatureRow& row : kFeatures) {
        if (row.command && CommandCode(*row.command) == code) return row.feature;
    }
    return std::nullopt;
}

}  // namespace

std::span<const FeatureRow> FeatureTable() {
    return kFeatures;
}

Restrictions& CurrentRestrictions() {
    static Restrictions restrictions;
    return restrictions;
}

bool IsDisabled(Feature feature) {
    return CurrentRestrictions().disabled[ToInt(feature)];
}

bool IsHidden(Feature feature) {
    return CurrentRestrictions().hidden[ToInt(feature)];
}

bool IsDisabled(OptionsCategory category) {
    return CurrentRestrictions().disabledCategories[ToInt(category)];
}

bool IsDisabled(FunctionCode code) {
    const std::optional<Feature> feature = FeatureOf(code);
    return feature && IsDisabled(*feature);
}

bool IsEnabled(SessionType type) {
    return HasAny(CurrentRestrictions().enabledTypes, type);
}

SessionType DefaultSessionType() {
    return IsEnabled(SessionType::Terminal3270) ? SessionType::Terminal3270 : SessionType::Terminal5250;
}

MenuRestrictions ReadRestrictions(const SettingsSection& section) {
    constexpr std::size_t kLongestValue = 127;
    MenuRestrictions result;
    Restrictions& restrictions = result.restrictions;
    restrictions.enabledTypes = {};
    const std::pair<const char*, SessionType> types[] = {{"Enable 3270", SessionType::Terminal3270},
                                                         {"Enable 5250", SessionType::Terminal5250},
                                                         {"Enable VT", SessionType::TerminalTelnet}};
    for (const auto& [key, type] : types) {
        if (section.onOff(key, true)) restrictions.enabledTypes |= type;
    }
    result.displayMenu = section.onOff("Display Menu", true);

    for (const FeatureRow& row : kFeatures) {
        const std::vector<std::string> words =
            SplitWords(section.text(row.key, "On", kLongestValue), kListDelimiters);
        if (!words.empty() && EqualsIgnoringCase(words[0], "Off"))
            restrictions.disabled.set(ToInt(row.feature));
        if (words.size() > 1 && EqualsIgnoringCase(words[1], "hide"))
            restrictions.hidden.set(ToInt(row.feature));
    }
    for (const CategoryRow& row : kCategories) {
        if (!section.onOff(row.key, true)) restrictions.disabledCategories.set(ToInt(row.category));
    }
    if (restrictions.disabled[ToInt(Feature::ChangeToolbar)]) {
        restrictions.disabledCategories.set(ToInt(OptionsCategory::Toolbar));
    }
    return result;
}

}  // namespace vantro
