#include "shared/win32/handles.h"

#include <algorithm>

namespace vantro {

GlobalBlock CopyToGlobalBlock(ByteView bytes) {
    GlobalBlock block(GlobalAlloc(GHND | GMEM_DDESHARE, std::max<std::size_t>(bytes.size(), 1)));
    if (block) std::copy(bytes.begin(), bytes.end(), LockedBlock(block.get()).bytes().begin());
    return block;
}

}  // namespace vantro
