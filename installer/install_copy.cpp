#include "installer/install_copy.h"

#include <windows.h>
// After the line above.
#include <lzexpand.h>

#include <algorithm>

#include "installer/install_settings.h"
#include "installer/installer_window.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"

namespace vantro::installer {
namespace {

constexpr char kWelcomeCaption[] = "VANTRO16";
constexpr char kScriptFile[] = "install.dat";
constexpr char kDefaultDestination[] = "C:\\VANTRO";
constexpr std::size_t kLongestScript = 1 << 20;
constexpr DWORD kAlreadyExists = 183;

struct CategoryDestination {
    std::string_view category;
    std::string_view subfolder;  // of the destination, or empty for the folder itself
    bool inSystemFolder = false;
};

// What this installer copies; the other categories stay skipped.
constexpr CategoryDestination kDestinations[] = {
    {"binboth", ""},          {"bin16", ""},       {"samples", "samples"}, {"devkit", "devkit"},
    {"english16", "english"}, {"fonts", {}, true}, {"system", {}, true},   {"system16", {}, true},
    {"ole2", {}, true},
};

std::string WithBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

// Without its closing backslashes, but a drive's root keeps its own.
std::string WithoutBackslash(std::string_view folder) {
    std::string text(folder);
    std::replace(text.begin(), text.end(), '/', '\\');
    while (text.size() > 1 && text.back() == '\\' && !(text.size() == 3 && text[1] == ':')) text.pop_back();
    return text;
}

// The two folder queries, through one plain function type, as their own calling convention differs.
std::string WindowsFolder(UINT (*query)(LPSTR, UINT)) {
    char folder[MAX_PATH] = {};
    const UINT length = query(folder, sizeof folder);
    return length && length < sizeof folder ? std::string(folder, length) : std::string();
}

UINT QueryWindowsFolder(LPSTR buffer, UINT size) {
    return GetWindowsDirectory(buffer, size);
}

UINT QuerySystemFolder(LPSTR buffer, UINT size) {
    return GetSystemDirectory(buffer, size);
}

std::string SystemErrorText(DWORD error) {
    char text[512] = {};
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                  sizeof text, nullptr);
    return TrimTrailingBlanks(text);
}

std::string FirstSource() {
    char current[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectory(sizeof current, current);
    if (length && length < sizeof current) {
        std::string folder = WithBackslash(current);
        if (FileExists(folder + kScriptFile)) return folder;
    }
    return ProgramFolder();
}

bool FindSource(HWND owner, InstallPlan& plan) {
    plan.source = FirstSource();
    while (!FileExists(plan.source + kScriptFile)) {
        const std::optional<std::string> folder =
            AskFolder(owner, "Please locate source directory!", plan.source, kScriptFile);
        if (!folder) {
            MessageBox(owner, "Can't continue with no source.", kScriptFile, MB_OK | MB_ICONSTOP);
            return false;
        }
        plan.source = WithBackslash(WithoutBackslash(*folder));
    }
    return true;
}

bool AskDestination(HWND owner, InstallPlan& plan) {
    std::string destination = kDefaultDestination;
    for (;;) {
        const std::optional<std::string> answer =
            AskFolder(owner, "Please enter the destination directory:", destination, "");
        if (!answer) {
            MessageBox(owner, "Can't continue without a destination directory!", kInstallerCaption,
                       MB_OK | MB_ICONSTOP);
            return false;
        }
        destination = *answer;
        if (!IsOutsideSource(destination, plan.source)) {
            MessageBox(owner, "You cannot install to the directory which contains the installation files.",
                       kInstallerCaption, MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        if (destination.empty() || !MakeDirTree(destination)) {
            MessageBox(owner, "Failed to create requested directory!", kInstallerCaption,
                       MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        plan.destination = destination;
        return true;
    }
}

std::optional<InstallScript> ReadScript(HWND owner, const InstallPlan& plan) {
    const std::string path = Format("%s%s", plan.source.c_str(), kScriptFile);
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        MessageBox(owner, Format("Can not access drive %s", plan.source.c_str()).c_str(), kInstallerCaption,
                   MB_OK | MB_ICONSTOP);
        return std::nullopt;
    }
    const std::optional<Bytes> bytes = ReadWholeFile(path, kLongestScript);
    if (!bytes) {
        const DWORD error = GetLastError();
        MessageBox(owner, SystemErrorText(error).c_str(), kScriptFile, MB_OK | MB_ICONSTOP);
        ShowDistributionError(owner, static_cast<int>(ScriptError::CannotOpen));
        return std::nullopt;
    }
    std::variant<InstallScript, ScriptError> parsed =
        ParseInstallScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
        ShowDistributionError(owner, static_cast<int>(*error));
        return std::nullopt;
    }
    return std::get<InstallScript>(std::move(parsed));
}

// Gives false when the copying stopped.
bool CopyDisk(HWND owner, InstallPlan& plan, const std::vector<ScriptItem>& items) {
    const HWND dialog = OpenCopyDialog(owner);
    bool copied = true;
    for (const ScriptItem& item : items) {
        if (Cancelled()) {
            copied = false;
            break;
        }
        const std::string& folder = plan.folders[static_cast<std::size_t>(item.category)];
        if (folder.empty()) continue;
        if (!CopyOneFile(plan.source, item.sourceName, folder, item.targetName, dialog ? dialog : owner,
                         CopyProgressText())) {
            copied = false;
            break;
        }
    }
    CloseCopyDialog();
    return copied;
}

}  // namespace

bool IsOutsideSource(std::string_view destination, std::string_view source) {
    const std::string folder = WithoutBackslash(destination);
    std::string sourceFolder = WithoutBackslash(source);
    if (EqualsIgnoringCase(folder, sourceFolder)) return false;
    if (sourceFolder.empty()) return true;
    if (sourceFolder.back() != '\\') sourceFolder += '\\';
    return !StartsWithIgnoringCase(folder, sourceFolder);
}

void ShowDistributionError(HWND owner, int error) {
    MessageBox(owner,
               Format("There appears to be a problem with the\ndistribution.  Please request a replacement.\n"
                      "(Error %d).  Press any key to exit.",
                      error)
                   .c_str(),
               kInstallerCaption, MB_OK | MB_ICONSTOP);
}

bool MakeDirTree(const std::string& folder) {
    const std::string path = WithoutBackslash(folder);
    if (path.empty()) return true;
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    const std::size_t backslash = path.rfind('\\');
    if (backslash != std::string::npos && backslash > 0) {
        const std::string parent = path.substr(0, backslash);
        // A drive ("C:") needs no making.
        if (!(parent.size() == 2 && parent[1] == ':') && !MakeDirTree(parent)) return false;
    }
    if (CreateDirectory(path.c_str(), nullptr) || GetLastError() == kAlreadyExists) return true;
    const DWORD error = GetLastError();
    MessageBox(nullptr, Format("Creation of %s failed. (%lu)", path.c_str(), error).c_str(), "Install",
               MB_OK | MB_ICONSTOP);
    return false;
}

bool EnableCategory(InstallPlan& plan, std::string_view name, const std::string& folder) {
    const int category = FindCategory(name);
    if (category < 0) {
        ShowDistributionError(nullptr, static_cast<int>(ScriptError::UnknownDestination));
        return false;
    }
    plan.folders[static_cast<std::size_t>(category)] = folder;
    return MakeDirTree(folder);
}

bool EnableInstallerCategories(InstallPlan& plan) {
    for (const CategoryDestination& each : kDestinations) {
        std::string folder = each.inSystemFolder ? plan.systemFolder : plan.destination;
        if (!each.subfolder.empty())
            folder = Format("%s\\%s", folder.c_str(), std::string(each.subfolder).c_str());
        if (!EnableCategory(plan, each.category, folder)) return false;
    }
    return true;
}

bool AskForDisk(HWND owner, std::string& source, int disk) {
    MessageBox(owner, Format("Please insert distribution disk #%d in drive %s", disk, source.c_str()).c_str(),
               kInstallerCaption, MB_OK | MB_ICONINFORMATION);
    for (;;) {
        if (FileExists(Format("%sdisk.%03d", source.c_str(), disk))) return true;
        MessageBox(owner,
                   Format("Could not find %sdisk.%03d.  Please\nenter distribution disk %03d in drive %s",
                          source.c_str(), disk, disk, source.c_str())
                       .c_str(),
                   kInstallerCaption, MB_OK | MB_ICONEXCLAMATION);
        const std::optional<std::string> drive = AskNewSource(owner, source);
        if (!drive) return false;
        source = *drive;
    }
}

bool LzCopyFile(const std::string& from, const std::string& to) {
    if (EqualsIgnoringCase(from, to)) return true;
    // Opened by CreateFile rather than LZOpenFile, whose names end at 127 characters.
    OwnedHandle source = OpenFileHandle(from, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (!source) source = OpenFileHandle(from, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (!source) return false;
    // LZ expansion takes a file handle in the old integer form, and closes it with its own handle.
    const INT expanding = LZInit(static_cast<INT>(reinterpret_cast<INT_PTR>(source.release())));
    if (expanding < 0) return false;
    const OwnedHandle target = OpenFileHandle(to, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!target) {
        const DWORD error = GetLastError();
        LZClose(expanding);
        SetLastError(error);
        return false;
    }
    const LONG copied = LZCopy(expanding, static_cast<INT>(reinterpret_cast<INT_PTR>(target.get())));
    const DWORD error = GetLastError();
    LZClose(expanding);
    SetLastError(error);
    // An empty file is copied too.
    return copied >= 0;
}

bool CopyOneFile(const std::string& sourceFolder, const std::string& sourceName,
                 const std::string& destinationFolder, const std::string& targetName, HWND window,
                 HWND progressText) {
    if (progressText) {
        SetWindowText(progressText, Format("Copying %s%s \nto %s\\%s", sourceFolder.c_str(),
                                           sourceName.c_str(), destinationFolder.c_str(), targetName.c_str())
                                        .c_str());
    }
    PumpInstallerMessages();
    if (LzCopyFile(Format("%s%s", sourceFolder.c_str(), sourceName.c_str()),
                   Format("%s\\%s", destinationFolder.c_str(), targetName.c_str())))
        return true;
    const DWORD error = GetLastError();
    PumpInstallerMessages();
    if (Cancelled()) return false;
    MessageBox(window,
               Format("Copy of %s to %s failed. (%lu)", sourceName.c_str(), destinationFolder.c_str(), error)
                   .c_str(),
               "Install", MB_OK | MB_ICONSTOP);
    return false;
}

bool RunInstall(HWND mainWindow) {
    MessageBox(mainWindow, "Welcome to the VANTRO installation. \n", kWelcomeCaption,
               MB_OK | MB_ICONINFORMATION);
    InstallPlan plan;
    if (!FindSource(mainWindow, plan)) return false;
    plan.windowsFolder = WindowsFolder(QueryWindowsFolder);
    plan.systemFolder = WindowsFolder(QuerySystemFolder);
    plan.settingsFile = Format("%s\\%s", plan.windowsFolder.c_str(), kSettingsFileName);
    if (!AskDestination(mainWindow, plan)) return false;

    const std::optional<std::string> group = AskGroup(mainWindow);
    if (!group) return false;
    WriteGroupSetting(plan, *group);

    const std::optional<InstallScript> script = ReadScript(mainWindow, plan);
    if (!script || !EnableInstallerCategories(plan)) return false;

    for (std::size_t disk = 1; disk <= script->disks.size(); ++disk) {
        if (Cancelled()) return false;
        const int number = static_cast<int>(disk);
        if (disk > 1 && !FileExists(Format("%sdisk.%03d", plan.source.c_str(), number)) &&
            !AskForDisk(mainWindow, plan.source, number))
            return false;
        if (!CopyDisk(mainWindow, plan, script->disks[disk - 1])) return false;
    }
    if (Cancelled()) return false;
    return FinishInstall(mainWindow, plan, *group);
}

}  // namespace vantro::installer
