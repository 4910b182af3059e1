// Copies of a session's settings in its block, where outside programs read them.
#pragma once

#include <utility>
#include <vector>

#include "shared/profile.h"
#include "shared/session_control_block.h"

namespace vantro {

// Passwords stay out of the block, which any program can map.
void PublishProfile(const Profile& profile, SessionControlBlock& block);

// The byte ranges of the block that hold such copies: offset and size.
std::vector<std::pair<std::size_t, std::size_t>> PublishedRanges();

}  // namespace vantro
