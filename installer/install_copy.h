// Finding the distribution, asking for the destination and copying the files disk by disk, with LZ
// expansion of the compressed ones.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "installer/install_script.h"

namespace vantro::installer {

// The destinations of the categories that this installer copies, and the folders of a run.
struct InstallPlan {
    std::string source;  // ends with a backslash
    std::string destination;
    std::string windowsFolder;
    std::string systemFolder;
    std::string settingsFile;                                // the emulator's, in the Windows folder
    std::array<std::string, kCategoryNames.size()> folders;  // empty: the category is skipped
};

// The whole installation, run by the main window; true when everything was done.
bool RunInstall(HWND mainWindow);

// Gives the category its folder and creates that folder; false (after the distribution error) for a name
// that is not in the table or a folder that cannot be made.
bool EnableCategory(InstallPlan& plan, std::string_view name, const std::string& folder);
// The categories that this installer copies, into the plan's folders.
bool EnableInstallerCategories(InstallPlan& plan);

// True when the folder exists or was created, with its parents.
bool MakeDirTree(const std::string& folder);

// False when the destination lies in the source folder or is that folder, whatever the letter case.
bool IsOutsideSource(std::string_view destination, std::string_view source);

// Waits for the disk's marker file; false when the user gave up.
bool AskForDisk(HWND owner, std::string& source, int disk);

// Copies one file and shows it in the progress text; false to stop (failure or cancel).
bool CopyOneFile(const std::string& sourceFolder, const std::string& sourceName,
                 const std::string& destinationFolder, const std::string& targetName, HWND window,
                 HWND progressText);

// Copies with LZ expansion; a file that is not compressed is copied as it is. True when copied, also for
// an empty file and for a file copied onto itself.
bool LzCopyFile(const std::string& from, const std::string& to);

// Shows the distribution error with its number.
void ShowDistributionError(HWND owner, int error);

}  // namespace vantro::installer
