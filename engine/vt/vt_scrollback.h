// The lines that scrolled off the top of a VT screen, kept per session up to the profile's limit, and the
// view over them: which rows the painter shows, hidden lines and searching.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

enum class VtPlane { Characters = 0, Colours = 1, Renditions = 2, Sets = 3 };

inline constexpr int kMaxScrollbackLines = 9999;
// Scrolling by this many lines goes all the way.
inline constexpr int kScrollbackAll = 9999;

struct ScrollbackLine {
    bool hidden = false;
    // The characters up to the last one that is neither blank nor NUL.
    Bytes text;
    // Empty unless attributes were saved with the line; else as long as the text.
    Bytes colours, renditions, sets;
};

struct VtScrollback {
    std::deque<ScrollbackLine> lines;  // oldest first
    int hiddenCount = 0;
    int viewOffset = 0;  // lines the view is scrolled back
    int viewable() const { return static_cast<int>(lines.size()) - hiddenCount; }
};

VtScrollback& VtScrollbackOf(Session& session);

using VtRowBuffer = std::array<Byte, kVtRowLength>;

// Offers a buffer line that leaves the top of the scrolled range.
void VtScrollbackSave(Session& session, int bufferLine);
// Frees the oldest lines beyond the limit.
void VtScrollbackTrim(Session& session, int limit);
// The n-th newest viewable line (0 the newest) into the buffer, which is first blanked (characters) or
// zeroed; returns its length, 0 when there is no such line.
int VtScrollbackLine(Session& session, int n, VtPlane plane, VtRowBuffer& buffer);
// The plane's 132 bytes of a displayed row: a page row, or a saved line while the view is scrolled back.
std::span<const Byte> VtGetViewRow(Session& session, int row, VtRowBuffer& buffer, VtPlane plane);

// Counts the lines that are not hidden and keeps the count.
int CountScrollbackLines(Session& session);
// Hides the saved lines shown in displayed rows first..last.
void HideScrollbackRows(Session& session, int first, int last);
// Shows every line again, keeping the view on the line it shows.
void ShowAllScrollbackLines(Session& session);
// Whether the n-th newest viewable line holds the text.
bool ScrollbackLineContains(Session& session, int n, std::string_view text, bool matchCase);
// The viewable line that a search finds next, -1 for none: searching down looks at the lines newer than
// the first one in view, up at those older than it.
int FindScrollbackLine(Session& session, std::string_view text, bool down, bool matchCase);

}  // namespace vantro
