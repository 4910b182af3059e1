// A session: the block that other processes see, the profile, and each subsystem's private state.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "shared/profile.h"
#include "shared/session_control_block.h"
#include "shared/shared_memory.h"

namespace vantro {

// One byte for each position. A VT session's character plane spans the whole plane area.
struct ScreenPlanes {
    std::span<Byte> characters;
    std::span<Byte> extendedAttributes;
    std::span<Byte> fieldAttributes;
    std::span<Byte> characterSets;
    std::span<Byte> outlines;
};

// A Session& stays valid across any call, also one that waits or shows a dialog: a session that closes
// meanwhile is only freed by the outermost message loop. It then has no window and no connection, so
// painting and sending do nothing. Whatever outlives a call keeps a SessionRef instead.
class Session {
public:
    Session(int number, std::unique_ptr<SharedMemory> memory);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Profile profile;

    SessionControlBlock& block() { return block_; }
    const SessionControlBlock& block() const { return block_; }
    ScbScreenState& screen() { return block_.screen; }
    const ScbScreenState& screen() const { return block_.screen; }
    FieldList& fields() { return block_.fields; }
    const FieldList& fields() const { return block_.fields; }
    const ScreenPlanes& planes() const { return planes_; }

    int number() const { return number_; }
    SessionType type() const { return profile.type; }
    bool is3270() const { return type() == SessionType::Terminal3270; }
    bool is5250() const { return type() == SessionType::Terminal5250; }
    bool isVt() const { return type() == SessionType::TerminalTelnet; }
    bool inBlockMode() const { return block_.options.blockMode; }
    bool isConnected() const { return block_.identity.connectionNumber != 0; }
    bool isTransferring() const { return block_.transfer.direction != TransferDirection::None; }
    bool updatesAllowed() const { return block_.paint.updatesAllowed; }
    bool isClosed() const { return closed_; }
    int rows() const { return block_.screen.rows; }
    int columns() const { return block_.screen.columns; }
    int screenSize() const { return block_.screen.size; }
    // 0 when it has none.
    char shortName() const { return block_.identity.shortName[0]; }

    // A subsystem's private state, found by its type. It is made at first use and freed with the session.
    // Engines ask for it for every character, so finding it is kept to a load and a compare.
    template <class State>
    State& state() const {
        if (State* found = findState<State>()) [[likely]]
            return *found;
        return *static_cast<State*>(addState(kStateIndex<State>, &MakeState<State>));
    }
    // The state when it has been made; for look-ups where the state's type is not complete.
    template <class State>
    State* findState() const {
        const std::size_t index = kStateIndex<State>;
        return index < states_.size() ? static_cast<State*>(states_[index].get()) : nullptr;
    }

    // Points the planes at storage for the profile's type and the alternate screen size.
    void layOutPlanes();
    void markClosed();

private:
    static std::size_t NextStateIndex();
    // Each state type's place among the states, given out once when the program starts.
    template <class State>
    static inline const std::size_t kStateIndex = NextStateIndex();
    template <class State>
    static std::shared_ptr<void> MakeState() {
        return std::make_shared<State>();
    }
    // Makes a state at its first use; out of line, so that the look-up above stays small.
    void* addState(std::size_t index, std::shared_ptr<void> (*make)()) const;

    const int number_;
    const std::unique_ptr<SharedMemory> memory_;
    SessionControlBlock& block_;
    Bytes privatePlanes_;
    ScreenPlanes planes_;
    mutable std::vector<std::shared_ptr<void>> states_;
    bool closed_ = false;
};

// Brings a new or reused block into the state in which a session starts.
void InitSessionControlBlock(Session& session);

// Takes the model and the screen sizes from the profile into use. A 3270 or 5250 session opens at its
// default size, or at its alternate size with "Open To Alternate Size".
void ApplyTerminalModel(Session& session);

}  // namespace vantro
