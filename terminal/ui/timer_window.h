// The markers by which outside EHLLAPI programs find the running emulator: a hidden window of a fixed
// class and title that answers a few private messages, and a global atom that exists once a session has
// received host data.
#pragma once

#include <windows.h>

namespace vantro {

inline constexpr char kTimerWindowClass[] = "GRANITE_TIMER";
inline constexpr char kTimerWindowTitle[] = "GRANITE TIMING WINDOW";

LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterTimerWindowClass(HINSTANCE instance);
void UnregisterTimerWindowClass(HINSTANCE instance);
bool CreateTimerWindow(HINSTANCE instance);
// Null before it was created and after it was destroyed.
HWND TimerWindow();
void DestroyTimerWindow();

// The slot of the first session with that short-name letter that has a window; -1 when none has.
int SessionSlotFromLetter(char letter);

// Adds "VANTRO-INSTALLED" when it is not there yet.
void AddInstalledAtom();
void DeleteInstalledAtom();

}  // namespace vantro
