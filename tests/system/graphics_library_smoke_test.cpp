// The delivered graphics library, bound by name as the emulator binds it, drawing into a memory bitmap.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

using InitDll = std::int32_t(__stdcall*)(const HWND*, std::int32_t, const std::uint8_t*, std::int32_t);
using ExitDll = std::int32_t(__stdcall*)();
using Dft = std::int32_t(__stdcall*)(std::int32_t, std::int32_t, INT_PTR, INT_PTR, const std::uint8_t*);
using GetSf = const std::uint8_t*(__stdcall*)(std::int32_t, std::int32_t);
using DispString = std::int32_t(__stdcall*)(HDC, std::int32_t, std::int32_t, const std::uint8_t*,
                                            std::int32_t, std::int32_t, std::int32_t);

// These go in the first argument of gr_dft_3179g and choose the operation. What the other
// arguments mean changes with it: two sizes, a device context, or a byte count with a pointer.
constexpr std::int32_t kSetFieldSize = 0x5709;
constexpr std::int32_t kSelectSession = 0x5710;
constexpr std::int32_t kSetDeviceSize = 0x5719;
constexpr std::int32_t kDraw = 0x5720;
constexpr std::int32_t kLoadSymbols = 0x5764;
constexpr std::int32_t kDrawingDc = 0x5792;
constexpr int kWidth = 640;
constexpr int kHeight = 416;

// Binds the library afresh for each test and gives it a black bitmap to draw into. The tests hand
// over orders with draw and judge the result by the pixels they read back from dc_.
class GraphicsLibrary : public testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryA(DistPath("PLOTARA.DLL").c_str());
        ASSERT_NE(module_, nullptr);
        // The step through void* keeps compilers from warning about a cast between unlike function
        // types.
        init_ = reinterpret_cast<InitDll>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_init_dll")));
        exit_ = reinterpret_cast<ExitDll>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_exit_dll")));
        dft_ = reinterpret_cast<Dft>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_dft_3179g")));
        aid_ = reinterpret_cast<GetSf>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_get_aid_sf")));
        disp_ =
            reinterpret_cast<DispString>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_disp_string")));
        // A name that is not exported gives null. Stop here, before the first call through one of
        // these pointers.
        ASSERT_TRUE(init_ && exit_ && dft_ && aid_ && disp_);
        for (const char* name : {"gr_get_gin_sf", "gr_print_char", "gr_get_gin_cursor_xy"})
            EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
        // Translates the EBCDIC codes C1 to C9 into the letters A to I; other codes stay 0. The
        // string orders of the tests use C1 and C2, so they draw "AB".
        std::array<std::uint8_t, 256> table{};
        for (int i = 0; i < 9; ++i)
            table[static_cast<std::size_t>(0xC1 + i)] = static_cast<std::uint8_t>('A' + i);
        const std::array<HWND, 26> windows{};
        ASSERT_EQ(init_(windows.data(), 0, table.data(), 0x101), 0);
        dft_(kSetDeviceSize, 0, 720, 384, nullptr);
        // The field is given by its last coordinates, 639 and 415, not by its width and height.
        dft_(kSetFieldSize, 0, kWidth - 1, kHeight - 1, nullptr);
        const std::uint8_t session = 0;
        EXPECT_EQ(dft_(kSelectSession, 0, 0, 1920, &session), 0);
        screen_ = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen_);
        bitmap_ = CreateCompatibleBitmap(screen_, kWidth, kHeight);
        // The bitmap that was selected before is kept, because TearDown must put it back before it
        // can delete this one.
        previous_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, kWidth, kHeight, BLACKNESS);
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, so each step first checks how far
    // SetUp got. The library's exit function lives in the module and has to run before
    // FreeLibrary.
    void TearDown() override {
        if (dc_) {
            SelectObject(dc_, previous_);
            DeleteObject(bitmap_);
            DeleteDC(dc_);
            ReleaseDC(nullptr, screen_);
        }
        if (exit_) exit_();
        if (module_) FreeLibrary(module_);
    }
    // Lends dc_ to the library for one drawing: third argument 0 before it and 1 after it. The
    // drawing call takes the index of the last byte, 11 for a line of 12 bytes, so the orders must
    // not be empty.
    void draw(const std::vector<std::uint8_t>& orders) {
        dft_(kDrawingDc, 0, 0, reinterpret_cast<INT_PTR>(dc_), nullptr);
        EXPECT_EQ(dft_(kDraw, 0, static_cast<INT_PTR>(orders.size() - 1), 1, orders.data()), 0);
        dft_(kDrawingDc, 0, 1, reinterpret_cast<INT_PTR>(dc_), nullptr);
    }

    // Lit pixels of a rectangle of the bitmap, as a map of where they are.
    std::vector<bool> lit(RECT area) const {
        std::vector<bool> pixels;
        // Row by row, so two maps of the same rectangle can be compared as a whole and differ as
        // soon as one pixel does.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(GetPixel(dc_, x, y) != RGB(0, 0, 0));
        return pixels;
    }
    static int count(const std::vector<bool>& pixels) {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), true));
    }
    void clear() { PatBlt(dc_, 0, 0, kWidth, kHeight, BLACKNESS); }

    HMODULE module_ = nullptr;
    InitDll init_ = nullptr;
    ExitDll exit_ = nullptr;
    Dft dft_ = nullptr;
    GetSf aid_ = nullptr;
    DispString disp_ = nullptr;
    HDC screen_ = nullptr;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

TEST_F(GraphicsLibrary, DrawsLinesAndAreasInTheirColours) {
    // A red line across the middle, then a solid blue square below the centre.
    draw({0x0A, 2,    0xC1, 8,  0xFF, 0x38, 0,    0,    0,    200,  0,    0,    0x0A, 1,
          0x68, 0x80, 0xC1, 20, 0,    0,    0xFF, 0xD8, 0,    40,   0xFF, 0xD8, 0,    40,
          0xFF, 0x98, 0,    0,  0xFF, 0x98, 0,    0,    0xFF, 0xD8, 0x60, 0});
    // The line runs from x -200 to 200. The bitmap shows 720 units on 640 pixels, so it ends near
    // 320 + 178 = 498: column 250 is red and 500 still black. The square spans x 0 to 40 and y -40
    // to -104, which puts (335, 260) inside it.
    EXPECT_EQ(GetPixel(dc_, 250, 199), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc_, 500, 199), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc_, 335, 260), RGB(0, 0, 255));
}

TEST_F(GraphicsLibrary, ExclusiveOrDrawnTwiceLeavesNothing) {
    // Mix 4 is exclusive or: the second drawing of the same line from (0, 0) to (100, 100) flips
    // the same pixels back to black.
    const std::vector<std::uint8_t> line = {0x0C, 4, 0xC1, 8, 0, 0, 0, 0, 0, 100, 0, 100};
    const auto lit = [this] {
        int count = 0;
        // The area reaches up and to the right from the middle, since y grows upward in the
        // picture and downward in the bitmap.
        for (int x = 310; x < 420; ++x)
            for (int y = 85; y < 210; ++y) count += GetPixel(dc_, x, y) != RGB(0, 0, 0);
        return count;
    };
    draw(line);
    EXPECT_GT(lit(), 80);
    draw(line);
    EXPECT_EQ(lit(), 0);
}

TEST_F(GraphicsLibrary, ProgrammedSymbolsReachTheScreenPainter) {
    const std::uint8_t header[11] = {0x02, 0x02, 0x03, 0x01, 0x00, 25, 0x06, 0x01, 0xC5, 0x41, 0x02};
    std::vector<std::uint8_t> symbol(18, 0xFF);
    // A symbol is loaded in two calls, first the 11 bytes that describe it, then its 18 bytes of
    // pattern. With all bits set, any pixel of the cell will do for the check below.
    dft_(kLoadSymbols, 0, 0x0102, 11, header);
    dft_(kLoadSymbols, 0, 0xFF, 18, symbol.data());
    SetTextColor(dc_, RGB(0, 255, 0));
    SetBkColor(dc_, RGB(0, 0, 0));
    const std::uint8_t text[] = {0x01};
    // Draws the single code 0x01 at (100, 100). The pixel one step inside that corner must have
    // the text colour.
    disp_(dc_, 100, 100, text, 1, 2, 0x70);
    EXPECT_EQ(GetPixel(dc_, 101, 101), RGB(0, 255, 0));
}

TEST_F(GraphicsLibrary, AidReplyCarriesTheAid) {
    // The AID goes in as the second argument and must come back at offset 38 of the reply.
    const std::uint8_t* reply = aid_(0, 0x7D);
    EXPECT_EQ(reply[1], 0x35);
    EXPECT_EQ(reply[2], 0x88);
    EXPECT_EQ(reply[38], 0x7D);
}

// Orders that place a point: words of picture units, the centre of the picture at 0, 0.
void AppendPoint(std::vector<std::uint8_t>& orders, int x, int y) {
    // Two bytes for each value, high byte first, negative numbers in two's complement: -300
    // becomes FE D4 and 300 becomes 01 2C.
    for (const int value : {x, y}) {
        orders.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        orders.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
}

TEST_F(GraphicsLibrary, EveryPrimitiveLightsPixelsWhereItIsDrawn) {
    // Each primitive is drawn around picture point (0, 0), which the bitmap holds near its middle.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> orders;
    };
    // The long orders give their length in the second byte: C1 with 8 holds two points of four
    // bytes. FF E0 is -32, so the shapes start a little left of the middle. The relative line
    // gives one full point and then steps of one byte each.
    const std::vector<Case> cases = {
        {"line", {0xC1, 8, 0xFF, 0xE0, 0, 0, 0, 32, 0, 0}},
        {"relative line", {0xE1, 6, 0xFF, 0xE0, 0, 0, 64, 10}},
        {"three-point arc", {0xC6, 12, 0xFF, 0xE0, 0, 0, 0, 0, 0, 32, 0, 32, 0, 0}},
        {"full arc", {0x22, 8, 0, 30, 0, 30, 0, 0, 0, 0, 0xC7, 6, 0, 0, 0, 0, 0x01, 0x00}},
        {"fillet", {0xC5, 12, 0xFF, 0xE0, 0, 0, 0, 0, 0, 30, 0, 32, 0, 0}},
        {"marker", {0x29, 3, 0xC2, 4, 0, 0, 0, 0}},
        {"area", {0x68, 0x00, 0xC1, 16, 0xFF, 0xE0, 0xFF, 0xE0, 0xFF, 0xE0, 0,
                  32,   0,    32,   0,  32,   0,    32,   0xFF, 0xE0, 0x60, 0}},
        {"stroke string", {0x39, 3, 0xC3, 6, 0xFF, 0xE0, 0, 0, 0xC1, 0xC2}},
        {"character string", {0x39, 2, 0xC3, 6, 0xFF, 0xE0, 0, 0, 0xC1, 0xC2}},
        {"image",
         {0xD1, 10, 0xFF, 0xE0, 0, 0, 0, 0, 0, 16, 0, 2, 0x92, 2, 0xFF, 0xFF, 0x92, 2, 0xFF, 0xFF, 0x93, 0}},
    };
    const RECT middle{250, 140, 390, 280};
    for (const Case& each : cases) {
        // Without this the pixels of the case before would count for this one.
        clear();
        draw(each.orders);
        // The limit is low because the marker is small. The corner check below catches a shape
        // that is drawn at a wrong place or scale and would otherwise pass.
        EXPECT_GT(count(lit(middle)), 5) << each.name;
        EXPECT_EQ(count(lit({0, 0, 100, 100})), 0) << each.name << " drew far from its place";
    }
}

TEST_F(GraphicsLibrary, DashedTypesBreakTheLineAndTypeEightHidesIt) {
    const RECT row{0, 150, kWidth, 250};
    std::vector<std::vector<bool>> seen;
    for (std::uint8_t type = 1; type <= 8; ++type) {
        clear();
        std::vector<std::uint8_t> orders = {0x18, type, 0xC1, 8};
        AppendPoint(orders, -300, 0);
        AppendPoint(orders, 300, 0);
        draw(orders);
        seen.push_back(lit(row));
    }
    // Type n is kept at index n - 1, so this is type 7, the solid line against which types 1 to 6
    // are measured. Its 600 units cover about 533 pixels, hence the limit of 500.
    const int solid = count(seen[6]);
    EXPECT_GT(solid, 500);
    for (int type = 1; type <= 6; ++type) {
        // A dashed line must have gaps but still show more than a fifth of the solid one.
        EXPECT_GT(count(seen[type - 1]), solid / 5) << "type " << type;
        EXPECT_LT(count(seen[type - 1]), solid) << "type " << type << " is not dashed";
    }
    EXPECT_EQ(count(seen[7]), 0) << "type 8 draws no line";
}

TEST_F(GraphicsLibrary, FillPatternsDifferFromEachOther) {
    const RECT square{280, 160, 360, 240};
    std::vector<std::vector<bool>> fills;
    for (std::uint8_t pattern = 1; pattern <= 16; ++pattern) {
        clear();
        std::vector<std::uint8_t> orders = {0x28, pattern, 0x68, 0x00, 0xC1, 20};
        // Five points of four bytes make the 20 of the order's length; the last repeats the first
        // and closes the square.
        for (const auto& [x, y] : {std::pair{-60, -60}, {-60, 60}, {60, 60}, {60, -60}, {-60, -60}})
            AppendPoint(orders, x, y);
        orders.insert(orders.end(), {0x60, 0});
        draw(orders);
        // The rectangle read lies inside the drawn area, whose edges are about 53 pixels from the
        // middle. An outline therefore cannot make a pattern look different or fuller than it is.
        fills.push_back(lit(square));
    }
    const int whole = static_cast<int>(fills[0].size());
    EXPECT_EQ(count(fills[15]), whole) << "pattern 16 fills solid";
    EXPECT_EQ(count(fills[14]), 0) << "pattern 15 fills nothing";
    // The first 14 patterns must be neither empty nor solid, and no two may be alike; that takes
    // 91 comparisons.
    for (std::size_t a = 0; a < 14; ++a) {
        EXPECT_GT(count(fills[a]), 0) << "pattern " << a + 1;
        EXPECT_LT(count(fills[a]), whole) << "pattern " << a + 1;
        for (std::size_t b = a + 1; b < 14; ++b) EXPECT_NE(fills[a], fills[b]) << a + 1 << " and " << b + 1;
    }
}

TEST_F(GraphicsLibrary, MixesCombineALineWithWhatIsUnder) {
    // A red line is drawn over a magenta band. Mix 2 replaces it with red; mix 1 combines the
    // bits, and red adds nothing to magenta; mix 3 leaves what is under; mix 4 is exclusive or,
    // where FF 00 FF with FF 00 00 gives blue.
    const struct {
        std::uint8_t mix;
        COLORREF expected;
    } cases[] = {{2, RGB(255, 0, 0)}, {1, RGB(255, 0, 255)}, {3, RGB(255, 0, 255)}, {4, RGB(0, 0, 255)}};
    for (const auto& each : cases) {
        clear();
        const HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        const RECT band{0, 180, kWidth, 240};
        FillRect(dc_, &band, magenta);
        DeleteObject(magenta);
        std::vector<std::uint8_t> orders = {0x0C, each.mix, 0x0A, 2, 0xC1, 8};
        AppendPoint(orders, -300, 0);
        AppendPoint(orders, 300, 0);
        draw(orders);
        int matching = 0;
        for (int x = 100; x < 540; ++x)
            for (int y = 180; y < 240; ++y) matching += GetPixel(dc_, x, y) == each.expected;
        // The line crosses all 440 columns that are searched, so even one pixel a column is well
        // over the limit.
        EXPECT_GT(matching, 300) << "mix " << int(each.mix);
    }
}

// The GDI objects that the process holds. Where the system does not count them (Wine gives 0), the slot of
// a probe object stands in: handles take the lowest free slot, so one made after the draws lands where one
// made before did unless objects were left behind.
std::uintptr_t GdiObjectsInUse() {
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return count;
    HPEN probe = CreatePen(PS_SOLID, 1, 0);
    // The low 16 bits of a GDI handle are its slot in the table. The probe is deleted at once, so
    // that measuring does not take up the slot it reports.
    const std::uintptr_t slot = reinterpret_cast<std::uintptr_t>(probe) & 0xFFFF;
    DeleteObject(probe);
    return slot;
}

TEST_F(GraphicsLibrary, DrawingAThousandTimesLeaksNoGdiObject) {
    // A patterned area, a dashed line, a stroke string and a marker: each draws with objects of its own.
    std::vector<std::uint8_t> picture = {0x0A, 2, 0x18, 3, 0x28, 4, 0x68, 0x80, 0xC1, 16};
    // Four points, (0, 0), (0, 80), (80, 80) and (80, 0). The values are below 256, so the high
    // byte is 0 and the eight values fill the 16 bytes announced above.
    for (const int value : {0, 0, 0, 80, 80, 80, 80, 0})
        picture.insert(picture.end(), {0, std::uint8_t(value)});
    picture.insert(picture.end(), {0x60, 0, 0xC1, 8, 0, 0,    0,    0,    0, 90,   0, 10, 0x39, 3, 0xC3,
                                   6,    0, 0,    0, 0, 0xC1, 0xC2, 0x29, 3, 0xC2, 4, 0,  20,   0, 20});
    // Drawn once before the first count, so that objects which the library makes once and keeps
    // are not taken for a leak.
    draw(picture);
    const std::uintptr_t before = GdiObjectsInUse();
    for (int round = 0; round < 1000; ++round) draw(picture);
    EXPECT_EQ(GdiObjectsInUse(), before);
}

}  // namespace
}  // namespace vantro::system_test
