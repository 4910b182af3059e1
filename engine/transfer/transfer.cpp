#include "engine/transfer/transfer.h"

#include <filesystem>

#include "engine/screen/changes.h"
#include "engine/screen/presentation_space.h"
#include "engine/session_table.h"
#include "engine/tn3270/inbound.h"
#include "engine/tn3270/keyboard.h"
#include "engine/trace.h"
#include "engine/transfer/cut.h"
#include "engine/transfer/dft.h"
#include "engine/transfer/transfer_state.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr std::size_t kLongestPcName = 87;
constexpr std::size_t kLongestHostPart = 127;
constexpr std::size_t kLongestOptions = 79;
constexpr std::size_t kLongestCommand = 159;
constexpr std::chrono::milliseconds kStartActionSettle{550};
constexpr std::size_t kClipboardSlack = 100;

bool HostTakesParentheses(XferHostType type) {
    return type == XferHostType::Cms || type == XferHostType::Cics;
}

const char* RecordFormatValue(RecordFormat format) {
    switch (format) {
        case RecordFormat::Fixed: return "F";
        case RecordFormat::Variable: return "V";
        case RecordFormat::Undefined: return "U";
        case RecordFormat::Default: break;
    }
    return "";
}

std::string Keyword(XferHostType type, const char* keyword, const std::string& value) {
    return type == XferHostType::Cms ? Format("%s %s ", keyword, value.c_str())
                                     : Format("%s(%s) ", keyword, value.c_str());
}

std::string BuildOptions(Session& session, TransferDirection direction) {
    const TransferOptions& options = StateOfTransfer(session).options;
    const XferHostType type = session.profile.xferHostType;
    const bool sending = direction == TransferDirection::Send;
    std::string text = HostTakesParentheses(type) ? " ( " : " ";
    if (options.ascii) text += "ASCII ";
    if (options.crlf) text += "CRLF ";
    if (sending && options.append) text += " APPEND ";
    if (sending) {
        if (options.recordFormat != RecordFormat::Default) {
            text += Keyword(type, "RECFM", RecordFormatValue(options.recordFormat));
        }
        if (options.lrecl != 0) text += Keyword(type, "LRECL", Format("%u", options.lrecl));
        if (options.blockSize != 0) text += Keyword(type, "BLKSIZE", Format("%u", options.blockSize));
    }
    text += FieldText(session.block().transfer.options);
    if (HostTakesParentheses(type)) text += " )";
    return text == " (  )" ? std::string() : text;
}

// Blanks out each place of the word; true when there was one.
bool BlankOut(std::string& text, std::string_view word) {
    bool found = false;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.replace(at, word.size(), word.size(), ' ');
        found = true;
    }
    return found;
}

bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(name, error);
}

bool IsReadableFile(const std::string& name) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
    return file != nullptr;
}

// Splits the command text into the session block; nothing when a part does not fit.
bool TakeCommandText(Session& session, std::string_view commandText, bool receiving) {
    const std::size_t blank = commandText.find(' ');
    const std::string_view pcName = commandText.substr(0, blank);
    std::string hostPart(blank == std::string_view::npos ? std::string_view()
                                                         : commandText.substr(blank + 1));
    if (receiving) hostPart = ToUpper(hostPart);
    if (pcName.empty() || pcName.size() > kLongestPcName || hostPart.size() > kLongestHostPart) return false;
    TransferState& state = StateOfTransfer(session);
    state.silent = true;
    state.commandTextStart = true;
    state.completionCode = completion::kRunning;
    session.profile.downloadTo = XferMedium::File;
    session.profile.uploadFrom = XferMedium::File;
    TransferOptions& options = SessionTransferOptions(session);
    options.ascii = Contains(ToUpper(hostPart), "ASCII");
    options.crlf = Contains(ToUpper(hostPart), "CRLF");
    options.append = receiving && BlankOut(hostPart, "APPEND");
    options.recordFormat = RecordFormat::Default;
    options.lrecl = options.blockSize = 0;
    ScbTransfer& transfer = session.block().transfer;
    StoreText(transfer.pcFileName, pcName);
    StoreText(transfer.hostFileName, hostPart);
    StoreText(transfer.options, "");
    return true;
}

void PressKey(Session& session, FunctionCode code) {
    Run3270Function(session, code, AfterAid::Return);
}

void RestoreUpdates(Session& session, TransferState& state) {
    if (!state.updatesBlocked) return;
    session.block().paint.updatesAllowed = state.updatesWereAllowed;
    state.updatesBlocked = false;
}

int Start(Session& session, TransferDirection direction) {
    if (AnyTransferActive()) return 1;
    TransferState& state = StateOfTransfer(session);
    const bool receiving = direction == TransferDirection::Receive;
    state.updatesWereAllowed = session.updatesAllowed();
    state.updatesBlocked = true;
    session.block().paint.updatesAllowed = false;
    state.xlat = LoadTransferTable(session.profile.xferHostCodePage, session.profile.xferPcCodePage);
    state.bytes = 0;
    state.abortRequested = false;
    state.wholeFileReceived = false;
    state.cutMode = false;
    state.promptAnswered = false;
    state.cutSequence = 0;
    state.cutSubTable = 0;
    state.pendingByte.reset();
    state.cutRetransmit.reset();
    ScbTransfer& transfer = session.block().transfer;
    StoreText(transfer.pcFileName, ToUpper(FieldText(transfer.pcFileName)));
    StoreText(transfer.hostFileName, ToUpper(FieldText(transfer.hostFileName)));
    StoreText(transfer.options, ToUpper(FieldText(transfer.options)));

    if (!(receiving ? OpenReceiveTarget(session) : OpenSendSource(session))) {
        TellUser(session, UiStringId::XferPcSideNotOpened, MessageIcon::Error);
        EndTransfer(session, completion::kFailed);
        return 1;
    }
    const std::string command = BuildTransferCommand(session, direction);
    if (command.empty() || !Type3270String(session, command)) {
        TellUser(session, UiStringId::XferCommandNotTyped, MessageIcon::Error);
        EndTransfer(session, receiving ? completion::kFailed : completion::kSendFailed);
        return 1;
    }
    transfer.direction = direction;
    state.view = TransferView{};
    state.view.direction =
        GetUiString(receiving ? UiStringId::XferDirectionReceive : UiStringId::XferDirectionSend);
    state.view.status = GetUiString(UiStringId::XferWaitingForHost);
    if (!state.silent) OpenTransferProgress(session);
    ShowTransferProgress(session, state.view);
    state.started = std::chrono::steady_clock::now();
    transfer.startTime = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(state.started.time_since_epoch()).count());
    if (Run3270Function(session, FunctionCode::Enter, AfterAid::Return) == KeyResult::SentToHost) return 0;
    TellUser(session, UiStringId::XferEnterRefused, MessageIcon::Error);
    EndTransfer(session, completion::kSendFailed);
    return 1;
}

// The host's first prompts are answered once, until one of the two modes has begun.
void AnswerStartPrompt(Session& session, TransferState& state) {
    const XferHostType type = session.profile.xferHostType;
    if (type == XferHostType::Tso) {
        const int row = session.screen().cursor / std::max(1, session.columns());
        if (Contains(GetRowText(session, row, false, false), "***")) {
            state.promptAnswered = true;
            PressKey(session, FunctionCode::Enter);
        }
    } else if (type == XferHostType::Cms) {
        const std::string last = GetRowText(session, session.rows() - 1, false, false);
        if (Contains(last, "More...") || Contains(last, "MORE...")) {
            state.promptAnswered = true;
            PressKey(session, FunctionCode::Pa2);
        }
    }
}

}  // namespace

TransferState& StateOfTransfer(Session& session) {
    return session.state<TransferState>();
}

TransferOptions& SessionTransferOptions(Session& session) {
    TransferState& state = StateOfTransfer(session);
    if (!state.optionsChosen) {
        state.options = TransferOptions{};
        state.optionsChosen = true;
    }
    return state.options;
}

int TransferCompletionCode(const Session& session) {
    return session.state<TransferState>().completionCode;
}

bool AnyTransferActive() {
    for (Session* session : AllSessions()) {
        if (session->isTransferring() || session->block().transfer.progressDialog != 0) return true;
    }
    return false;
}

void TellUser(Session& session, UiStringId text, MessageIcon icon) {
    if (!StateOfTransfer(session).silent) ShowMessage(&session, text, icon);
}

bool EndsByItself(Session& session) {
    return StateOfTransfer(session).silent || session.profile.autoClearXferMonitor;
}

// A request while a transfer runs must not touch that transfer's names and flags, nor run the start
// action into its exchange with the host.
int RequestUpload(Session& session, std::string_view commandText) {
    if (!session.is3270() || AnyTransferActive() || !TakeCommandText(session, commandText, false)) return 0;
    const std::string pcName = FieldText(session.block().transfer.pcFileName);
    if (!IsReadableFile(pcName)) return 0;
    PostStartTransfer(session, TransferDirection::Send);
    return 1;
}

int RequestDownload(Session& session, std::string_view commandText) {
    if (!session.is3270() || AnyTransferActive() || !TakeCommandText(session, commandText, true)) return 0;
    ScbTransfer& transfer = session.block().transfer;
    std::string hostPart = FieldText(transfer.hostFileName);
    const bool noReplace = BlankOut(hostPart, "NOREPL");
    StoreText(transfer.hostFileName, hostPart);
    if (noReplace && FileExists(FieldText(transfer.pcFileName))) return 2;
    PostStartTransfer(session, TransferDirection::Receive);
    return 1;
}

void RequestDialogTransfer(Session& session, TransferDirection direction) {
    TransferState& state = StateOfTransfer(session);
    state.silent = false;
    state.commandTextStart = false;
    state.completionCode = completion::kRunning;
    PostStartTransfer(session, direction);
}

void RunXferStartAction(Session& session, TransferDirection direction) {
    const XferStartAction action = session.profile.xferStartAction;
    const ClosedSessionsKept keep;
    if (action == XferStartAction::Home) PressKey(session, FunctionCode::Home);
    if (action == XferStartAction::Enter || action == XferStartAction::Clear) {
        PressKey(session, action == XferStartAction::Enter ? FunctionCode::Enter : FunctionCode::Clear);
        const auto unlocked = [&session] { return session.screen().keyboardLock == KeyboardLock::Free; };
        if (WaitFor(kStartActionSettle) == WaitResult::Aborted ||
            WaitUntil(unlocked, kNoTimeLimit) == WaitResult::Aborted) {
            if (!AnyTransferActive()) EnableTransferMenus();
            return;
        }
    }
    if (session.isClosed()) return;
    if (direction == TransferDirection::Send) {
        StartUpload(session);
    } else {
        StartDownload(session);
    }
}

int StartDownload(Session& session) {
    return Start(session, TransferDirection::Receive);
}

int StartUpload(Session& session) {
    return Start(session, TransferDirection::Send);
}

std::string BuildTransferCommand(Session& session, TransferDirection direction) {
    const TransferState& state = StateOfTransfer(session);
    const std::string options = state.commandTextStart ? std::string() : BuildOptions(session, direction);
    if (options.size() > kLongestOptions) return {};
    std::string command = Format(direction == TransferDirection::Send ? "%s PUT " : "%s GET ",
                                 session.profile.hostTransferProgram.c_str());
    command += FieldText(session.block().transfer.hostFileName) + options;
    return command.size() > kLongestCommand ? std::string() : command;
}

void EndTransfer(Session& session, int code) {
    TransferState& state = StateOfTransfer(session);
    state.xlat.clear();
    state.cutRetransmit.reset();
    state.pendingByte.reset();
    RestoreUpdates(session, state);
    CloseTransferProgress(session);
    CloseTransferFile(session);
    EnableTransferMenus();
    ScbTransfer& transfer = session.block().transfer;
    if (state.commandTextStart) {
        StoreText(transfer.pcFileName, "");
        StoreText(transfer.hostFileName, "");
    }
    transfer.direction = TransferDirection::None;
    state.commandTextStart = false;
    state.abortRequested = false;
    state.silent = false;
    state.cutMode = false;
    if (code != 0) {
        state.completionCode = code;
    } else if (state.completionCode == completion::kRunning) {
        state.completionCode = completion::kDone;
    }
    if (IsTracing()) tprintf("[%i] File transfer ended, code %i\r\n", session.number(), state.completionCode);
    NotifySessionChange(session, ChangeBits::FileTransfer);
    PostTransferCompletion(session, state.completionCode);
}

void CancelTransfer(Session& session) {
    TransferState& state = StateOfTransfer(session);
    if (session.isTransferring() && !state.abortRequested && !state.view.finished) {
        state.abortRequested = true;
        state.completionCode = completion::kCancelled;
        state.view.finished = true;
        ShowTransferProgress(session, state.view);
        return;
    }
    EndTransfer(session, 0);
}

bool SetXferHostSystem(Session& session, std::string_view name) {
    if (EqualsIgnoringCase(name, "CMS")) {
        session.profile.xferHostType = XferHostType::Cms;
    } else if (EqualsIgnoringCase(name, "CICS")) {
        session.profile.xferHostType = XferHostType::Cics;
    } else if (EqualsIgnoringCase(name, "TSO") || EqualsIgnoringCase(name, "MUSIC")) {
        session.profile.xferHostType = XferHostType::Tso;
    } else {
        return false;
    }
    return true;
}

std::string GetXferHostSystem(const Session& session) {
    switch (session.profile.xferHostType) {
        case XferHostType::Cics: return "CICS";
        case XferHostType::Tso: return "TSO/MUSIC";
        case XferHostType::Cms: break;
    }
    return "CMS";
}

bool OpenReceiveTarget(Session& session) {
    TransferState& state = StateOfTransfer(session);
    if (session.profile.downloadTo == XferMedium::Clipboard) {
        state.file.openReceiveClipboard(static_cast<std::size_t>(std::max(0, session.profile.xferBlockSize)) +
                                        kClipboardSlack);
        return true;
    }
    return state.file.openReceiveFile(FieldText(session.block().transfer.pcFileName), state.options.append,
                                      state.options.ascii);
}

bool OpenSendSource(Session& session) {
    TransferState& state = StateOfTransfer(session);
    if (session.profile.uploadFrom == XferMedium::Clipboard) {
        std::optional<std::string> text = ReadClipboardText();
        if (!text) return false;
        state.file.openSendText(std::move(*text));
        return true;
    }
    return state.file.openSendFile(FieldText(session.block().transfer.pcFileName));
}

bool WriteTransferData(Session& session, ByteView bytes) {
    TransferState& state = StateOfTransfer(session);
    if (!state.options.ascii || state.cutMode || state.xlat.size() < 512) return state.file.write(bytes);
    Bytes translated(bytes.begin(), bytes.end());
    for (Byte& byte : translated) byte = state.xlat[256 + byte];
    return state.file.write(translated);
}

Bytes ReadTransferData(Session& session, std::size_t maximum) {
    TransferState& state = StateOfTransfer(session);
    Bytes bytes = state.file.read(maximum);
    if (state.options.ascii && !state.cutMode && state.xlat.size() >= 512) {
        for (Byte& byte : bytes) byte = state.xlat[byte];
    }
    return bytes;
}

bool StopAfterReadFailure(Session& session) {
    TransferState& state = StateOfTransfer(session);
    if (!state.file.readFailed()) return false;
    state.abortRequested = true;
    if (state.completionCode == completion::kRunning) state.completionCode = completion::kCancelled;
    TellUser(session, UiStringId::XferReadFailed, MessageIcon::Error);
    return true;
}

long TransferSeek(Session& session, long offset, int origin) {
    return StateOfTransfer(session).file.seek(offset, origin);
}

void StopAfterWriteFailure(Session& session) {
    TransferState& state = StateOfTransfer(session);
    state.abortRequested = true;
    if (state.completionCode == completion::kRunning) state.completionCode = completion::kFailed;
    if (session.block().transfer.progressDialog != 0) {
        ShowMessage(&session, UiStringId::XferWriteFailed, MessageIcon::Error);
    }
}

void CloseTransferFile(Session& session) {
    TransferState& state = StateOfTransfer(session);
    if (!state.file.isOpen()) return;
    const bool keep = state.wholeFileReceived && !state.abortRequested;
    if (!state.file.close(keep) && keep) {
        TellUser(session, UiStringId::XferWriteFailed, MessageIcon::Error);
        state.completionCode = completion::kFailed;
    }
}

void ShowXferFiles(Session& session) {
    TransferState& state = StateOfTransfer(session);
    const bool receiving = session.block().transfer.direction == TransferDirection::Receive;
    const ScbTransfer& transfer = session.block().transfer;
    const XferMedium medium = receiving ? session.profile.downloadTo : session.profile.uploadFrom;
    const std::string pc = medium == XferMedium::Clipboard ? GetUiString(UiStringId::XferClipboardName)
                                                           : FieldText(transfer.pcFileName);
    const std::string host = FieldText(transfer.hostFileName);
    state.view.source = receiving ? host : pc;
    state.view.destination = receiving ? pc : host;
    state.view.status = GetUiString(UiStringId::XferInProgress);
    state.view.statusRow =
        Format(GetUiString(receiving ? UiStringId::XferReceivingFiles : UiStringId::XferSendingFiles).c_str(),
               state.view.source.c_str(), state.view.destination.c_str());
    ShowTransferProgress(session, state.view);
}

void ShowXferStatus(Session& session, std::string_view text) {
    TransferState& state = StateOfTransfer(session);
    state.view.detail = text;
    state.view.statusRow = text;
    ShowTransferProgress(session, state.view);
}

void ShowXferCount(Session& session) {
    ShowXferStatus(session,
                   Format(GetUiString(UiStringId::XferByteCount).c_str(), StateOfTransfer(session).bytes));
}

void ShowXferSummary(Session& session) {
    TransferState& state = StateOfTransfer(session);
    const auto elapsed = std::chrono::steady_clock::now() - state.started;
    const long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    const unsigned long rate = state.bytes / static_cast<unsigned long>(std::max(1L, seconds));
    const std::string summary =
        Format(GetUiString(UiStringId::XferSummary).c_str(), static_cast<int>(seconds / 60),
               static_cast<int>(seconds % 60), rate / 1024, (rate % 1024) * 25 / 256);
    state.view.status = summary;
    state.view.statusRow = summary;
    ShowTransferProgress(session, state.view);
}

void ShowXferFinished(Session& session, std::optional<UiStringId> status) {
    TransferState& state = StateOfTransfer(session);
    if (status) state.view.status = GetUiString(*status);
    state.view.finished = true;
    ShowTransferProgress(session, state.view);
}

void TransferAfterWrite(Session& session, std::size_t writeLength) {
    if (!session.isTransferring()) return;
    TransferState& state = StateOfTransfer(session);
    const ByteView characters = session.planes().characters;
    if (state.cutMode) {
        session.block().paint.repaintPending = false;
        if (writeLength > 5) RunCutStep(session);
    } else if (ByteReader(characters).startsWith(kCutModeStart)) {
        state.cutMode = true;
        session.block().paint.repaintPending = false;
        RunCutStep(session);
    } else if (!state.promptAnswered) {
        AnswerStartPrompt(session, state);
    }
}

bool TransferAnswersReadModified(Session& session) {
    if (!session.isTransferring() || StateOfTransfer(session).bytes == 0) return false;
    if (StateOfTransfer(session).cutMode) {
        session.screen().aid = aid::kNone;
        SetKeyboardLock(session, KeyboardLock::Free);
        RunCutStep(session);
    } else {
        const Byte repeat[] = {0xFF};
        HandleDftField(session, repeat);
    }
    return true;
}

DataStreamError HandleTransferField(Session& session, ByteView field) {
    if (!session.isTransferring()) return DataStreamError::UnsupportedField;
    HandleDftField(session, field);
    return DataStreamError::None;
}

}  // namespace vantro
