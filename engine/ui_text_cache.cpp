/*
 * Looks a text up in a few slots and, on a miss, loads it into the next slot in turn, whatever was
 * used last.
 */
#include "engine/ui_text_cache.h"

#include "shared/enums.h"
#include "shared/text.h"

namespace vantro {

std::string UiTextCache::get(UiStringId id) {
    for (const Slot& slot : slots_) {
        if (slot.id == id) return slot.text;
    }
    Slot& slot = slots_[next_];
    next_ = (next_ + 1) % slots_.size();
    if (std::optional<std::string> text = load_(id)) {
        slot = {id, std::move(*text)};
    } else {
        // Without an id the slot matches no lookup.
        slot = {std::nullopt, Format("Unable to find string %i. Internal Error!", ToInt(id))};
    }
    return slot.text;
}

void UiTextCache::clear() {
    slots_ = {};
    next_ = 0;
}

}  // namespace vantro
