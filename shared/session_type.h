// The kinds of terminal that a session can be.
#pragma once

#include <cstdint>

#include "shared/enums.h"

namespace vantro {

// The values are bits, so that tables can name a set of types.
enum class SessionType : std::int32_t {
    Terminal3270 = 1,
    TerminalTelnet = 2,  // VT and line mode
    Terminal5250 = 4,
};

template <>
inline constexpr bool kIsBitSet<SessionType> = true;

inline constexpr SessionType kBlockModeTypes = SessionType::Terminal3270 | SessionType::Terminal5250;
inline constexpr SessionType kAllSessionTypes = kBlockModeTypes | SessionType::TerminalTelnet;

enum class VtTerminalType : std::int32_t { Vt52, Vt100, Vt101, Vt102, Vt220, Vt320, Vt420, Ansi };

inline constexpr int kMaxSessions = 26;

}  // namespace vantro
