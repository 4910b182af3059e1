// Opening the help files, and F1 in menus and dialogs.
#pragma once

#include <windows.h>

namespace vantro {

enum class HelpFile { Program, MacroEngine, MacroLanguage };

// A topic of the program's help file. A menu command's topic is its id.
void ShowHelp(HWND owner, int context);
void ShowHelpContents(HWND owner, HelpFile file);
void ShowHelpOnHelp(HWND owner);
void EndHelp(HWND owner);

// From now on F1 in a menu or dialog posts UM_HELP to it.
void InstallMenuHelpHook();

}  // namespace vantro
