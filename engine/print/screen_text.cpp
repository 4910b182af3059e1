/*
 * Builds plain text from the character plane, row by row. Block-mode rows that are not VT go
 * through GetRowText; the others are cut straight from the plane by VtRowText, which also serves
 * the cursor's row.
 */
#include "engine/print/screen_text.h"

#include <algorithm>

#include "engine/screen/presentation_space.h"
#include "engine/screen/status_line.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kFormFeed = '\f';

// VT and line-mode planes hold ASCII in rows of a fixed length, whatever the columns in use.
std::string VtRowText(const Session& session, int row, int width) {
    const std::span<const Byte> plane = session.planes().characters;
    const std::size_t start = static_cast<std::size_t>(row) * kVtRowLength;
    // Must come before the subtraction below, which is unsigned and would wrap for a start beyond
    // the plane.
    if (row < 0 || start >= plane.size()) return {};
    const std::size_t length =
        std::min<std::size_t>(std::clamp(width, 0, kVtRowLength), plane.size() - start);
    std::string text(plane.begin() + start, plane.begin() + start + length);
    std::ranges::replace(text, '\0', ' ');
    // For a row of blanks the search gives npos, and npos + 1 is 0, so the whole text is erased
    // and the row becomes an empty line.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool ShowsStatusLine(const Session& session) {
    // VT sessions follow the profile; the others show the line in block mode.
    if (session.isVt()) return session.profile.vtStatusLine == VtStatusLine::Indicator;
    return session.inBlockMode();
}

}  // namespace

std::string ScreenAsText(Session& session, ScreenTextTarget target) {
    std::string text;
    for (int row = 0; row < session.rows(); ++row) {
        text += session.inBlockMode() && !session.isVt() ? GetRowText(session, row, true, false)
                                                         : VtRowText(session, row, session.columns());
        text += kLineEnd;
    }
    if (target == ScreenTextTarget::File && Settings().captureOia && ShowsStatusLine(session)) {
        text.append(static_cast<std::size_t>(std::max(session.columns(), 0)), '-');
        text += kLineEnd;
        text += FormatStatusLine(session, false);
        text += kLineEnd;
    } else if (session.profile.printRawFormfeed) {
        text += kFormFeed;
    }
    return text;
}

std::string CursorRowText(const Session& session) {
    // Takes the full plane row, not the columns in use as ScreenAsText does.
    return VtRowText(session, session.block().vt.cursorRow, kVtRowLength) + kLineEnd;
}

}  // namespace vantro
