#include "shared/win32/programs.h"

#include <windows.h>

#include <string>

namespace vantro {

bool StartProgram(std::string_view commandLine) {
    // The system may write into the command line it is given.
    std::string line(commandLine);
    STARTUPINFO startup{
        .cb = sizeof(STARTUPINFO), .dwFlags = STARTF_USESHOWWINDOW, .wShowWindow = SW_SHOWNORMAL};
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace vantro
