// The macro recorder: it notes what the user does in a session (characters, key functions and menu
// commands, quick-keys, and the waits after host keys) and writes it as a Basic macro.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/session.h"
#include "shared/function_code.h"
#include "shared/session_type.h"
#include "shared/text.h"

namespace vantro {

enum class MacroEventKind : std::uint16_t { Character = 0, Function = 1, QuickKey = 2, Wait = 3 };

struct MacroEvent {
    MacroEventKind kind;
    std::int16_t value;
};

// Notes one event while the session records.
void RecordMacroEvent(Session& session, MacroEventKind kind, int value);
// A function code as it ran from a key: characters, key functions and quick-keys. Menu commands are
// noted by the menu dispatcher.
void RecordKeyFunction(Session& session, FunctionCode code);
void RecordMenuCommand(Session& session, int command);

void StartMacroRecorder(Session& session);
// Asks for a file and writes the macro. When the file cannot be written the recording is kept and the
// user is asked for another; cancelling drops it. The file written, or empty.
std::string SaveRecordedMacro(Session& session);
void ResetMacroRecorder(Session& session);
void PauseMacroRecorder(Session& session, bool pause);
bool MacroRecorderPaused(Session& session);
// Between the start of a recording and its end, paused or not.
bool MacroRecorderStarted(Session& session);
std::size_t RecordedEventCount(Session& session);

// Appends the formatted piece, however long it is.
void mrprintf(std::string& out, const char* format, ...) VANTRO_PRINTF_LIKE(2);

// The macro source of the events. The date is in the standard 24-character form and its line ends in a
// line feed.
std::string FormatRecordedMacro(std::span<const MacroEvent> events, SessionType terminal,
                                std::string_view fileName, std::string_view date);

}  // namespace vantro
