// Pasting into the host screen: a block of cells or of text at a position, text field by field, text
// typed as keys; and erasing the input positions of a rectangle for cut and clear. A paste that cannot
// place all it was given stops there and says where to continue, so nothing is dropped unseen.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/screen/selection.h"
#include "engine/session.h"
#include "shared/profile.h"

namespace vantro {

// Where a paste that stopped early would go on: a row of a cell block, an offset of a text. Nothing when
// all was pasted.
using PasteStop = std::optional<std::size_t>;

struct PasteTarget {
    int position = -1;  // -1: the cursor
    bool insert = false;
    PasteMode mode = PasteMode::Block;
};

// Whether every row of the block would land whole in input positions at the position (a drop tests this
// before it takes the cells from their place).
bool FitsAsBlock(const Session& session, const PrivateBlock& block, int position);
// From row `from` of the block; Block mode stops at protected rows and attributes, Overlay skips them.
PasteStop PastePrivateBlock(Session& session, const PrivateBlock& block, PasteTarget target,
                            std::size_t from);
// Lines of text to rows at the starting column, from offset `from`.
PasteStop PasteTextBlock(Session& session, std::string_view text, PasteTarget target, std::size_t from);
// Text into one input position after another (FieldByField) or into fields cut by the separator.
// Outside block mode the text is typed.
PasteStop PasteTextStream(Session& session, std::string_view text, PasteTarget target,
                          PasteSeparator separator);
// Each character typed as a key, from offset `from`.
PasteStop PasteAsKeystrokes(Session& session, std::string_view text, bool insert, std::size_t from);

// The input positions of the rectangle, erased row by row in the mode.
void ClearSelectionCells(Session& session, const CellRect& rect, CutMode mode);

}  // namespace vantro
