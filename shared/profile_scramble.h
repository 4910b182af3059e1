// Passwords in the settings file: a 32-byte field mixed with a key made from the section's name, written
// as printable characters from blank to underscore.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro {

inline constexpr std::size_t kPasswordField = 32;

// The 44 characters that stand for the password, which is cut to fit the field with its terminator.
std::string ScramblePassword(std::string_view password, std::string_view section);

enum class UnscrambleResult { Decoded, Empty, BadLength };

struct Unscrambled {
    UnscrambleResult result = UnscrambleResult::Empty;
    std::string password;
};

// Also reads the 16 characters of older files, which hold passwords of up to 11 characters. A value that
// lost blanks or a pair of quotes at its ends to the file's reader is mended when exactly one way of
// putting them back yields a whole field.
Unscrambled UnscramblePassword(std::string_view stored, std::string_view section);

}  // namespace vantro
