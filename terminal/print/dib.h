// Device-independent bitmaps packed in one global memory block (header, colour table, bits), made from
// device bitmaps and printed on a printer in bands; and copies of bitmaps and palettes.
#pragma once

#include <windows.h>

#include <functional>

#include "shared/win32/handles.h"

namespace vantro {

// A header at the start of a packed bitmap: the information header or the older core header.
int GetDibColorCount(const BITMAPINFOHEADER& header);
int GetDibColorTableSize(const BITMAPINFOHEADER& header);
int GetDibWidth(const BITMAPINFOHEADER& header);
int GetDibHeight(const BITMAPINFOHEADER& header);
// The offset of the bits from the start of the header.
int GetDibBits(const BITMAPINFOHEADER& header);
// The bytes of the bits, also when the header leaves the image size 0.
DWORD GetDibImageSize(const BITMAPINFOHEADER& header);

// A bit count of 0 keeps the bitmap's own; without a palette the default one is used. Empty on failure.
GlobalBlock ConvertBitmapToDib(HBITMAP bitmap, DWORD compression, WORD bitCount, HPALETTE palette);
// True when there is no bitmap or every byte of its bits is 0; false also when it cannot be read.
bool IsBitmapBlank(HBITMAP bitmap, DWORD compression);

OwnedBitmap CopyBitmap(HBITMAP bitmap);
OwnedBitmap CopyBitmapRect(HBITMAP bitmap, const RECT& rectangle);
// Empty for a palette without entries.
OwnedPalette CopyPalette(HPALETTE palette);

// Prints the packed bitmap stretched into the rectangle (device units), band by band as the printer
// gives them; what else belongs on the page is drawn for each band by the decorations.
void PrintDib(HDC printer, const GlobalBlock& dib, const RECT& rectangle,
              const std::function<void(const RECT& band)>& decorations = {});

}  // namespace vantro
