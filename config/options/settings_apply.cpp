#include "config/options/settings_apply.h"

#include "config/settings/settings_file.h"
#include "config/settings/translate_tables.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_state.h"
#include "engine/window_title.h"
#include "shared/profile_publish.h"
#include "shared/system_settings.h"
#include "shared/win32/ini_section.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/painter.h"
#include "terminal/toolbar/toolbar.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/window_menu.h"

namespace vantro {
namespace {

// The members that have forms of their own in the settings file, beside the table of plain keys.
template <class Member>
void MergeMember(Profile& live, const Profile& before, const Profile& after, Member Profile::*member) {
    if (!(before.*member == after.*member)) live.*member = after.*member;
}

void MergeSpecialMembers(Profile& live, const Profile& before, const Profile& after) {
    MergeMember(live, before, after, &Profile::name);
    MergeMember(live, before, after, &Profile::password);
    MergeMember(live, before, after, &Profile::encryption);
    MergeMember(live, before, after, &Profile::encryptionPassword);
    MergeMember(live, before, after, &Profile::foregroundColors);
    MergeMember(live, before, after, &Profile::backgroundColors);
    MergeMember(live, before, after, &Profile::vtForegroundColors);
    MergeMember(live, before, after, &Profile::vtBackgroundColors);
    MergeMember(live, before, after, &Profile::tabStops);
    MergeMember(live, before, after, &Profile::toolbar);
    MergeMember(live, before, after, &Profile::mouseActions);
    MergeMember(live, before, after, &Profile::privateLanguage);
    MergeMember(live, before, after, &Profile::privateTable);
}

// The VT terminal keeps its own copy of these modes from the connect on; a change in the dialog is a
// change of the terminal's setting, as its set-up screen would make it.
void ApplyVtModes(Session& session, const Profile& before, const Profile& now) {
    VtState& state = VtStateOf(session);
    if (!state.started) return;
    const auto changed = [&](auto member) { return !(before.*member == now.*member); };
    if (changed(&Profile::vtAutoWrap)) state.autoWrap = now.vtAutoWrap;
    if (changed(&Profile::vtBackspaceIsDelete)) state.backarrowSendsDelete = now.vtBackspaceIsDelete;
    if (changed(&Profile::vtCrToCrLf)) state.crSendsCrLf = now.vtCrToCrLf;
    if (changed(&Profile::vtSmoothScroll)) state.smoothScroll = now.vtSmoothScroll;
    if (changed(&Profile::vtConcealAnswerback)) state.concealAnswerback = now.vtConcealAnswerback;
    if (changed(&Profile::vtKeypadMode)) state.keypadApplication = now.vtKeypadMode;
    if (changed(&Profile::vtCursorKeyMode)) state.cursorKeyApplication = now.vtCursorKeyMode;
    if (changed(&Profile::vtTrueDisplay)) state.trueDisplay = now.vtTrueDisplay;
    if (changed(&Profile::vt8BitMode)) state.eightBitControls = now.vt8BitMode;
    if (changed(&Profile::vtSupplementalSet)) {
        state.preferredConfigured = state.preferredActive =
            now.vtSupplementalSet == kDecSupplemental ? kDecSupplemental : kLatin1Supplemental;
    }
    if (changed(&Profile::vtLocalEcho)) session.block().vt.localEcho = now.vtLocalEcho ? 1 : 0;
}

void ApplyVtLiveModes(Session& session, const AppliedOptions& options) {
    if (options.modesBefore == options.modesAfter) return;
    VtState& state = VtStateOf(session);
    session.block().vt.online = options.modesAfter.online ? 1 : 0;
    if (options.modesAfter.displayControls) {
        state.mode |= vt_mode::kDisplayControls;
    } else {
        state.mode &= ~vt_mode::kDisplayControls;
    }
}

}  // namespace

void MergeChangedSettings(Profile& live, const Profile& before, const Profile& after) {
    for (const ProfileSetting& setting : ProfileSettingTable()) {
        if (setting.kind == SettingKind::Text) {
            if (setting.text(before) != setting.text(after)) setting.setText(live, setting.text(after));
        } else if (setting.number(before) != setting.number(after)) {
            setting.setNumber(live, setting.number(after));
        }
    }
    MergeSpecialMembers(live, before, after);
}

void ApplyOptions(Session& session, const AppliedOptions& options) {
    const Profile& before = options.before;
    const Profile& after = options.after;
    MergeChangedSettings(session.profile, before, after);
    const Profile& now = session.profile;
    PublishProfile(now, session.block());
    if (session.isVt()) {
        ApplyVtModes(session, before, now);
        ApplyVtLiveModes(session, options);
        // The scrollback is the one size that the session follows at once, through its own trimming.
        if (before.scrollbackSize != after.scrollbackSize)
            VtScrollbackTrim(session, std::clamp(now.scrollbackSize, 0, kMaxScrollbackLines));
    }
    if (before.keyboard != after.keyboard || before.alaKeyboard != after.alaKeyboard)
        LoadSessionKeyMaps(session);
    WriteSystemColors();
    HWND window = WindowOf(session);
    if (!window) return;
    SetWindowMenuEntry(session, now.sessionName);
    if (before.alaSupport != after.alaSupport) CreateDerivedFonts(session);
    if (!(before.toolbar == after.toolbar)) RebuildToolbar(session);
    InvalidateRect(window, nullptr, TRUE);
}

Profile ReadProfileCopy(const Session& session, std::string_view sectionName) {
    IniFile file(Settings().settingsFile);
    const SettingsSection section(file, ProfileSection(sectionName));
    Profile read = ReadProfileKeys(section, {session.number(), std::nullopt});
    if (read.privateTranslateTables)
        LoadTranslateOverrides(read.privateTable, section.name(), read.privateLanguage);
    read.name = section.name();
    return read;
}

void WriteProfileCopy(const Session& session, const Profile& profile, std::string_view sectionName) {
    if (IsDisabled(Feature::SavingProfiles)) return;
    IniFile file(Settings().settingsFile);
    const SettingsSection section(file, ProfileSection(sectionName));
    WriteProfileKeys(profile, section, session.number());
    if (profile.privateTranslateTables)
        WriteTranslateOverrides(profile.privateTable, section.name(), profile.privateLanguage);
}

}  // namespace vantro
