#include "build16/bitmap_file.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>

#include "shared/win32/files.h"
#include "tests/build16/test_bitmaps.h"

namespace vantro {
namespace {

using test::BitmapFile;
using test::CoreBitmapFile;
using test::PutLittle;

class BitmapFiles : public testing::Test {
protected:
    std::string write(const Bytes& bytes, const std::string& name = "picture.bmp") {
        path_ = ProgramFolder() + name;
        test::WriteFile(path_, bytes);
        return path_;
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::string path_;
};

TEST_F(BitmapFiles, ReadsInformationAndCoreHeadersWithTheirColourTables) {
    std::optional<PackedBitmap> picture = ReadBitmapFile(write(BitmapFile(33, 7, 4, 16)));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 33);
    EXPECT_EQ(picture->height(), 7);
    EXPECT_EQ(picture->colorCount(), 16);
    EXPECT_EQ(picture->color(3).rgbRed, 252);

    picture = ReadBitmapFile(write(CoreBitmapFile(5, 5, 8)));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isCore());
    EXPECT_EQ(picture->colorCount(), 256) << "a table of 768 bytes";
    EXPECT_FALSE(CompletedInfoHeader(*picture));
}

TEST_F(BitmapFiles, AddsTheExtensionToANameWithoutAPeriod) {
    write(BitmapFile(4, 4, 8, 2), "SPLASHNAME.BMP");
    EXPECT_TRUE(ReadBitmapFile(ProgramFolder() + "SPLASHNAME"));
}

struct BrokenFile {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;
};

class BrokenBitmapFiles : public BitmapFiles, public testing::WithParamInterface<BrokenFile> {};

// Each field that says where something lies or how large it is can point outside the file.
TEST_P(BrokenBitmapFiles, AreRefused) {
    Bytes file = BitmapFile(16, 4, 8, 4);
    ASSERT_TRUE(ReadBitmapFile(write(file))) << "whole, the file is sound";
    const BrokenFile& broken = GetParam();
    if (broken.width == 0) {
        file.resize(broken.at);
    } else {
        PutLittle(file, broken.at, broken.value, broken.width);
    }
    EXPECT_FALSE(ReadBitmapFile(write(file)));
}

INSTANTIATE_TEST_SUITE_P(
    EachField, BrokenBitmapFiles,
    testing::Values(
        BrokenFile{"NotBM", 0, 'X', 1}, BrokenFile{"Short", 10, 0, 0}, BrokenFile{"NoWholeHeader", 40, 0, 0},
        BrokenFile{"HeaderBeyondTheFile", 14, 4000, 4}, BrokenFile{"BitsBeforeTheTable", 10, 54, 4},
        BrokenFile{"BitsBeyondTheFile", 10, 100000, 4}, BrokenFile{"MoreColoursThanTheFileHolds", 46, 256, 4},
        BrokenFile{"ColoursBeyondAnyTable", 46, 70000, 4}, BrokenFile{"RowsBeyondTheFile", 22, 5, 4},
        BrokenFile{"WidthThatOverflows", 18, 0x7FFFFFFF, 4}, BrokenFile{"NoWidth", 18, 0, 4},
        BrokenFile{"TwoPlanes", 26, 2, 2}, BrokenFile{"OddBitCount", 28, 7, 2},
        BrokenFile{"CompressedWithoutSize", 30, BI_RLE8, 4}, BrokenFile{"UnknownCompression", 30, 9, 4},
        BrokenFile{"BitsCutShort", 14 + 40 + 16 + 60, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BitmapFiles, LoadsADeviceBitmapAndAPaletteAndFillsTheRectangleItWasAskedFor) {
    Bytes file = BitmapFile(12, 9, 8, 3);
    const std::string path = write(file);
    const WindowDc screen(nullptr);
    RECT rectangle{-1, 5, -1, -1};
    OwnedPalette palette;
    std::optional<PackedBitmap> kept;
    const OwnedBitmap bitmap = LoadBitmapFile(screen.get(), path, &rectangle, &palette, &kept);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(rectangle.left, 0);
    EXPECT_EQ(rectangle.top, 5);
    EXPECT_EQ(rectangle.right, 12);
    EXPECT_EQ(rectangle.bottom, 9);
    ASSERT_TRUE(palette);
    PALETTEENTRY entries[3]{};
    EXPECT_EQ(GetPaletteEntries(palette.get(), 0, 3, entries), 3u);
    EXPECT_EQ(entries[2].peRed, 253);
    EXPECT_EQ(entries[2].peBlue, 2);
    ASSERT_TRUE(kept);
    const std::optional<BITMAPINFOHEADER> header = CompletedInfoHeader(*kept);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->biSizeImage, 12u * 9u);
    EXPECT_EQ(header->biClrUsed, 3u);

    EXPECT_FALSE(LoadBitmapFile(screen.get(), ProgramFolder() + "NOWHERE.BMP", nullptr, nullptr, nullptr));
}

// The colour of a pixel of a 24-bit bitmap drawn by the routine.
COLORREF PixelAfter(const std::function<void(HDC)>& draw, int x, int y) {
    const WindowDc screen(nullptr);
    OwnedDc memory(CreateCompatibleDC(screen.get()));
    OwnedBitmap target(CreateCompatibleBitmap(screen.get(), 16, 16));
    const SelectedObject selected(memory.get(), target.get());
    PatBlt(memory.get(), 0, 0, 16, 16, BLACKNESS);
    draw(memory.get());
    return GetPixel(memory.get(), x, y) & 0xFFFFFF;
}

TEST_F(BitmapFiles, DrawsThePictureAtItsOwnSizeOrStretchedOrFillsWithoutOne) {
    // One white pixel in a picture of 2 x 2 with colours black and white.
    Bytes file = BitmapFile(2, 2, 8, 2);
    for (int i = 0; i < 3; ++i) file[54 + 4 + i] = 0xFF;
    file[62 + 4] = 1;  // the top row, bottom-up, first pixel
    const std::optional<PackedBitmap> picture = ReadBitmapFile(write(file));
    ASSERT_TRUE(picture);

    EXPECT_EQ(PixelAfter(
                  [&](HDC dc) {
                      DrawBitmapFile(dc, {16, 16}, {3, 3}, nullptr, nullptr, &*picture);
                  },
                  3, 3),
              0xFFFFFFu);
    EXPECT_EQ(PixelAfter(
                  [&](HDC dc) {
                      DrawBitmapFile(dc, {16, 16}, {3, 3}, nullptr, nullptr, &*picture);
                  },
                  5, 3),
              0u)
        << "drawn at its own size only";
    EXPECT_EQ(PixelAfter(
                  [&](HDC dc) {
                      StretchPackedBitmap(dc, {0, 0, 16, 16}, &*picture, SRCCOPY);
                  },
                  7, 7),
              0xFFFFFFu);
    EXPECT_EQ(PixelAfter(
                  [&](HDC dc) {
                      StretchPackedBitmap(dc, {0, 0, 16, 16}, nullptr, WHITENESS);
                  },
                  15, 15),
              0xFFFFFFu);
}

TEST(Monochrome, MakesOneBitPerPixelWithTwoColours) {
    const WindowDc screen(nullptr);
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen.get(), 10, 3));
    const std::optional<PackedBitmap> converted = ToMonochrome(bitmap.get());
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->bitCount(), 1);
    EXPECT_EQ(converted->width(), 10);
    EXPECT_EQ(converted->colorCount(), 2);
    EXPECT_FALSE(ToMonochrome(nullptr));
}

}  // namespace
}  // namespace vantro
