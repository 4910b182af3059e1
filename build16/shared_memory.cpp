// Windows 3.x has no named file mappings: every block is the program's own, and an EHLLAPI library
// reaches the session blocks and the translate table through the timing window's record instead.
#include "shared/shared_memory.h"

#include "build16/windows3.h"

namespace vantro {
namespace {

class GlobalMemory final : public SharedMemory {
public:
    explicit GlobalMemory(void* data) : data_(data) {}
    ~GlobalMemory() override { win3::FreeGlobal(data_); }
    void* data() override { return data_; }

private:
    void* data_;
};

}  // namespace

std::unique_ptr<SharedMemory> CreateSharedMemory(std::string_view, std::size_t size) {
    void* data = win3::AllocateGlobal(size);
    if (!data) return nullptr;
    return std::make_unique<GlobalMemory>(data);
}

}  // namespace vantro
