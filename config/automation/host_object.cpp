#include "config/automation/automation_objects.h"
#include "config/settings/settings_file.h"
#include "engine/frontend.h"
#include "engine/screen/cursor.h"
#include "engine/screen/presentation_space.h"
#include "engine/screen/selection.h"
#include "engine/screen/status_line.h"
#include "engine/trace.h"
#include "engine/transfer/transfer.h"
#include "engine/vt/vt_key_notation.h"
#include "object_model.h"
#include "shared/key_functions.h"
#include "shared/profile_publish.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "terminal/paint/fonts.h"
#include "terminal/print/print.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/session_window.h"

namespace vantro::automation {
namespace {

using std::chrono::milliseconds;

// Keys typed through automation always escape with "@", whatever the session's DDE escape is.
constexpr char kKeysEscape = '@';
constexpr short kKeysWithoutSession = 99;
// The longest command text that the transfer requests take.
constexpr std::size_t kLongestTransferCommand = 255;
constexpr std::size_t kLongestSaveFileName = 127;
constexpr std::size_t kLongestSelectionText = 9504;
constexpr int kFontWeight = 400;

constexpr ChangeBits kScreenBits = ChangeBits::Ps | ChangeBits::Cursor | ChangeBits::Alarm;

bool TransferRuns(const Session& session) {
    return TransferCompletionCode(session) == completion::kRunning || session.isTransferring();
}

// Takes the bits from the changes collected for outside readers; true when any was set.
bool TakeChanges(Session& session, ChangeBits bits) {
    ChangeBits& accumulated = session.block().api.accumulated;
    const bool set = (accumulated & bits) != ChangeBits::None;
    accumulated = accumulated & ~bits;
    return set;
}

void RunFunction(Session& session, FunctionCode code) {
    if (code != FunctionCode::None) RunKeyFunction(session, code, AfterAid::WaitForUnlock);
}

}  // namespace

class HostObject final : public HostObjectInterface, public SessionObject {
public:
    using Slots = HostObjectInterface;
    using SessionObject::SessionObject;

    IDispatch* STDMETHODCALLTYPE get_Fields() override { return CreateFieldsObject(use().operator->()); }
    IDispatch* STDMETHODCALLTYPE get_Cfg3270() override { return CreateCfg3270Object(use().operator->()); }
    void STDMETHODCALLTYPE Activate() override {
        if (const SessionInUse session = use()) {
            SetForegroundWindow(WindowOf(*session));
            SetFocus(WindowOf(*session));
        }
    }
    short STDMETHODCALLTYPE get_Rows() override {
        return number([](Session& s) { return s.rows(); });
    }
    short STDMETHODCALLTYPE get_Columns() override {
        return number([](Session& s) { return s.columns(); });
    }
    short STDMETHODCALLTYPE get_Bytes() override {
        return number([](Session& s) { return s.screenSize(); });
    }
    short STDMETHODCALLTYPE get_Cursor() override {
        return number([](Session& s) { return s.screen().cursor + 1; });
    }
    void STDMETHODCALLTYPE put_Cursor(short value) override {
        const SessionInUse session = use();
        if (!session || !session->inBlockMode() || value < 1 || value > session->screenSize()) return;
        int position = value - 1;
        MoveCursor(*session, CursorMove::Place, 0, position);
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_Keyboard() override {
        return flag([](Session& s) { return s.screen().keyboardLock != KeyboardLock::Free; });
    }
    void STDMETHODCALLTYPE put_Keyboard(VARIANT_BOOL value) override {
        if (const SessionInUse session = use()) {
            session->screen().keyboardLock = value == 0 ? KeyboardLock::Free : KeyboardLock::System;
            SetStatusIndicator(*session, StatusIndicator::KeyboardLock);
        }
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_InsertMode() override {
        return flag([](Session& s) { return s.screen().insertMode != 0; });
    }
    void STDMETHODCALLTYPE put_InsertMode(VARIANT_BOOL value) override {
        if (const SessionInUse session = use()) {
            session->screen().insertMode = IsBitZeroSet(value);
            SetToolbarButtonCheck(*session, FunctionCode::ToggleInsert, session->screen().insertMode);
            SetStatusIndicator(*session, StatusIndicator::Insert);
        }
    }
    BSTR STDMETHODCALLTYPE Row(short row) override {
        const SessionInUse session = use();
        if (!session || !session->inBlockMode()) return nullptr;
        return Result(GetRowText(*session, row - 1, false, false));
    }
    BSTR STDMETHODCALLTYPE get_Text() override {
        const SessionInUse session = use();
        return session ? Result(GetScreenText(*session)) : nullptr;
    }
    void STDMETHODCALLTYPE put_Text(BSTR text) override {
        const SessionInUse session = use();
        if (session && session->inBlockMode()) PutScreenText(*session, 0, session->screenSize(), Text(text));
    }
    short STDMETHODCALLTYPE Keys(BSTR keys) override {
        const SessionInUse session = use();
        if (!session) return kKeysWithoutSession;
        // The recorder writes what was typed on a VT session in its own notation, so that it replays.
        if (session->isVt()) {
            TypeVtKeyNotation(*session, Text(keys));
            return ToInt(KeystrokeResult::Done);
        }
        return static_cast<short>(SendKeystrokes(*session, Text(keys), false, kKeysEscape));
    }
    BSTR STDMETHODCALLTYPE get_OIA() override {
        const SessionInUse session = use();
        return session ? Result(FormatStatusLine(*session, false)) : nullptr;
    }
    short STDMETHODCALLTYPE FieldID(short position) override {
        const SessionInUse session = use();
        if (!session || !session->inBlockMode()) return 0;
        return static_cast<short>(GetFieldIdAt(*session, position - 1));
    }
    short STDMETHODCALLTYPE get_Model() override {
        return number(
            [](Session& s) { return s.inBlockMode() ? s.screen().model : ToInt(s.profile.vtTerminalType); });
    }
    void STDMETHODCALLTYPE put_Model(short value) override {
        const SessionInUse session = use();
        if (!session || session->isConnected()) return;
        Profile& profile = session->profile;
        if (session->is3270() && value >= 2 && value <= 5) profile.model = value;
        if (session->is5250() && (value == 2 || value == 5)) profile.model = value;
        if (session->isVt() && value >= ToInt(VtTerminalType::Vt52) && value <= ToInt(VtTerminalType::Ansi))
            profile.vtTerminalType = static_cast<VtTerminalType>(value);
        PublishProfile(profile, session->block());
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_EAB() override {
        return flag([](Session& s) { return s.inBlockMode() && s.screen().extendedAttributes; });
    }
    void STDMETHODCALLTYPE put_EAB(VARIANT_BOOL value) override {
        if (const SessionInUse session = use()) {
            session->profile.extendedAttributes = IsBitZeroSet(value);
            PublishProfile(session->profile, session->block());
        }
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_Device3279() override {
        return flag([](Session& s) { return s.is3270() && s.screen().is3279; });
    }
    void STDMETHODCALLTYPE put_Device3279(VARIANT_BOOL value) override {
        const SessionInUse session = use();
        if (!session || !session->is3270()) return;
        session->profile.terminal3279 = IsBitZeroSet(value);
        PublishProfile(session->profile, session->block());
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_OIAUpdated() override {
        return flag([](Session& s) { return TakeChanges(s, ChangeBits::Oia); });
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_PSUpdated() override {
        return flag([](Session& s) { return TakeChanges(s, kScreenBits); });
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_PSReserved() override {
        return flag([](Session& s) { return s.block().api.psReserved != 0; });
    }
    void STDMETHODCALLTYPE put_PSReserved(VARIANT_BOOL value) override {
        if (const SessionInUse session = use()) session->block().api.psReserved = IsBitZeroSet(value);
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_AllowUpdates() override {
        return flag([](Session& s) { return s.updatesAllowed(); });
    }
    void STDMETHODCALLTYPE put_AllowUpdates(VARIANT_BOOL value) override {
        const SessionInUse session = use();
        if (!session) return;
        session->block().paint.updatesAllowed = IsBitZeroSet(value);
        if (session->updatesAllowed()) InvalidateSession(*session);
    }
    void STDMETHODCALLTYPE SetFont(BSTR name, short width, short height) override {
        if (const SessionInUse session = use())
            SetSessionFontByName(*session, width, height, kFontWeight, Text(name));
    }
    void STDMETHODCALLTYPE ReceiveFile(BSTR pcName, BSTR hostName, BSTR options) override {
        transfer(pcName, hostName, options, RequestDownload);
    }
    void STDMETHODCALLTYPE SendFile(BSTR pcName, BSTR hostName, BSTR options) override {
        transfer(pcName, hostName, options, RequestUpload);
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_IsXfer() override {
        return flag([](Session& s) { return s.inBlockMode() && TransferRuns(s); });
    }
    void STDMETHODCALLTYPE WaitXfer() override {
        const SessionInUse session = use();
        if (!session || !session->inBlockMode()) return;
        const SessionRef reference(*session);
        WaitUntil(
            [&] {
                Session* live = reference.get();
                return !live || !TransferRuns(*live);
            },
            kNoTimeLimit);
    }
    short STDMETHODCALLTYPE get_XferRC() override {
        return number([](Session& s) { return s.inBlockMode() ? TransferCompletionCode(s) : 0; });
    }
    void STDMETHODCALLTYPE Minimize() override { show(SW_MINIMIZE); }
    void STDMETHODCALLTYPE Maximize() override { show(SW_MAXIMIZE); }
    void STDMETHODCALLTYPE Restore() override { show(SW_RESTORE); }
    void STDMETHODCALLTYPE Close() override {
        if (const SessionInUse session = use()) CloseSession(*session, CloseReason::User);
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_IsConnected() override {
        return flag([](Session& s) { return s.screen().hostDataReceived != 0; });
    }
    short STDMETHODCALLTYPE get_TerminalMode() override {
        return number([](Session& s) { return ToInt(s.type()); });
    }
    void STDMETHODCALLTYPE put_TerminalMode(short value) override {
        const SessionInUse session = use();
        if (!session || session->isConnected()) return;
        const auto type = static_cast<SessionType>(value);
        if (type != SessionType::Terminal3270 && type != SessionType::TerminalTelnet &&
            type != SessionType::Terminal5250)
            return;
        session->profile.requestedType = type;
        ReadProfileSettings(&*session, "Default", ProfileSettingsMode::All);
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_Tn3270() override {
        return flag([](Session& s) { return s.is3270() && s.inBlockMode(); });
    }
    void STDMETHODCALLTYPE PrintScreen() override { common(FunctionCode::PrintScreen); }
    void STDMETHODCALLTYPE SaveScreen(BSTR fileName) override {
        const SessionInUse session = use();
        if (!session) return;
        session->profile.saveFilename = Text(fileName).substr(0, kLongestSaveFileName);
        RunCommonFunction(*session, FunctionCode::SaveScreen);
    }
    void STDMETHODCALLTYPE FontSmaller() override { menu(MenuCommandId::FontSmaller); }
    void STDMETHODCALLTYPE FontLarger() override { menu(MenuCommandId::FontLarger); }
    void STDMETHODCALLTYPE ShowToolbar() override { toolbar(true); }
    void STDMETHODCALLTYPE HideToolbar() override { toolbar(false); }
    void STDMETHODCALLTYPE TrackMenu() override { common(FunctionCode::ShowTrackMenu); }
    void STDMETHODCALLTYPE Connect() override {
        const SessionInUse session = use();
        if (!session || session->isConnected() || ToInt(session->type()) == 0) return;
        session->block().api.silentConnect = 1;
        session->screen().connecting = 1;
        StartNewSession(*session);
    }
    void STDMETHODCALLTYPE Hide() override { show(SW_HIDE); }
    void STDMETHODCALLTYPE Show() override { show(SW_SHOW); }
    void STDMETHODCALLTYPE Update() override {
        if (const SessionInUse session = use()) InvalidateSession(*session);
    }
    void STDMETHODCALLTYPE RunQuickKey(BSTR name) override {
        if (const SessionInUse session = use())
            RunFunction(*session, ProgramQuickKeyNames().find(Text(name)));
    }
    BSTR STDMETHODCALLTYPE HighlightText(short row) override {
        const SessionInUse session = use();
        if (!session || row < 0) return nullptr;
        std::string text = row == 0 ? GetSelectionText(*session, kLongestSelectionText, "\n")
                                    : GetSelectedRowText(*session, row - 1, true).value_or("");
        ClearSelection(*session, true);
        return Result(text);
    }
    void STDMETHODCALLTYPE RunCmd(BSTR name) override {
        if (const SessionInUse session = use())
            RunFunction(*session, LookupFunctionName(session->type(), Text(name)));
    }
    short STDMETHODCALLTYPE get_Index() override {
        return number([](Session& s) { return s.number(); });
    }
    IDispatch* STDMETHODCALLTYPE get_Cfg5250() override { return CreateCfg5250Object(use().operator->()); }
    IDispatch* STDMETHODCALLTYPE get_CfgVT() override { return CreateCfgVTObject(use().operator->()); }
    short STDMETHODCALLTYPE WaitIdle(short idleTime) override;
    void STDMETHODCALLTYPE Disconnect() override {
        const SessionInUse session = use();
        if (session && session->isConnected()) CloseSession(*session, CloseReason::DisconnectOnly);
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_Capture() override {
        return flag([](Session& s) { return s.block().options.capturing != 0; });
    }
    void STDMETHODCALLTYPE put_Capture(VARIANT_BOOL value) override {
        if (const SessionInUse session = use()) {
            session->block().options.capturing = IsBitZeroSet(value);
            UpdateCaptureState(*session);
        }
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_CaptureOIA() override {
        return flag([](Session&) { return Settings().captureOia; });
    }
    void STDMETHODCALLTYPE put_CaptureOIA(VARIANT_BOOL value) override {
        if (use()) Settings().captureOia = IsBitZeroSet(value);
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_SilentConnect() override {
        return AsVariantBool(Settings().silentConnect);
    }
    void STDMETHODCALLTYPE put_SilentConnect(VARIANT_BOOL value) override {
        Settings().silentConnect = IsBitZeroSet(value);
    }
    short STDMETHODCALLTYPE get_ConnectRC() override {
        return number([](Session& s) {
            if (s.screen().hostDataReceived) return 2;
            return s.screen().connecting ? 1 : 0;
        });
    }

private:
    template <class Read>
    short number(Read read) {
        const SessionInUse session = use();
        return session ? static_cast<short>(read(*session)) : 0;
    }
    template <class Read>
    VARIANT_BOOL flag(Read read) {
        const SessionInUse session = use();
        return AsVariantBool(session && read(*session));
    }
    void show(int command) {
        if (const SessionInUse session = use()) ShowWindow(WindowOf(*session), command);
    }
    void common(FunctionCode code) {
        if (const SessionInUse session = use()) RunCommonFunction(*session, code);
    }
    void menu(MenuCommandId command) {
        if (const SessionInUse session = use()) OnMenuCommand(*session, command);
    }
    void toolbar(bool shown) {
        const SessionInUse session = use();
        if (session && session->profile.toolbarShown != shown)
            OnMenuCommand(*session, MenuCommandId::Toolbar);
    }
    void transfer(BSTR pcName, BSTR hostName, BSTR options, int (*request)(Session&, std::string_view)) {
        const SessionInUse session = use();
        if (!session || !session->inBlockMode()) return;
        std::string command = Text(pcName) + ' ' + Text(hostName);
        if (const std::string more = Text(options); !more.empty()) command += ' ' + more;
        // Cut short, it would name another file or lose options, so it is refused whole.
        if (command.size() > kLongestTransferCommand) {
            tprintf("[%i] Transfer command of %zu characters refused\r\n", session->number(), command.size());
            return;
        }
        request(*session, command);
    }
};

short HostObject::WaitIdle(short idleTime) {
    const SessionInUse session = use();
    if (!session) return 1;
    const SessionRef reference(*session);
    const auto gone = [&] { return reference.get() == nullptr; };
    if (!session->isVt()) {
        const WaitResult unlocked = WaitUntil(
            [&] {
                return gone() || (session->screen().keyboardLock == KeyboardLock::Free &&
                                  session->screen().hostDataReceived);
            },
            Settings().typeAheadTimeout);
        if (unlocked == WaitResult::Aborted || gone() || session->screen().keyboardLock != KeyboardLock::Free)
            return 1;
    }
    if (IsTracing()) tprintf("Entering Waitidle. Time %lu\r\n", static_cast<unsigned long>(time(nullptr)));
    const milliseconds quiet(static_cast<unsigned short>(idleTime));
    ChangeBits& accumulated = session->block().api.accumulated;
    for (;;) {
        accumulated = accumulated & ~kScreenBits;
        const WaitResult waited =
            WaitUntil([&] { return gone() || (accumulated & kScreenBits) != ChangeBits::None; }, quiet);
        if (waited == WaitResult::Aborted || gone()) return 1;
        if (waited == WaitResult::TimedOut) break;
    }
    if (IsTracing()) tprintf("Exiting Waitidle. Time %lu\r\n", static_cast<unsigned long>(time(nullptr)));
    return 0;
}

IDispatch* CreateHostObject(Session* session) {
    if (!session) return nullptr;
    return Wrap(new HostObject(*session), HostObjectDestroy);
}

}  // namespace vantro::automation

void WINAPI HostObjectDestroy(void* object, long) {
    using namespace vantro::automation;
    delete static_cast<HostObject*>(static_cast<HostObjectInterface*>(object));
}
