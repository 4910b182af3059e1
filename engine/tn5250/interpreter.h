// The 5250 data-stream interpreter: host records in, changed planes, format table and keyboard state out.
// A record with an error is answered with a negative response and the rest of it is skipped.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// One record as the telnet layer hands it over: the TN5250 header and the data, without IAC EOR.
void Process5250Record(Session& session, ByteView record);

// One format-table field covering the screen, and no format header.
void Reset5250FormatTable(Session& session);
// As the Clear Format Table command does it: no field, keyboard locked, error state cleared.
void Clear5250FormatTable(Session& session);

// Covers the error row, or gives it back as it was.
void Save5250ErrorLine(Session& session);
void Restore5250ErrorLine(Session& session);

// The two control characters of a Write To Display, the first in the high byte.
void Apply5250ControlCharacters(Session& session, unsigned controls);

// Takes a Start Of Header's data (1 to 7 bytes) into use; other counts are ignored.
void Store5250Header(Session& session, ByteView header);

// The zero-based row of the error line.
int ErrorRow5250(const Session& session);

}  // namespace vantro
