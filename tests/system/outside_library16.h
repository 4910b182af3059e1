// An outside EHLLAPI library as it meets the 16-bit program: it asks the timing window for the record
// into memory of the program's own, then reads through the far pointers that the record holds.
#pragma once

#include <optional>

#include "shared/bytes.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {

constexpr UINT kRecordRequest = 1248;
constexpr UINT kSetCallback = 1252;
constexpr WPARAM kLibrarySignature = 592;
constexpr std::size_t kRecordSize = 18;
constexpr std::size_t kWindow = 16;

inline HWND FindTimingWindow(const Program& program) {
    for (HWND window = FindWindowEx(nullptr, nullptr, "GRANITE_TIMER", nullptr); window;
         window = FindWindowEx(nullptr, window, "GRANITE_TIMER", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == program.processId()) return window;
    }
    return nullptr;
}

inline std::uint32_t Little32(ByteView bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A far pointer of the record, offset then segment, as a flat address of the program.
inline std::uintptr_t FlatAddress(ByteView bytes, std::size_t at) {
    const std::uint32_t pointer = Little32(bytes, at);
    return static_cast<std::uintptr_t>(pointer >> 16) << 16 | (pointer & 0xFFFF);
}

// Reads the program's memory as the library would see it through the far pointers.
class OutsideLibrary {
public:
    explicit OutsideLibrary(const Program& program)
        : timer_(FindTimingWindow(program)),
          process_(OpenProcess(
              PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE,
              program.processId())) {
        if (process_) place_ = VirtualAllocEx(process_, nullptr, kRecordSize, MEM_COMMIT, PAGE_READWRITE);
    }
    ~OutsideLibrary() {
        if (place_) VirtualFreeEx(process_, place_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    OutsideLibrary(const OutsideLibrary&) = delete;
    OutsideLibrary& operator=(const OutsideLibrary&) = delete;

    bool found() const { return timer_ && place_; }
    LRESULT ask(WPARAM signature, LPARAM place) const {
        return SendMessage(timer_, kRecordRequest, signature, place);
    }
    LRESULT setCallback(LPARAM callback) const { return SendMessage(timer_, kSetCallback, 0, callback); }

    std::optional<Bytes> record() const {
        if (ask(kLibrarySignature, reinterpret_cast<LPARAM>(place_)) != 0) return std::nullopt;
        return read(reinterpret_cast<std::uintptr_t>(place_), kRecordSize);
    }
    std::optional<Bytes> read(std::uintptr_t address, std::size_t size) const {
        Bytes bytes(size);
        SIZE_T done = 0;
        if (!address ||
            !ReadProcessMemory(process_, reinterpret_cast<const void*>(address), bytes.data(), size, &done) ||
            done != size)
            return std::nullopt;
        return bytes;
    }

    // The first bytes of a session's block, through the record and the table of session blocks.
    std::optional<Bytes> sessionBlock(int slot, std::size_t size) const {
        const std::optional<Bytes> found = record();
        if (!found) return std::nullopt;
        const std::optional<Bytes> table = read(FlatAddress(*found, 4), 26 * 4);
        if (!table) return std::nullopt;
        return read(FlatAddress(*table, static_cast<std::size_t>(slot) * 4), size);
    }

private:
    HWND timer_;
    HANDLE process_;
    void* place_ = nullptr;
};

}  // namespace vantro::system_test
