// What the whole program shares and makes once at start-up: the record buffer for the host, the display
// cells of the painters, the transfer code table, the text lists of the language library and the caption.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "shared/bytes.h"
#include "shared/text_list_id.h"

namespace vantro {

inline constexpr std::size_t kInboundRecordSize = 15000;
inline constexpr std::size_t kDisplayCellCount = 72 * 132;
inline constexpr std::size_t kDisplayCellArrays = 6;
inline constexpr std::size_t kTransferCodeTableSize = 1536;

// The six arrays of painted cells, indexed by buffer position.
struct DisplayCells {
    std::span<Byte> changes;
    std::span<Byte> characters;
    std::span<Byte> colors;  // background in the high nibble, foreground in the low one
    std::span<Byte> flags;
    std::span<Byte> characterSets;
    std::span<Byte> outlines;
};

struct ProgramGlobals {
    Bytes inboundRecord;  // its capacity is kInboundRecordSize
    DisplayCells cells;
    Bytes transferCodeTable;  // empty when the language library has none
    std::string caption;      // of message boxes
    int colorDepth = 0;       // bits for each pixel of the display
};

// Reads the system settings and brings them up to this version, then makes the blocks and loads the
// resources. False, after a message, when there is no memory for the blocks.
bool InitProgramGlobals();
void FreeProgramGlobals();

ProgramGlobals& Globals();
// One of the lists loaded at start-up; empty when the library has none.
const std::vector<std::string>& TextList(TextListId id);

}  // namespace vantro
