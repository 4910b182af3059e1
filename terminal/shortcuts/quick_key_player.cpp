#include <windows.h>

#include <chrono>

#include "engine/frontend.h"
#include "engine/host/keys.h"
#include "engine/screen/type_ahead.h"
#include "engine/trace.h"
#include "shared/control_string.h"
#include "shared/quick_keys.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/shortcuts/shortcuts.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

using F = FunctionCode;
using std::chrono::milliseconds;

constexpr milliseconds kLongestUnlockWait{5000};
constexpr milliseconds kSettleTime{550};

// These take the text item behind them as their argument, and end the quick-key.
bool EndsQuickKey(FunctionCode code) {
    return code == F::Run || code == F::ShowDemoFile || code == F::RunScript || code == F::StartSession;
}

void TypeText(Session& session, std::string_view written) {
    const Bytes text = DecodeControlString(written);
    if (!text.empty()) TypeString(session, AsText(text));
}

// After a key that went to the host: wait for its answer with the keys typed meanwhile queued.
// False when the wait was aborted.
bool WaitAfterFunction(Session& session, KeyResult result) {
    Flag& queueing = session.block().typeAhead.waiting;
    const Flag wasQueueing = queueing;
    queueing = 1;
    WaitResult wait = WaitResult::Satisfied;
    if (result == KeyResult::SentToHost || result == KeyResult::InteractivePause) {
        wait = WaitUntil([&] { return session.screen().keyboardLock == KeyboardLock::Free; },
                         kLongestUnlockWait);
    }
    if (wait != WaitResult::Aborted) wait = WaitFor(kSettleTime);
    if (!session.isClosed()) queueing = wasQueueing;
    return wait != WaitResult::Aborted && !session.isClosed();
}

}  // namespace

KeyResult PlayQuickKey(Session& session, FunctionCode code) {
    const std::optional<std::string> name = ProgramQuickKeyNames().name(code);
    // Macro files are run by the macro engine, not played here.
    if (!name || IsMacro(code)) return KeyResult::Done;
    const QuickKeyDefinition* definition = ProgramQuickKeys(session.type()).find(*name);
    if (!definition) return KeyResult::Done;
    // A dialog opened during a wait may change the list, so play a copy.
    const std::vector<QuickKeyItem> items = QuickKeyItems(definition->items);
    const int queuedBefore = TypeAheadCount(session);

    bool aborted = false;
    for (std::size_t index = 0; index < items.size() && !aborted; ++index) {
        const QuickKeyItem& item = items[index];
        if (item.kind == QuickKeyItemKind::Text) {
            TypeText(session, item.text);
            continue;
        }
        if (EndsQuickKey(item.code)) {
            const bool hasArgument =
                index + 1 < items.size() && items[index + 1].kind == QuickKeyItemKind::Text;
            if (hasArgument) SetFunctionArgument(AsText(DecodeControlString(items[index + 1].text)));
            RunTerminalFunction(session, item.code, AfterAid::Return);
            SetFunctionArgument({});
            break;
        }
        KeyResult result = RunTerminalFunction(session, item.code, AfterAid::Return);
        if (session.is5250() && result == KeyResult::Refused) result = KeyResult::SentToHost;
        if (result == KeyResult::SentToHost || result == KeyResult::Pause ||
            result == KeyResult::InteractivePause)
            aborted = !WaitAfterFunction(session, result);
    }
    if (!aborted && !session.isClosed() && TypeAheadCount(session) > queuedBefore &&
        !session.block().typeAhead.draining)
        PostDrainTypeAhead(session);
    return KeyResult::Done;
}

void RunAutoMacro(Session& session) {
    const std::string& name = session.profile.autoStartQuickKey;
    tprintf("[%i] Running Auto Macro \"%s\"\r\n", session.number(), name.c_str());
    session.screen().autoQuickKeyDone = 1;
    const FunctionCode code = ProgramQuickKeyNames().find(name);
    if (code != F::None) PostToSession(session, UM_RUNFUNCTION, static_cast<WPARAM>(ToInt(code)), 1);
}

}  // namespace vantro
