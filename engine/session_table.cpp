#include "engine/session_table.h"

#include <algorithm>

#include "engine/frontend.h"
#include "engine/trace.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

struct Slot {
    std::unique_ptr<Session> session;
    std::uint64_t generation = 0;
};

std::array<Slot, kMaxSessions> slots;
std::vector<std::unique_ptr<Session>> closedSessions;
int keepers = 0;

Session* CreateSessionControlBlock(int number) {
    tprintf("[%i] Creating session control block\r\n", number);
    auto memory = CreateSharedMemory(Format("Session-%i", number), sizeof(SessionControlBlock));
    if (!memory) {
        ShowMessage(nullptr, UiStringId::OutOfMemory, MessageIcon::Warning);
        return nullptr;
    }
    Slot& slot = slots[number];
    slot.session = std::make_unique<Session>(number, std::move(memory));
    ++slot.generation;
    return slot.session.get();
}

}  // namespace

Session* SessionAt(int slot) {
    return slot >= 0 && slot < kMaxSessions ? slots[slot].session.get() : nullptr;
}

std::vector<Session*> AllSessions() {
    std::vector<Session*> sessions;
    for (const Slot& slot : slots) {
        if (slot.session) sessions.push_back(slot.session.get());
    }
    return sessions;
}

int ConnectedSessionCount() {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot& slot) {
        return slot.session && slot.session->isConnected();
    }));
}

bool AnotherSessionExists(const Session& session) {
    return std::any_of(slots.begin(), slots.end(),
                       [&](const Slot& slot) { return slot.session && slot.session.get() != &session; });
}

Session* NewSessionControlBlock() {
    for (Session* session : AllSessions()) {
        if (!session->block().header.taken) return session;
    }
    for (int number = 0; number < MaximumSessions(); ++number) {
        if (!SessionAt(number)) return CreateSessionControlBlock(number);
    }
    return nullptr;
}

int MaximumSessions() {
    return std::clamp(Settings().maximumSessions, 1, kMaxSessions);
}

void FreeSessionControlBlock(Session& session) {
    if (session.isClosed()) return;
    tprintf("[%i] Freeing session control block\r\n", session.number());
    session.markClosed();
    closedSessions.push_back(std::move(slots[session.number()].session));
}

void FreeClosedSessions() {
    if (keepers == 0) closedSessions.clear();
}

ClosedSessionsKept::ClosedSessionsKept() {
    ++keepers;
}

ClosedSessionsKept::~ClosedSessionsKept() {
    --keepers;
}

SessionRef::SessionRef(const Session& session) {
    if (session.isClosed()) return;
    slot_ = session.number();
    generation_ = slots[slot_].generation;
}

Session* SessionRef::get() const {
    Session* session = SessionAt(slot_);
    return session && slots[slot_].generation == generation_ ? session : nullptr;
}

}  // namespace vantro
