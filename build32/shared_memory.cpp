#include "shared/shared_memory.h"

#include <windows.h>

#include "shared/profile.h"
#include "shared/win32/handles.h"

namespace vantro {
namespace {

class NamedMemory final : public SharedMemory {
public:
    NamedMemory(OwnedHandle mapping, void* view) : mapping_(std::move(mapping)), view_(view) {}
    ~NamedMemory() override { UnmapViewOfFile(view_); }

    void* data() override { return view_; }
    std::int32_t handle() const override { return ToHandle32(mapping_.get()); }
    // The name lasts as long as the view, which other programs may still be reading.
    void releaseName() override { mapping_.reset(); }

private:
    OwnedHandle mapping_;
    void* view_;
};

}  // namespace

std::unique_ptr<SharedMemory> CreateSharedMemory(std::string_view name, std::size_t size) {
    const std::string fullName = std::string(kProgramWord) + '-' + std::string(name);
    OwnedHandle mapping(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          static_cast<DWORD>(size), fullName.c_str()));
    if (mapping && GetLastError() == ERROR_ALREADY_EXISTS) mapping.reset();
    if (!mapping) return CreatePrivateMemory(size);
    void* view = MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, size);
    if (!view) return CreatePrivateMemory(size);
    return std::make_unique<NamedMemory>(std::move(mapping), view);
}

}  // namespace vantro
