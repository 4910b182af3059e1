// The last texts fetched from the language library, so that a text used over and over is loaded once.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "shared/ui_string_id.h"

namespace vantro {

class UiTextCache {
public:
    // Gives nothing when the library has no such text.
    using Loader = std::function<std::optional<std::string>(UiStringId id)>;

    explicit UiTextCache(Loader load) : load_(std::move(load)) {}

    // A missing text gives a message that names the id; it is not kept, so it is looked for again.
    std::string get(UiStringId id);
    void clear();

private:
    struct Slot {
        std::optional<UiStringId> id;
        std::string text;
    };

    Loader load_;
    std::array<Slot, 3> slots_;
    std::size_t next_ = 0;
};

}  // namespace vantro
