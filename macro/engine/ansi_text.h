// Texts between the system's ANSI code page, which the settings file and macro files use, and the wide
// strings of the Basic engine.
#pragma once

#include <string>
#include <string_view>

namespace vantro {

std::wstring WideFromAnsi(std::string_view text);
std::string AnsiFromWide(std::wstring_view text);

}  // namespace vantro
