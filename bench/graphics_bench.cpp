/*
 * Times one picture drawn in two ways into the same memory bitmap: by plain GDI polylines and by a
 * drawing library loaded at run time. MakeZigzag builds both forms from the same points, as order
 * bytes for the library and as pixels for GDI, and MillisecondsPerRound runs each drawing in the
 * same way. The library is set up before the first drawing and shut down before it is unloaded.
 */
#include "bench/graphics_bench.h"

#include <windows.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace vantro::bench {
namespace {

constexpr int kSegments = 10'000;
// One line order holds at most 63 points: 62 segments.
constexpr int kPointsPerOrder = 63;
constexpr int kWidth = 640, kHeight = 416;
constexpr int kRounds = 20;
constexpr std::int32_t kSetFieldSize = 0x5709, kSelectSession = 0x5710, kSetDeviceSize = 0x5719,
                       kDraw = 0x5720, kDrawingDc = 0x5792;

using InitDll = std::int32_t(__stdcall*)(const HWND*, std::int32_t, const std::uint8_t*, std::int32_t);
using ExitDll = std::int32_t(__stdcall*)();
using Dft = std::int32_t(__stdcall*)(std::int32_t, std::int32_t, INT_PTR, INT_PTR, const std::uint8_t*);

// A zigzag across the picture, in picture units and in the pixels that they map to.
struct Zigzag {
    std::vector<std::uint8_t> orders;
    std::vector<std::vector<POINT>> polylines;
};

Zigzag MakeZigzag() {
    Zigzag zigzag;
    int segment = 0;
    for (int order = 0; segment < kSegments; ++order) {
        // n points make n - 1 segments, hence the + 1. 161 full orders give 161 * 62 = 9982
        // segments, and the last takes 19 points for the other 18.
        const int points = std::min(kPointsPerOrder, kSegments - segment + 1);
        // The length has one byte and each point takes four: 4 * 63 = 252 fits, while 64 points
        // would need 256.
        zigzag.orders.insert(zigzag.orders.end(), {0xC1, static_cast<std::uint8_t>(4 * points)});
        std::vector<POINT>& polyline = zigzag.polylines.emplace_back();
        for (int i = 0; i < points; ++i) {
            const int x = -350 + (i * 11) % 700;
            const int y = (i % 2 ? 1 : -1) * (20 + (order * 7) % 160);
            for (const int value : {x, y}) {
                // Coordinates go high byte first in two's complement: -350 becomes FE A2.
                zigzag.orders.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
                zigzag.orders.push_back(static_cast<std::uint8_t>(value & 0xFF));
            }
            // Moves the origin from the centre to the top left and turns y round, as pixels count
            // downwards. The first point, (-350, -20), becomes (8, 229) in whole numbers.
            polyline.push_back({(x + 360) * kWidth / 720, (192 - y) * kHeight / 384});
        }
        segment += points - 1;
    }
    return zigzag;
}

template <typename Draw>
double MillisecondsPerRound(Draw draw) {
    // The first drawing is not timed, so work done only once stays out of the average.
    draw();
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) draw();
    // GDI may hold calls back in a batch; the flush brings them into the measured time.
    GdiFlush();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kRounds;
}

}  // namespace

std::optional<GraphicsTimes> MeasureGraphicsDrawing(const std::string& libraryPath) {
    HMODULE module = LoadLibraryA(libraryPath.c_str());
    if (!module) return std::nullopt;
    const auto init =
        reinterpret_cast<InitDll>(reinterpret_cast<void*>(GetProcAddress(module, "gr_init_dll")));
    const auto exit =
        reinterpret_cast<ExitDll>(reinterpret_cast<void*>(GetProcAddress(module, "gr_exit_dll")));
    const auto dft = reinterpret_cast<Dft>(reinterpret_cast<void*>(GetProcAddress(module, "gr_dft_3179g")));
    if (!init || !exit || !dft) {
        FreeLibrary(module);
        return std::nullopt;
    }
    const std::array<HWND, 26> windows{};
    const std::array<std::uint8_t, 256> translation{};
    init(windows.data(), 0, translation.data(), 0x101);
    // These 720 by 384 units must match the divisors in MakeZigzag, or the two pictures would
    // differ in scale.
    dft(kSetDeviceSize, 0, 720, 384, nullptr);
    dft(kSetFieldSize, 0, kWidth - 1, kHeight - 1, nullptr);
    const std::uint8_t session = 0;
    dft(kSelectSession, 0, 0, 1920, &session);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made for the screen and not for dc: a new memory DC holds a monochrome bitmap, and one made
    // to match it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const Zigzag zigzag = MakeZigzag();

    GraphicsTimes times;
    times.bare = MillisecondsPerRound([&] {
        // Both drawings begin with the same clear, so its cost is in both times.
        PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        HGDIOBJ old = SelectObject(dc, pen);
        for (const std::vector<POINT>& polyline : zigzag.polylines)
            Polyline(dc, polyline.data(), static_cast<int>(polyline.size()));
        // The pen must leave the DC before it is deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    });
    times.library = MillisecondsPerRound([&] {
        PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);
        dft(kDrawingDc, 0, 0, reinterpret_cast<INT_PTR>(dc), nullptr);
        // Passes the index of the last order byte, not the count: 162 orders with 10,162 points
        // make 40,972 bytes, so 40,971.
        dft(kDraw, 0, static_cast<INT_PTR>(zigzag.orders.size() - 1), 1, zigzag.orders.data());
        dft(kDrawingDc, 0, 1, reinterpret_cast<INT_PTR>(dc), nullptr);
    });

    // The old bitmap goes back first, since one still selected cannot be deleted.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // This is the library's own function from above, not the C one that ends the program; its code
    // must still be loaded here.
    exit();
    FreeLibrary(module);
    return times;
}

}  // namespace vantro::bench
