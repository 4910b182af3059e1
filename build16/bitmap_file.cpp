#include "build16/bitmap_file.h"

#include <limits>
#include <vector>

#include "shared/win32/files.h"

namespace vantro {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
// Larger pictures than this are no splash picture.
constexpr std::size_t kLargestFile = 64 * 1024 * 1024;

std::uint32_t Little(ByteView bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i > 0; --i) value = value << 8 | bytes[at + i - 1];
    return value;
}

bool IsBitCount(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

int DibColorCount(ByteView header) {
    if (header.size() < kCoreHeaderSize) return 0;
    const std::uint32_t size = Little(header, 0, 4);
    const bool core = size == kCoreHeaderSize;
    if (!core && (size < kInfoHeaderSize || header.size() < kInfoHeaderSize)) return 0;
    const std::uint32_t bitCount = core ? Little(header, 10, 2) : Little(header, 14, 2);
    if (!core) {
        if (const std::uint32_t used = Little(header, 32, 4)) {
            return used > 256 ? -1 : static_cast<int>(used);
        }
    }
    return bitCount <= 8 ? 1 << bitCount : 0;
}

std::size_t DibImageSize(int width, int height, int bitCount) {
    const std::uint64_t row = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t size =
        row * static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
    return size > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::size_t>::max()
                                                            : static_cast<std::size_t>(size);
}

std::optional<PackedBitmap> PackedBitmap::FromBytes(Bytes bytes, std::size_t bitsOffset) {
    if (bytes.size() < kCoreHeaderSize) return std::nullopt;
    PackedBitmap picture;
    const std::uint32_t headerSize = Little(bytes, 0, 4);
    picture.core_ = headerSize == kCoreHeaderSize;
    std::uint32_t planes = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t imageSize = 0;
    std::size_t tableStart = headerSize;
    if (picture.core_) {
        picture.width_ = static_cast<int>(Little(bytes, 4, 2));
        picture.height_ = static_cast<int>(Little(bytes, 6, 2));
        planes = Little(bytes, 8, 2);
        picture.bitCount_ = static_cast<int>(Little(bytes, 10, 2));
    } else {
        if (headerSize < kInfoHeaderSize || headerSize > bytes.size()) return std::nullopt;
        picture.width_ = static_cast<std::int32_t>(Little(bytes, 4, 4));
        picture.height_ = static_cast<std::int32_t>(Little(bytes, 8, 4));
        planes = Little(bytes, 12, 2);
        picture.bitCount_ = static_cast<int>(Little(bytes, 14, 2));
        compression = Little(bytes, 16, 4);
        imageSize = Little(bytes, 20, 4);
        // The three colour masks follow a plain information header.
        if (compression == BI_BITFIELDS && headerSize == kInfoHeaderSize) tableStart += 12;
    }
    if (picture.width_ <= 0 || picture.height_ == 0 || picture.height_ == std::numeric_limits<int>::min())
        return std::nullopt;
    if (planes != 1 || !IsBitCount(static_cast<std::uint32_t>(picture.bitCount_))) return std::nullopt;

    picture.colorCount_ = DibColorCount(bytes);
    if (picture.colorCount_ < 0) return std::nullopt;
    const std::size_t tableEnd =
        tableStart + static_cast<std::size_t>(picture.colorCount_) * (picture.core_ ? 3 : 4);
    if (tableEnd > bytes.size() || bitsOffset < tableEnd || bitsOffset > bytes.size()) return std::nullopt;

    std::size_t bitsSize = 0;
    switch (compression) {
        case BI_RGB:
        case BI_BITFIELDS: bitsSize = DibImageSize(picture.width_, picture.height_, picture.bitCount_); break;
        case BI_RLE8:
        case BI_RLE4:
            if (imageSize == 0 || picture.height_ < 0) return std::nullopt;
            bitsSize = imageSize;
            break;
        default: return std::nullopt;
    }
    if (bitsSize > bytes.size() - bitsOffset) return std::nullopt;

    picture.bytes_ = std::move(bytes);
    picture.bitsOffset_ = bitsOffset;
    return picture;
}

RGBQUAD PackedBitmap::color(int index) const {
    if (index < 0 || index >= colorCount_) return {};
    const std::size_t headerSize = Little(bytes_, 0, 4);
    if (core_) {
        const Byte* entry = bytes_.data() + headerSize + static_cast<std::size_t>(index) * 3;
        return {entry[0], entry[1], entry[2], 0};
    }
    const Byte* entry = bytes_.data() + headerSize + static_cast<std::size_t>(index) * 4;
    return {entry[0], entry[1], entry[2], 0};
}

std::optional<PackedBitmap> ReadBitmapFile(std::string name) {
    const std::size_t folderEnd = name.find_last_of("\\/:");
    if (name.find('.', folderEnd == std::string::npos ? 0 : folderEnd) == std::string::npos) name += ".BMP";
    if (!FileExists(name)) return std::nullopt;
    std::optional<Bytes> file = ReadWholeFile(name, kLargestFile);
    if (!file || file->size() < kFileHeaderSize || (*file)[0] != 'B' || (*file)[1] != 'M')
        return std::nullopt;
    const std::uint32_t bitsOffset = Little(*file, 10, 4);
    if (bitsOffset < kFileHeaderSize) return std::nullopt;
    return PackedBitmap::FromBytes(Bytes(file->begin() + kFileHeaderSize, file->end()),
                                   bitsOffset - kFileHeaderSize);
}

OwnedPalette PaletteOf(const PackedBitmap& picture) {
    const int count = picture.colorCount();
    if (count == 0) return {};
    std::vector<Byte> storage(sizeof(LOGPALETTE) + static_cast<std::size_t>(count) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) {
        const RGBQUAD color = picture.color(i);
        palette->palPalEntry[i] = {color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
    }
    return OwnedPalette(CreatePalette(palette));
}

OwnedBitmap LoadBitmapFile(HDC dc, const std::string& name, RECT* rectangle, OwnedPalette* palette,
                           std::optional<PackedBitmap>* file) {
    std::optional<PackedBitmap> picture = ReadBitmapFile(name);
    if (!picture) return {};
    if (rectangle) {
        if (rectangle->right == -1) rectangle->right = picture->width();
        if (rectangle->bottom == -1) rectangle->bottom = std::abs(picture->height());
        if (rectangle->left == -1) rectangle->left = 0;
        if (rectangle->top == -1) rectangle->top = 0;
    }
    OwnedBitmap bitmap(CreateDIBitmap(dc, &picture->info()->bmiHeader, CBM_INIT, picture->bits(),
                                      picture->info(), DIB_RGB_COLORS));
    if (palette) *palette = PaletteOf(*picture);
    if (file) *file = std::move(picture);
    return bitmap;
}

void DrawBitmapFile(HDC dc, SIZE size, POINT position, HBITMAP bitmap, HPALETTE palette,
                    const PackedBitmap* file) {
    OwnedDc memory(CreateCompatibleDC(dc));
    if (!memory) return;
    SetMapMode(memory.get(), GetMapMode(dc));
    HPALETTE previous = nullptr;
    HPALETTE previousInMemory = nullptr;
    if (palette) {
        previous = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
        previousInMemory = SelectPalette(memory.get(), palette, FALSE);
        RealizePalette(memory.get());
    }
    if (file) {
        const int height = std::abs(file->height());
        StretchDIBits(dc, position.x, position.y, file->width(), height, 0, 0, file->width(), height,
                      file->bits(), file->info(), DIB_RGB_COLORS, SRCCOPY);
    } else if (bitmap) {
        const SelectedObject selected(memory.get(), bitmap);
        BitBlt(dc, position.x, position.y, size.cx, size.cy, memory.get(), 0, 0, SRCCOPY);
    }
    if (palette) {
        SelectPalette(memory.get(), previousInMemory, FALSE);
        SelectPalette(dc, previous, FALSE);
    }
}

std::optional<BITMAPINFOHEADER> CompletedInfoHeader(const PackedBitmap& picture) {
    if (picture.isCore()) return std::nullopt;
    BITMAPINFOHEADER header = picture.info()->bmiHeader;
    header.biSize = sizeof header;
    if (header.biSizeImage == 0)
        header.biSizeImage =
            static_cast<DWORD>(DibImageSize(picture.width(), picture.height(), picture.bitCount()));
    if (header.biClrUsed == 0) header.biClrUsed = static_cast<DWORD>(picture.colorCount());
    return header;
}

void StretchPackedBitmap(HDC dc, const RECT& rectangle, const PackedBitmap* picture, DWORD rasterOperation) {
    const int width = rectangle.right - rectangle.left;
    const int height = rectangle.bottom - rectangle.top;
    if (!picture) {
        PatBlt(dc, rectangle.left, rectangle.top, width, height, rasterOperation);
        return;
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, rectangle.left, rectangle.top, width, height, 0, 0, picture->width(),
                  std::abs(picture->height()), picture->bits(), picture->info(), DIB_RGB_COLORS,
                  rasterOperation);
}

std::optional<PackedBitmap> ToMonochrome(HBITMAP bitmap) {
    BITMAP shape{};
    if (!bitmap || !GetObject(bitmap, sizeof shape, &shape)) return std::nullopt;
    constexpr std::size_t kTable = 2 * sizeof(RGBQUAD);
    const std::size_t image = DibImageSize(shape.bmWidth, shape.bmHeight, 1);
    Bytes bytes(kInfoHeaderSize + kTable + image);
    auto* info = reinterpret_cast<BITMAPINFO*>(bytes.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), shape.bmWidth, shape.bmHeight, 1, 1, BI_RGB,
                       static_cast<DWORD>(image)};
    const WindowDc screen(nullptr);
    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(shape.bmHeight),
                  bytes.data() + kInfoHeaderSize + kTable, info, DIB_RGB_COLORS) == 0)
        return std::nullopt;
    info->bmiHeader.biClrUsed = 0;
    return PackedBitmap::FromBytes(std::move(bytes), kInfoHeaderSize + kTable);
}

}  // namespace vantro
