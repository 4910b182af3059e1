// The dialog shown at start-up and the About box.
#pragma once

#include <windows.h>

namespace vantro {

// False when the user cancelled it. It closes by itself after a few seconds, as if OK was pressed.
bool ShowIntroDialog(HWND owner);

// Automation adds to its title that the program runs for an automation client.
void ShowAboutBox(HWND owner, bool fromAutomation);

// Moves a control of a dialog, in its client coordinates; nothing when the dialog has no such control.
void MoveDialogItem(HWND dialog, int control, int dx, int dy);
// Changes the size of a control, or with control 0 of the dialog itself, keeping its place.
void ResizeDialogItem(HWND dialog, int control, int dw, int dh);

}  // namespace vantro
