// Scoped enumerations as numbers and as sets of bits.
#pragma once

#include <type_traits>

namespace vantro {

template <class Enum>
constexpr int ToInt(Enum value) {
    return static_cast<int>(value);
}

// Set to true for an enumeration whose values are bits, to give it the operators below.
template <class Enum>
inline constexpr bool kIsBitSet = false;

template <class Enum>
concept BitSet = kIsBitSet<Enum>;

template <BitSet Enum>
constexpr Enum operator|(Enum a, Enum b) {
    using Bits = std::underlying_type_t<Enum>;
    return static_cast<Enum>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <BitSet Enum>
constexpr Enum operator&(Enum a, Enum b) {
    using Bits = std::underlying_type_t<Enum>;
    return static_cast<Enum>(static_cast<Bits>(a) & static_cast<Bits>(b));
}

template <BitSet Enum>
constexpr Enum operator~(Enum bits) {
    return static_cast<Enum>(~static_cast<std::underlying_type_t<Enum>>(bits));
}

template <BitSet Enum>
constexpr Enum& operator|=(Enum& a, Enum b) {
    return a = a | b;
}

template <BitSet Enum>
constexpr Enum& operator&=(Enum& a, Enum b) {
    return a = a & b;
}

template <BitSet Enum>
constexpr bool HasAny(Enum set, Enum bits) {
    return (set & bits) != Enum{};
}

}  // namespace vantro
