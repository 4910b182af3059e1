// File transfer with the host's transfer program: the requests that start it, the command typed on the
// host's command line, and the end of a transfer. The host then drives it in CUT or DFT mode.
#pragma once

#include <string>
#include <string_view>

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

enum class RecordFormat { Default = 253, Fixed = 254, Variable = 255, Undefined = 256 };

// What the dialogs choose; the file names and free options live in the session block.
struct TransferOptions {
    bool ascii = true;
    bool crlf = true;
    bool append = false;
    RecordFormat recordFormat = RecordFormat::Default;  // sends only
    unsigned lrecl = 0;                                 // 0 = not given
    unsigned blockSize = 0;
};

namespace completion {
inline constexpr int kRunning = -1;
inline constexpr int kDone = 3;
inline constexpr int kCancelled = 27;
inline constexpr int kFailed = 302;
inline constexpr int kSendFailed = 305;
}  // namespace completion

TransferOptions& SessionTransferOptions(Session& session);
int TransferCompletionCode(const Session& session);

// A receive or send asked for with a command text: the PC file name, a blank, the host file name and
// options. 1 started, 0 refused; a receive gives 2 when NOREPL was given and the PC file exists.
int RequestUpload(Session& session, std::string_view commandText);
int RequestDownload(Session& session, std::string_view commandText);

// After the dialogs: not silent, and the window is asked to start.
void RequestDialogTransfer(Session& session, TransferDirection direction);

// What the window runs for its start message: the profile's start action, then the start.
void RunXferStartAction(Session& session, TransferDirection direction);

// 0 started, 1 not.
int StartDownload(Session& session);
int StartUpload(Session& session);

// The completion code, or 0 to keep a code already set (3 when none is).
void EndTransfer(Session& session, int code);

// The progress dialog's Cancel: first asks the host side to stop, then closes.
void CancelTransfer(Session& session);

// The command typed on the host's command line; empty when it does not fit on it.
std::string BuildTransferCommand(Session& session, TransferDirection direction);

// "CMS", "TSO", "MUSIC" or "CICS", in any case; false for any other name.
bool SetXferHostSystem(Session& session, std::string_view name);
std::string GetXferHostSystem(const Session& session);

// From the 3270 interpreter: the end of a write that had no error, with its length.
void TransferAfterWrite(Session& session, std::size_t writeLength);
// From Read Modified: true when the transfer answered it.
bool TransferAnswersReadModified(Session& session);
// A file-transfer structured field, whole from its length.
DataStreamError HandleTransferField(Session& session, ByteView field);

}  // namespace vantro
