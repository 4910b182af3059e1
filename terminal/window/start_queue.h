// Starting several profiles one after another: the start records and the queue that works them off.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string_view>

#include "shared/win32/handles.h"
#include "terminal/window/start_records.h"

namespace vantro {

// The records as a block for UM_STARTSESSIONS: "Maximum Sessions" records, zero-filled behind the last.
// Null after a message when there is no memory.
GlobalBlock StartRecordBlock(std::span<const SessionStartRecord> records);

// Without a list, the profiles of "Profile Names" that have "Auto Connect" on. Null when there are none.
GlobalBlock BuildStartRecords(std::optional<std::string_view> profileList, std::string_view host,
                              std::string_view quickKey, bool silentConnect);

// The handler of UM_STARTSESSIONS. A block given here replaces the queue, and is freed here.
void StartQueuedSession(HGLOBAL block);

// From program start until the queue is worked off or a user starts a session by hand.
bool StartQueueRunning();
void EndStartQueue();

// The show command that the next session window gets.
int ProgramShowCommand();
void SetProgramShowCommand(int showCommand);

}  // namespace vantro
