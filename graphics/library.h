// The graphics library's one process-wide state and the commands that the emulator sends it. The exports
// of the delivered library are thin wrappers of these; the Windows layer supplies the canvases.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/canvas.h"

namespace graphics {

enum Command : std::uint16_t {
    GR_CMD_SET_FIELD_SIZE = 0x5709,
    GR_CMD_SELECT_SESSION = 0x5710,
    GR_CMD_RESET = 0x5714,
    GR_CMD_SET_DEVICE_SIZE = 0x5719,
    GR_CMD_DRAW = 0x5720,
    GR_CMD_SHOW_GIN_CURSOR = 0x5750,
    GR_CMD_HIDE_GIN_CURSOR = 0x5751,
    GR_CMD_SET_GIN_CURSOR = 0x5752,
    GR_CMD_SET_GIN_CURSOR_TYPE = 0x5755,
    GR_CMD_STEP_GIN_CURSOR = 0x5756,
    GR_CMD_MOVE_GIN_CURSOR = 0x5757,
    GR_CMD_PRE_DRAW = 0x5761,
    GR_CMD_LOAD_SYMBOLS = 0x5764,
    GR_CMD_SET_ORIGIN = 0x5775,
    GR_CMD_SET_WINDOW = 0x5776,
    GR_CMD_SET_DEFAULTS = 0x5777,
    GR_CMD_REFRESH_GIN_CURSOR = 0x5791,
    GR_CMD_DRAWING_DC = 0x5792,
};

inline constexpr int kSessionCount = 26;
inline constexpr std::size_t kGinReplySize = 55;

// How many bytes a command reads behind its data pointer; 0 when it reads none.
std::size_t command_data_size(std::uint16_t command, std::uint32_t p1, std::uint32_t p2);

// Starts the library: the translation of EBCDIC codes to display codes, and whether the programmed-symbol
// stores are wanted. The surface draws the GIN cursor on the session windows.
void init_library(std::span<const std::uint8_t, 256> displayTranslation, bool allocateSymbolStores,
                  WindowSurface* windows);
void exit_library();

// One command for a session. The canvas is the drawing device context that a GR_CMD_DRAWING_DC begin
// hands over; it stays the drawing canvas until the end of that bracket.
std::int16_t run_command(std::uint16_t command, int session, std::uint32_t p1, std::uint32_t p2,
                         std::span<const std::uint8_t> data, Canvas* canvas = nullptr);

// The 55-byte GIN reply, its first two bytes the length of the rest.
const std::uint8_t* get_gin_reply(int session, int code);
const std::uint8_t* get_aid_reply(int aid);

// Programmed-symbol characters outside any session, for the screen painter and printing.
void display_symbols(Canvas& canvas, int x, int y, std::span<const std::uint8_t> text, int store,
                     std::uint8_t colour);
void print_symbol(Canvas& canvas, int x, int y, std::uint8_t character, int store, int cellWidth,
                  int cellHeight);

// The GIN cursor position in pixels of the terminal area.
void get_gin_cursor_position(std::int16_t& x, std::int16_t& y);

}  // namespace graphics
