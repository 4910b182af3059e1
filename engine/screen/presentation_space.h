// Reading and changing a session's screen without knowing its planes: what the DDE server, the
// automation objects, the clipboard and the save-screen code use. The text routines work on 3270 and
// 5250 screens in block mode and on VT screens; line-mode screens read as blanks.
#pragma once

#include <string>
#include <string_view>

#include "engine/session.h"

namespace vantro {

// Rows are never longer than this.
inline constexpr int kMaxRowText = 150;

enum class KeystrokeResult { Done = 0, NotAccepted = 5 };

// Types the text as keys: a character stands for itself; the escape character begins an escape (twice:
// the escape character itself; then "A" or "S" for the second and third set; then the key's letter).
// NotAccepted when the keyboard is locked, an escape is unknown or any key was refused; a host key that
// went to the host was accepted.
KeystrokeResult SendKeystrokes(Session& session, std::string_view text, bool resetFirst, char escape);

// The row in ASCII, "columns" characters long, or trimmed of trailing blanks. Field attributes read as
// blanks, or as tabs when asked; non-display fields as blanks. Empty for a row outside the screen.
std::string GetRowText(Session& session, int row, bool trim, bool tabAtFieldStarts);
// All rows one after another, "columns" characters each.
std::string GetScreenText(Session& session);
// Stores the text from the position as typed input, passing over protected positions together with
// their characters. Gives the number of characters stored.
int PutScreenText(Session& session, int position, int count, std::string_view text);

// 3270 fields are counted over all field attributes, from 0; 5250 fields are the input fields of the
// field list, from 1 here and from 0 in the routines that take a field number.
int GetFieldIdAt(Session& session, int position);
int GetFieldCount(Session& session);
// The position of the field's attribute (3270) or the position before the field (5250); -1 when there
// is no such field, 0 on an unformatted 3270 screen.
int GetFieldPos(Session& session, int field);
// The field's text in ASCII without its trailing blanks.
std::string GetFieldText(Session& session, int field);
// The positions that the field's text may take.
int GetFieldLength(Session& session, int field);
// Fills an unprotected field with the text and nulls behind it. Gives the positions written.
int PutFieldText(Session& session, int field, std::string_view text);

// VT buffers keep 132 positions per row whatever the width; screen positions count "columns" per row.
int BufferPosToScreenPos(const Session& session, int position);
int ScreenPosToBufferPos(const Session& session, int position);

KeyboardLock GetKeyboardLockCode(const Session& session);

// Blanks (nulls in block mode) the planes and leaves an unformatted screen with the cursor at 0.
void ClearPresentationSpace(Session& session, bool invalidate, bool resetColor);
// The default screen size, or the alternate one (as Erase/Write Alternate and the 5250 wide screen want).
void SwitchScreenSize(Session& session, bool defaultSize);
// 0 for a 5250 attribute byte, and outside block mode.
Byte TranslateCellToAscii(Session& session, int position);
void ClearAlaMark(Session& session, int position);

}  // namespace vantro
