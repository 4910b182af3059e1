// CUT mode: the host paints frames into the screen, and the PC answers by filling them and pressing
// Enter. The frames use 64 screen codes, each standing for six bits.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// The screen that a host write leaves at the start of CUT mode begins with these codes.
inline constexpr Byte kCutModeStart[] = {0xC3, 0x81, 0x81};

// The frame on the screen, by the byte at position 0; any other byte does nothing.
void RunCutStep(Session& session);

// The host's control frame ended the transfer with the status code.
void FinishCutTransfer(Session& session, Byte status);

enum class CutBlockResult { Done = 0, BadChecksum = 1, Duplicate = 2, WrongSequence = 3 };

CutBlockResult ReceiveCutBlock(Session& session);
CutBlockResult SendCutBlock(Session& session);

// 0-63; a byte that is not a code counts as 0.
int CutCodeIndex(Byte code);
Byte CutCode(int index);
// The code of the checksum over the code bytes.
Byte CutChecksum(ByteView codes);

// Presses the key; a refused key stops the transfer where the user can see why.
void PressTransferKey(Session& session, FunctionCode code);

}  // namespace vantro
