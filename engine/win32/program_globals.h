// What the whole program reads once at start-up: the program-wide settings, brought up to this version,
// the display's colour depth and what the language library gives to all (the transfer code table and the
// text lists that dialogs fill their lists from).
#pragma once

#include <string>
#include <vector>

#include "shared/bytes.h"
#include "shared/text_list_id.h"

namespace vantro {

inline constexpr std::size_t kTransferCodeTableSize = 1536;

// After the language library is loaded. A resource that is missing is reported and stays empty.
void InitProgramGlobals();
// Last of all: traces the end with tracing on, and closes the trace file.
void FreeProgramGlobals();

// Bits for each pixel of the display.
int DisplayColorDepth();
// Empty when the language library has none.
ByteView TransferCodeTable();
const std::vector<std::string>& TextList(TextListId id);

}  // namespace vantro
