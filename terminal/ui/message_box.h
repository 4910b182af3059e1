// Message boxes over any window. Those over a session's window are in engine/frontend.h.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/frontend.h"

namespace vantro {

// With no caption given, these have the program's.
void ShowMessageOver(HWND owner, std::string_view text, MessageIcon icon, std::string_view caption = {});
void ShowMessageOver(HWND owner, UiStringId text, MessageIcon icon);

enum class DefaultAnswer { Yes, No };

bool AskYesNo(HWND owner, std::string_view question, std::string_view caption = {},
              DefaultAnswer defaultAnswer = DefaultAnswer::Yes);

}  // namespace vantro
