// The record by which a 16-bit EHLLAPI library finds the program's data: the timing window fills it
// when the library asks with its signature, and calls the library back when the window goes.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "build16/windows3.h"
#include "shared/bytes.h"

namespace vantro {

inline constexpr std::size_t kHllapiRecordSize = 18;

// Far pointers to the table of session blocks (one far pointer per slot, null for an empty slot), to
// the two halves of the global translate table, and the number of slots. The first far pointer is
// a place the library may use for itself; the program leaves it null.
struct HllapiRecord {
    win3::FarPointer reserved;
    win3::FarPointer sessionTable;
    win3::FarPointer toEbcdic;
    win3::FarPointer toAscii;
    std::uint16_t slotCount = 0;
};

// Little-endian, far pointers as offset then segment.
std::array<Byte, kHllapiRecordSize> PackHllapiRecord(const HllapiRecord& record);

// Brings the table of session blocks up to date and describes where everything lies.
HllapiRecord CurrentHllapiRecord();

// The timing window's answers that only this variant gives.
std::optional<LRESULT> AnswerHllapiMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vantro
