#include "engine/screen/type_ahead.h"

#include <utility>

#include "engine/frontend.h"
#include "engine/screen/presentation_space.h"
#include "shared/scoped_value.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

// After the keyboard unlocks, the host often sends a little more; let it arrive before the keys run.
constexpr std::chrono::milliseconds kSettleTime{200};

// The indexes lie in the shared block, where an outside client may have written them.
int Slot(int index) {
    return (index % kTypeAheadSlots + kTypeAheadSlots) % kTypeAheadSlots;
}

int NextSlot(int index) {
    return Slot(index + 1);
}

bool InterceptTakes(InterceptMode mode, FunctionCode code) {
    switch (mode) {
        case InterceptMode::AllKeys: return true;
        case InterceptMode::HostKeys:
            return IsBetween(code, FunctionCode::Pf1, FunctionCode::Pf24) ||
                   IsBetween(code, FunctionCode::Enter, FunctionCode::Clear);
        default: return false;
    }
}

}  // namespace

void TypeAheadClear(Session& session) {
    ScbTypeAhead& typeAhead = session.block().typeAhead;
    typeAhead.ring.fill(FunctionCode::None);
    typeAhead.readIndex = 0;
    typeAhead.writeIndex = 0;
    typeAhead.waiting = false;
    typeAhead.draining = false;
}

int TypeAheadCount(const Session& session) {
    const ScbTypeAhead& typeAhead = session.block().typeAhead;
    return Slot(Slot(typeAhead.writeIndex) - Slot(typeAhead.readIndex));
}

bool TypeAheadPut(Session& session, FunctionCode code) {
    ScbTypeAhead& typeAhead = session.block().typeAhead;
    const ScbApiClient& api = session.block().api;
    const bool intercepted = api.interceptWindow != 0;
    // A key that the client does not take must neither wait for it nor push another key out of the ring.
    if (intercepted && !InterceptTakes(api.interceptMode, code) && !typeAhead.waiting) {
        RunKeyFunction(session, code, AfterAid::WaitForUnlock);
        return true;
    }
    if (TypeAheadCount(session) == kTypeAheadSlots - 1) {
        PlayBeep();
        return false;
    }
    typeAhead.ring[Slot(typeAhead.writeIndex)] = code;
    typeAhead.writeIndex = NextSlot(typeAhead.writeIndex);
    if (intercepted && InterceptTakes(api.interceptMode, code)) PostKeystrokeIntercepted(session);
    return true;
}

FunctionCode TypeAheadGet(Session& session) {
    ScbTypeAhead& typeAhead = session.block().typeAhead;
    if (TypeAheadCount(session) == 0) return FunctionCode::None;
    const FunctionCode code = std::exchange(typeAhead.ring[Slot(typeAhead.readIndex)], FunctionCode::None);
    typeAhead.readIndex = NextSlot(typeAhead.readIndex);
    return code;
}

void TypeAheadDrain(Session& session) {
    ScbTypeAhead& typeAhead = session.block().typeAhead;
    typeAhead.draining = true;
    while (TypeAheadCount(session) > 0) {
        RunKeyFunction(session, TypeAheadGet(session), AfterAid::WaitForUnlock);
    }
    typeAhead.draining = false;
}

void WaitForUnlock(Session& session) {
    if (!session.profile.typeAhead || Settings().testMode) return;
    ScbTypeAhead& typeAhead = session.block().typeAhead;
    WaitResult result;
    {
        const ScopedValue<Flag> waiting(typeAhead.waiting, true);
        // A session whose window closes meanwhile will never be unlocked.
        result = WaitUntil(
            [&session] { return session.isClosed() || GetKeyboardLockCode(session) == KeyboardLock::Free; },
            Settings().typeAheadTimeout);
        if (session.isClosed()) return;
        if (result == WaitResult::Satisfied && WaitFor(kSettleTime) == WaitResult::Aborted) {
            result = WaitResult::Aborted;
        }
    }
    if (result != WaitResult::Aborted && !typeAhead.draining && TypeAheadCount(session) > 0) {
        PostDrainTypeAhead(session);
    }
}

}  // namespace vantro
