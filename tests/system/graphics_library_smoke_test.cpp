// The delivered graphics library, bound by name as the emulator binds it, drawing into a memory bitmap.
#include <windows.h>

#include <gtest/gtest.h>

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

constexpr std::int32_t kSetFieldSize = 0x5709;
constexpr std::int32_t kSelectSession = 0x5710;
constexpr std::int32_t kSetDeviceSize = 0x5719;
constexpr std::int32_t kDraw = 0x5720;
constexpr std::int32_t kLoadSymbols = 0x5764;
constexpr std::int32_t kDrawingDc = 0x5792;
constexpr int kWidth = 640;
constexpr int kHeight = 416;

class GraphicsLibrary : public testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryA(DistPath("PLOTARA.DLL").c_str());
        ASSERT_NE(module_, nullptr);
        init_ = reinterpret_cast<InitDll>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_init_dll")));
        exit_ = reinterpret_cast<ExitDll>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_exit_dll")));
        dft_ = reinterpret_cast<Dft>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_dft_3179g")));
        aid_ = reinterpret_cast<GetSf>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_get_aid_sf")));
        disp_ =
            reinterpret_cast<DispString>(reinterpret_cast<void*>(GetProcAddress(module_, "gr_disp_string")));
        ASSERT_TRUE(init_ && exit_ && dft_ && aid_ && disp_);
        for (const char* name : {"gr_get_gin_sf", "gr_print_char", "gr_get_gin_cursor_xy"})
            EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
        std::array<std::uint8_t, 256> table{};
        for (int i = 0; i < 9; ++i)
            table[static_cast<std::size_t>(0xC1 + i)] = static_cast<std::uint8_t>('A' + i);
        const std::array<HWND, 26> windows{};
        ASSERT_EQ(init_(windows.data(), 0, table.data(), 0x101), 0);
        dft_(kSetDeviceSize, 0, 720, 384, nullptr);
        dft_(kSetFieldSize, 0, kWidth - 1, kHeight - 1, nullptr);
        const std::uint8_t session = 0;
        EXPECT_EQ(dft_(kSelectSession, 0, 0, 1920, &session), 0);
        screen_ = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen_);
        bitmap_ = CreateCompatibleBitmap(screen_, kWidth, kHeight);
        previous_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, kWidth, kHeight, BLACKNESS);
    }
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
    void draw(const std::vector<std::uint8_t>& orders) {
        dft_(kDrawingDc, 0, 0, reinterpret_cast<INT_PTR>(dc_), nullptr);
        EXPECT_EQ(dft_(kDraw, 0, static_cast<INT_PTR>(orders.size() - 1), 1, orders.data()), 0);
        dft_(kDrawingDc, 0, 1, reinterpret_cast<INT_PTR>(dc_), nullptr);
    }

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
    EXPECT_EQ(GetPixel(dc_, 250, 199), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc_, 500, 199), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc_, 335, 260), RGB(0, 0, 255));
}

TEST_F(GraphicsLibrary, ExclusiveOrDrawnTwiceLeavesNothing) {
    const std::vector<std::uint8_t> line = {0x0C, 4, 0xC1, 8, 0, 0, 0, 0, 0, 100, 0, 100};
    const auto lit = [this] {
        int count = 0;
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
    dft_(kLoadSymbols, 0, 0x0102, 11, header);
    dft_(kLoadSymbols, 0, 0xFF, 18, symbol.data());
    SetTextColor(dc_, RGB(0, 255, 0));
    SetBkColor(dc_, RGB(0, 0, 0));
    const std::uint8_t text[] = {0x01};
    disp_(dc_, 100, 100, text, 1, 2, 0x70);
    EXPECT_EQ(GetPixel(dc_, 101, 101), RGB(0, 255, 0));
}

TEST_F(GraphicsLibrary, AidReplyCarriesTheAid) {
    const std::uint8_t* reply = aid_(0, 0x7D);
    EXPECT_EQ(reply[1], 0x35);
    EXPECT_EQ(reply[2], 0x88);
    EXPECT_EQ(reply[38], 0x7D);
}

}  // namespace
}  // namespace vantro::system_test
