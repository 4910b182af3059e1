// All that the engines ask of the program around them. The Windows program supplies these routines at
// link time, and so does the recording front end of the tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shared/bytes.h"
#include "shared/function_code.h"
#include "shared/session_control_block.h"
#include "shared/ui_string_id.h"

namespace vantro {

class Session;

// Painting, for every kind of screen. Nothing is drawn while display updates are not allowed.

// Brings the window up to date with the planes, now, and clears the change marks.
void RepaintScreen(Session& session);
void RepaintPosition(Session& session, int position);
// Before a host record changes the planes: what they show now becomes the frame that the paint after the
// record compares with.
void CapturePreviousFrame(Session& session);
void InvalidateSession(Session& session);
// The rows or columns have changed: title, font and window follow as the profile says.
void FitWindowToScreenSize(Session& session);
// Puts the caret at the cursor and reports the cursor change.
void SetSessionCaret(Session& session);
void ClearSelection(Session& session, bool repaint);
// A VT screen is about to scroll page rows first..last between the columns by one line (up 1, down -1).
// True when the window's picture of them has moved already (true display), so that only the row it
// exposes needs painting after the scroll.
bool ScrollVtScreen(Session& session, int first, int last, int left, int right, int lines);
bool HasAplFont(const Session& session);

// Status. The indicators show what the session holds, so change the session first.

enum class StatusIndicator {
    KeyboardLock = 0,
    ShortName = 7,
    SessionName = 8,
    HostAddress = 9,
    Insert = 10,
    Ala = 11,
    LuName = 12,
    EntryAssist = 13,
    WordWrap = 14,
    CursorPosition = 15,
    NumericField = 16,
    SelectorPenField = 17,
    VtPage = 19,
    Scrollback = 20,
    MessageWaiting = 21,
    Apl = 22,
};

// Redraws the indicator and reports the change.
void SetStatusIndicator(Session& session, StatusIndicator indicator);
// Draws the whole status row again, as a redraw of the window does.
void RedrawStatusLine(Session& session);
void SetToolbarButtonCheck(Session& session, FunctionCode command, bool checked);

// The red, green and blue values (0-255) of one of the 16 logical colours.
struct RgbColor {
    int red, green, blue;
};
RgbColor LogicalColorRgb(int index);

// Telling the user

enum class MessageIcon { None, Information, Warning, Error };

std::string GetUiString(UiStringId id);
// A message box over the session's window, or over none.
void ShowMessage(const Session* session, std::string_view text, MessageIcon icon);
void ShowMessage(const Session* session, UiStringId text, MessageIcon icon);
void PlayBeep(MessageIcon kind = MessageIcon::None);
// The host's alarm: reported as a change, and heard when the profile has sound.
void SoundAlarm(Session& session);
void PromptPassword(Session& session);

// Telling other programs

void NotifySessionChange(Session& session, ChangeBits bits);
// The first host data of a connection: runs the auto-start quick-key and announces the session.
void AnnounceFirstHostData(Session& session);

// Functions that the engines hand back

KeyResult RunKeyFunction(Session& session, FunctionCode code, AfterAid afterAid);
// Nothing when the code is not one of the functions common to all terminals.
std::optional<KeyResult> RunCommonFunction(Session& session, FunctionCode code);
void OnMenuCommand(Session& session, MenuCommandId command);
// The scrollback view of a VT session: its key functions (false for any other function), and entering or
// leaving it.
bool RunScrollbackFunction(Session& session, FunctionCode code);
void SetScrollbackView(Session& session, bool on);
// An AID was sent: a macro that is being recorded waits here.
void RecordMacroWait(Session& session);
// Has TypeAheadDrain called once the current message is done.
void PostDrainTypeAhead(Session& session);
// Tells an intercepting client that a key waits for it in the ring.
void PostKeystrokeIntercepted(Session& session);

// The connection

enum class CloseReason { User = 0, Host = 1, DisconnectOnly = 2 };

void CloseSession(Session& session, CloseReason reason);

struct SocketWriteResult {
    std::size_t sent = 0;
    int error = 0;  // the socket's error number when it took less than all
};

// Hands bytes to the session's socket. Out-of-band data passes whatever the socket holds.
SocketWriteResult WriteToSocket(Session& session, ByteView bytes, bool outOfBand);
// The next session of the start queue may start now; nothing when no start queue runs.
void PostStartNextSession(Session& session);
// The PC's IPv4 address as found when the network started, most significant byte first; 0 when unknown.
std::uint32_t LocalIpAddress();

// Capture and printing

// Appends the screen to the save file.
void CaptureScreen(Session& session);
// Appends the bytes as they came to the open capture file.
void CaptureWrite(Session& session, ByteView bytes);
// A raw job on the default printer, held for the session until it is closed; false when there is no
// default printer or no job could be started. Writing without an open job does nothing.
bool OpenRawPrintJob(Session& session);
void WriteRawPrintJob(Session& session, ByteView bytes);
void CloseRawPrintJob(Session& session);

// Appends the text of the VT cursor row, as a line, to the open capture file.
void CaptureCursorRow(Session& session);
// Prints the screen on the default printer, without asking.
void PrintSessionScreen(Session& session);

// The destination of host print data that the profile's "TPrint Output" names, open for one print job.
// Opening tells the user when there is no printer and gives false when nothing could be opened. A write
// gives false when the bytes did not reach the destination.
bool OpenHostPrintOutput(Session& session);
bool WriteHostPrintOutput(Session& session, ByteView bytes);
void CloseHostPrintOutput(Session& session);

// Graphics

// Erase/Reset, Create Partition, Load Programmed Symbols or graphics data; the field is whole, from its
// length.
DataStreamError HandleGraphicsField(Session& session, ByteView field);
void ResetGraphics(Session& session);
void AppendGraphicsReply(Session& session, Byte aid, Bytes& record);
Byte LcidToCharacterSet(Byte lcid);
Byte CharacterSetToLcid(Byte characterSet);
int GraphicsDeviceHeight();
void ChangeGraphicsCursor(Session& session);

// File transfer

// A table among the language library's "XLAT" resources; empty when the library has none by that name.
ByteView LanguageTable(std::string_view name);
// The session window runs the start action and starts the transfer once the current message is done.
void PostStartTransfer(Session& session, TransferDirection direction);

// What the progress display shows. Without a progress dialog the status row shows statusRow.
struct TransferView {
    std::string direction;
    std::string status;
    std::string source;
    std::string destination;
    std::string detail;  // the byte count or the host's message
    std::string statusRow;
    bool finished = false;  // Cancel has become Close
};

// Opens the modeless progress dialog; nothing when it cannot be made.
void OpenTransferProgress(Session& session);
void ShowTransferProgress(Session& session, const TransferView& view);
// Closes the progress dialog, or redraws the status row when there was none.
void CloseTransferProgress(Session& session);
// The transfer commands of every session window are available again.
void EnableTransferMenus();
// The clipboard's text; nothing when it cannot be opened or holds no text.
std::optional<std::string> ReadClipboardText();
bool WriteClipboardText(std::string_view text);
// Tells the client that registered for it that the transfer has ended, and forgets its windows.
void PostTransferCompletion(Session& session, int completionCode);

// Requests of a host application

// Asks the user whether the host may do what the question says about the subject (a command line or a
// PC file name); No is the default answer.
bool ConfirmHostRequest(Session& session, UiStringId question, std::string_view subject);
// Starts the command line on the PC, shown normally; false when it could not be started.
bool RunHostCommandLine(Session& session, std::string_view commandLine);

// Time and the trace file

enum class WaitResult { Satisfied, TimedOut, Aborted };

inline constexpr std::chrono::milliseconds kNoTimeLimit = std::chrono::milliseconds::max();

// The one wait routine. It dispatches messages and sleeps between them. A closing window, a host
// disconnect and the end of the program abort every wait.
WaitResult WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);

inline WaitResult WaitFor(std::chrono::milliseconds time) {
    return WaitUntil([] { return false; }, time);
}

void TraceWrite(std::string_view text);

}  // namespace vantro
