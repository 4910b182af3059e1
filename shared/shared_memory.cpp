#include "shared/shared_memory.h"

#include "shared/bytes.h"

namespace vantro {
namespace {

class PrivateMemory final : public SharedMemory {
public:
    explicit PrivateMemory(std::size_t size) : bytes_(size) {}
    void* data() override { return bytes_.data(); }

private:
    Bytes bytes_;
};

}  // namespace

std::unique_ptr<SharedMemory> CreatePrivateMemory(std::size_t size) {
    return std::make_unique<PrivateMemory>(size);
}

}  // namespace vantro
