// The eight exports of the graphics library. Each is a thin wrapper: the pointers that the emulator hands
// over become bounded spans, and device contexts become canvases.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "graphics/library.h"
#include "graphics/win32/gdi_canvas.h"

namespace {

using graphics::GdiCanvas;

struct DrawingContext {
    std::optional<GdiCanvas> canvas;
    HWND ownedFrom = nullptr;  // a window device context taken from the system, given back at the end
};

graphics::SessionWindows& session_windows() {
    static graphics::SessionWindows windows;
    return windows;
}

DrawingContext& drawing_context() {
    static DrawingContext context;
    return context;
}

void end_drawing_context() {
    DrawingContext& context = drawing_context();
    if (!context.canvas) return;
    HDC dc = context.canvas->dc();
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SetBkMode(dc, OPAQUE);
    if (context.ownedFrom) ReleaseDC(context.ownedFrom, dc);
    context.canvas.reset();
    context.ownedFrom = nullptr;
}

std::int16_t begin_drawing_context(int session, HDC given) {
    end_drawing_context();
    DrawingContext& context = drawing_context();
    HDC dc = given;
    if (!dc && session >= 0 && session < graphics::kSessionCount) {
        HWND window = session_windows().windows[static_cast<std::size_t>(session)];
        dc = window ? GetDC(window) : nullptr;
        if (dc) context.ownedFrom = window;
    }
    if (dc) context.canvas.emplace(dc);
    return graphics::run_command(graphics::GR_CMD_DRAWING_DC, session, 0, 0, {},
                                 context.canvas ? &*context.canvas : nullptr);
}

}  // namespace

extern "C" {

__declspec(dllexport) std::int32_t
    __stdcall gr_init_dll(const HWND* windows, std::int32_t, const std::uint8_t* table, std::int32_t flags) {
    graphics::SessionWindows& sessions = session_windows();
    for (std::size_t i = 0; i < sessions.windows.size(); ++i)
        sessions.windows[i] = windows ? windows[i] : nullptr;
    std::array<std::uint8_t, 256> translation{};
    if (table) std::copy(table, table + translation.size(), translation.begin());
    graphics::init_library(translation, (flags & 0xFF) != 0, &sessions);
    return 0;
}

__declspec(dllexport) std::int32_t __stdcall gr_exit_dll() {
    end_drawing_context();
    graphics::exit_library();
    session_windows().windows.fill(nullptr);
    return 0;
}

__declspec(dllexport) const std::uint8_t* __stdcall gr_get_gin_sf(std::int32_t session, std::int32_t code) {
    return graphics::get_gin_reply(session, code);
}

__declspec(dllexport) const std::uint8_t* __stdcall gr_get_aid_sf(std::int32_t, std::int32_t aid) {
    return graphics::get_aid_reply(aid);
}

__declspec(dllexport) std::int32_t
    __stdcall gr_disp_string(HDC dc, std::int32_t x, std::int32_t y, const std::uint8_t* text,
                             std::int32_t count, std::int32_t store, std::int32_t colour) {
    if (!dc || !text || count <= 0) return 0;
    GdiCanvas canvas(dc);
    graphics::display_symbols(canvas, x, y, std::span(text, static_cast<std::size_t>(count)), store,
                              static_cast<std::uint8_t>(colour));
    return 0;
}

__declspec(dllexport) std::int32_t
    __stdcall gr_get_gin_cursor_xy(std::int32_t, std::int16_t* x, std::int16_t* y) {
    std::int16_t gx = 0;
    std::int16_t gy = 0;
    graphics::get_gin_cursor_position(gx, gy);
    if (x) *x = gx;
    if (y) *y = gy;
    return 0;
}

__declspec(dllexport) std::int32_t __stdcall gr_dft_3179g(std::int32_t command, std::int32_t session,
                                                          INT_PTR p1, INT_PTR p2, const std::uint8_t* data) {
    const auto code = static_cast<std::uint16_t>(command);
    if (code == graphics::GR_CMD_SET_WINDOW && session >= 0 && session < graphics::kSessionCount) {
        session_windows().windows[static_cast<std::size_t>(session)] = reinterpret_cast<HWND>(p1);
    }
    if (code == graphics::GR_CMD_DRAWING_DC) {
        if (p1 == 0) return begin_drawing_context(session, reinterpret_cast<HDC>(p2));
        const std::int16_t result = graphics::run_command(code, session, 1, 0, {});
        end_drawing_context();
        return result;
    }
    const std::size_t size = data ? graphics::command_data_size(code, static_cast<std::uint32_t>(p1),
                                                                static_cast<std::uint32_t>(p2))
                                  : 0;
    return graphics::run_command(code, session, static_cast<std::uint32_t>(p1),
                                 static_cast<std::uint32_t>(p2), std::span(data, size));
}

__declspec(dllexport) std::int32_t
    __stdcall gr_print_char(HDC dc, std::int32_t x, std::int32_t y, std::int32_t character,
                            std::int32_t store, std::int32_t cellWidth, std::int32_t cellHeight) {
    if (!dc) return 0;
    GdiCanvas canvas(dc);
    graphics::print_symbol(canvas, x, y, static_cast<std::uint8_t>(character), store, cellWidth, cellHeight);
    return 0;
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
