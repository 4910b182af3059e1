/*
 * Creates a zero-filled block of memory that other programs can open by name, or a private one
 * when the name is already in use. The returned object owns both the view and the mapping handle,
 * and the two can end at different times.
 */
#include "shared/shared_memory.h"

#include <windows.h>

#include <cstring>

#include "engine/trace.h"
#include "shared/profile.h"
#include "shared/win32/handles.h"

namespace vantro {
namespace {

constexpr std::size_t kMaxNameLength = 63;

class NamedMemory final : public SharedMemory {
public:
    NamedMemory(OwnedHandle mapping, void* view) : mapping_(std::move(mapping)), view_(view) {}
    // The view is unmapped here; mapping_ closes its handle afterwards, unless releaseName has
    // already done so.
    ~NamedMemory() override { UnmapViewOfFile(view_); }

    void* data() override { return view_; }
    std::int32_t handle() const override { return ToHandle32(mapping_.get()); }
    // The view keeps the memory; the name goes with the last handle.
    void releaseName() override { mapping_.reset(); }

private:
    OwnedHandle mapping_;
    void* view_;
};

}  // namespace

std::unique_ptr<SharedMemory> CreateSharedMemory(std::string_view name, std::size_t size) {
    // The prefix counts towards the 63 characters, so long names that differ only near their end
    // can become the same name.
    const std::string fullName = (std::string(kProgramWord) + "-").append(name).substr(0, kMaxNameLength);
    OwnedHandle mapping(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          static_cast<DWORD>(size), fullName.c_str()));
    // Another copy of the program has the name, and outside programs see its sessions.
    if (mapping && GetLastError() == ERROR_ALREADY_EXISTS) return CreatePrivateMemory(size);
    if (!mapping) return nullptr;

    void* view = MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, size);
    // On failure the mapping closes by itself on return, and the name goes with it.
    if (!view) return nullptr;
    std::memset(view, 0, size);
    tprintf("NT mapped file \"%s\" allocated with size %lu\r\n", fullName.c_str(),
            static_cast<unsigned long>(size));
    return std::make_unique<NamedMemory>(std::move(mapping), view);
}

}  // namespace vantro
