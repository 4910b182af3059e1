// The Window menu of every session window, which lists all sessions by their letter.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "engine/session.h"

namespace vantro {

// The popup of the window's menu bar with that title, whatever its case; null when there is none.
HMENU FindSubMenuByTitle(HWND window, std::string_view title);

// With a text, re-titles the session's window and lists the session under that text in every Window
// menu, checked in its own; without, takes it out of them all.
void SetWindowMenuEntry(Session& session, std::optional<std::string_view> text);

// Lists every session in the Window menu of this session's new window.
void FillWindowMenu(Session& session);

}  // namespace vantro
