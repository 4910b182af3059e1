// The Find dialog over a VT session's scrollback: one for the program, modeless, with its find text.
#pragma once

#include <windows.h>

#include "engine/session.h"

namespace vantro {

inline constexpr int kScrollbackFindHelpContext = 31660;

void ShowScrollbackFind(Session& session);
// FR_DOWN and FR_MATCHCASE say how to search for the dialog's text.
void ScrollbackFindNext(Session& session, DWORD flags);

}  // namespace vantro
