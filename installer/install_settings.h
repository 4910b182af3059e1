// What the installer writes after the copy: the first settings of the emulator, the fonts that the
// distribution carries, the registration files and the Program Manager items.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "installer/install_copy.h"

namespace vantro::installer {

// The Program Manager group, kept before the copy.
bool WriteGroupSetting(const InstallPlan& plan, std::string_view group);
// The rest of the first settings; false when the file cannot be written.
bool WriteInstallSettings(HWND owner, const InstallPlan& plan);

// Registers the TrueType font "<base>.TTF" of the system folder under its face name, unless WIN.INI has it
// already. A font that the distribution did not carry is passed over.
void InstallFont(HWND owner, const std::string& systemFolder, std::string_view base, std::string_view face);
void InstallFonts(HWND owner, const std::string& systemFolder);

// Merges the registration files of the system folder with REGEDIT; their outcome is not examined. A file
// that the distribution did not carry is passed over.
void MergeRegistrationFiles(HWND owner, const std::string& systemFolder);

// The settings, fonts, registration and Program Manager steps; true when all succeeded.
bool FinishInstall(HWND owner, const InstallPlan& plan, std::string_view group);

}  // namespace vantro::installer
