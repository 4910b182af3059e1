// The version resource of a program file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro {

// A text of the file's version resource, such as "FileVersion", in its first translation, cut to at most
// `length` - 1 characters. Nothing when the file has no such text.
std::optional<std::string> GetVersionString(const std::string& file, std::string_view key,
                                            std::size_t length);

}  // namespace vantro
