#include "engine/win32/trace_file.h"

#include "engine/frontend.h"
#include "shared/profile.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "shared/win32/ini_section.h"

namespace vantro {
namespace {

constexpr std::size_t kMaxFileNameLength = 255;

OwnedHandle traceFile;

}  // namespace

void TraceWrite(std::string_view text) {
    if (!traceFile) {
        const std::string fallback = Format("C:\\%s.TRC", kProgramWord);
        const IniSection system(Settings().settingsFile, kSystemSection);
        const std::string name = system.text("Trace Filename", fallback).substr(0, kMaxFileNameLength);
        // Others may read the log while it grows; a file that cannot be had is tried again at the next line.
        traceFile = OpenFileHandle(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
        if (!traceFile) return;
    }
    SetFilePointer(traceFile.get(), 0, nullptr, FILE_END);
    WriteAll(traceFile.get(), AsBytes(text));
}

void CloseTraceFile() {
    traceFile.reset();
}

}  // namespace vantro
