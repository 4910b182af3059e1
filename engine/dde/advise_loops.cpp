#include "engine/dde/advise_loops.h"

#include <algorithm>

#include "shared/text.h"

namespace vantro {

void DdeAdviseLoops::start(Conversation conversation, std::string_view topic, ChangeBits bits) {
    for (Loops& each : loops_) {
        if (each.conversation == conversation && EqualsIgnoringCase(each.topic, topic)) {
            each.bits |= bits;
            return;
        }
    }
    loops_.push_back({conversation, std::string(topic), bits});
}

void DdeAdviseLoops::stop(Conversation conversation, std::string_view topic, ChangeBits bits) {
    for (Loops& each : loops_) {
        if (each.conversation == conversation && EqualsIgnoringCase(each.topic, topic)) each.bits &= ~bits;
    }
    std::erase_if(loops_, [](const Loops& each) { return each.bits == ChangeBits::None; });
}

std::vector<std::string> DdeAdviseLoops::end(Conversation conversation) {
    std::vector<std::string> topics;
    for (const Loops& each : loops_) {
        if (each.conversation == conversation) topics.push_back(each.topic);
    }
    std::erase_if(loops_, [&](const Loops& each) { return each.conversation == conversation; });
    return topics;
}

ChangeBits DdeAdviseLoops::advised(std::string_view topic) const {
    ChangeBits bits = ChangeBits::None;
    for (const Loops& each : loops_) {
        if (EqualsIgnoringCase(each.topic, topic)) bits |= each.bits;
    }
    return bits;
}

}  // namespace vantro
