#include "build16/hllapi_record.h"

#include <cstring>
#include <utility>

#include "engine/session_table.h"
#include "engine/trace.h"
#include "engine/translation.h"
#include "terminal/ui/messages.h"

namespace vantro {
namespace {

using HllapiCallback = void(CALLBACK*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD extra);

LPARAM storedCallback = 0;

win3::FarPointer* SessionTable() {
    static auto* table =
        static_cast<win3::FarPointer*>(win3::AllocateGlobal(kMaxSessions * sizeof(win3::FarPointer)));
    return table;
}

void PutFarPointer(Byte* at, win3::FarPointer pointer) {
    at[0] = static_cast<Byte>(pointer.offset);
    at[1] = static_cast<Byte>(pointer.offset >> 8);
    at[2] = static_cast<Byte>(pointer.segment);
    at[3] = static_cast<Byte>(pointer.segment >> 8);
}

// The library hands over addresses in the program's own memory; one that is not there is refused
// rather than written through or called.
bool IsMemory(const void* address, std::size_t size, DWORD wantedProtection) {
    MEMORY_BASIC_INFORMATION region{};
    if (!address || !VirtualQuery(address, &region, sizeof region) || region.State != MEM_COMMIT)
        return false;
    if ((region.Protect & wantedProtection) == 0 || (region.Protect & PAGE_GUARD) != 0) return false;
    const auto end = static_cast<const Byte*>(region.BaseAddress) + region.RegionSize;
    return static_cast<const Byte*>(address) + size <= end;
}

constexpr DWORD kWritable = PAGE_READWRITE | PAGE_EXECUTE_READWRITE;
constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE;

LRESULT FillRecord(LPARAM target) {
    void* record = reinterpret_cast<void*>(target);
    if (!IsMemory(record, kHllapiRecordSize, kWritable)) return 1;
    const std::array<Byte, kHllapiRecordSize> bytes = PackHllapiRecord(CurrentHllapiRecord());
    std::memcpy(record, bytes.data(), bytes.size());
    return 0;
}

void CallBackOnClose(HWND window) {
    void* callback = reinterpret_cast<void*>(std::exchange(storedCallback, 0));
    if (!IsMemory(callback, 1, kExecutable)) return;
    reinterpret_cast<HllapiCallback>(callback)(window, Registered().systemClose, 0, 0, 0);
}

}  // namespace

std::array<Byte, kHllapiRecordSize> PackHllapiRecord(const HllapiRecord& record) {
    std::array<Byte, kHllapiRecordSize> bytes{};
    PutFarPointer(&bytes[0], record.reserved);
    PutFarPointer(&bytes[4], record.sessionTable);
    PutFarPointer(&bytes[8], record.toEbcdic);
    PutFarPointer(&bytes[12], record.toAscii);
    bytes[16] = static_cast<Byte>(record.slotCount);
    bytes[17] = static_cast<Byte>(record.slotCount >> 8);
    return bytes;
}

HllapiRecord CurrentHllapiRecord() {
    HllapiRecord record;
    if (win3::FarPointer* table = SessionTable()) {
        for (int slot = 0; slot < kMaxSessions; ++slot) {
            Session* session = SessionAt(slot);
            table[slot] = session ? win3::ToFarPointer(&session->block()) : win3::FarPointer{};
        }
        record.sessionTable = win3::ToFarPointer(table);
    }
    TranslateTable& translate = GlobalTranslateTable();
    record.toEbcdic = win3::ToFarPointer(translate.toEbcdic.data());
    record.toAscii = win3::ToFarPointer(translate.toAscii.data());
    record.slotCount = static_cast<std::uint16_t>(kMaxSessions);
    return record;
}

std::optional<LRESULT> AnswerHllapiMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case UM_PING: return wParam == kHllapiSignature ? FillRecord(lParam) : 1;
        case UM_SETHLLAPICALLBACK:
            storedCallback = lParam;
            tprintf("HLLAPI Callback set to: %lu\r\n", static_cast<unsigned long>(lParam));
            return 0;
        case WM_DESTROY: CallBackOnClose(window); return 0;
        default: return std::nullopt;
    }
}

}  // namespace vantro
