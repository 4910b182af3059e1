#include "engine/win32/program.h"

#include "config/automation/automation_registration.h"
#include "config/dde/dde_server.h"
#include "engine/command_line.h"
#include "engine/session_table.h"
#include "engine/trace.h"
#include "engine/win32/app_resources.h"
#include "engine/win32/ctl3d.h"
#include "engine/win32/graphics_client.h"
#include "engine/win32/instance_handover.h"
#include "engine/win32/program_globals.h"
#include "engine/win32/screen_metrics.h"
#include "engine/win32/sockets.h"
#include "engine/win32/version_info.h"
#include "macro/engine/macro_commands.h"
#include "shared/enums.h"
#include "shared/menu_command_id.h"
#include "shared/system_settings.h"
#include "shared/win32/files.h"
#include "terminal/paint/colors.h"
#include "terminal/print/printer_setup.h"
#include "terminal/shortcuts/shortcuts.h"
#include "terminal/ui/intro_dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/timer_window.h"
#include "terminal/ui/variant.h"
#include "terminal/window/session_window.h"
#include "terminal/window/start_queue.h"

namespace vantro {
namespace {

constexpr int kLargestMessageQueue = 96;
constexpr std::size_t kVersionTextLength = 64;

HINSTANCE programInstance = nullptr;
int startShowCommand = SW_SHOWNORMAL;
// The library was found and took the program; without it dialogs are simply flat.
bool ctl3dInUse = false;
// A copy that only handed its request over has nothing to announce when it ends.
bool handedOver = false;

void TraceStart(std::string_view commandLine, int queueSize, const std::string& platform) {
    if (!IsTracing()) return;
    const Ctl3dVersion ctl3d = Ctl3dVersionInUse();
    tprintf("Starting program. %s Switches '%.*s', Queuesize %i, Ctl3d Ver %i.%i\r\n",
            FormatCurrentTime().c_str(), static_cast<int>(commandLine.size()), commandLine.data(), queueSize,
            ctl3d.major, ctl3d.minor);
    const std::string program = ProgramPath();
    tprintf("Program Description: \"%s\", Version: %s\r\n",
            GetVersionString(program, "FileDescription", kVersionTextLength).value_or("").c_str(),
            GetVersionString(program, "FileVersion", kVersionTextLength).value_or("").c_str());
    tprintf("%s\r\n", platform.c_str());
}

// What a first instance sets up before it opens anything. False when start-up cannot go on.
bool PrepareFirstInstance() {
    if (!RegisterAppResources(programInstance)) {
        ShowMessage(nullptr, UiStringId::ClassesNotRegistered, MessageIcon::Warning);
        return false;
    }
    InitScreenMetrics();
    if (ctl3dInUse && !EnableCtl3dForDialogs(programInstance))
        ShowMessage(nullptr, UiStringId::Ctl3dNotSubclassing, MessageIcon::Information);
    InitHotspotsAndQuickKeys();
    CreateTimerWindow(programInstance);
    return NetStartup();
}

// The program's main window until sessions exist; the first session takes over its slot.
HWND CreateFirstWindow() {
    Session* session = NewSessionControlBlock();
    if (!session || !CreateSessionWindow(*session, SW_HIDE, true)) return nullptr;
    HWND window = WindowOf(*session);
    SetMainWindow(window);
    CreateColorPalette(window);
    return window;
}

void PostNewSessionCommand(HWND window, std::optional<SessionType> type) {
    PostMessage(window, WM_COMMAND, ToInt(MenuCommandId::NewSession), type ? ToInt(*type) : 0);
}

// The queue's handler takes the block over.
void PostStartRecords(HWND window, GlobalBlock records) {
    PostMessage(window, UM_STARTSESSIONS, reinterpret_cast<WPARAM>(records.release()), 0);
}

void OpenWhatWasAskedFor(HWND firstWindow, const CommandLine& line, GlobalBlock startRecords) {
    switch (DecideStart(line, static_cast<bool>(startRecords))) {
        case StartAction::StartRecords: PostStartRecords(firstWindow, std::move(startRecords)); break;
        case StartAction::AutoConnectProfiles:
            if (GlobalBlock records = BuildStartRecords(std::nullopt, {}, {}, false)) {
                PostStartRecords(firstWindow, std::move(records));
            } else {
                PostNewSessionCommand(firstWindow, std::nullopt);
            }
            break;
        case StartAction::NewSessionDialog: PostNewSessionCommand(firstWindow, line.requestedType); break;
        case StartAction::Nothing: break;
    }
    if (line.automationStart) EndStartQueue();
}

void RunMessageLoop() {
    LoopHook();
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0) > 0) {
        DeliverMessage(message);
        // Only here is nothing on the stack that could still use a closed session.
        FreeClosedSessions();
    }
}

}  // namespace

int RunProgram(HINSTANCE instance, std::string_view commandLine, int showCommand) {
    programInstance = instance;
    if (!LoadNlsLibrary()) {
        DestroySplashWindow();
        return 0;
    }
    StartupHook();

    startShowCommand = showCommand;
    const std::string platform = DescribeOs();
    const CommandLine line = ParseCommandLine(commandLine);
    const bool use3dControls = line.use3dControls && CurrentPlatform() != Platform::Windows95;
    const bool firstInstance = !PreviousInstanceRuns();
    ApplyCommandLine(line, Settings(), firstInstance);
    InitProgramGlobals();
    GlobalBlock startRecords;
    if (!line.profileList.empty() && !line.unload)
        startRecords = BuildStartRecords(line.profileList, line.hostText, {}, line.silentConnect);

    if (use3dControls) {
        const Ctl3dResult ctl3d = RegisterCtl3d(instance);
        if (ctl3d == Ctl3dResult::Failed)
            ShowMessage(nullptr, UiStringId::Ctl3dNotRegistered, MessageIcon::Information);
        ctl3dInUse = ctl3d == Ctl3dResult::Registered;
    }

    const int queueSize = SetMessageQueueSize(kLargestMessageQueue);
    if (queueSize == 0) {
        ShowMessage(nullptr, UiStringId::MessageQueueNotSet, MessageIcon::Error);
        ShutdownProgram();
        return 0;
    }
    TraceStart(commandLine, queueSize, platform);

    if (!firstInstance && (line.endIfRunning || !line.automationStart)) {
        if (!line.endIfRunning) HandOverToRunningProgram(instance, line, startRecords.get());
        handedOver = true;
        ShutdownProgram();
        return 0;
    }
    if (!PrepareFirstInstance()) {
        ShutdownProgram();
        return 0;
    }
    HWND firstWindow = CreateFirstWindow();
    if (!firstWindow) {
        ShutdownProgram();
        return 0;
    }
    if (Settings().automationEnabled) RegisterAutomation(commandLine);

    if (ShowsIntro(line, Settings()) && !ShowIntroDialog(nullptr)) {
        DestroyWindow(firstWindow);
        ShutdownProgram();
        return 0;
    }
    LoadDefaultPrinterSetup(firstWindow);
    StartDdeServer(TimerWindow());
    OpenWhatWasAskedFor(firstWindow, line, std::move(startRecords));
    RunMessageLoop();
    ShutdownProgram();
    return 0;
}

void ShutdownProgram() {
    DeleteInstalledAtom();
    if (!handedOver) PostMessage(HWND_BROADCAST, Registered().systemClose, 0, 0);
    UnloadGraphicsLibrary();
    NetCleanup();
    // A running macro ends before the objects that it drives go.
    ShutdownMacroEngine();
    ShutdownAutomation();
    FreeHotspotsAndQuickKeys();
    DestroyTimerWindow();
    UnregisterAppResources(programInstance);
    StopDdeServer();
    if (ctl3dInUse) UnregisterCtl3d(programInstance);
    LoopHook();
    DestroySplashWindow();
    ShutdownHook();
    FreeProgramGlobals();
    FreeNlsLibrary();
}

HINSTANCE ProgramInstance() {
    return programInstance;
}

int StartShowCommand() {
    return startShowCommand;
}

int SetMessageQueueSize(int largest) {
    for (int size = largest; size > 0; --size) {
        if (SetMessageQueue(size)) return size;
    }
    return 0;
}

}  // namespace vantro
