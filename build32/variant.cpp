// The 32-bit emulator: one instance for each start, no splash window, and the description of Windows NT
// or Windows 95 that the start trace shows.
#include "terminal/ui/variant.h"

#include "config/options/options_dialog.h"
#include "language/ids/common.h"
#include "shared/text.h"

namespace vantro {
namespace {

// Holds Windows NT until DescribeOs has run. RegisterClassWithSmallIcon depends on it, so
// DescribeOs must come before the first class is registered.
Platform platform = Platform::WindowsNt;

}  // namespace

const Variant kVariant{"VR32RES", "PLOTARA.DLL", HELP_FINDER};

Platform CurrentPlatform() {
    return platform;
}

std::string DescribeOs() {
    OSVERSIONINFOEX version{};
    // The size tells GetVersionEx that the larger structure was passed, which is why the cast to
    // the smaller type works and the extra fields are filled.
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&version));
    // Everything that is not the Windows 95 family counts as Windows NT.
    platform = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? Platform::Windows95 : Platform::WindowsNt;

    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return Format("%s %lu.%lu (Internal %i)(Build %lu) \"%s\" OEM ID %lu, Processors %lu, ProcessorType %u",
                  platform == Platform::Windows95 ? "Windows 95" : "Windows NT", version.dwMajorVersion,
                  version.dwMinorVersion, static_cast<int>(platform), version.dwBuildNumber & 0xFFFF,
                  version.szCSDVersion, system.dwOemId, system.dwNumberOfProcessors,
                  static_cast<unsigned>(system.dwProcessorType));
}

// Every start of the 32-bit program runs by itself, with its own sessions.
bool PreviousInstanceRuns() {
    return false;
}

bool RegisterClassWithSmallIcon(const WNDCLASS& windowClass) {
    // Only Windows 95 gets the extended registration; elsewhere the class is registered as it was
    // passed.
    if (platform != Platform::Windows95) return RegisterClass(&windowClass) != 0;
    WNDCLASSEX extended{sizeof(WNDCLASSEX)};
    // The fields are copied one by one because WNDCLASSEX starts with a size field that WNDCLASS
    // lacks, so the two layouts do not match.
    extended.style = windowClass.style;
    extended.lpfnWndProc = windowClass.lpfnWndProc;
    extended.cbClsExtra = windowClass.cbClsExtra;
    extended.cbWndExtra = windowClass.cbWndExtra;
    extended.hInstance = windowClass.hInstance;
    extended.hIcon = windowClass.hIcon;
    extended.hCursor = windowClass.hCursor;
    extended.hbrBackground = windowClass.hbrBackground;
    extended.lpszMenuName = windowClass.lpszMenuName;
    extended.lpszClassName = windowClass.lpszClassName;
    // Loaded at the system's small icon size, so that it need not be scaled down from the large
    // one.
    extended.hIconSm =
        static_cast<HICON>(LoadImage(windowClass.hInstance, MAKEINTRESOURCE(IDI_PROGRAM), IMAGE_ICON,
                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    return RegisterClassEx(&extended) != 0;
}

// The hooks below are empty because this variant has no splash picture or library character tables
// to load and free.
void StartupHook() {}

void LoopHook() {}

void DestroySplashWindow() {}

void SessionStartHook(Session&) {}

void ShutdownHook() {}

std::optional<LRESULT> AnswerVariantTimerMessage(HWND, UINT, WPARAM, LPARAM) {
    // No value means that the message was not answered here, which differs from an answer of 0.
    return std::nullopt;
}

INT_PTR ShowSessionOptions(Session& session) {
    return ShowOptionsDialog(session);
}

}  // namespace vantro
