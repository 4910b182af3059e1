/*
 * Stands in for Windows 3.x services by means of Win32 calls. Global blocks come from the global
 * heap when it returns a low enough address and from a search of the address space otherwise;
 * GlobalBlocks records the first kind, so that FreeGlobal knows how to release each. Spooler jobs
 * are small numbers that lead to an open printer in Jobs. A job runs from OpenJob through pages
 * and writes to CloseJob, which alone closes the printer of a job that was opened.
 */
#include "build16/windows3.h"

#include <winspool.h>

#include <map>
#include <string>

#include "shared/win32/handles.h"

namespace vantro::win3 {
namespace {

// 4 GiB, the first address that two 16-bit words cannot hold. It is 64 bits wide so that sums
// compared with it do not wrap.
constexpr std::uint64_t kFarLimit = 0x1'0000'0000;

bool IsWindowsNt() {
    OSVERSIONINFO version{sizeof version};
    GetVersionEx(&version);
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// Where the global allocator keeps blocks that it had to place below 4 GiB itself.
std::map<void*, HGLOBAL>& GlobalBlocks() {
    static std::map<void*, HGLOBAL> blocks;
    return blocks;
}

// A 64-bit process may be given memory anywhere; look for a free place low enough for a far pointer.
void* AllocateLow(std::size_t size) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const std::uintptr_t granularity = system.dwAllocationGranularity;
    MEMORY_BASIC_INFORMATION region{};
    for (std::uintptr_t address = 0x10000000; std::uint64_t{address} + size < kFarLimit;
         address = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize) {
        if (!VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region)) break;
        // Windows rounds a reserved address down to the granularity, which could land in the
        // occupied region before. Rounding up avoids that: with a granularity of 0x10000, a region
        // at 0x10001000 is tried at 0x10010000.
        const std::uintptr_t start = (address + granularity - 1) / granularity * granularity;
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
        if (region.State == MEM_FREE && start + size <= end) {
            // When the place cannot be had after all, the search goes on with the next region.
            if (void* data = VirtualAlloc(reinterpret_cast<void*>(start), size, MEM_RESERVE | MEM_COMMIT,
                                          PAGE_READWRITE))
                return data;
        }
    }
    return nullptr;
}

struct Job {
    HANDLE printer = nullptr;
    bool pageOpen = false;
};

std::map<HPJOB, Job>& Jobs() {
    static std::map<HPJOB, Job> jobs;
    return jobs;
}

Job* FindJob(HPJOB job) {
    const auto found = Jobs().find(job);
    return found == Jobs().end() ? nullptr : &found->second;
}

}  // namespace

bool HasPreviousInstance(std::string_view module) {
    static OwnedHandle claim;
    // The first copy already holds its mutex, and asking again would find that very mutex and
    // mistake it for another copy.
    if (claim) return false;
    const std::string name = std::string(module) + "-Instance";
    OwnedHandle mutex(CreateMutex(nullptr, FALSE, name.c_str()));
    // CreateMutex succeeds even when the name exists; only the last error tells, so it must be
    // read before another call changes it. The handle is then closed on return, so this copy does
    // not keep the name alive.
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) return true;
    claim = std::move(mutex);
    return false;
}

// Windows NT and Windows 95 differ here in the minor version, but DescribeOs recognises NT by
// WF_WINNT in the flags, which it tests first.
VersionWords GetVersionWords() {
    if (IsWindowsNt()) return {3, 10, 5, 0};
    return {3, 95, 7, 0};
}

DWORD GetWinFlags() {
    DWORD flags = WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87;
    if (IsWindowsNt()) flags |= WF_WINNT;
    return flags;
}

FarPointer ToFarPointer(const void* address) {
    const auto flat = reinterpret_cast<std::uintptr_t>(address);
    if (std::uint64_t{flat} >= kFarLimit) return {};
    // Address 0x12345678 becomes offset 0x5678 and segment 0x1234; FromFarPointer joins them
    // again.
    return {static_cast<std::uint16_t>(flat & 0xFFFF), static_cast<std::uint16_t>(flat >> 16)};
}

void* FromFarPointer(FarPointer pointer) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(pointer.segment) << 16 | pointer.offset);
}

void* AllocateGlobal(std::size_t size) {
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)) {
        void* data = GlobalLock(block);
        // The end of the block counts as well as its start, since every byte must be reachable.
        if (data && std::uint64_t{reinterpret_cast<std::uintptr_t>(data)} + size <= kFarLimit) {
            GlobalBlocks().emplace(data, block);
            return data;
        }
        if (data) GlobalUnlock(block);
        GlobalFree(block);
    }
    // Pages from VirtualAlloc start out zeroed too, so both ways keep the promise of a zero-filled
    // block.
    return AllocateLow(size);
}

// A pointer that is not in GlobalBlocks is taken for one from AllocateLow, so only pointers from
// AllocateGlobal may be passed.
void FreeGlobal(void* data) {
    if (!data) return;
    const auto found = GlobalBlocks().find(data);
    if (found == GlobalBlocks().end()) {
        VirtualFree(data, 0, MEM_RELEASE);
        return;
    }
    GlobalUnlock(found->second);
    GlobalFree(found->second);
    GlobalBlocks().erase(found);
}

HPJOB OpenJob(std::string_view port, std::string_view title) {
    char rawType[] = "RAW";
    PRINTER_DEFAULTS defaults{.pDatatype = rawType, .pDevMode = nullptr, .DesiredAccess = PRINTER_ACCESS_USE};
    std::string printerName(port);
    HANDLE printer = nullptr;
    if (!OpenPrinter(printerName.data(), &printer, &defaults)) return kSpError;
    std::string name(title);
    DOC_INFO_1 document{.pDocName = name.data(), .pOutputFile = nullptr, .pDatatype = rawType};
    if (StartDocPrinter(printer, 1, reinterpret_cast<BYTE*>(&document)) == 0) {
        ClosePrinter(printer);
        return kSpError;
    }
    static HPJOB lastJob = 0;
    // Numbers count up from 1 and are not reused after a job closes, so they stay apart from the
    // negative errors and an old number finds no job.
    const HPJOB job = ++lastJob;
    Jobs().emplace(job, Job{printer});
    return job;
}

int StartSpoolPage(HPJOB job) {
    Job* open = FindJob(job);
    // Pages do not nest: a second start before EndSpoolPage is an error and leaves the open page
    // as it is.
    if (!open || open->pageOpen || !StartPagePrinter(open->printer)) return kSpError;
    open->pageOpen = true;
    return 1;
}

int WriteSpool(HPJOB job, ByteView bytes) {
    Job* open = FindJob(job);
    if (!open) return kSpError;
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(bytes.size());
    if (!WritePrinter(open->printer, const_cast<Byte*>(bytes.data()), count, &written)) return kSpError;
    // A short write is reported as a full disk, not as a smaller count.
    return written == count ? static_cast<int>(written) : kSpOutOfDisk;
}

int EndSpoolPage(HPJOB job) {
    Job* open = FindJob(job);
    if (!open || !open->pageOpen) return kSpError;
    // Cleared before the call, so that CloseJob does not end the same page again if this fails.
    open->pageOpen = false;
    return EndPagePrinter(open->printer) ? 1 : kSpError;
}

int CloseJob(HPJOB job) {
    Job* open = FindJob(job);
    if (!open) return kSpError;
    bool ended = true;
    if (open->pageOpen) ended = EndPagePrinter(open->printer) != 0;
    // EndDocPrinter stands first so that it runs even when ending the page failed; the other order
    // would skip it.
    ended = EndDocPrinter(open->printer) && ended;
    ClosePrinter(open->printer);
    Jobs().erase(job);
    return ended ? 1 : kSpError;
}

}  // namespace vantro::win3
