#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "config/settings/settings_file.h"
#include "engine/frontend.h"
#include "engine/transfer/transfer.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "object_model.h"
#include "shared/menu_command_id.h"
#include "shared/profile_keys.h"
#include "shared/profile_publish.h"
#include "shared/text.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/paint/fonts.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/window_menu.h"

namespace vantro::automation {
namespace {

constexpr int kShortest = std::numeric_limits<short>::min();
constexpr int kLongest = std::numeric_limits<short>::max();

constexpr FunctionCode kEntryAssistButton = FunctionCode::ToggleEntryAssist;
constexpr FunctionCode kWordWrapButton = FunctionCode::ToggleWordWrap;
constexpr FunctionCode kShowAttributesButton = FunctionCode::ToggleAttribute;

constexpr std::array<std::pair<std::string_view, int>, 13> kNationalSets{{
    {"None", 0},
    {"ISO United Kingdom", 65},
    {"DEC Finnish", 67},
    {"ISO French", 82},
    {"DEC French Canadian", 57},
    {"ISO German", 75},
    {"ISO Italian", 89},
    {"ISO Norwegian/Danish", 96},
    {"DEC Norwegian/Danish", 69},
    {"DEC Portuguese", 93},
    {"ISO Spanish", 90},
    {"DEC Swedish", 55},
    {"DEC Swiss", 61},
}};

// Automation's 1-based choices and the values that the profile stores for them.
constexpr int kAlaInputModes[] = {104, 105};
constexpr int kAlaDisplayModes[] = {107, 108};
constexpr int kSaveModes[] = {447, 448};
constexpr int kPassthruModes[] = {421, 422};
constexpr int kPrintDestinations[] = {425, 429, 426, 427, 428};
constexpr int kXferStartActions[] = {200, 201, 202, 203};

constexpr int kVtWidths[] = {80, 132};
constexpr int kVtHeights[] = {24, 25, 36, 48, 72};
constexpr int kVtPageCounts[] = {1, 6};

// How a property reads and writes its session. A property with a key works on that profile key's
// setting; the functions, where given, take the place of the plain read or write.
struct Binding {
    ConfigProperty property;
    const char* key = nullptr;
    // Numbers: automation's value is the stored one plus this (0-based choices are 1-based here).
    int offset = 0;
    // What a put of a number accepts, in automation's values.
    int minimum = kShortest;
    int maximum = kLongest;
    std::span<const int> accepted = {};
    // A choice: automation's index into these stored values.
    std::span<const int> choices = {};
    int (*get)(Session&) = nullptr;
    void (*put)(Session&, int) = nullptr;
    std::string (*getText)(Session&) = nullptr;
    void (*putText)(Session&, std::string_view) = nullptr;
    // What follows a put that was taken.
    void (*after)(Session&) = nullptr;
};

Binding Key(ConfigProperty property, const char* key) {
    return {.property = property, .key = key};
}
Binding Range(ConfigProperty property, const char* key, int minimum, int maximum, int offset = 0) {
    return {.property = property, .key = key, .offset = offset, .minimum = minimum, .maximum = maximum};
}
Binding Choice(ConfigProperty property, const char* key, std::span<const int> choices) {
    return {.property = property, .key = key, .choices = choices};
}
Binding Own(ConfigProperty property, int (*get)(Session&), void (*put)(Session&, int)) {
    return {.property = property, .get = get, .put = put};
}
Binding OwnText(ConfigProperty property, const char* key, std::string (*getText)(Session&),
                void (*putText)(Session&, std::string_view)) {
    return {.property = property, .key = key, .getText = getText, .putText = putText};
}
Binding Then(Binding binding, void (*after)(Session&)) {
    binding.after = after;
    return binding;
}

// Margins are stored from column 0, or as none.
int GetMargin(int stored) {
    return stored == kNoMargin ? kNoMargin : stored + 1;
}
bool MarginTaken(int value, int lowest, int highest, int& margin) {
    if (value != kNoMargin && (value < lowest || value > highest)) return false;
    margin = value == kNoMargin ? kNoMargin : value - 1;
    return true;
}
bool BothMargins(const Profile& profile) {
    return profile.leftMargin != kNoMargin && profile.rightMargin != kNoMargin &&
           profile.leftMargin >= profile.rightMargin;
}

void PutLeftMargin(Session& session, int value) {
    Profile& profile = session.profile;
    if (!MarginTaken(value, 1, session.columns() - 1, profile.leftMargin)) return;
    if (BothMargins(profile)) profile.rightMargin = session.columns() - 1;
}
void PutRightMargin(Session& session, int value) {
    Profile& profile = session.profile;
    if (!MarginTaken(value, 2, session.columns(), profile.rightMargin)) return;
    if (BothMargins(profile)) profile.leftMargin = 0;
}
void PutBellMargin(Session& session, int value) {
    MarginTaken(value, 1, session.columns(), session.profile.bellMargin);
}

void PutAlaSupport(Session& session, int value) {
    const bool on = IsBitZeroSet(value);
    if (session.profile.alaSupport == on) return;
    session.profile.alaSupport = on;
    CreateDerivedFonts(session);
}

void PutShowAttributes(Session& session, int value) {
    session.block().screen.showAttributes = IsBitZeroSet(value);
    SetToolbarButtonCheck(session, kShowAttributesButton, session.block().screen.showAttributes);
    InvalidateSession(session);
}

void PutAutoKeyboardUnlock(Session& session, int value) {
    if (session.is3270()) session.profile.autoKeyboardUnlock = IsBitZeroSet(value);
}

void PutConcealAnswerback(Session& session, int value) {
    const bool on = IsBitZeroSet(value);
    if (!on && session.profile.vtConcealAnswerback) session.profile.vtAnswerback.clear();
    session.profile.vtConcealAnswerback = on;
}

void PutSaveScrollbackAttributes(Session& session, int value) {
    const bool on = IsBitZeroSet(value);
    if (on == session.profile.scrollbackSaveAttributes) return;
    VtScrollbackTrim(session, 0);
    session.profile.scrollbackSaveAttributes = on;
}

void PutDisplayControls(Session& session, int value) {
    std::uint32_t& mode = VtStateOf(session).mode;
    mode = value ? mode | vt_mode::kDisplayControls : mode & ~vt_mode::kDisplayControls;
}

// The VT terminal keeps its own copy of the geometry that the profile asks for.
void ApplyVtGeometry(Session& session) {
    VtState& state = VtStateOf(session);
    const Profile& profile = session.profile;
    state.pagesRequested = profile.vtPages;
    state.defaultColumns = profile.vtColumns;
    state.defaultLines = profile.vtLines;
    VtApplyDefaultGeometry(session);
}

// Pages asked for count until the terminal has taken them.
int VtPagesInUse(Session& session) {
    const VtState& state = VtStateOf(session);
    return state.started ? state.pagesInUse : session.profile.vtPages;
}

void PutVtHeight(Session& session, int value) {
    if (VtPagesInUse(session) != 6 || std::ranges::find(kVtHeights, value) == std::end(kVtHeights)) return;
    session.profile.vtLines = value;
    ApplyVtGeometry(session);
}

void PutVtPages(Session& session, int value) {
    if (std::ranges::find(kVtPageCounts, value) == std::end(kVtPageCounts)) return;
    session.profile.vtPages = value;
    if (value == 1) session.profile.vtLines = 24;
    ApplyVtGeometry(session);
}

// A running VT terminal works from its own copy of these settings, taken when it started.
template <auto Member, auto Setting>
void MirrorVt(Session& session) {
    VtStateOf(session).*Member = session.profile.*Setting;
}

std::string FindNationalSetName(int code) {
    for (const auto& [name, stored] : kNationalSets) {
        if (stored == code) return std::string(name);
    }
    return "None";
}

void PutNationalSet(Session& session, std::string_view name) {
    for (const auto& [known, code] : kNationalSets) {
        if (EqualsIgnoringCase(known, name)) {
            session.profile.vtNationalSet = code;
            VtSetNrcTable(session, code);
            return;
        }
    }
}

void PutSupplementalSet(Session& session, std::string_view name) {
    int& set = session.profile.vtSupplementalSet;
    if (EqualsIgnoringCase(name, "DEC Supplemental")) set = kDecSupplemental;
    if (EqualsIgnoringCase(name, "ISO Latin-1")) set = kLatin1Supplemental;
    VtStateOf(session).preferredConfigured = set;
}

void RetitleSession(Session& session) {
    SetSessionTitle(session);
}

using P = ConfigProperty;

// Every plain property of the three classes, by its name in the object model.
const Binding kBindings[] = {
    Key(P::TypeAhead, "Type Ahead"),
    Then(Key(P::EntryAssist, "Entry Assist"),
         [](Session& s) { SetToolbarButtonCheck(s, kEntryAssistButton, s.profile.entryAssist); }),
    Then(Key(P::WordWrap, "Word Wrap"),
         [](Session& s) { SetToolbarButtonCheck(s, kWordWrapButton, s.profile.wordWrap); }),
    Key(P::DisplayRowCol, "Display RowCol Indicator"),
    Own(
        P::LeftMargin, [](Session& s) { return GetMargin(s.profile.leftMargin); }, PutLeftMargin),
    Own(
        P::RightMargin, [](Session& s) { return GetMargin(s.profile.rightMargin); }, PutRightMargin),
    Own(
        P::BellMargin, [](Session& s) { return GetMargin(s.profile.bellMargin); }, PutBellMargin),
    Key(P::ProportionalFonts, "Font Proportional"),
    Key(P::ForceExactSize, "Force Exact Window Size"),
    Key(P::SaveFontOnExit, "Save Font Info on Exit"),
    Own(
        P::ALA, [](Session& s) { return int{s.block().ala.fontActive != 0}; }, PutAlaSupport),
    Own(
        P::DisplayAttr, [](Session& s) { return int{s.block().screen.showAttributes != 0}; },
        PutShowAttributes),
    Range(P::CursorType, "Cursor Type", 1, 3, 1),
    Range(P::CursorMode, "Solid Cursor", 1, 2, 1),
    Key(P::ConvertNulls, "Convert Nulls"),
    Own(
        P::AutoUnlockKeyboard, [](Session& s) { return int{s.profile.autoKeyboardUnlock}; },
        PutAutoKeyboardUnlock),
    Key(P::Notify, "Notify"),
    Key(P::Sound, "Sound"),
    Range(P::OnDisconnect, "On Disconnect", 0, 3),
    Key(P::ReplyOEM, "Send OEM Reply"),
    Key(P::ShowNulls, "Show Nulls"),
    Key(P::AlwaysAutoSkip, "Always AutoSkip"),
    Key(P::MultiLineInsert, "MultiLine Insert"),
    Key(P::MultiLineDelete, "MultiLine Delete"),
    Key(P::RespectNumeric, "Repect Numeric"),
    Key(P::BlinkToItalic, "Blink To Italic"),
    Key(P::ShowHotspots, "Show Hotspots"),
    Key(P::SaveAppend, "Save Overwrite"),
    Key(P::SaveConfirm, "Save Confirm"),
    Key(P::DisplayUpperCase, "Display Upper Case"),
    Key(P::Display3DBorder, "Display Border"),
    Key(P::ReRunAutoMacro, "Rerun Auto Quick-Key"),
    Key(P::SaveProfileOnClose, "Save Profile on Window Close"),
    Key(P::RawAddFormFeed, "Print Raw Formfeed"),
    Choice(P::ALAInputMode, "ALA Input Mode", kAlaInputModes),
    Choice(P::ALADisplayMode, "ALA Display Mode", kAlaDisplayModes),
    Choice(P::SaveMode, "Save Mode", kSaveModes),
    Choice(P::Dev7171Terminal, "7171 Passthru Mode", kPassthruModes),
    Choice(P::TprintDestination, "TPrint Output", kPrintDestinations),
    Key(P::PrinterInit, "Printer Init"),
    Key(P::PrinterDeinit, "Printer Deinit"),
    OwnText(
        P::Host, "Gateway Name", [](Session& s) { return FieldText(s.block().identity.hostList); }, nullptr),
    Own(
        P::TCPPort, [](Session& s) { return int{static_cast<short>(s.profile.ipPort)}; },
        [](Session& s, int value) { s.profile.ipPort = static_cast<unsigned short>(value); }),
    Key(P::LUName, "LU Name"),
    Key(P::TelnetName, "Telnet Name"),
    Then(OwnText(
             P::Profile, nullptr, [](Session& s) { return s.profile.name; },
             [](Session& s, std::string_view name) { s.profile.name = std::string(name.substr(0, 31)); }),
         RetitleSession),
    Key(P::AutoMacro, "Auto Start Quick-Key"),
    Key(P::SaveFile, "Save Filename"),
    Then(Key(P::LongName, "Session Name"), [](Session& s) { SetWindowMenuEntry(s, s.profile.sessionName); }),
    OwnText(P::Password, nullptr, nullptr,
            [](Session& s, std::string_view password) {
                s.profile.password.clear();
                s.profile.password = std::string(password.substr(0, 31));
            }),
    Key(P::XferProgramName, "Host Transfer Program"),
    OwnText(
        P::XferHostSystem, nullptr, [](Session& s) { return GetXferHostSystem(s); },
        [](Session& s, std::string_view name) { SetXferHostSystem(s, name); }),
    Range(P::XferBlockSize, "Xfer Block Size", 512, 10000),
    Choice(P::XferStartAction, "Xfer Start Action", kXferStartActions),
    Range(P::CursorSelectMode, "Reverse Video Select", 1, 2, 1),
    Key(P::FTPApplicationName, "FTP Name"),
    Key(P::ForceAltSize, "Force Alternate Size"),
    Key(P::AutoClearXferMonitor, "Auto Clear Xfer Monitor"),
    Key(P::AutoCopySelectedText, "Mouse Auto Copy"),
    Key(P::ConnectTimeout, "Connect Timeout"),
    Then(Key(P::KeyboardProfileName, "Keyboard"), LoadSessionKeyMaps),
    Then(OwnText(
             P::ALAKeyboardProfileName, "ALA Keyboard",
             [](Session& s) { return s.is3270() ? s.profile.alaKeyboard : std::string(); },
             [](Session& s, std::string_view name) {
                 if (s.is3270()) FindProfileSetting("ALA Keyboard")->setText(s.profile, name);
             }),
         LoadSessionKeyMaps),
    Key(P::PrintBorder, "Print Border"),
    Key(P::PrintOIA, "Print OIA"),
    Range(P::PrintLocation, "Print Page Location", 485, 486),
    Key(P::WWWApplicationName, "WWW Name"),
    Key(P::ColorDisplay, "Terminal EAB"),
    Then(Key(P::BitMode, "VT 8 Bit Mode"), MirrorVt<&VtState::eightBitControls, &Profile::vt8BitMode>),
    Own(
        P::ConcealAnswerback, [](Session& s) { return int{s.profile.vtConcealAnswerback}; },
        PutConcealAnswerback),
    Key(P::CompressBlankLinesInScrollback, "Scrollback Noblanks"),
    Key(P::ShowScrollbarInScrollback, "VT Scrollback Scrollbar"),
    Own(
        P::SaveAttrsInScrollback, [](Session& s) { return int{s.profile.scrollbackSaveAttributes}; },
        PutSaveScrollbackAttributes),
    Then(Key(P::AutoWrap, "VT Auto Wrap"), MirrorVt<&VtState::autoWrap, &Profile::vtAutoWrap>),
    Then(Key(P::LocalEcho, "VT Local Echo"),
         [](Session& s) { s.block().vt.localEcho = s.profile.vtLocalEcho; }),
    Own(
        P::Online, [](Session& s) { return int{s.block().vt.online != 0}; },
        [](Session& s, int value) { s.block().vt.online = IsBitZeroSet(value); }),
    Own(
        P::DisplayControlCodes,
        [](Session& s) { return int{(VtStateOf(s).mode & vt_mode::kDisplayControls) != 0}; },
        PutDisplayControls),
    Then(Key(P::SmoothScrolling, "VT Smooth Scroll"),
         MirrorVt<&VtState::smoothScroll, &Profile::vtSmoothScroll>),
    Own(
        P::OptimizedDisplayMode, [](Session& s) { return int{!s.profile.vtTrueDisplay}; },
        [](Session& s, int value) { s.profile.vtTrueDisplay = value == 0; }),
    Own(
        P::RawCaptureMode, [](Session& s) { return int{s.profile.vtCaptureMode == VtCaptureMode::Raw}; },
        [](Session& s, int value) {
            s.profile.vtCaptureMode = value ? VtCaptureMode::Raw : VtCaptureMode::Text;
        }),
    Range(P::SmoothScrollSpeed, "VT Smooth Scroll Speed", 1, kLongest),
    Then(Key(P::LinesInScrollback, "Scrollback Size"),
         [](Session& s) { VtScrollbackTrim(s, s.profile.scrollbackSize); }),
    Range(P::StatusLineMode, "VT Status Line", 540, 542),
    Then(Binding{.property = P::DefaultWidth, .key = "VT Columns Per Screen", .accepted = kVtWidths},
         ApplyVtGeometry),
    Own(
        P::DefaultHeight, [](Session& s) { return s.profile.vtLines; }, PutVtHeight),
    Own(
        P::DefaultPages, [](Session& s) { return VtStateOf(s).pagesInUse; }, PutVtPages),
    Key(P::CRToCRLF, "VT CR to CRLF"),
    Key(P::BSIsDel, "VT BS is Del"),
    Key(P::CursorKeyMode, "VT Cursor Key Mode"),
    Key(P::KeypadMode, "VT Keypad Mode"),
    OwnText(
        P::Answerback, "VT Answerback",
        [](Session& s) { return s.profile.vtConcealAnswerback ? std::string() : s.profile.vtAnswerback; },
        nullptr),
    OwnText(
        P::UPSSet, nullptr,
        [](Session& s) {
            return std::string(s.profile.vtSupplementalSet == kDecSupplemental ? "DEC Supplemental"
                                                                               : "ISO Latin-1");
        },
        PutSupplementalSet),
    OwnText(
        P::NRCSet, nullptr, [](Session& s) { return FindNationalSetName(s.profile.vtNationalSet); },
        PutNationalSet),
};

const Binding& BindingOf(ConfigProperty property) {
    for (const Binding& binding : kBindings) {
        if (binding.property == property) return binding;
    }
    // Every property of the object model has a row; a test walks them all.
    static const Binding none{};
    return none;
}

const ProfileSetting* SettingOf(const Binding& binding) {
    return binding.key ? FindProfileSetting(binding.key) : nullptr;
}

int ReadNumber(Session& session, const Binding& binding) {
    if (binding.get) return binding.get(session);
    const ProfileSetting* setting = SettingOf(binding);
    if (!setting) return 0;
    const int stored = setting->number(session.profile);
    if (!binding.choices.empty()) {
        const auto found = std::ranges::find(binding.choices, stored);
        return found == binding.choices.end() ? 0 : static_cast<int>(found - binding.choices.begin()) + 1;
    }
    return stored + binding.offset;
}

// False when the value was not taken.
bool WriteNumber(Session& session, const Binding& binding, int value) {
    if (binding.put) {
        binding.put(session, value);
        return true;
    }
    const ProfileSetting* setting = SettingOf(binding);
    if (!setting) return false;
    if (!binding.choices.empty()) {
        if (value < 1 || value > static_cast<int>(binding.choices.size())) return false;
        setting->setNumber(session.profile, binding.choices[static_cast<std::size_t>(value - 1)]);
        return true;
    }
    if (!binding.accepted.empty() && std::ranges::find(binding.accepted, value) == binding.accepted.end())
        return false;
    if (value < binding.minimum || value > binding.maximum) return false;
    setting->setNumber(session.profile, value - binding.offset);
    return true;
}

void Finish(Session& session, const Binding& binding) {
    if (binding.after) binding.after(session);
    PublishProfile(session.profile, session.block());
}

}  // namespace

VARIANT_BOOL ConfigObject::getSwitch(ConfigProperty property) const {
    const SessionInUse session = use();
    return session && AsVariantBool(ReadNumber(*session, BindingOf(property)) != 0);
}

void ConfigObject::putSwitch(ConfigProperty property, VARIANT_BOOL value) {
    const SessionInUse session = use();
    if (!session) return;
    const Binding& binding = BindingOf(property);
    // A switch of its own reads the whole value: some take any non-zero value as on.
    if (WriteNumber(*session, binding, binding.put ? value : int{IsBitZeroSet(value)}))
        Finish(*session, binding);
}

short ConfigObject::getNumber(ConfigProperty property) const {
    const SessionInUse session = use();
    return session ? static_cast<short>(ReadNumber(*session, BindingOf(property))) : 0;
}

void ConfigObject::putNumber(ConfigProperty property, short value) {
    const SessionInUse session = use();
    if (!session) return;
    const Binding& binding = BindingOf(property);
    if (WriteNumber(*session, binding, value)) Finish(*session, binding);
}

BSTR ConfigObject::getText(ConfigProperty property) const {
    const SessionInUse session = use();
    if (!session) return nullptr;
    const Binding& binding = BindingOf(property);
    if (binding.getText) return Result(binding.getText(*session));
    const ProfileSetting* setting = SettingOf(binding);
    return setting ? Result(setting->text(session->profile)) : nullptr;
}

void ConfigObject::putText(ConfigProperty property, BSTR value) {
    const SessionInUse session = use();
    if (!session) return;
    const Binding& binding = BindingOf(property);
    const std::string text = Text(value);
    if (binding.putText) {
        binding.putText(*session, text);
    } else if (const ProfileSetting* setting = SettingOf(binding)) {
        setting->setText(session->profile, text);
    } else {
        return;
    }
    Finish(*session, binding);
}

void ConfigObject::TabStop(short column) {
    const SessionInUse session = use();
    if (!session || column < 1 || column > session->columns() ||
        column > static_cast<int>(session->profile.tabStops.size()))
        return;
    session->profile.tabStops[static_cast<std::size_t>(column - 1)] = true;
}

void ConfigObject::ClearAllTabStops() {
    const SessionInUse session = use();
    if (session) session->profile.tabStops.fill(false);
}

namespace {

bool IsColorEntry(int entry) {
    return entry >= 0 && entry < static_cast<int>(ColorTable{}.size());
}
bool IsLogicalColor(int color) {
    return color >= 0 && color < kLogicalColorCount;
}

}  // namespace

short ConfigObject::get_HostFGColor(short entry) const {
    const SessionInUse session = use();
    if (!session || !IsColorEntry(entry)) return 0;
    return static_cast<short>(session->profile.foregroundColors[static_cast<std::size_t>(entry)]);
}

short ConfigObject::get_HostBGColor(short entry) const {
    const SessionInUse session = use();
    if (!session || !IsColorEntry(entry)) return 0;
    return static_cast<short>(session->profile.backgroundColors[static_cast<std::size_t>(entry)]);
}

void ConfigObject::HostColor(short entry, short foreground, short background) {
    const SessionInUse session = use();
    if (!session || !IsColorEntry(entry) || !IsLogicalColor(foreground) || !IsLogicalColor(background))
        return;
    session->profile.foregroundColors[static_cast<std::size_t>(entry)] = foreground;
    session->profile.backgroundColors[static_cast<std::size_t>(entry)] = background;
    InvalidateSession(*session);
}

void ConfigObject::LoadProfile(BSTR name) {
    const SessionInUse session = use();
    if (session) ReadProfileSettings(&*session, Text(name), ProfileSettingsMode::All);
}

void ConfigObject::SaveProfile(BSTR name) {
    const SessionInUse session = use();
    if (session) WriteProfileSettings(&*session, Text(name), ProfileSettingsMode::All);
}

bool HasConfigBinding(ConfigProperty property) {
    return BindingOf(property).property == property &&
           (BindingOf(property).key || BindingOf(property).get || BindingOf(property).getText ||
            BindingOf(property).putText);
}

}  // namespace vantro::automation
