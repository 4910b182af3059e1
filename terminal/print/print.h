// Printing and saving the screen, and the capture file: what the keys, menus and other programs call.
#pragma once

#include <windows.h>

#include "engine/session.h"

namespace vantro {

// Where SaveScreenText writes; the ports are their numbers.
enum class SaveTarget : int { AskForFile = 0, SaveFile = -1, Lpt1 = 1, Lpt2 = 2, Lpt3 = 3, RawPrinter = 338 };

struct SaveOverrides {
    bool forceAppend = false;
    bool noPrompt = false;
};

// The screen as text. False when nothing or not all was written, or the user cancelled; the user is told
// of every failure but a port or printer that could not be opened.
bool SaveScreenText(Session& session, SaveTarget target, SaveOverrides overrides = {});

// Prints the screen on a Windows printer; asking shows the print dialog. True when it was printed.
bool PrintScreen(Session& session, bool ask);

// Prints the key list of a list box whose lines are a function, a tab and its key, asking for the printer.
void PrintKeybLayout(Session& session, HWND owner, HWND listBox);

// Opens or closes the capture file of a VT or line-mode session as the capture switch says, and shows
// the switch in the menu and on the toolbar.
void UpdateCaptureState(Session& session);
void ToggleCapture(Session& session);

}  // namespace vantro
