#include "build16/debug_output.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "engine/trace.h"

namespace vantro {
namespace {

std::string FormatArguments(const char* format, std::va_list arguments) {
    std::va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.pop_back();
    return StampedLine(text);
}

}  // namespace

std::string DebugLine(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string line = FormatArguments(format, arguments);
    va_end(arguments);
    return line;
}

void DebugPrintf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = FormatArguments(format, arguments);
    va_end(arguments);
    OutputDebugString(line.c_str());
}

}  // namespace vantro
