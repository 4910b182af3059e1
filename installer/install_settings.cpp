#include "installer/install_settings.h"

#include "installer/installer_window.h"
#include "installer/progman_client.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"

namespace vantro::installer {
namespace {

constexpr char kSettingsCaption[] = "VANTRO16";

struct FirstSetting {
    const char* section;
    const char* key;
    const char* value;  // null: made from the destination
};

// What the emulator finds at its first start, after "Path". A value that an earlier installation or the
// user left in the file is kept, so that installing again loses no profile list or choice.
constexpr FirstSetting kFirstSettings[] = {
    {kSystemSection, "Profile Names", "Host-A"},
    {kSystemSection, "Language Code", "EN"},
    {kSystemSection, "NLS", "ENGLISH"},
    {"System.Language", "Language", "English-US C370 CECP V2"},
    {"EHLLAPI.Settings", "Auto Start Name", nullptr},
    {"EHLLAPI.Settings", "System Name", "VANTRO16"},
    {"EHLLAPI.Settings", "Trace", "Off"},
    {"EHLLAPI.Settings", "Auto Unload", "Off"},
    {"EHLLAPI.Settings", "Start Minimized", "On"},
    {"EHLLAPI.Settings", "Auto Sync", "Off"},
    {"EHLLAPI.Settings", "Compatibility", "Attachmate"},
    {"EHLLAPI.Settings", "A", "HOST-A"},
    {"Default", "Session Terminal Type", "1"},
};

struct FontFile {
    const char* base;
    const char* face;
};

constexpr FontFile kFonts[] = {
    {"tt0596s_", "Monospace 821 Roman"},
    {"tt0597m_", "Monospace 821 Italic"},
    {"tt0598m_", "Monospace 821 Bold"},
    {"tt0599m_", "Monospace 821 Bold Italic"},
};

constexpr const char* kRegistrationFiles[] = {"OLE2.REG", "SCRIBON.REG"};

// Each item is titled by its program's name.
constexpr const char* kLauncherPrograms[] = {"RUN3270.EXE", "RUN5250.EXE", "RUNPRINT.EXE"};

bool WriteSetting(const InstallPlan& plan, const char* section, const char* key, const std::string& value) {
    return WritePrivateProfileString(section, key, value.c_str(), plan.settingsFile.c_str());
}

bool HasSetting(const InstallPlan& plan, const char* section, const char* key) {
    constexpr char kAbsent[] = "\x01";
    char value[2] = {};
    GetPrivateProfileString(section, key, kAbsent, value, sizeof value, plan.settingsFile.c_str());
    return std::string_view(value) != kAbsent;
}

// Makes the system folder's drive and the folder itself current, for the REGEDIT commands.
bool EnterSystemFolder(HWND owner, const std::string& systemFolder) {
    if (systemFolder.size() < 2 || systemFolder[1] != ':') return true;
    if (!SetCurrentDirectory(systemFolder.substr(0, 2).c_str())) {
        MessageBox(owner, "_chdrive failed", systemFolder.c_str(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!SetCurrentDirectory(systemFolder.c_str())) {
        MessageBox(owner, "_chdir failed", systemFolder.c_str(), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

}  // namespace

bool WriteGroupSetting(const InstallPlan& plan, std::string_view group) {
    return WriteSetting(plan, kSystemSection, "Folder", std::string(group));
}

bool WriteInstallSettings(HWND owner, const InstallPlan& plan) {
    if (!WriteSetting(plan, kSystemSection, "Path", plan.destination)) {
        const std::string message = Format("Unable to write to %s file.", kSettingsFileName);
        MessageBox(owner, message.c_str(), kSettingsCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    const std::string autoStart = Format("%s\\VANTRO16.EXE", plan.destination.c_str());
    bool written = true;
    for (const FirstSetting& each : kFirstSettings) {
        if (HasSetting(plan, each.section, each.key)) continue;
        written &= WriteSetting(plan, each.section, each.key, each.value ? each.value : autoStart);
    }
    return written;
}

void InstallFont(HWND owner, const std::string& systemFolder, std::string_view base, std::string_view face) {
    const std::string key = Format("%s (TrueType)", std::string(face).c_str());
    char present[MAX_PATH] = {};
    if (GetProfileString("fonts", key.c_str(), "", present, sizeof present) > 0) return;
    const std::string name(base);
    const std::string trueType = Format("%s.TTF", name.c_str());
    if (!FileExists(Format("%s\\%s", systemFolder.c_str(), trueType.c_str()))) return;
    const std::string resource = Format("%s.FOT", name.c_str());
    const std::string resourcePath = Format("%s\\%s", systemFolder.c_str(), resource.c_str());
    const std::string trueTypePath = Format("%s\\%s", systemFolder.c_str(), trueType.c_str());
    if (!CreateScalableFontResource(0, resourcePath.c_str(), trueTypePath.c_str(), nullptr)) {
        MessageBox(
            owner,
            Format("Unable to install TrueType font \"%s\". \nPlease install the font using the Control "
                   "Panel Font Applet.",
                   trueType.c_str())
                .c_str(),
            "Warning", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    WriteProfileString("fonts", key.c_str(), resource.c_str());
    if (AddFontResource(resourcePath.c_str()) > 0) SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

void InstallFonts(HWND owner, const std::string& systemFolder) {
    for (const FontFile& font : kFonts) InstallFont(owner, systemFolder, font.base, font.face);
}

void MergeRegistrationFiles(HWND owner, const std::string& systemFolder) {
    if (!EnterSystemFolder(owner, systemFolder)) return;
    for (const char* file : kRegistrationFiles) {
        if (!FileExists(Format("%s\\%s", systemFolder.c_str(), file))) continue;
        const std::string command = Format("REGEDIT.EXE /S %s\\%s", systemFolder.c_str(), file);
        WinExec(command.c_str(), SW_SHOWMINNOACTIVE);
    }
}

bool FinishInstall(HWND owner, const InstallPlan& plan, std::string_view group) {
    bool succeeded = WriteInstallSettings(owner, plan);
    InstallFonts(owner, plan.systemFolder);
    MergeRegistrationFiles(owner, plan.systemFolder);
    if (ProgmanCreateGroup(group)) {
        // An item for a launcher that this distribution did not carry would start nothing.
        for (const char* program : kLauncherPrograms) {
            if (!FileExists(Format("%s\\%s", plan.destination.c_str(), program))) continue;
            succeeded &= ProgmanAddItem("", plan.destination, program, "");
        }
        ProgmanClose();
    } else {
        succeeded = false;
    }
    if (succeeded) {
        MessageBox(owner, "Installation successful!\n", "Congratulations!", MB_OK | MB_ICONINFORMATION);
    } else {
        MessageBox(owner, "Some portion of installation process failed.", kSettingsCaption,
                   MB_OK | MB_ICONSTOP);
    }
    return succeeded;
}

}  // namespace vantro::installer
