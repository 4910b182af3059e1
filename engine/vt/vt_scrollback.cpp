/*
 * Keeps the lines that leave the top of a VT buffer in a per-session deque and reads them back for
 * display, hiding and searching. Saving drops trailing blanks and copies the row's planes; readers
 * number the lines from the newest, skipping hidden ones, and a single lookup turns such a number
 * into a deque index. The hidden count and the view offset both depend on the deque, so the count
 * is brought up to date before the offset is clamped. A displayed row comes from a saved line
 * while the view is scrolled back over it, otherwise straight from the live planes.
 */
#include "engine/vt/vt_scrollback.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <vector>

#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_state.h"

namespace vantro {
namespace {

constexpr Byte kBlank = ' ';

// A negative setting counts as 0, which keeps no lines, and one above kMaxScrollbackLines is cut
// down to it.
int Limit(const Session& session) {
    return std::clamp(session.profile.scrollbackSize, 0, kMaxScrollbackLines);
}

// The three attribute planes come back as empty spans while their storage is too small, so check
// the size before indexing.
std::span<const Byte> PlaneOf(Session& session, VtPlane plane) {
    VtState& state = VtStateOf(session);
    switch (plane) {
        case VtPlane::Characters: return session.planes().characters;
        case VtPlane::Colours: return state.colours();
        case VtPlane::Renditions: return state.renditions();
        case VtPlane::Sets: return state.sets();
    }
    return {};
}

// An attribute plane can be empty although the text is not, so go by the size of the bytes
// returned here.
const Bytes& BytesOf(const ScrollbackLine& line, VtPlane plane) {
    switch (plane) {
        case VtPlane::Colours: return line.colours;
        case VtPlane::Renditions: return line.renditions;
        case VtPlane::Sets: return line.sets;
        case VtPlane::Characters: break;
    }
    return line.text;
}

// The list index of the n-th newest viewable line, -1 for none. Without hidden lines it is found at once;
// otherwise the walk starts from the nearer end.
int IndexOf(const VtScrollback& scrollback, int n) {
    const int size = static_cast<int>(scrollback.lines.size());
    const int viewable = scrollback.viewable();
    if (n < 0 || n >= viewable) return -1;
    if (scrollback.hiddenCount == 0) return size - 1 - n;
    if (n < viewable / 2) {
        for (int at = size - 1, seen = 0; at >= 0; --at) {
            if (scrollback.lines[at].hidden) continue;
            if (seen++ == n) return at;
        }
    } else {
        const int fromOldest = viewable - n - 1;
        for (int at = 0, seen = 0; at < size; ++at) {
            if (scrollback.lines[at].hidden) continue;
            if (seen++ == fromOldest) return at;
        }
    }
    // Reached only if hiddenCount disagrees with the hidden flags.
    return -1;
}

// The viewable position of a list index that is not hidden.
int ViewableNumber(const VtScrollback& scrollback, int index) {
    int newer = 0;
    for (int at = index + 1; at < static_cast<int>(scrollback.lines.size()); ++at) {
        if (!scrollback.lines[at].hidden) ++newer;
    }
    return newer;
}

// The offset may equal viewable(): the top row then shows the oldest viewable line.
void KeepOffsetInRange(VtScrollback& scrollback) {
    scrollback.viewOffset = std::clamp(scrollback.viewOffset, 0, scrollback.viewable());
}

Byte Folded(Byte byte, bool matchCase) {
    return matchCase ? byte : static_cast<Byte>(std::tolower(byte));
}

}  // namespace

VtScrollback& VtScrollbackOf(Session& session) {
    return session.state<VtScrollback>();
}

void VtScrollbackSave(Session& session, int bufferLine) {
    if (!session.isVt()) return;
    VtState& state = VtStateOf(session);
    const std::span<Byte> characters = session.planes().characters;
    const int start = bufferLine * kVtRowLength;
    const int width = std::clamp(session.columns(), 1, kVtRowLength);
    // The characters plane may be smaller than the state's buffer, so the smaller of the two sets
    // the bound.
    if (bufferLine < 0 || start + width > std::min(state.bufferSize(), static_cast<int>(characters.size())))
        return;
    int length = width;
    while (length > 0 && (characters[start + length - 1] == kBlank || characters[start + length - 1] == 0))
        --length;
    // Otherwise a blank line is saved with empty text and still takes up a row.
    if (length == 0 && session.profile.scrollbackNoBlanks) return;
    VtScrollback& scrollback = VtScrollbackOf(session);
    const auto copy = [&](Bytes& into, std::span<const Byte> plane) {
        into.assign(plane.begin() + start, plane.begin() + start + length);
    };
    const int limit = Limit(session);
    try {
        ScrollbackLine line;
        // Once the scrollback is full, the oldest line makes room and lends its storage to the newest, so
        // that a flood of text allocates nothing.
        if (limit > 0 && static_cast<int>(scrollback.lines.size()) >= limit) {
            line = std::move(scrollback.lines.front());
            // The recycled line may have been hidden: it leaves the count, and its flag is cleared
            // so that the new text can be seen.
            if (line.hidden) --scrollback.hiddenCount;
            scrollback.lines.pop_front();
            line.hidden = false;
        }
        copy(line.text, characters);
        // The three planes share one storage and are empty together, so testing one is enough.
        if (session.profile.scrollbackSaveAttributes && !state.sets().empty()) {
            copy(line.colours, state.colours());
            copy(line.renditions, state.renditions());
            copy(line.sets, state.sets());
        } else {
            // A recycled line may still carry the attributes of its old text, and empty is the
            // sign that none were saved.
            line.colours.clear();
            line.renditions.clear();
            line.sets.clear();
        }
        scrollback.lines.push_back(std::move(line));
    } catch (const std::bad_alloc&) {
        return;
    }
    // With a limit of 0 this removes the line just added; after the limit was lowered it removes
    // the surplus.
    VtScrollbackTrim(session, limit);
}

void VtScrollbackTrim(Session& session, int limit) {
    VtScrollback& scrollback = VtScrollbackOf(session);
    limit = std::max(limit, 0);
    while (static_cast<int>(scrollback.lines.size()) > limit) {
        if (scrollback.lines.front().hidden) --scrollback.hiddenCount;
        scrollback.lines.pop_front();
    }
    // Popping need not give back the deque's memory; swapping with a fresh one does.
    if (scrollback.lines.empty()) std::deque<ScrollbackLine>().swap(scrollback.lines);
    KeepOffsetInRange(scrollback);
}

int VtScrollbackLine(Session& session, int n, VtPlane plane, VtRowBuffer& buffer) {
    buffer.fill(plane == VtPlane::Characters ? kBlank : 0);
    const VtScrollback& scrollback = VtScrollbackOf(session);
    const int index = IndexOf(scrollback, n);
    if (index < 0) return 0;
    const ScrollbackLine& line = scrollback.lines[index];
    const Bytes& bytes = BytesOf(line, plane);
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), buffer.size()), buffer.begin());
    // The length is that of the text for each plane, even when no attributes were saved and the
    // buffer holds zeros.
    return static_cast<int>(line.text.size());
}

std::span<const Byte> VtGetViewRow(Session& session, int row, VtRowBuffer& buffer, VtPlane plane) {
    const VtScrollback& scrollback = VtScrollbackOf(session);
    if (session.block().vt.scrollbackShown) {
        row -= scrollback.viewOffset;
        if (row < 0) {
            VtScrollbackLine(session, -row - 1, plane, buffer);
            return buffer;
        }
    }
    const std::span<const Byte> bytes = PlaneOf(session, plane);
    const int start = VtViewBase(session) + row * kVtRowLength;
    const int size = std::min(VtStateOf(session).bufferSize(), static_cast<int>(bytes.size()));
    if (row < 0 || start + kVtRowLength > size) {
        buffer.fill(plane == VtPlane::Characters ? kBlank : 0);
        return buffer;
    }
    // This span points into the live plane, not into the buffer, so later changes to the screen
    // show through it.
    return bytes.subspan(start, kVtRowLength);
}

int CountScrollbackLines(Session& session) {
    VtScrollback& scrollback = VtScrollbackOf(session);
    scrollback.hiddenCount =
        static_cast<int>(std::count_if(scrollback.lines.begin(), scrollback.lines.end(),
                                       [](const ScrollbackLine& line) { return line.hidden; }));
    return scrollback.viewable();
}

void HideScrollbackRows(Session& session, int first, int last) {
    VtScrollback& scrollback = VtScrollbackOf(session);
    if (!session.block().vt.scrollbackShown) return;
    // Only rows above the live screen show saved lines.
    last = std::min(last, scrollback.viewOffset - 1);
    first = std::max(first, 0);
    // The indexes are gathered before a flag is set, because IndexOf skips hidden lines and would
    // number the remaining rows differently halfway through.
    std::vector<int> indexes;
    for (int row = first; row <= last; ++row) {
        const int index = IndexOf(scrollback, scrollback.viewOffset - 1 - row);
        if (index >= 0) indexes.push_back(index);
    }
    for (const int index : indexes) scrollback.lines[index].hidden = true;
    CountScrollbackLines(session);
    KeepOffsetInRange(scrollback);
}

void ShowAllScrollbackLines(Session& session) {
    VtScrollback& scrollback = VtScrollbackOf(session);
    // The line in the top row is remembered by its deque index, since its viewable number grows as
    // newer hidden lines return. If it was number 4 and two newer lines were hidden, it becomes 6
    // and the offset 7.
    const int shown = scrollback.viewOffset > 0 ? IndexOf(scrollback, scrollback.viewOffset - 1) : -1;
    for (ScrollbackLine& line : scrollback.lines) line.hidden = false;
    scrollback.hiddenCount = 0;
    if (shown >= 0) scrollback.viewOffset = ViewableNumber(scrollback, shown) + 1;
    KeepOffsetInRange(scrollback);
}

bool ScrollbackLineContains(Session& session, int n, std::string_view text, bool matchCase) {
    const VtScrollback& scrollback = VtScrollbackOf(session);
    const int index = IndexOf(scrollback, n);
    // An empty text matches nothing; std::search would find it in each line.
    if (index < 0 || text.empty()) return false;
    const Bytes& line = scrollback.lines[index].text;
    if (line.size() < text.size()) return false;
    const auto found = std::search(line.begin(), line.end(), text.begin(), text.end(), [&](Byte a, char b) {
        return Folded(a, matchCase) == Folded(static_cast<Byte>(b), matchCase);
    });
    return found != line.end();
}

int FindScrollbackLine(Session& session, std::string_view text, bool down, bool matchCase) {
    const VtScrollback& scrollback = VtScrollbackOf(session);
    if (down) {
        // The top row shows line viewOffset - 1, which neither direction looks at: with offset 5,
        // down tries 3 to 0 and up starts at 5.
        for (int n = scrollback.viewOffset - 2; n >= 0; --n) {
            if (ScrollbackLineContains(session, n, text, matchCase)) return n;
        }
    } else {
        for (int n = std::max(scrollback.viewOffset, 0); n < scrollback.viewable(); ++n) {
            if (ScrollbackLineContains(session, n, text, matchCase)) return n;
        }
    }
    return -1;
}

}  // namespace vantro
