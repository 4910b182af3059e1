// The trace log. Nothing is written while tracing is off.
#pragma once

#include <string>
#include <string_view>

#include "shared/bytes.h"
#include "shared/text.h"

namespace vantro {

// For callers whose arguments are costly to make.
bool IsTracing();

// The format supplies the line end.
void tprintf(const char* format, ...) VANTRO_PRINTF_LIKE(1);

// The caption may be empty.
void TraceHexDump(std::string_view caption, ByteView bytes);

// The time of day, a blank and the text, cut so that the line and a terminator fit into 512 bytes.
std::string StampedLine(std::string_view text);

// Like "Sat Dec 26 17:12:00 2026".
std::string FormatCurrentTime();

}  // namespace vantro
