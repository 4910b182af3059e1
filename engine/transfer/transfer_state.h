// What a session's transfer keeps beyond the session block, and the routines that the two transfer
// modes share.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/frontend.h"
#include "engine/session.h"
#include "engine/transfer/transfer.h"
#include "engine/transfer/transfer_file.h"

namespace vantro {

struct TransferState {
    TransferOptions options;
    bool optionsChosen = false;  // the dialogs set their defaults at the first use in a session
    bool abortRequested = false;
    bool silent = false;
    bool commandTextStart = false;
    int completionCode = 0;
    unsigned long bytes = 0;
    std::chrono::steady_clock::time_point started;
    Bytes xlat;
    // The start blocked display updates, and what they were before.
    bool updatesBlocked = false;
    bool updatesWereAllowed = true;
    // The host has sent the whole file (its end marker or its close of the data), so a receive may keep it.
    bool wholeFileReceived = false;
    bool cutMode = false;
    bool promptAnswered = false;
    int cutSequence = 0;
    int cutSubTable = 0;
    // Positions 4-1918 of the last CUT frame sent, kept from the first send frame on.
    std::optional<Bytes> cutRetransmit;
    // A byte read for a CUT frame that had no room left for it.
    std::optional<Byte> pendingByte;
    TransferView view;
    TransferFile file;
};

TransferState& StateOfTransfer(Session& session);

// A transfer is running in this or any other session.
bool AnyTransferActive();

// The PC side. Translation through the XLAT table applies to ASCII transfers outside CUT mode.
bool OpenReceiveTarget(Session& session);
bool OpenSendSource(Session& session);
bool WriteTransferData(Session& session, ByteView bytes);
// Empty at the end of the source or on a read error.
Bytes ReadTransferData(Session& session, std::size_t maximum);
// After a read that gave nothing: the source failed, so the transfer stops as failed rather than ending
// as though the file were whole. True when it did.
bool StopAfterReadFailure(Session& session);
long TransferSeek(Session& session, long offset, int origin);
// Asks the host side to stop, and tells the user when the dialog is there.
void StopAfterWriteFailure(Session& session);
// Keeps a received file only when the host sent it whole and nothing went wrong.
void CloseTransferFile(Session& session);

// The progress display.
void ShowXferFiles(Session& session);
void ShowXferStatus(Session& session, std::string_view text);
void ShowXferCount(Session& session);
// The elapsed time and the rate.
void ShowXferSummary(Session& session);
// Cancel becomes Close; the status item shows the text when one is given.
void ShowXferFinished(Session& session, std::optional<UiStringId> status);

// A silent transfer and one whose dialog closes by itself end at the host's last word.
bool EndsByItself(Session& session);

// A message box, unless the transfer is silent.
void TellUser(Session& session, UiStringId text, MessageIcon icon);

}  // namespace vantro
