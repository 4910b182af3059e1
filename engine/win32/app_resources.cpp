#include "engine/win32/app_resources.h"

#include "language/ids/common.h"
#include "shared/system_settings.h"
#include "terminal/paint/fonts.h"
#include "terminal/toolbar/toolbar.h"
#include "terminal/ui/language.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/timer_window.h"
#include "terminal/ui/variant.h"
#include "terminal/window/session_window.h"

namespace vantro {
namespace {

AppResources resources;
bool sessionClassRegistered = false;
bool timerClassRegistered = false;
bool registered = false;

bool RegisterSessionWindowClass(HINSTANCE instance) {
    WNDCLASS windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = SessionWindowProc;
    windowClass.cbWndExtra = sizeof(LONG);  // the session's slot
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_PROGRAM));
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kApplicationTitle;
    return RegisterClassWithSmallIcon(windowClass);
}

HCURSOR LanguageCursor(const char* name) {
    return LoadCursor(LanguageModule(), name);
}

HMENU LanguageMenu(const char* name) {
    return LoadMenu(LanguageModule(), name);
}

}  // namespace

bool RegisterAppResources(HINSTANCE instance) {
    sessionClassRegistered = RegisterSessionWindowClass(instance);
    if (!sessionClassRegistered) return false;
    timerClassRegistered = RegisterTimerWindowClass(instance);
    if (!timerClassRegistered) return false;
    if (!RegisterToolbarClasses(instance)) return false;

    resources.lightGreyBrush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    resources.moveCursor = LanguageCursor("MOVEIT");
    resources.noMoveCursor = LanguageCursor("NO-MOVEIT");
    resources.handCursor = LanguageCursor("HANDPTR");
    resources.arrowCursor = LoadCursor(nullptr, IDC_ARROW);
    resources.trackMenu.reset(LanguageMenu("TRACK"));
    resources.vtTrackMenu.reset(LanguageMenu("VTTRACK"));
    resources.clipboardFormat = RegisterClipboardFormat(kClipboardFormatName);
    Registered();
    RegisterProgramFonts();
    registered = true;
    return true;
}

void UnregisterAppResources(HINSTANCE instance) {
    if (sessionClassRegistered) UnregisterClass(kApplicationTitle, instance);
    if (timerClassRegistered) UnregisterTimerWindowClass(instance);
    UnregisterToolbarClasses(instance);
    sessionClassRegistered = timerClassRegistered = false;
    if (!registered) return;
    // The cursors are shared ones and go with the language library.
    resources = {};
    UnregisterProgramFonts();
    registered = false;
}

const AppResources& LoadedResources() {
    return resources;
}

}  // namespace vantro
