#include "terminal/print/dib.h"

#include <algorithm>
#include <cmath>

namespace vantro {
namespace {

bool IsCoreHeader(const BITMAPINFOHEADER& header) {
    return header.biSize == sizeof(BITMAPCOREHEADER);
}

const BITMAPCOREHEADER& AsCore(const BITMAPINFOHEADER& header) {
    return reinterpret_cast<const BITMAPCOREHEADER&>(header);
}

int ColorsForBitCount(int bitCount) {
    switch (bitCount) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

// A screen device context, released with its palette put back.
class ScreenDc {
public:
    explicit ScreenDc(HPALETTE palette) : dc_(GetDC(nullptr)) {
        if (dc_ && palette) {
            previous_ = SelectPalette(dc_, palette, FALSE);
            RealizePalette(dc_);
        }
    }
    ~ScreenDc() {
        if (!dc_) return;
        if (previous_) {
            SelectPalette(dc_, previous_, FALSE);
            RealizePalette(dc_);
        }
        ReleaseDC(nullptr, dc_);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
    HPALETTE previous_ = nullptr;
};

// Locks a global block for as long as it lives.
class Locked {
public:
    explicit Locked(HGLOBAL block) : block_(block), memory_(block ? GlobalLock(block) : nullptr) {}
    ~Locked() {
        if (memory_) GlobalUnlock(block_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    template <typename T>
    T* as() const {
        return static_cast<T*>(memory_);
    }

private:
    HGLOBAL block_;
    void* memory_;
};

}  // namespace

int GetDibColorCount(const BITMAPINFOHEADER& header) {
    if (IsCoreHeader(header)) return ColorsForBitCount(AsCore(header).bcBitCount);
    if (header.biClrUsed != 0) return static_cast<int>(header.biClrUsed);
    return ColorsForBitCount(header.biBitCount);
}

int GetDibColorTableSize(const BITMAPINFOHEADER& header) {
    return GetDibColorCount(header) *
           static_cast<int>(IsCoreHeader(header) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD));
}

int GetDibWidth(const BITMAPINFOHEADER& header) {
    return IsCoreHeader(header) ? AsCore(header).bcWidth : header.biWidth;
}

int GetDibHeight(const BITMAPINFOHEADER& header) {
    return IsCoreHeader(header) ? AsCore(header).bcHeight : header.biHeight;
}

int GetDibBits(const BITMAPINFOHEADER& header) {
    return static_cast<int>(header.biSize) + GetDibColorTableSize(header);
}

DWORD GetDibImageSize(const BITMAPINFOHEADER& header) {
    if (!IsCoreHeader(header) && header.biSizeImage != 0) return header.biSizeImage;
    const int bitCount = IsCoreHeader(header) ? AsCore(header).bcBitCount : header.biBitCount;
    const DWORD size = static_cast<DWORD>((bitCount * GetDibWidth(header) + 31) / 32 * 4) *
                       static_cast<DWORD>(std::abs(GetDibHeight(header)));
    const bool compressed =
        !IsCoreHeader(header) && header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS;
    return compressed ? size + size / 2 : size;
}

GlobalBlock ConvertBitmapToDib(HBITMAP bitmap, DWORD compression, WORD bitCount, HPALETTE palette) {
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return {};
    ScreenDc screen(palette ? palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    if (!screen.get()) return {};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = bitCount != 0 ? bitCount : static_cast<WORD>(info.bmPlanes * info.bmBitsPixel);
    header.biCompression = compression;

    // A first request without bits lets the system complete the header.
    const std::size_t tableRoom = 256 * sizeof(RGBQUAD);
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, sizeof header + tableRoom));
    if (!block) return {};
    {
        Locked memory(block.get());
        auto* filled = memory.as<BITMAPINFOHEADER>();
        if (!filled) return {};
        *filled = header;
        GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight), nullptr,
                  reinterpret_cast<BITMAPINFO*>(filled), DIB_RGB_COLORS);
        header = *filled;
    }
    header.biSizeImage = GetDibImageSize(header);
    const SIZE_T total = static_cast<SIZE_T>(GetDibBits(header)) + header.biSizeImage;
    HGLOBAL grown =
        GlobalReAlloc(block.get(), std::max<SIZE_T>(total, sizeof header + tableRoom), GMEM_MOVEABLE);
    if (!grown) return {};
    block.release();
    block = GlobalBlock(grown);
    Locked memory(block.get());
    auto* filled = memory.as<BITMAPINFOHEADER>();
    if (!filled) return {};
    *filled = header;
    Byte* bits = reinterpret_cast<Byte*>(filled) + GetDibBits(header);
    if (!GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight), bits,
                   reinterpret_cast<BITMAPINFO*>(filled), DIB_RGB_COLORS)) {
        return {};
    }
    return block;
}

bool IsBitmapBlank(HBITMAP bitmap, DWORD compression) {
    if (!bitmap) return true;
    const GlobalBlock dib = ConvertBitmapToDib(bitmap, compression, 0, nullptr);
    if (!dib) return false;
    Locked memory(dib.get());
    const auto* header = memory.as<BITMAPINFOHEADER>();
    if (!header) return false;
    const Byte* bits = reinterpret_cast<const Byte*>(header) + GetDibBits(*header);
    return std::all_of(bits, bits + GetDibImageSize(*header), [](Byte byte) { return byte == 0; });
}

OwnedBitmap CopyBitmapRect(HBITMAP bitmap, const RECT& rectangle) {
    const int width = rectangle.right - rectangle.left;
    const int height = rectangle.bottom - rectangle.top;
    if (!bitmap || width <= 0 || height <= 0) return {};
    HDC screen = GetDC(nullptr);
    if (!screen) return {};
    OwnedBitmap copy(CreateCompatibleBitmap(screen, width, height));
    OwnedDc source(CreateCompatibleDC(screen));
    OwnedDc target(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    if (!copy || !source || !target) return {};
    const HGDIOBJ oldSource = SelectObject(source.get(), bitmap);
    const HGDIOBJ oldTarget = SelectObject(target.get(), copy.get());
    const bool copied =
        BitBlt(target.get(), 0, 0, width, height, source.get(), rectangle.left, rectangle.top, SRCCOPY);
    SelectObject(source.get(), oldSource);
    SelectObject(target.get(), oldTarget);
    return copied ? std::move(copy) : OwnedBitmap();
}

OwnedBitmap CopyBitmap(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return {};
    return CopyBitmapRect(bitmap, RECT{0, 0, info.bmWidth, info.bmHeight});
}

OwnedPalette CopyPalette(HPALETTE palette) {
    WORD count = 0;
    if (!palette || !GetObject(palette, sizeof count, &count) || count == 0) return {};
    std::vector<Byte> record(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(record.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = count;
    GetPaletteEntries(palette, 0, count, logical->palPalEntry);
    return OwnedPalette(CreatePalette(logical));
}

void PrintDib(HDC printer, const GlobalBlock& dib, const RECT& rectangle,
              const std::function<void(const RECT& band)>& decorations) {
    Locked memory(dib.get());
    const auto* header = memory.as<BITMAPINFOHEADER>();
    const int targetWidth = rectangle.right - rectangle.left;
    const int targetHeight = rectangle.bottom - rectangle.top;
    if (!header || targetWidth <= 0 || targetHeight <= 0) return;
    const int width = GetDibWidth(*header);
    const int height = std::abs(GetDibHeight(*header));
    const auto* bits = reinterpret_cast<const Byte*>(header) + GetDibBits(*header);
    SetStretchBltMode(printer, COLORONCOLOR);
    const auto printBand = [&](const RECT& band) {
        RECT part{};
        if (IntersectRect(&part, &band, &rectangle)) {
            // The part of the bitmap under the part of the target, rounded to whole pixels; the rows of
            // the bits count from the bottom.
            const auto scaleX = [&](LONG x) {
                return static_cast<int>(std::lround(double(x - rectangle.left) * width / targetWidth));
            };
            const auto scaleY = [&](LONG y) {
                return static_cast<int>(std::lround(double(y - rectangle.top) * height / targetHeight));
            };
            const int sourceLeft = scaleX(part.left);
            const int sourceTop = scaleY(part.top);
            const int sourceWidth = std::max(1, scaleX(part.right) - sourceLeft);
            const int sourceHeight = std::max(1, scaleY(part.bottom) - sourceTop);
            StretchDIBits(printer, part.left, part.top, part.right - part.left, part.bottom - part.top,
                          sourceLeft, height - sourceTop - sourceHeight, sourceWidth, sourceHeight, bits,
                          reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY);
        }
        if (decorations) decorations(band);
    };
    int query = NEXTBAND;
    if (!Escape(printer, QUERYESCSUPPORT, sizeof query, reinterpret_cast<LPCSTR>(&query), nullptr)) {
        printBand(RECT{0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)});
        return;
    }
    for (;;) {
        RECT band{};
        if (Escape(printer, NEXTBAND, 0, nullptr, &band) <= 0 || IsRectEmpty(&band)) break;
        printBand(band);
    }
}

}  // namespace vantro
