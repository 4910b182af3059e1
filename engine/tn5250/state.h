// What a 5250 session keeps between records beyond its shared block.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/session.h"
#include "shared/enums.h"

namespace vantro {

enum class Tn5250State : std::uint32_t {
    None = 0,
    ErrorLineSaved = 0x0001,
    ErrorCodeReported = 0x0002,
    SystemRequestLine = 0x0004,
    ErrorStateGroup = 0x0007,
    MessageWaiting = 0x0400,
    UnlockedByWrite = 0x0800,
    NotInvited = 0x1000,
    ReadImmediate = 0x2000,
    FieldExitRequired = 0x4000,
};

template <>
inline constexpr bool kIsBitSet<Tn5250State> = true;

inline constexpr int kSavedRowLength = 132;

// The error row as it was before an error message or the System Request line covered it.
struct SavedErrorLine {
    std::array<Byte, kSavedRowLength> characters{};
    std::array<Byte, kSavedRowLength> fieldAttributes{};
    std::array<Byte, kSavedRowLength> extendedAttributes{};
    std::array<Byte, kSavedRowLength> characterSets{};
    int cursor = 0;
    FieldEntry firstEntry{};
    int count = 0;
};

struct Tn5250Context {
    // The data of the last Start Of Header order, zero-filled behind it.
    std::array<Byte, 8> formatHeader{};
    int errorRow = kDefaultRows - 1;  // 0-based
    int resequenceStart = 0;          // 0: the fields go in table order
    // Bit i set: the AID of PF(i + 1) goes without field data.
    std::uint32_t commandKeyMask = 0;
    Tn5250State state = Tn5250State::None;
    Byte pendingRead = 0;
    Byte lastOpcode = 0;
    std::optional<SavedErrorLine> savedErrorLine;
};

inline Tn5250Context& State5250(Session& session) {
    return session.state<Tn5250Context>();
}

inline const Tn5250Context& State5250(const Session& session) {
    return session.state<Tn5250Context>();
}

inline bool Has5250State(const Session& session, Tn5250State bits) {
    return (State5250(session).state & bits) != Tn5250State::None;
}

}  // namespace vantro
