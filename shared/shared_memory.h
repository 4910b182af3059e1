// Zero-filled memory that other processes can map by name, where the platform has such a thing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vantro {

class SharedMemory {
public:
    virtual ~SharedMemory() = default;

    virtual void* data() = 0;
    // 0 for private memory.
    virtual std::int32_t handle() const { return 0; }
    // Frees the name for another block. The memory stays.
    virtual void releaseName() {}
};

// The program word is put before the name. When the name is taken, the memory is private.
// Null when there is no memory. Each variant of the program supplies this routine.
std::unique_ptr<SharedMemory> CreateSharedMemory(std::string_view name, std::size_t size);

std::unique_ptr<SharedMemory> CreatePrivateMemory(std::size_t size);

}  // namespace vantro
