// What Windows 3.x gives a program and Win32 does not, made over Win32 for the 16-bit variant: the
// previous instance, the version and flags words, global blocks that far pointers can reach, and the
// print spooler's job functions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "shared/bytes.h"

namespace vantro::win3 {

// True when another copy of the module runs. The first copy to ask holds the module's name from then
// until it ends.
bool HasPreviousInstance(std::string_view module);

// The words that GetVersion and GetWinFlags give a 16-bit program: Windows 3.10 under Windows NT (with
// WF_WINNT) and 3.95 under Windows 95, each with the DOS version it reports.
struct VersionWords {
    unsigned windowsMajor;
    unsigned windowsMinor;
    unsigned dosMajor;
    unsigned dosMinor;
};
VersionWords GetVersionWords();

inline constexpr DWORD WF_PMODE = 0x0001;
inline constexpr DWORD WF_CPU286 = 0x0002;
inline constexpr DWORD WF_CPU386 = 0x0004;
inline constexpr DWORD WF_CPU486 = 0x0008;
inline constexpr DWORD WF_STANDARD = 0x0010;
inline constexpr DWORD WF_ENHANCED = 0x0020;
inline constexpr DWORD WF_80x87 = 0x0400;
inline constexpr DWORD WF_WINNT = 0x4000;
DWORD GetWinFlags();

// A far pointer as a 16-bit program stores it: offset, then segment. Our segments are flat, so the two
// words are the low and the high half of an address below 4 GiB.
struct FarPointer {
    std::uint16_t offset = 0;
    std::uint16_t segment = 0;
};
// Null for null and for an address that does not fit into 32 bits.
FarPointer ToFarPointer(const void* address);
void* FromFarPointer(FarPointer pointer);

// A moveable, zero-filled global block, locked for its whole life, at an address that a far pointer
// reaches. Null when there is no such memory.
void* AllocateGlobal(std::size_t size);
void FreeGlobal(void* data);

// The print spooler's job functions: a job is opened on a printer or port, written in pages. Every
// function answers one of the spooler errors (all negative) on failure.
using HPJOB = int;
inline constexpr int kSpError = -1;
inline constexpr int kSpAppAbort = -2;
inline constexpr int kSpUserAbort = -3;
inline constexpr int kSpOutOfDisk = -4;
inline constexpr int kSpOutOfMemory = -5;
inline bool IsSpoolError(int result) {
    return result <= kSpError && result >= kSpOutOfMemory;
}

HPJOB OpenJob(std::string_view port, std::string_view title);
int StartSpoolPage(HPJOB job);
// The count written.
int WriteSpool(HPJOB job, ByteView bytes);
int EndSpoolPage(HPJOB job);
int CloseJob(HPJOB job);

}  // namespace vantro::win3
