#include "engine/telnet/send_queue.h"

#include <algorithm>
#include <utility>

namespace vantro {

void SendQueue::push(Bytes unit, SendPlace place) {
    if (unit.empty()) return;
    if (place != SendPlace::InFront) {
        units_.push_back({std::move(unit), false});
        return;
    }
    auto at = units_.begin();
    if (at != units_.end() && sentOfFirst_ > 0) ++at;
    at = std::find_if(at, units_.end(), [](const Unit& waiting) { return !waiting.inFront; });
    units_.insert(at, {std::move(unit), true});
}

ByteView SendQueue::next() const {
    if (units_.empty()) return {};
    return ByteView(units_.front().bytes).subspan(sentOfFirst_);
}

void SendQueue::consume(std::size_t count) {
    while (count > 0 && !units_.empty()) {
        const std::size_t left = units_.front().bytes.size() - sentOfFirst_;
        if (count < left) {
            sentOfFirst_ += count;
            return;
        }
        count -= left;
        units_.pop_front();
        sentOfFirst_ = 0;
    }
}

void SendQueue::clear() {
    units_.clear();
    sentOfFirst_ = 0;
}

}  // namespace vantro
