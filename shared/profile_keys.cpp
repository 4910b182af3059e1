#include "shared/profile_keys.h"

#include <algorithm>
#include <climits>

#include "shared/features.h"
#include "shared/key_functions.h"
#include "shared/profile_scramble.h"
#include "shared/session_control_block.h"
#include "shared/text.h"

namespace vantro {
namespace {

using P = Profile;

constexpr int kAny = INT_MIN;
constexpr int kAll = INT_MAX;
constexpr int kLastColumn = static_cast<int>(std::tuple_size_v<TabStops>) - 1;

constexpr int kXferStartActions[] = {200, 201, 202, 203};
constexpr int kXferHostTypes[] = {257, 258, 259};
constexpr int kPasteModes[] = {387, 388, 389, 600, 601};
constexpr int kPasteSeparators[] = {390, 391, 392};
constexpr int kSwitchingTypes[] = {417, 418, 451};
constexpr int kPassthruModes[] = {421, 422};
constexpr int kPrintDestinations[] = {425, 426, 427, 428, 429};
constexpr int kXferMedia[] = {430, 431};
constexpr int kSaveModes[] = {447, 448};
constexpr int kPageLocations[] = {485, 486};
constexpr int kVtStatusLines[] = {540, 541, 542};
constexpr int kVtCaptureModes[] = {546, 547};
constexpr int kColumnSeparators[] = {587, 588};
constexpr int kCutModes[] = {597, 598, 599};

constexpr ProfileSetting SwitchKey(const char* key, bool P::*member,
                                   WriteRule rule = WriteRule::UnlessDefault) {
    return {key, SettingKind::Switch, member, 0, 1, {}, rule};
}

constexpr ProfileSetting NumberKey(const char* key, auto member, int minimum = kAny, int maximum = kAll) {
    return {key, SettingKind::Number, member, minimum, maximum};
}

constexpr ProfileSetting ChoiceKey(const char* key, auto member, std::span<const int> choices) {
    return {key, SettingKind::Choice, member, 0, 0, choices};
}

constexpr ProfileSetting TextKey(const char* key, std::string P::*member, int longest,
                                 WriteRule rule = WriteRule::UnlessDefault) {
    return {key, SettingKind::Text, member, 0, longest, {}, rule};
}

constexpr ProfileSetting kProfileSettings[] = {
    SwitchKey("Convert Nulls", &P::convertNulls).at(4124),
    SwitchKey("Auto Keyboard Unlock", &P::autoKeyboardUnlock).only(SessionType::Terminal3270).at(4128),
    NumberKey("IP Port", &P::ipPort, 0, 65535).at(6772, 2),
    SwitchKey("Sound", &P::sound).at(4140),
    SwitchKey("Reset Session On Restart", &P::vtResetOnRestart).at(4832),
    TextKey("Host Transfer Program", &P::hostTransferProgram, 31).at(964),
    NumberKey("Terminal Type", &P::model, 2, 5).at(2524),
    SwitchKey("3278 Insert", &P::insert3278).at(4132),
    SwitchKey("Notify", &P::notify).at(4136),
    SwitchKey("Type Ahead", &P::typeAhead).at(2936),
    NumberKey("Cursor Type", &P::cursorType, 0, 2).at(4116),
    TextKey("Session Name", &P::sessionName, 15, WriteRule::Always).at(6077),
    TextKey("Gateway Name", &P::gatewayName, 127, WriteRule::Always).at(6317),
    NumberKey("Connect Timeout", &P::connectTimeout).at(6784),
    NumberKey("Solid Cursor", &P::solidCursor, 0, 1).at(4120),
    SwitchKey("Toolbar", &P::toolbarShown).at(1020),
    SwitchKey("ALA Support", &P::alaSupport).at(2084),
    NumberKey("ALA Display Mode", &P::alaDisplayMode).at(2092),
    NumberKey("ALA Input Mode", &P::alaInputMode).at(2088),
    NumberKey("Left Margin", &P::leftMargin, kNoMargin, kLastColumn).at(3480),
    NumberKey("Right Margin", &P::rightMargin, kNoMargin, kLastColumn).at(3484),
    NumberKey("Bell Margin", &P::bellMargin, kNoMargin, kLastColumn).at(3488),
    SwitchKey("Entry Assist", &P::entryAssist).at(3472),
    SwitchKey("Word Wrap", &P::wordWrap).at(3468),
    SwitchKey("Force Alternate Size", &P::forceAlternateSize).at(2548),
    ChoiceKey("Xfer Start Action", &P::xferStartAction, kXferStartActions).at(624),
    NumberKey("Xfer Block Size", &P::xferBlockSize).at(620),
    SwitchKey("Terminal 3279", &P::terminal3279).at(2532),
    SwitchKey("Terminal EAB", &P::extendedAttributes).at(2540),
    SwitchKey("Send OEM Reply", &P::sendOemReply).at(4156),
    SwitchKey("Reverse Video Select", &P::reverseVideoSelect).at(4456),
    SwitchKey("Auto Connect", &P::autoConnect).at(4144),
    TextKey("Auto Start Quick-Key", &P::autoStartQuickKey, 127).at(6509),
    TextKey("Keyboard", &P::keyboard, 31).at(2864),
    TextKey("ALA Keyboard", &P::alaKeyboard, 31).at(2896),
    ChoiceKey("Xfer Host Type", &P::xferHostType, kXferHostTypes).at(928),
    SwitchKey("Show Nulls", &P::showNulls).at(4220),
    SwitchKey("Always AutoSkip", &P::alwaysAutoSkip).at(4224),
    SwitchKey("MultiLine Delete", &P::multiLineDelete).at(4228),
    SwitchKey("Repect Numeric", &P::respectNumeric).at(4236),
    SwitchKey("Blink To Italic", &P::blinkToItalic).at(4240),
    SwitchKey("Show Hotspots", &P::showHotspots).at(4244),
    SwitchKey("Save Overwrite", &P::saveAppend).at(4248),
    SwitchKey("Save Confirm", &P::saveConfirm).at(4252),
    TextKey("Save Filename", &P::saveFilename, 127).at(6637),
    SwitchKey("Print Raw Formfeed", &P::printRawFormfeed).at(1540),
    SwitchKey("Print Border", &P::printBorder).at(2068),
    ChoiceKey("Paste Mode", &P::pasteMode, kPasteModes).at(4268),
    ChoiceKey("Paste Char", &P::pasteSeparator, kPasteSeparators).at(4272),
    SwitchKey("Display Upper Case", &P::displayUpperCase).at(4264),
    SwitchKey("Font Proportional", &P::fontProportional).at(560),
    SwitchKey("Display Border", &P::displayBorder).at(4280),
    SwitchKey("Force Exact Window Size", &P::forceExactWindowSize).at(564),
    TextKey("Telnet Name", &P::telnetName, 31).at(6109),
    TextKey("LU Name", &P::luName, 15).at(6093),
    ChoiceKey("Switching Type", &P::switchingType, kSwitchingTypes).at(572),
    ChoiceKey("7171 Passthru Mode", &P::passthruMode, kPassthruModes).at(1544),
    ChoiceKey("TPrint Output", &P::hostPrintOutput, kPrintDestinations).at(1548),
    TextKey("Printer Init", &P::printerInit, 255).at(1556),
    TextKey("Printer Deinit", &P::printerDeinit, 255).at(1812),
    SwitchKey("Rerun Auto Quick-Key", &P::rerunAutoQuickKey).at(4284),
    ChoiceKey("Download To", &P::downloadTo, kXferMedia).at(632),
    ChoiceKey("Upload From", &P::uploadFrom, kXferMedia).at(628),
    ChoiceKey("Save Mode", &P::saveMode, kSaveModes).at(4256),
    SwitchKey("MultiLine Insert", &P::multiLineInsert).at(4232),
    SwitchKey("Save Font Info on Exit", &P::saveFontInfoOnExit).at(576),
    SwitchKey("Save Profile on Window Close", &P::saveProfileOnClose).at(4288),
    SwitchKey("Display RowCol Indicator", &P::displayRowColumn).at(3476),
    SwitchKey("WT Program Name", &P::titleProgramName).at(4092),
    SwitchKey("WT Short Name", &P::titleShortName).at(4096),
    SwitchKey("WT Long Name", &P::titleLongName).at(4100),
    SwitchKey("WT Profile Name", &P::titleProfileName).at(4104),
    SwitchKey("WT Dimensions", &P::titleDimensions).at(4108),
    SwitchKey("WT Separator", &P::titleSeparator).at(4112),
    ChoiceKey("Print Page Location", &P::printPageLocation, kPageLocations).at(1552),
    SwitchKey("Print OIA", &P::printOia).at(2072),
    SwitchKey("Private Translate Tables", &P::privateTranslateTables).at(5412),
    SwitchKey("Auto Clear Xfer Monitor", &P::autoClearXferMonitor).at(960),
    SwitchKey("Confirm Host Requests", &P::confirmHostRequests, WriteRule::Never),
    NumberKey("VT Terminal Type", &P::vtTerminalType, ToInt(VtTerminalType::Vt52),
              ToInt(VtTerminalType::Ansi))
        .at(4652),
    NumberKey("VT Lines Per Screen", &P::vtLines, 1, kMaxVtLines).at(4716),
    NumberKey("VT Columns Per Screen", &P::vtColumns, 1, kVtRowLength).at(4712),
    NumberKey("VT Smooth Scroll Speed", &P::vtSmoothScrollSpeed).at(4836),
    NumberKey("VT Screen Pages", &P::vtPages, 1).at(4700),
    ChoiceKey("VT Status Line", &P::vtStatusLine, kVtStatusLines).at(4820),
    NumberKey("VT UPSS", &P::vtSupplementalSet, 0, 255),
    NumberKey("VT NRC", &P::vtNationalSet, 0).at(4680),
    ChoiceKey("VT Capture Mode", &P::vtCaptureMode, kVtCaptureModes).at(4816),
    NumberKey("On Disconnect", &P::onDisconnect, ToInt(DisconnectAction::CloseWindow),
              ToInt(DisconnectAction::OfferNewSession))
        .at(4292),
    SwitchKey("Mouse Auto Copy", &P::mouseAutoCopy).at(4600),
    NumberKey("Scrollback Size", &P::scrollbackSize, 0).at(5272),
    SwitchKey("Scrollback Noblanks", &P::scrollbackNoBlanks).at(5296),
    SwitchKey("VT 8 Bit Mode", &P::vt8BitMode).at(4776),
    SwitchKey("VT Local Echo", &P::vtLocalEcho).at(4780),
    SwitchKey("VT Auto Wrap", &P::vtAutoWrap).at(4784),
    SwitchKey("VT BS is Del", &P::vtBackspaceIsDelete).at(4788),
    SwitchKey("VT CR to CRLF", &P::vtCrToCrLf).at(4792),
    SwitchKey("VT Smooth Scroll", &P::vtSmoothScroll).at(4796),
    SwitchKey("VT True Display Mode", &P::vtTrueDisplay).at(4840),
    SwitchKey("VT Conceal Answerback", &P::vtConcealAnswerback).at(4800),
    TextKey("VT Answerback", &P::vtAnswerback, 63).at(5144),
    SwitchKey("VT Keypad Mode", &P::vtKeypadMode).at(4804),
    SwitchKey("VT Cursor Key Mode", &P::vtCursorKeyMode).at(4808),
    SwitchKey("VT Scrollback Scrollbar", &P::scrollbackScrollBar).at(5300),
    SwitchKey("VT Scrollback Save Attribs", &P::scrollbackSaveAttributes).at(5304),
    SwitchKey("Open To Alternate Size", &P::openToAlternateSize).at(2564),
    TextKey("FTP Name", &P::ftpProgram, 255).at(19124),
    SwitchKey("Kerberos Authentication", &P::kerberosAuthentication),
    SwitchKey("Kerberos Encryption", &P::kerberosEncryption),
    NumberKey("Kerberos Version", &P::kerberosVersion),
    TextKey("WWW Name", &P::webProgram, 255).at(19380),
    NumberKey("Xfer Host Code Page", &P::xferHostCodePage, 0).at(636),
    NumberKey("Xfer PC Code Page", &P::xferPcCodePage, 0).at(640),
    SwitchKey("TN3270E", &P::tn3270e).at(2500),
    NumberKey("3270 Rows", &P::customRows, 20, 50).at(2580),
    NumberKey("3270 Cols", &P::customColumns, 80, 150).at(2584),
    SwitchKey("3270 Special", &P::customSize).at(2588),
    ChoiceKey("5250 Column Separators", &P::columnSeparators, kColumnSeparators).at(19112),
    SwitchKey("Always Outline", &P::alwaysOutline).at(4296),
    ChoiceKey("Cut Mode", &P::cutMode, kCutModes).at(4276),
    SwitchKey("Use NRC 7-Bit", &P::vtNationalSet7Bit).at(4812),
    SwitchKey("Field Copy Mode", &P::fieldCopyMode).at(4604),
    SwitchKey("5250 AutoSkip", &P::autoSkip5250, WriteRule::Never).at(19116),
};

constexpr char kTypeKey[] = "Session Terminal Type";
constexpr char kEncryptionKey[] = "Encryption";
constexpr char kEncryptionPasswordKey[] = "Encryption Password";
constexpr char kPrivateLanguageKey[] = "Private Language";
constexpr char kPasswordKey[] = "Password";
constexpr char kTabStopsKey[] = "Tabstops";
constexpr char kToolbarImagesKey[] = "Toolbar Bitmap IDs";
constexpr char kToolbarCommandsKey[] = "Toolbar Commands";
constexpr char kMouseActionsKey[] = "Mouse Actions";
constexpr char kSpacer[] = "?";
constexpr char kToggle[] = "Toggle-";

constexpr std::size_t kEncryptionPasswordLength = 13;
constexpr std::size_t kLongestTabStops = 159;
constexpr std::size_t kLongestLanguage = 31;

struct ColorKeys {
    const char* foreground;
    const char* background;
};
constexpr ColorKeys k3270ColorKeys = {"3270 FG Colors", "3270 BG Colors"};
constexpr ColorKeys kVtColorKeys = {"VT FG Colors", "VT BG Colors"};

std::string FormatAction(FunctionCode code) {
    return FormatFunctionCode(std::nullopt, code, ActionTextForm::Short);
}

std::optional<FunctionCode> ParseAction(std::string_view text) {
    const FunctionCode code = ParseFunctionCode(std::nullopt, text);
    if (code == FunctionCode::None) return std::nullopt;
    return code;
}

FunctionTexts& FunctionTextsInUse() {
    static FunctionTexts texts{FormatAction, ParseAction};
    return texts;
}

std::optional<SessionType> KnownType(int number) {
    for (const SessionType type :
         {SessionType::Terminal3270, SessionType::TerminalTelnet, SessionType::Terminal5250}) {
        if (number == ToInt(type)) return type;
    }
    return std::nullopt;
}

// A stored type that is unknown or not enabled falls back to the default type, and the profile's
// colours, toolbar, mouse and keys then do not apply.
SessionType ReadType(const SettingsSection& section, const ProfileReadContext& context, bool& changed) {
    const SessionType fallback = DefaultSessionType();
    const std::optional<SessionType> stored = KnownType(section.number(kTypeKey, ToInt(fallback)));
    SessionType type = stored.value_or(fallback);
    changed = !stored;
    if (context.requestedType && *context.requestedType != type) {
        type = *context.requestedType;
        changed = true;
    }
    if (!IsEnabled(type)) {
        changed = changed || type != fallback;
        type = fallback;
    }
    return type;
}

// Colour numbers pick one of the logical colours; entries that the list leaves out keep their default.
template <std::size_t Size>
void ReadColorList(std::array<int, Size>& colors, const SettingsSection& section, const char* key) {
    const std::string text = section.text(key, FormatIntList(colors));
    std::string_view rest = text;
    for (int& color : colors) {
        const std::string_view item = NextToken(rest, kNumberDelimiters);
        if (item.empty()) break;
        color = std::clamp(ParseInt(item), 0, kLogicalColorCount - 1);
    }
}

template <std::size_t Size>
void WriteColorList(const std::array<int, Size>& colors, const std::array<int, Size>& standard,
                    const SettingsSection& section, const char* key) {
    colors == standard ? section.remove(key) : section.write(key, FormatIntList(colors));
}

std::string FormatTabStops(const TabStops& stops) {
    std::string text;
    for (std::size_t column = 0; column < stops.size(); ++column) {
        if (stops[column]) text += Format("%zu ", column);
    }
    return text;
}

void ReadTabStops(Profile& profile, const SettingsSection& section) {
    const std::string text = section.text(kTabStopsKey, FormatTabStops(profile.tabStops), kLongestTabStops);
    profile.tabStops = {};
    for (const std::string& item : SplitWords(text, kListDelimiters)) {
        const int column = ParseInt(item);
        if (column >= 0 && column <= kLastColumn) profile.tabStops[column] = true;
    }
}

// A type whose default has tab stops keeps an empty list, so that clearing them all lasts.
void WriteTabStops(const Profile& profile, const Profile& standard, const SettingsSection& section) {
    const std::string text = FormatTabStops(profile.tabStops);
    if (text.empty() && FormatTabStops(standard.tabStops).empty()) {
        section.remove(kTabStopsKey);
    } else {
        section.write(kTabStopsKey, text);
    }
}

bool ReadToolbar(ToolbarLayout& layout, const SettingsSection& section, const FunctionTexts& texts) {
    const std::optional<std::string> images = section.find(kToolbarImagesKey);
    const std::optional<std::string> commands = section.find(kToolbarCommandsKey);
    const std::vector<std::string> imageItems = SplitCommaList(images.value_or(""), layout.size());
    for (std::size_t slot = 0; images && slot < imageItems.size(); ++slot) {
        const std::string item = TrimTrailingBlanks(imageItems[slot]);
        if (item == kSpacer) {
            layout[slot] = ToolbarButton{};
            continue;
        }
        const int image = ParseInt(item);
        if (image < 0 || image >= kToolbarImageCount) return false;
        layout[slot] = {image, FunctionCode::None, ButtonState::Enabled, ButtonStyle::Push};
    }
    const std::vector<std::string> commandItems = SplitCommaList(commands.value_or(""), layout.size());
    for (std::size_t slot = 0; commands && slot < commandItems.size(); ++slot) {
        const std::string& item = commandItems[slot];
        if (item == kSpacer) continue;
        const std::optional<FunctionCode> code = texts.parse(item);
        if (!code) return false;
        layout[slot].command = *code;
        if (item.starts_with(kToggle)) layout[slot].style = ButtonStyle::Check;
    }
    return true;
}

void WriteToolbar(const ToolbarLayout& layout, const SettingsSection& section, const FunctionTexts& texts) {
    std::vector<std::string> images, commands;
    for (const ToolbarButton& button : layout) {
        images.push_back(button.isSeparator() ? kSpacer : std::to_string(button.image));
        commands.push_back(button.isSeparator() ? kSpacer : texts.format(button.command));
    }
    section.write(kToolbarCommandsKey, Join(commands, ","));
    section.write(kToolbarImagesKey, Join(images, ","));
}

bool ReadMouseActions(MouseActions& actions, const SettingsSection& section, const FunctionTexts& texts) {
    const std::optional<std::string> text = section.find(kMouseActionsKey);
    if (!text) return true;
    bool good = true;
    const std::vector<std::string> items = SplitCommaList(*text, actions.size());
    for (std::size_t n = 0; n < items.size(); ++n) {
        const std::optional<FunctionCode> code = texts.parse(items[n]);
        actions[n] = code.value_or(FunctionCode::None);
        good = good && code;
    }
    return good;
}

void WriteMouseActions(const MouseActions& actions, const MouseActions& standard,
                       const SettingsSection& section, const FunctionTexts& texts) {
    if (actions == standard) return section.remove(kMouseActionsKey);
    std::vector<std::string> items;
    for (const FunctionCode code : actions) items.push_back(texts.format(code));
    section.write(kMouseActionsKey, Join(items, ","));
}

void ReadEncryption(Profile& profile, const SettingsSection& section) {
    const std::string mode = section.text(kEncryptionKey, "None");
    profile.encryption = mode == "VEIL"       ? Encryption::Veil
                         : mode == "Standard" ? Encryption::Standard
                                              : Encryption::None;
    profile.encryptionPassword.clear();
    if (profile.encryption != Encryption::Veil) return;
    const std::optional<std::string> stored = section.find(kEncryptionPasswordKey);
    if (stored) {
        profile.encryptionPassword =
            UnscramblePassword(*stored, section.name()).password.substr(0, kEncryptionPasswordLength);
    }
}

void WriteScrambled(const SettingsSection& section, const char* key, std::string_view value) {
    value.empty() ? section.remove(key) : section.write(key, ScramblePassword(value, section.name()));
}

void WriteEncryption(const Profile& profile, const SettingsSection& section) {
    switch (profile.encryption) {
        case Encryption::Veil:
            section.write(kEncryptionKey, "VEIL");
            WriteScrambled(section, kEncryptionPasswordKey,
                           std::string_view(profile.encryptionPassword).substr(0, kEncryptionPasswordLength));
            return;
        case Encryption::Standard: section.write(kEncryptionKey, "Standard"); break;
        case Encryption::None: section.remove(kEncryptionKey); break;
    }
    section.remove(kEncryptionPasswordKey);
}

// The private language; one named the way of an older release is renamed in the file too.
void ReadPrivateLanguage(Profile& profile, const SettingsSection& section) {
    profile.privateLanguage.clear();
    if (!profile.privateTranslateTables) return;
    const std::string stored = section.text(kPrivateLanguageKey, "", kLongestLanguage);
    profile.privateLanguage = LanguageKeyToTableName(stored);
    if (profile.privateLanguage != stored) section.write(kPrivateLanguageKey, profile.privateLanguage);
}

void ReadPlainKeys(Profile& profile, const SettingsSection& section) {
    for (const ProfileSetting& setting : kProfileSettings) {
        if (!HasAny(setting.readFor, profile.type)) continue;
        switch (setting.kind) {
            case SettingKind::Switch:
                setting.setNumber(profile, section.onOff(setting.key, setting.number(profile)));
                break;
            case SettingKind::Number:
            case SettingKind::Choice:
                setting.setNumber(profile, section.number(setting.key, setting.number(profile)));
                break;
            case SettingKind::Text:
                setting.setText(profile, section.text(setting.key, setting.text(profile)));
                break;
        }
    }
    // 5250 terminals come in two sizes.
    if (profile.type == SessionType::Terminal5250 && profile.model != 2 && profile.model != 5)
        profile.model = 2;
}

void WritePlainKeys(const Profile& profile, const Profile& standard, const SettingsSection& section) {
    for (const ProfileSetting& setting : kProfileSettings) {
        if (setting.rule == WriteRule::Never) continue;
        const bool always = setting.rule == WriteRule::Always;
        switch (setting.kind) {
            case SettingKind::Switch:
                always ? section.writeOnOff(setting.key, setting.number(profile))
                       : section.writeOnOffUnlessDefault(setting.key, setting.number(profile),
                                                         setting.number(standard));
                break;
            case SettingKind::Number:
            case SettingKind::Choice:
                always ? section.write(setting.key, setting.number(profile))
                       : section.writeUnlessDefault(setting.key, setting.number(profile),
                                                    setting.number(standard));
                break;
            case SettingKind::Text: {
                const std::string_view text =
                    std::string_view(setting.text(profile)).substr(0, setting.maximum);
                always ? section.write(setting.key, text)
                       : section.writeUnlessDefault(setting.key, text, setting.text(standard));
                break;
            }
        }
    }
}

}  // namespace

int ProfileSetting::number(const Profile& profile) const {
    return std::visit(
        [&](auto field) -> int {
            if constexpr (std::is_same_v<decltype(field), std::string P::*>) {
                return 0;
            } else {
                return static_cast<int>(profile.*field);
            }
        },
        member);
}

void ProfileSetting::setNumber(Profile& profile, int value) const {
    if (kind == SettingKind::Choice && std::find(choices.begin(), choices.end(), value) == choices.end())
        return;
    if (kind == SettingKind::Number || kind == SettingKind::Switch)
        value = std::clamp(value, minimum, maximum);
    std::visit(
        [&](auto field) {
            using Field = std::remove_reference_t<decltype(profile.*field)>;
            if constexpr (!std::is_same_v<Field, std::string>) profile.*field = static_cast<Field>(value);
        },
        member);
}

const std::string& ProfileSetting::text(const Profile& profile) const {
    static const std::string none;
    const auto* field = std::get_if<std::string P::*>(&member);
    return field ? profile.**field : none;
}

void ProfileSetting::setText(Profile& profile, std::string_view value) const {
    if (const auto* field = std::get_if<std::string P::*>(&member)) {
        profile.** field = value.substr(0, static_cast<std::size_t>(maximum));
    }
}

std::span<const ProfileSetting> ProfileSettingTable() {
    return kProfileSettings;
}

const ProfileSetting* FindProfileSetting(std::string_view key) {
    for (const ProfileSetting& setting : kProfileSettings) {
        if (EqualsIgnoringCase(setting.key, key)) return &setting;
    }
    return nullptr;
}

void ProvideFunctionTexts(FunctionTexts texts) {
    FunctionTextsInUse() = texts;
}

const FunctionTexts& ProvidedFunctionTexts() {
    return FunctionTextsInUse();
}

Profile ReadProfileKeys(const SettingsSection& section, const ProfileReadContext& context) {
    bool typeChanged = false;
    const SessionType type = ReadType(section, context, typeChanged);
    Profile profile = DefaultProfile(type, context.sessionNumber);
    profile.name = section.name();
    profile.typeChanged = typeChanged;

    ReadPlainKeys(profile, section);
    ReadEncryption(profile, section);
    if (!typeChanged) {
        ReadColorList(profile.foregroundColors, section, k3270ColorKeys.foreground);
        ReadColorList(profile.backgroundColors, section, k3270ColorKeys.background);
    }
    ReadColorList(profile.vtForegroundColors, section, kVtColorKeys.foreground);
    ReadColorList(profile.vtBackgroundColors, section, kVtColorKeys.background);
    ReadPrivateLanguage(profile, section);

    if (const std::optional<std::string> stored = section.find(kPasswordKey)) {
        profile.password = UnscramblePassword(*stored, section.name()).password;
    }
    ReadTabStops(profile, section);

    if (const FunctionTexts& texts = ProvidedFunctionTexts(); texts) {
        if (typeChanged || !ReadToolbar(profile.toolbar, section, texts))
            profile.toolbar = DefaultToolbarLayout(type);
        if (typeChanged || !ReadMouseActions(profile.mouseActions, section, texts)) {
            profile.mouseActions = DefaultMouseActions(type);
        }
    }
    return profile;
}

void WriteProfileKeys(const Profile& profile, const SettingsSection& section, int sessionNumber) {
    // The plain keys have one default for every type; those of the other keys follow the type.
    WritePlainKeys(profile, DefaultProfile(SessionType::Terminal3270, sessionNumber), section);
    const Profile standard = DefaultProfile(profile.type, sessionNumber);

    section.write(kTypeKey, ToInt(profile.type));
    WriteEncryption(profile, section);
    WriteColorList(profile.foregroundColors, standard.foregroundColors, section, k3270ColorKeys.foreground);
    WriteColorList(profile.backgroundColors, standard.backgroundColors, section, k3270ColorKeys.background);
    WriteColorList(profile.vtForegroundColors, standard.vtForegroundColors, section, kVtColorKeys.foreground);
    WriteColorList(profile.vtBackgroundColors, standard.vtBackgroundColors, section, kVtColorKeys.background);
    if (profile.privateTranslateTables) {
        section.write(kPrivateLanguageKey,
                      std::string_view(profile.privateLanguage).substr(0, kLongestLanguage));
    } else {
        for (const char* key : {kPrivateLanguageKey, kAsciiToEbcdicKey, kEbcdicToAsciiKey})
            section.remove(key);
    }
    if (!profile.passwordFromPrompt) WriteScrambled(section, kPasswordKey, profile.password);
    WriteTabStops(profile, standard, section);

    if (const FunctionTexts& texts = ProvidedFunctionTexts(); texts) {
        WriteToolbar(profile.toolbar, section, texts);
        WriteMouseActions(profile.mouseActions, standard.mouseActions, section, texts);
    }
}

}  // namespace vantro

namespace vantro {
namespace {

constexpr char kAlaNotis[] = "Notis";
constexpr char kAlaDobis[] = "Dobis";
constexpr char kEhllapiSection[] = "EHLLAPI.Settings";
constexpr int kLargeScreenWidth = 1000;
constexpr std::size_t kLongestServerName = 31;
constexpr std::size_t kLongestFaceName = 31;
constexpr int kFewestReceiveBytes = 512;
constexpr int kMostReceiveBytes = 65536;

struct SystemSwitch {
    const char* key;
    bool SystemSettings::*member;
};

// The switches that only the file changes.
constexpr SystemSwitch kSystemSwitches[] = {
    {"AutoSave", &SystemSettings::autoSave},
    {"Show Tooltips", &SystemSettings::showTooltips},
    {"Skip Intro Dialog", &SystemSettings::skipIntroDialog},
    {"Prompt on Close", &SystemSettings::promptOnClose},
    {"Query Shutdown", &SystemSettings::queryShutdown},
    {"Capture OIA", &SystemSettings::captureOia},
    {"Allow NumLock Maps", &SystemSettings::allowNumLockMaps},
    {"Display Field Info", &SystemSettings::displayFieldInfo},
    {"Display Host Address", &SystemSettings::displayHostAddress},
    {"Early Connect", &SystemSettings::earlyConnect},
    {"DDE Server", &SystemSettings::ddeServer},
    {"Trace Messages", &SystemSettings::traceMessages},
};

}  // namespace

void ReadProgramWideKeys(SystemSettings& settings, SettingsStore& store, int screenWidth) {
    const SystemSettings defaults;
    const SettingsSection system(store, kSystemSection);
    for (const SystemSwitch& item : kSystemSwitches) {
        settings.*item.member = system.onOff(item.key, defaults.*item.member);
    }
    settings.largeToolbar = system.onOff("Large Toolbar", screenWidth > kLargeScreenWidth);
    settings.alaHostSystem = EqualsIgnoringCase(system.text("ALA Host System", kAlaNotis), kAlaNotis)
                                 ? AlaHostSystem::Notis
                                 : AlaHostSystem::Dobis;
    settings.ibm5250Display = EqualsIgnoringCase(system.text("5250 Display Compatibility", "IBM"), "IBM");
    settings.typeAheadTimeout = std::chrono::seconds(
        std::max(0, system.number("Type Ahead Timeout", defaults.typeAheadTimeout.count())));
    settings.maximumSessions = std::clamp(system.number("Maximum Sessions", kMaxSessions), 1, kMaxSessions);
    settings.ddeServerName = system.text("DDE Server Name", kProgramWord, kLongestServerName);
    settings.attentionFormat = system.number("Attn Format", defaults.attentionFormat);
    settings.printScreenFont = system.text("Print Screen Font", defaults.printScreenFont, kLongestFaceName);
    settings.printerFontSize = system.number("Printer Font Size", defaults.printerFontSize);
    settings.printerFont = system.text("Printer Font", defaults.printerFont, kLongestFaceName);

    const SettingsSection program(store, kProgramWord);
    settings.maxReceiveSize = std::clamp(program.number("Max Winsock Receive Size", defaults.maxReceiveSize),
                                         kFewestReceiveBytes, kMostReceiveBytes);
    settings.allowErrorRestart = program.onOff("Allow Error Restart", defaults.allowErrorRestart);
}

void WriteProgramWideKeys(const SystemSettings& settings, SettingsStore& store,
                          std::string_view programPath) {
    const SettingsSection system(store, kSystemSection);
    system.writeOnOffUnlessDefault("AutoSave", settings.autoSave, false);
    system.writeOnOff("Large Toolbar", settings.largeToolbar);
    system.writeOnOffUnlessDefault("Show Tooltips", settings.showTooltips, true);
    settings.alaHostSystem == AlaHostSystem::Notis ? system.remove("ALA Host System")
                                                   : system.write("ALA Host System", kAlaDobis);
    SettingsSection(store, kEhllapiSection).write("Auto Start Name", programPath);
    system.writeUnlessDefault("DDE Server Name",
                              std::string_view(settings.ddeServerName).substr(0, kLongestServerName),
                              kProgramWord);
    system.writeOnOffUnlessDefault("DDE Server", settings.ddeServer, true);
}

}  // namespace vantro
