// A program that another one started, such as the emulator that a launcher starts. It is no Program of
// the test, so the test ends it by the process of its window when the object goes.
#pragma once

#include "tests/system/harness/harness.h"

namespace vantro::system_test {

class StartedProgram {
public:
    StartedProgram() = default;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() {
        if (!window_) return;
        DWORD id = 0;
        GetWindowThreadProcessId(window_, &id);
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 5'000);
            CloseHandle(process);
        }
    }

    void follow(HWND window) { window_ = window; }
    // Waits for a top-level window of the class, and follows it.
    bool waitForWindow(const char* className) {
        return WaitFor([&] { return (window_ = FindWindowA(className, nullptr)) != nullptr; },
                       "the started program's window");
    }

private:
    HWND window_ = nullptr;
};

}  // namespace vantro::system_test
