#include "soak/process_figures.h"

#include <psapi.h>

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantro::soak {
namespace {

// The system's information classes and process block, as far as they are read here.
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr ULONG kProcessBasicInformation = 0;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
constexpr std::size_t kGdiTableInProcessBlock = sizeof(void*) == 8 ? 0xF8 : 0x94;
constexpr std::size_t kGdiTableCells = 0x10000;
constexpr std::size_t kReadChunkCells = 2048;

using QuerySystemInformation = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
using QueryInformationProcess = LONG(WINAPI*)(HANDLE, ULONG, void*, ULONG, ULONG*);

struct HandleEntry {
    void* object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG access;
    USHORT creatorBackTrace;
    USHORT typeIndex;
    ULONG attributes;
    ULONG reserved;
};

struct HandleListHead {
    ULONG_PTR count;
    ULONG_PTR reserved;
};

struct BasicInformation {
    LONG_PTR exitStatus;
    void* processBlock;
    ULONG_PTR affinity;
    LONG_PTR basePriority;
    ULONG_PTR processId;
    ULONG_PTR parentId;
};

// One cell of a GDI handle table: the kernel's object, the owner, the unique word (whose high bit of the
// low byte marks a stock object), the object's type (0 for a free cell) and the user's data.
struct GdiCell {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t user;
};
static_assert(sizeof(GdiCell) == 24);
constexpr std::uint16_t kStockObject = 0x80;

template <typename Function>
Function NtFunction(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), name)));
}

long HandlesInSystemList(DWORD processId) {
    const auto query = NtFunction<QuerySystemInformation>("NtQuerySystemInformation");
    if (!query) return 0;
    std::vector<std::byte> buffer(1 << 20);
    for (;;) {
        ULONG needed = 0;
        const LONG status = query(kSystemExtendedHandleInformation, buffer.data(),
                                  static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch && buffer.size() < (std::size_t{256} << 20)) {
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status < 0) return 0;
        break;
    }
    const auto* head = reinterpret_cast<const HandleListHead*>(buffer.data());
    const auto* entries = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof(HandleListHead));
    const std::size_t room = (buffer.size() - sizeof(HandleListHead)) / sizeof(HandleEntry);
    long count = 0;
    for (std::size_t index = 0; index < head->count && index < room; ++index)
        if (entries[index].processId == processId) ++count;
    return count;
}

long GdiObjectsInHandleTable(HANDLE process) {
    const auto query = NtFunction<QueryInformationProcess>("NtQueryInformationProcess");
    BasicInformation basic{};
    if (!query || query(process, kProcessBasicInformation, &basic, sizeof basic, nullptr) < 0) return 0;
    void* table = nullptr;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process,
                           static_cast<const std::byte*>(basic.processBlock) + kGdiTableInProcessBlock,
                           &table, sizeof table, &read) ||
        !table)
        return 0;
    std::vector<GdiCell> cells(kReadChunkCells);
    long count = 0;
    for (std::size_t first = 0; first < kGdiTableCells; first += kReadChunkCells) {
        if (!ReadProcessMemory(process, static_cast<const GdiCell*>(table) + first, cells.data(),
                               cells.size() * sizeof(GdiCell), &read))
            break;
        for (const GdiCell& cell : cells)
            if (cell.type != 0 && !(cell.unique & kStockObject)) ++count;
    }
    return count;
}

struct WindowCount {
    DWORD processId;
    long count;
};

BOOL CALLBACK CountChild(HWND, LPARAM data) {
    ++reinterpret_cast<WindowCount*>(data)->count;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
    auto* windows = reinterpret_cast<WindowCount*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != windows->processId) return TRUE;
    ++windows->count;
    EnumChildWindows(window, CountChild, data);
    return TRUE;
}

}  // namespace

ProcessFigures MeasureProcess(HANDLE process, DWORD processId) {
    ProcessFigures figures;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        // Some systems leave the private figure empty; their page-file figure is then the private memory
        // in use.
        figures.privateBytes =
            static_cast<double>(memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage);
        figures.workingSet = static_cast<double>(memory.WorkingSetSize);
    }
    DWORD handles = 0;
    GetProcessHandleCount(process, &handles);
    figures.handles = handles ? static_cast<long>(handles) : HandlesInSystemList(processId);
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    figures.gdiObjects = gdi ? static_cast<long>(gdi) : GdiObjectsInHandleTable(process);
    WindowCount windows{processId, 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    figures.windows = windows.count;
    return figures;
}

}  // namespace vantro::soak
