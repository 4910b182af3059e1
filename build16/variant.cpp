// The Windows 3.x emulator: a start while another copy runs hands its request over, the version report
// of Windows 3.x, classes without small icons, the splash picture while the program starts, and the
// library character set's tables for the sessions that show it.
#include "terminal/ui/variant.h"

#include "build16/ala_tables.h"
#include "build16/hllapi_record.h"
#include "build16/splash_window.h"
#include "build16/windows3.h"
#include "config/options/options_dialog.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr char kModuleName[] = "VANTRO16";
// Windows 3.95 and later is Windows 95 underneath.
constexpr unsigned kFirstWindows95Minor = 21;

Platform platform = Platform::Windows3;

}  // namespace

const Variant kVariant{"VR16RES", "PLOTAR16.DLL", HELP_CONTENTS};

Platform CurrentPlatform() {
    return platform;
}

std::string DescribeOs() {
    const win3::VersionWords version = win3::GetVersionWords();
    const DWORD flags = win3::GetWinFlags();
    platform = (flags & win3::WF_WINNT) != 0                 ? Platform::WindowsNt
               : version.windowsMinor < kFirstWindows95Minor ? Platform::Windows3
                                                             : Platform::Windows95;
    return Format("Windows %u.%u (Internal %i) MS-DOS: %u.%u, Flags %8.8lX", version.windowsMajor,
                  version.windowsMinor, static_cast<int>(platform), version.dosMajor, version.dosMinor,
                  static_cast<unsigned long>(flags));
}

bool PreviousInstanceRuns() {
    return win3::HasPreviousInstance(kModuleName);
}

bool RegisterClassWithSmallIcon(const WNDCLASS& windowClass) {
    return RegisterClass(&windowClass) != 0;
}

// A copy that only hands its request over shows no picture.
void StartupHook() {
    if (!PreviousInstanceRuns()) CreateSplashWindow(nullptr);
}

void LoopHook() {}

// The library character set's tables are read once, for the first 3270 session that shows it.
void SessionStartHook(Session& session) {
    if (session.is3270() && session.profile.alaSupport && !AlaTablesLoaded()) LoadAlaTables();
}

void ShutdownHook() {
    FreeAlaTables();
}

std::optional<LRESULT> AnswerVariantTimerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return AnswerHllapiMessage(window, message, wParam, lParam);
}

// VT sessions have the container of their own pages, with the stored security settings.
INT_PTR ShowSessionOptions(Session& session) {
    return session.isVt() ? ShowVtOptionsDialog(session) : ShowOptionsDialog(session);
}

}  // namespace vantro
