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

// While one lives, the pumps and waits leave the ends of DDE conversations in the queue. The DDE library
// forgets a conversation as soon as it ends, also one whose transaction a server is still answering, and
// then answers into what it has forgotten; so a server that waits inside a transaction holds them back.
class ConversationEndsHeld {
public:
    ConversationEndsHeld();
    ~ConversationEndsHeld();
    ConversationEndsHeld(const ConversationEndsHeld&) = delete;
    ConversationEndsHeld& operator=(const ConversationEndsHeld&) = delete;
};

}  // namespace vantro
