/*
 * Writes the trace log: text lines stamped with the time of day, and byte dumps, both handed to
 * TraceWrite while tracing is on.
 */
#include "engine/trace.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "engine/frontend.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

constexpr std::size_t kLineSize = 512;
constexpr std::size_t kBytesPerDumpLine = 32;
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

bool IsTracing() {
    return Settings().tracing;
}

void tprintf(const char* format, ...) {
    if (!IsTracing()) return;
    char text[kLineSize];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    TraceWrite(StampedLine(text));
}

void TraceHexDump(std::string_view caption, ByteView bytes) {
    if (!IsTracing()) return;
    std::string dump(caption);
    if (!caption.empty()) dump += kLineEnd;
    // A dump carries no time stamp and is not cut; 40 bytes give one line of 32 and one of 8.
    for (ByteReader reader(bytes); !reader.atEnd(); dump += kLineEnd) {
        for (const Byte byte : reader.readAtMost(kBytesPerDumpLine)) dump += Format("%02X ", byte);
    }
    TraceWrite(dump);
}

std::string StampedLine(std::string_view text) {
    const std::time_t now = std::time(nullptr);
    const std::tm& time = *std::localtime(&now);
    std::string line = Format("%02i:%02i:%02i ", time.tm_hour, time.tm_min, time.tm_sec).append(text);
    // The cut comes at 512 - 1 - 2 = 509; the line end takes 509 and 510, which leaves one byte
    // for a terminator.
    if (line.size() >= kLineSize) line.replace(kLineSize - 1 - kLineEnd.size(), line.size(), kLineEnd);
    return line;
}

std::string FormatCurrentTime() {
    const std::time_t now = std::time(nullptr);
    const std::string text = std::ctime(&now);
    // std::ctime ends its text with a newline.
    return text.substr(0, text.find('\n'));
}

}  // namespace vantro
