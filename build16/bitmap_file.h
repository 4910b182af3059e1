// Bitmap files beside the program: read whole, checked, turned into device bitmaps and palettes, drawn.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "shared/bytes.h"
#include "shared/win32/handles.h"

namespace vantro {

// A packed bitmap: an information header (40 bytes or more) or the 12-byte core header of older files,
// its colour table, then the bits.
class PackedBitmap {
public:
    // Nothing when the header, the colour table or the bits do not lie inside the bytes.
    static std::optional<PackedBitmap> FromBytes(Bytes bytes, std::size_t bitsOffset);

    int width() const { return width_; }
    // Negative for a picture stored top row first.
    int height() const { return height_; }
    int bitCount() const { return bitCount_; }
    bool isCore() const { return core_; }
    int colorCount() const { return colorCount_; }
    RGBQUAD color(int index) const;

    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes_.data()); }
    const Byte* bits() const { return bytes_.data() + bitsOffset_; }

private:
    PackedBitmap() = default;

    Bytes bytes_;
    std::size_t bitsOffset_ = 0;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    bool core_ = false;
    int colorCount_ = 0;
};

// The colour-table entries of a header: the used-colour count when an information header sets it, else
// 2, 16 or 256 by a bit count of 1, 4 or 8, and none above 8.
int DibColorCount(ByteView header);
// Bytes of the rows, each padded to 4 bytes.
std::size_t DibImageSize(int width, int height, int bitCount);

// A file that begins with "BM"; ".BMP" is added to a name without a period. Nothing when the file is
// missing, short or does not hold what its headers say.
std::optional<PackedBitmap> ReadBitmapFile(std::string name);

// Fills the rectangle's fields that are -1: width and height from the picture, left and top 0.
OwnedBitmap LoadBitmapFile(HDC dc, const std::string& name, RECT* rectangle, OwnedPalette* palette,
                           std::optional<PackedBitmap>* file);

// One entry for each colour of the table; none for a picture without one.
OwnedPalette PaletteOf(const PackedBitmap& picture);

// With the file, its bits at their own size at the position; without it, the device bitmap at the size.
void DrawBitmapFile(HDC dc, SIZE size, POINT position, HBITMAP bitmap, HPALETTE palette,
                    const PackedBitmap* file);

// The information header of a packed bitmap with its image size and colour count filled in when they
// are 0. Nothing for a bitmap without an information header.
std::optional<BITMAPINFOHEADER> CompletedInfoHeader(const PackedBitmap& picture);

// Stretches the picture into the rectangle; without one, fills the rectangle with the raster operation.
void StretchPackedBitmap(HDC dc, const RECT& rectangle, const PackedBitmap* picture, DWORD rasterOperation);

// The bitmap as a packed bitmap of one bit per pixel; nothing when the system cannot convert it.
std::optional<PackedBitmap> ToMonochrome(HBITMAP bitmap);

}  // namespace vantro
