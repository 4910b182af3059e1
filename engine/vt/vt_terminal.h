// The whole-terminal state of a VT session: resets, character sets and national replacement, the
// buffer of one or six pages and the screen geometry.
#pragma once

#include <chrono>

#include "engine/session.h"
#include "engine/vt/vt_codes.h"

namespace vantro {

// Takes the profile's settings, lays out the planes and resets the terminal, as a session starts.
void VtStartSession(Session& session);

// A reply number other than -1 is answered.
void VtReset(Session& session, int replyNumber);
void VtSoftReset(Session& session);
void VtClearBuffer(Session& session);
void VtResetMargins(Session& session);
// Sets the displayed rows and columns, each kept within what the buffer and the display cells hold.
void VtResizeScreen(Session& session, int rows, int columns);
// False when the block could not be had: the old planes stay.
bool VtAllocPlanes(Session& session);
void VtApplyDefaultGeometry(Session& session);
void VtSetNrcTable(Session& session, int designator);
void VtApplyNrcSet(Session& session);

void VtDesignate(Session& session, const VtParams& params);
void VtSetNationalMode(Session& session, bool on);
void VtSetOperatingLevel(Session& session, int level);
// The printer modes' raw job. False when switching on failed: then both printer modes are off.
bool VtSwitchPrinter(Session& session, bool on);
// With the line flag, trailing blanks and NULs go and CR follows; then the terminator unless it is 0.
void VtPrintBytes(Session& session, ByteView bytes, bool line, Byte terminator);
// The cursor line (code 732), the screen (733), the displayed rows (735) or all pages (736).
void VtPrintScreen(Session& session, VtCode code);

// Keeps the cursor, pages, view and margins inside the page geometry after it changed.
void VtClampGeometry(Session& session);

// Whether the screen is drawn now, after a read: always, but while more of the host's data waits behind
// the read, at most once a frame, and the read that empties the socket draws the rest. True display
// draws as it goes.
inline constexpr std::chrono::milliseconds kVtFrameInterval{16};
bool VtFrameDue(Session& session, bool moreWaiting);

// After a batch of line-mode or VT output: repaints what changed and puts the caret at the cursor, at
// once unless the read says more is waiting and a frame is not yet due.
void VtRefreshScreen(Session& session);

}  // namespace vantro
