/*
 * Lets the engine run in tests without windows, printer, clipboard or network. The functions that
 * the engine calls for these write what they were asked into one shared Recording, return a fixed
 * or preset answer, or do nothing. StartSession() clears the Recording as its last step, so a test
 * sets its answers and hooks after that call, runs the engine and then looks at what was recorded.
 * Some functions also change the session, where the engine's own state has to follow.
 */
#include "tests/support/recording_frontend.h"

#include <algorithm>
#include <utility>

#include "engine/print/screen_text.h"
#include "engine/screen/changes.h"
#include "engine/screen/selection.h"
#include "engine/session_table.h"
#include "engine/translation.h"
#include "shared/features.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "tests/support/test_data.h"

namespace vantro {
namespace test {

// One object for the whole process, built on first use. StartSession() assigns to it instead of
// replacing it, so the reference stays good, but what was held inside it does not.
Recording& Recorded() {
    static Recording recording;
    return recording;
}

// Frees the sessions of earlier tests and puts settings, restrictions and the translate table back
// first, so that no test depends on the one before it.
Session& StartSession(const Profile& profile) {
    for (Session* session : AllSessions()) FreeSessionControlBlock(*session);
    FreeClosedSessions();
    Settings() = {};
    CurrentRestrictions() = {};
    GlobalTranslateTable() = CodePage037();

    Session& session = *NewSessionControlBlock();
    session.profile = profile;
    // Comes after the profile is in place and before screenSize() is read for the field below.
    ApplyTerminalModel(session);
    SessionControlBlock& block = session.block();
    block.header.taken = true;
    block.identity.connectionNumber = 1;
    block.paint.updatesAllowed = true;
    block.screen.keyboardLock = KeyboardLock::Free;
    // A 3270 screen starts unformatted: empty planes and a single field that covers all of it.
    if (!session.isVt()) {
        block.options.blockMode = true;
        block.planeArea.fill(0);
        block.fields.count = 1;
        block.fields.entries[0] = {.first = 0, .length = session.screenSize()};
    }
    // Last, so that whatever the setup itself recorded does not show up in the test.
    Recorded() = {};
    return session;
}

Session& StartSession(SessionType type) {
    return StartSession(DefaultProfile(type));
}

// Covers only what went to wire; WriteToSocket() keeps out-of-band bytes apart.
std::vector<Bytes> TakeSentRecords() {
    return TakeTelnetRecords(Recorded().wire);
}

}  // namespace test

using test::Recorded;

// The name is not used, so two calls with the same name are not joined by it.
std::unique_ptr<SharedMemory> CreateSharedMemory(std::string_view, std::size_t size) {
    return CreatePrivateMemory(size);
}

void RepaintScreen(Session& session) {
    ++Recorded().repaints;
    // Leaves the session as it would be after painting, with no changes marked; otherwise they
    // would still be there at the next repaint.
    ClearChangeMarks(session);
}

void RepaintPosition(Session&, int) {
    ++Recorded().positionRepaints;
}
void CapturePreviousFrame(Session&) {}
bool ScrollVtScreen(Session&, int, int, int, int, int) {
    return false;
}

void InvalidateSession(Session&) {}
void RedrawStatusLine(Session&) {}
void FitWindowToScreenSize(Session&) {}

void SetSessionCaret(Session& session) {
    NotifySessionChange(session, ChangeBits::Cursor);
}

void ClearSelection(Session& session, bool) {
    ForgetMarking(session);
}

bool HasAplFont(const Session&) {
    return true;
}

void SetStatusIndicator(Session& session, StatusIndicator) {
    NotifySessionChange(session, ChangeBits::Oia);
}

void SetToolbarButtonCheck(Session&, FunctionCode, bool) {}

// The text is made from the number alone, so a test can expect "text 12" in any language.
std::string GetUiString(UiStringId id) {
    return Format("text %i", ToInt(id));
}

void ShowMessage(const Session*, std::string_view text, MessageIcon) {
    Recorded().messages.emplace_back(text);
}

// Goes through the other overload, so messages given by number land in the same list, as "text
// 12".
void ShowMessage(const Session* session, UiStringId text, MessageIcon icon) {
    ShowMessage(session, GetUiString(text), icon);
}

void PlayBeep(MessageIcon) {
    ++Recorded().beeps;
}

void SoundAlarm(Session&) {
    ++Recorded().alarms;
}

void PromptPassword(Session&) {}

// Collects the bits while notifications are held and records them together later. With Cursor and
// then Oia held back, nothing is recorded until the first call after the hold ends, which gives
// one entry with both bits and its own.
void NotifySessionChange(Session& session, ChangeBits bits) {
    ScbApiClient& api = session.block().api;
    api.pending = api.pending | bits;
    if (api.notificationsHeld) return;
    Recorded().notifications.push_back(ChangeBits{api.pending});
    api.pending = ChangeBits::None;
}

void AnnounceFirstHostData(Session&) {
    ++Recorded().announcements;
}

// The call is recorded before the hook runs, so the hook already finds it in functions. Without a
// hook each function counts as done.
KeyResult RunKeyFunction(Session& session, FunctionCode code, AfterAid) {
    Recorded().functions.push_back(code);
    if (Recorded().duringKeyFunction) return Recorded().duringKeyFunction(session, code);
    return KeyResult::Done;
}

std::optional<KeyResult> RunCommonFunction(Session&, FunctionCode) {
    return std::nullopt;
}

void OnMenuCommand(Session&, MenuCommandId command) {
    Recorded().commands.push_back(command);
}

bool RunScrollbackFunction(Session& session, FunctionCode code) {
    // Relies on the scrollback codes standing together in FunctionCode, from ToggleScrollback to
    // ScrollBottom. Other codes are refused and not recorded.
    if (code < FunctionCode::ToggleScrollback || code > FunctionCode::ScrollBottom) return false;
    Recorded().scrollbackFunctions.push_back(code);
    if (code == FunctionCode::ToggleScrollback)
        SetScrollbackView(session, !session.block().vt.scrollbackShown);
    return true;
}

void SetScrollbackView(Session& session, bool on) {
    session.block().vt.scrollbackShown = on ? 1 : 0;
}

void RecordMacroWait(Session&) {}

void PostDrainTypeAhead(Session&) {
    ++Recorded().drainsPosted;
}

void PostKeystrokeIntercepted(Session&) {
    ++Recorded().interceptsPosted;
}

void CloseSession(Session&, CloseReason reason) {
    Recorded().closes.push_back(reason);
}

void CaptureScreen(Session&) {
    ++Recorded().screensCaptured;
}

void CaptureWrite(Session&, ByteView bytes) {
    Append(Recorded().captured, bytes);
}

// Gives each index from 0 to 15 a colour of its own, with all parts within 0 to 255: 3 gives 48,
// 207, 0 and 15 gives 240, 15, 255.
RgbColor LogicalColorRgb(int index) {
    return {index * 16, 255 - index * 16, index == 15 ? 255 : 0};
}

// A refused job is not counted, unlike in OpenHostPrintOutput(), which counts each attempt.
bool OpenRawPrintJob(Session&) {
    if (!Recorded().printerAvailable) return false;
    ++Recorded().printJobsOpened;
    return true;
}

// Shares printed with WriteHostPrintOutput(), so the bytes of both ways stand there in the order
// of the calls.
void WriteRawPrintJob(Session&, ByteView bytes) {
    Append(Recorded().printed, bytes);
}

void CloseRawPrintJob(Session&) {
    ++Recorded().printJobsClosed;
}

// Adds the row's text to the same bytes as CaptureWrite().
void CaptureCursorRow(Session& session) {
    const std::string row = CursorRowText(session);
    Append(Recorded().captured, ByteView(reinterpret_cast<const Byte*>(row.data()), row.size()));
}

void PrintSessionScreen(Session&) {
    ++Recorded().screensPrinted;
}

bool OpenHostPrintOutput(Session&) {
    ++Recorded().printOpens;
    return Recorded().printDestinationAvailable;
}

bool WriteHostPrintOutput(Session&, ByteView bytes) {
    Append(Recorded().printed, bytes);
    return true;
}

void CloseHostPrintOutput(Session&) {
    ++Recorded().printCloses;
}

DataStreamError HandleGraphicsField(Session&, ByteView field) {
    Recorded().graphicsFields.emplace_back(field.begin(), field.end());
    return DataStreamError::None;
}

void ResetGraphics(Session&) {}
void AppendGraphicsReply(Session&, Byte, Bytes&) {}

// Knows one pair, 0xF1 and set 1, which converts back and forth unchanged. Any other identifier
// gives set 0, and that turns back into 0.
Byte LcidToCharacterSet(Byte lcid) {
    return lcid == 0xF1 ? 1 : 0;
}

Byte CharacterSetToLcid(Byte characterSet) {
    return characterSet == 1 ? 0xF1 : 0;
}

int GraphicsDeviceHeight() {
    return 384;
}

void ChangeGraphicsCursor(Session&) {}

// Does not really wait, and ignores the time limit. If the condition does not hold yet, the hook
// plays what would happen meanwhile, and the condition is then asked once more. The hook is taken
// out before it runs, so it runs once and may set the next one; if the condition holds at once, it
// stays for a later wait.
WaitResult WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds) {
    if (!condition() && Recorded().duringWait) std::exchange(Recorded().duringWait, nullptr)();
    return condition() ? WaitResult::Satisfied : WaitResult::TimedOut;
}

void TraceWrite(std::string_view text) {
    Recorded().trace += text;
}

// socketRoom limits what the socket still takes. With room for 10, a write of 25 bytes records 10,
// leaves no room and returns 10 with socketError; a write that fits returns no error. Out-of-band
// data does not use up the room.
SocketWriteResult WriteToSocket(Session&, ByteView bytes, bool outOfBand) {
    test::Recording& recording = Recorded();
    if (outOfBand) {
        Append(recording.outOfBand, bytes);
        return {bytes.size(), 0};
    }
    const std::size_t taken = std::min(bytes.size(), recording.socketRoom);
    Append(recording.wire, bytes.first(taken));
    recording.socketRoom -= taken;
    if (taken < bytes.size()) return {taken, recording.socketError};
    return {taken, 0};
}

void PostStartNextSession(Session&) {
    ++Recorded().startNextSessionPosts;
}

std::uint32_t LocalIpAddress() {
    return 0x7F000001;
}

// A name that the test has not set gives an empty view. A found one points into the Recording, so
// it lasts only until that is cleared.
ByteView LanguageTable(std::string_view name) {
    const auto table = Recorded().languageTables.find(name);
    return table == Recorded().languageTables.end() ? ByteView() : ByteView(table->second);
}

void PostStartTransfer(Session&, TransferDirection direction) {
    Recorded().transferStarts.push_back(direction);
}

void OpenTransferProgress(Session& session) {
    ++Recorded().transferDialogsOpen;
    // Any value but 0 marks the dialog as open for CloseTransferProgress().
    session.block().transfer.progressDialog = 1;
}

void ShowTransferProgress(Session&, const TransferView& view) {
    Recorded().transferView = view;
}

void CloseTransferProgress(Session& session) {
    // Counts down only for a session whose dialog is open, so closing twice does not upset the
    // count.
    if (session.block().transfer.progressDialog != 0) --Recorded().transferDialogsOpen;
    session.block().transfer.progressDialog = 0;
}

void EnableTransferMenus() {
    ++Recorded().transferMenuEnables;
}

std::optional<std::string> ReadClipboardText() {
    return Recorded().clipboard;
}

// When the clipboard is set to refuse, the old text stays in it.
bool WriteClipboardText(std::string_view text) {
    if (!Recorded().clipboardWritable) return false;
    Recorded().clipboard = std::string(text);
    return true;
}

void PostTransferCompletion(Session&, int completionCode) {
    Recorded().transferCompletions.push_back(completionCode);
}

// Records the question in the form "text 12: subject" and gives the answer that the test has set.
bool ConfirmHostRequest(Session&, UiStringId question, std::string_view subject) {
    Recorded().hostQuestions.push_back(Format("text %i: ", static_cast<int>(question)) +
                                       std::string(subject));
    return Recorded().hostRequestAnswer;
}

bool RunHostCommandLine(Session&, std::string_view commandLine) {
    Recorded().commandLinesRun.emplace_back(commandLine);
    return true;
}

}  // namespace vantro
