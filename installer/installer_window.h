// The installer's start, its main window and the dialogs that the installation asks with.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace vantro::installer {

inline constexpr char kInstallerCaption[] = "VANTRO Installation";

// Set whenever the user confirms leaving.
bool Cancelled();
void SetCancelled();
// Asks "Are you sure you want to exit?"; a Yes sets the cancel flag.
bool ConfirmExit(HWND owner);

// The 32-bit installer runs in place of this one on Windows NT, and on Windows 4.0 or 3.50 and later.
// The version word holds the major version in its low byte and the minor one in its high byte.
bool WantsPlacer32(std::string_view osVariable, WORD versionWord);

int InstallerMain(HINSTANCE instance, HINSTANCE previous, std::string_view commandLine, int show);
LRESULT CALLBACK InstallerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Handles what is pending, giving the progress dialog its dialog keys.
void PumpInstallerMessages();
// Centres the dialog on the screen, moved down by the offset, and never past the top or left edge.
void CenterDialog(HWND dialog, int verticalOffset);

// "DLG_GETDIR": nothing when cancelled. Browse looks for the file named (such as "install.dat").
std::optional<std::string> AskFolder(HWND owner, std::string_view prompt, std::string_view initial,
                                     std::string_view browseFile);
// The common open-file dialog as a folder picker; the folder of the file chosen.
std::optional<std::string> BrowseForFolder(HWND owner, std::string_view initial, std::string_view file);
// "DLG_GETGROUP": the group name ("VANTRO" for an empty answer), or nothing when cancelled.
std::optional<std::string> AskGroup(HWND owner);
// "IDD_NEWSOURCE": a new drive ("X:\") for the source, or nothing when the user left.
std::optional<std::string> AskNewSource(HWND owner, std::string_view source);

// The modeless "DLG_COPY": its window while it is open, else null.
HWND OpenCopyDialog(HWND owner);
void CloseCopyDialog();
HWND CopyDialog();
HWND CopyProgressText();

}  // namespace vantro::installer
