// Packed device-independent bitmaps: their headers, conversion from device bitmaps, blank pictures and
// copies.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "terminal/print/dib.h"

namespace vantro {
namespace {

BITMAPINFOHEADER InformationHeader(int bitCount, DWORD used = 0) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biClrUsed = used;
    return header;
}

BITMAPINFOHEADER CoreHeader(int bitCount) {
    BITMAPINFOHEADER header{};
    BITMAPCOREHEADER core{sizeof(BITMAPCOREHEADER), 5, 7, 1, static_cast<WORD>(bitCount)};
    std::memcpy(&header, &core, sizeof core);
    return header;
}

// A bitmap of the screen's format, black but for the pixels given.
OwnedBitmap Picture(int width, int height, std::vector<POINT> white = {}) {
    HDC screen = GetDC(nullptr);
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen, width, height));
    OwnedDc memory(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    PatBlt(memory.get(), 0, 0, width, height, BLACKNESS);
    for (const POINT point : white) SetPixel(memory.get(), point.x, point.y, RGB(255, 255, 255));
    SelectObject(memory.get(), old);
    return bitmap;
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    OwnedDc memory(CreateCompatibleDC(nullptr));
    const HGDIOBJ old = SelectObject(memory.get(), bitmap);
    const COLORREF color = GetPixel(memory.get(), x, y);
    SelectObject(memory.get(), old);
    return color;
}

TEST(Dib, HeadersGiveColourTablesSizesAndBits) {
    const struct {
        BITMAPINFOHEADER header;
        int colors, tableSize, width, height, bits;
    } cases[] = {
        {CoreHeader(1), 2, 6, 5, 7, 12 + 6},
        {CoreHeader(8), 256, 768, 5, 7, 12 + 768},
        {CoreHeader(24), 0, 0, 5, 7, 12},
        {InformationHeader(4), 16, 64, 3, 2, 40 + 64},
        {InformationHeader(8, 20), 20, 80, 3, 2, 40 + 80},
        {InformationHeader(32), 0, 0, 3, 2, 40},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(GetDibColorCount(each.header), each.colors);
        EXPECT_EQ(GetDibColorTableSize(each.header), each.tableSize);
        EXPECT_EQ(GetDibWidth(each.header), each.width);
        EXPECT_EQ(GetDibHeight(each.header), each.height);
        EXPECT_EQ(GetDibBits(each.header), each.bits);
    }
    // Rows are padded to four bytes; a compressed image may need half as much again.
    EXPECT_EQ(GetDibImageSize(InformationHeader(24)), 12u * 2);
    BITMAPINFOHEADER compressed = InformationHeader(8);
    compressed.biCompression = BI_RLE8;
    EXPECT_EQ(GetDibImageSize(compressed), 4u * 2 * 3 / 2);
}

TEST(Dib, ABitmapIsBlankOnlyWhenAllItsBitsAreZero) {
    EXPECT_TRUE(IsBitmapBlank(Picture(17, 5).get(), BI_RGB));
    EXPECT_FALSE(IsBitmapBlank(Picture(17, 5, {{16, 4}}).get(), BI_RGB));
    EXPECT_TRUE(IsBitmapBlank(nullptr, BI_RGB));
}

TEST(Dib, ConversionKeepsThePixelsBottomUp) {
    const OwnedBitmap picture = Picture(3, 2, {{2, 0}});
    const GlobalBlock dib = ConvertBitmapToDib(picture.get(), BI_RGB, 24, nullptr);
    ASSERT_TRUE(dib);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib.get()));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, 3);
    EXPECT_EQ(header->biHeight, 2);
    EXPECT_EQ(header->biBitCount, 24);
    const auto* bits = reinterpret_cast<const Byte*>(header) + GetDibBits(*header);
    // The top row comes last; each row of three pixels is padded to 12 bytes.
    const std::vector<Byte> bottom(bits, bits + 9), top(bits + 12, bits + 21);
    EXPECT_EQ(bottom, std::vector<Byte>(9, 0));
    EXPECT_EQ(top, (std::vector<Byte>{0, 0, 0, 0, 0, 0, 255, 255, 255}));
    GlobalUnlock(dib.get());
}

TEST(Dib, CopiesOfBitmapsAndPalettes) {
    const OwnedBitmap picture = Picture(10, 8, {{6, 5}});
    const OwnedBitmap whole = CopyBitmap(picture.get());
    EXPECT_EQ(PixelOf(whole.get(), 6, 5), RGB(255, 255, 255));
    const OwnedBitmap part = CopyBitmapRect(picture.get(), RECT{5, 4, 8, 8});
    BITMAP info{};
    ASSERT_TRUE(GetObject(part.get(), sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 4);
    EXPECT_EQ(PixelOf(part.get(), 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(part.get(), 0, 0), RGB(0, 0, 0));

    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } two{{0x300, 2, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}}};
    const OwnedPalette palette(CreatePalette(&two.head));
    const OwnedPalette copy = CopyPalette(palette.get());
    ASSERT_TRUE(copy);
    PALETTEENTRY entries[2] = {};
    EXPECT_EQ(GetPaletteEntries(copy.get(), 0, 2, entries), 2u);
    EXPECT_EQ(entries[1].peGreen, 50);
    EXPECT_FALSE(CopyPalette(nullptr));
}

}  // namespace
}  // namespace vantro
