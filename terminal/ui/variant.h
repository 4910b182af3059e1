// What differs between the variants of the emulator. build32/ and build16/ each define all of it, along
// with CreateSharedMemory and the raw printer routines.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vantro {

class Session;

struct Variant {
    const char* languageLibrary;
    const char* graphicsLibrary;
    UINT helpContentsCommand;
};

extern const Variant kVariant;

enum class Platform { Windows3 = 1, Windows95 = 2, WindowsNt = 3 };

Platform CurrentPlatform();
std::string DescribeOs();
bool PreviousInstanceRuns();
bool RegisterClassWithSmallIcon(const WNDCLASS& windowClass);

// Called after the language library is loaded.
void StartupHook();
// Called before the message loop and during shut-down.
void LoopHook();
void DestroySplashWindow();
// Called when a session starts, before it connects, and once more as the program ends.
void SessionStartHook(Session& session);
void ShutdownHook();

// The Options command: the options dialog, or the container of the VT pages for a VT session where the
// variant has one. The result is the dialog's.
INT_PTR ShowSessionOptions(Session& session);

// The timing window's messages that only this variant answers.
std::optional<LRESULT> AnswerVariantTimerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vantro
