// Dispatching messages. WaitUntil, the one wait routine, is declared in engine/frontend.h.
#pragma once

#include <windows.h>

namespace vantro {

// Gives a modeless dialog its dialog keys for as long as its window exists.
void AddModelessDialog(HWND dialog);

// Lets a modeless dialog take the message, or else translates and dispatches it.
void DeliverMessage(MSG& message);

// Dispatches the input, painting and other system messages that are pending, but none of our own. It stops
// at a request to close.
void PumpMessages();

// Ends every pump and wait that is in progress.
void AbortWaits();

}  // namespace vantro
