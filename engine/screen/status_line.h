// The operator information row below the grid, composed as text. Printing, DDE and automation read the
// same text that the window shows.
#pragma once

#include <string>

#include "engine/frontend.h"
#include "engine/session.h"

namespace vantro {

// The program's status font has glyphs at these codes.
namespace status_glyph {
inline constexpr char kLogoLeft = '\x80';
inline constexpr char kLogoMiddle = '\x81';
inline constexpr char kLogoRight = '\x82';
inline constexpr char kLocked = '\x83';
inline constexpr char kClockLeft = '\x84';
inline constexpr char kClockRight = '\x85';
inline constexpr char kOperatorError = '\x87';
inline constexpr char kWordWrap = '\x88';
}  // namespace status_glyph

inline constexpr int kStatusRowLength = 151;

struct StatusPlace {
    int column;
    int width;
};

// Every lock code is an indicator of its own; the enumeration names only the first.
StatusPlace StatusIndicatorPlace(int indicator);

// The indicator's text, as wide as its place. A value of 0 shows blanks for all but the ones that show a
// session value (short name, names, cursor, page).
std::string FormatStatusIndicator(const Session& session, int value, int indicator, bool statusFontAllowed);

// The whole row, cut to the session's columns.
std::string FormatStatusLine(const Session& session, bool statusFontAllowed);

// The value and indicator number that the row shows for the session now, as SetStatusIndicator draws them.
struct IndicatorState {
    int indicator;
    int value;
};
IndicatorState CurrentIndicatorState(const Session& session, StatusIndicator indicator);

// True when the session's window has the program's status font; set by the font code.
bool HasStatusFont(const Session& session);
void SetHasStatusFont(Session& session, bool has);

}  // namespace vantro
