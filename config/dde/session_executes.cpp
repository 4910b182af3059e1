// The commands that a client executes on a session's topic.
#include <windows.h>

#include <chrono>

#include "config/dde/dde_handlers.h"
#include "engine/dde/dde_syntax.h"
#include "engine/frontend.h"
#include "engine/screen/presentation_space.h"
#include "engine/session_table.h"
#include "engine/transfer/transfer.h"
#include "macro/engine/macro_commands.h"
#include "shared/key_functions.h"
#include "shared/text.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

using Argument = std::optional<std::string_view>;

constexpr std::chrono::milliseconds kWaitStep{500};

bool AllowUpdates(Session& session, Argument) {
    session.block().paint.updatesAllowed = 1;
    return true;
}

bool BlockUpdates(Session& session, Argument) {
    session.block().paint.updatesAllowed = 0;
    return true;
}

bool EndSession(Session& session, Argument) {
    // A macro or API call of an outside program runs on the session, and that program closes it after.
    if (session.block().api.busy) {
        session.block().api.closeRequested = 1;
    } else {
        PostToSession(session, WM_CLOSE, ToInt(CloseReason::User));
    }
    return true;
}

bool RunMacro(Session& session, Argument name) {
    if (!name) return true;
    const FunctionCode code = ProgramQuickKeyNames().find(*name);
    if (code == FunctionCode::None) return false;
    RunKeyFunction(session, code, AfterAid::Return);
    return true;
}

bool RunScript(Session& session, Argument file) {
    if (!file || file->empty()) return false;
    MacroRunFile(session, *file);
    return true;
}

// The wait in half seconds; a count that is not a number waits for none.
int WaitSteps(std::string_view count) {
    return ParseDdeNumber(count).value_or(0);
}

// A wait ends when its session's window closes, and the client hears that its command failed: the
// session it waited on has gone.
bool Pause(Session& session, Argument count) {
    if (!count) return false;
    const int halves = WaitSteps(*count);
    if (halves > 0) WaitUntil([&] { return session.isClosed(); }, kWaitStep * halves);
    return !session.isClosed();
}

bool WaitUnlock(Session& session, Argument count) {
    if (!count || session.isVt()) return false;
    const int halves = WaitSteps(*count);
    WaitUntil([&] { return GetKeyboardLockCode(session) == KeyboardLock::Free || session.isClosed(); },
              kWaitStep * halves);
    return !session.isClosed();
}

// The command text is the PC file name, a blank, the host file name and its options.
bool SendFile(Session& session, Argument command) {
    return command && session.is3270() && RequestUpload(session, *command) != 0;
}

bool ReceiveFile(Session& session, Argument command) {
    return command && session.is3270() && RequestDownload(session, *command) != 0;
}

struct SessionCommand {
    std::string_view name;
    bool (*run)(Session&, Argument);
};

constexpr SessionCommand kCommands[] = {
    {"Allow Emulator Updates", AllowUpdates},
    {"Block Emulator Updates", BlockUpdates},
    {"End Session", EndSession},
    {"Run Macro", RunMacro},
    {"Run Script", RunScript},
    {"Pause", Pause},
    {"Send File", SendFile},
    {"Receive File", ReceiveFile},
    {"Wait Unlock", WaitUnlock},
};

}  // namespace

bool DdeSessionExecute(Session& session, std::string_view text) {
    const std::optional<DdeCommand> command = ParseDdeCommand(text);
    if (!command) return false;
    for (const SessionCommand& each : kCommands) {
        if (EqualsIgnoringCase(each.name, command->name)) {
            const ClosedSessionsKept inUse;
            return each.run(session, command->argument);
        }
    }
    return false;
}

}  // namespace vantro
