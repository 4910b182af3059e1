// The built-in vector font of stroke-precision strings: glyphs on an 8 x 12 grid, y upward.
#pragma once

#include <string_view>

namespace graphics {

// The strokes of a display code: pairs of grid digits (column, row in hex), '/' lifting the pen so that the
// next pair is a move. Empty for codes without a glyph.
std::string_view stroke_glyph(int code);

}  // namespace graphics
