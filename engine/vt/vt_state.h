// The state of a VT session that other programs do not see: its attribute planes, pages, margins,
// modes, character sets and tab stops. The block keeps the cursor, the terminal type in use, local echo
// and the online switch, which outside readers use.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/session.h"
#include "engine/vt/vt_codes.h"

namespace vantro {

// Declared without its definition because VtState holds it through a unique_ptr; code that
// destroys a VtState needs the complete type.
class VtParser;

// Bits of the mode word.
namespace vt_mode {
inline constexpr std::uint32_t kDisplayControls = 1u << 0;
inline constexpr std::uint32_t kNewLine = 1u << 4;
inline constexpr std::uint32_t kReverseScreen = 1u << 8;
inline constexpr std::uint32_t kOrigin = 1u << 9;
inline constexpr std::uint32_t kAutoRepeat = 1u << 10;
inline constexpr std::uint32_t kPrintFormFeed = 1u << 11;
inline constexpr std::uint32_t kPrintExtent = 1u << 12;
inline constexpr std::uint32_t kCursorVisible = 1u << 13;
inline constexpr std::uint32_t kLeftRightMargins = 1u << 14;
inline constexpr std::uint32_t kColumnsChanged = 1u << 15;
inline constexpr std::uint32_t kInsert = 1u << 16;
inline constexpr std::uint32_t kEditing = 1u << 17;
inline constexpr std::uint32_t kKeyboardUsage = 1u << 18;
inline constexpr std::uint32_t kActiveStatusDisplay = 1u << 19;
inline constexpr std::uint32_t kKeyPosition = 1u << 20;
inline constexpr std::uint32_t kMode98 = 1u << 21;
inline constexpr std::uint32_t kHorizontalCoupling = 1u << 22;
inline constexpr std::uint32_t kVerticalCoupling = 1u << 23;
inline constexpr std::uint32_t kPageCoupling = 1u << 24;
inline constexpr std::uint32_t kAutoPrint = 1u << 25;
inline constexpr std::uint32_t kPrinterController = 1u << 26;
inline constexpr std::uint32_t kPendingWrap = 1u << 27;
inline constexpr std::uint32_t kKeyboardLocked = 1u << 28;
inline constexpr std::uint32_t kRectangleExtent = 1u << 29;
// The three coupling bits (0x1C00000), kCursorVisible (0x2000) and kAutoRepeat (0x400); the other
// modes start off.
inline constexpr std::uint32_t kReset = 0x1C02400;
}  // namespace vt_mode

// Renditions of a cell.
namespace vt_rendition {
// Separate bits, so that one byte per cell can hold several: bold and underlined is 3.
inline constexpr Byte kBold = 1, kUnderline = 2, kBlink = 4, kReverse = 8, kInvisible = 16, kProtected = 64;
}

// Line attributes.
enum class VtLine : Byte { Single = 0, DoubleWidth = 1, DoubleHeightTop = 2, DoubleHeightBottom = 4 };

inline constexpr int kVtOnePageLines = 24;
inline constexpr int kVtTabColumns = 150;
// Display cells hold at most this many rows.
inline constexpr int kVtMaxDisplayedRows = 72;
inline constexpr int kDecSupplemental = '[';
inline constexpr int kLatin1Supplemental = '{';

struct VtSavedCursor {
    bool valid = false;
    int row = 0, column = 0;
    Byte colour = 0, rendition = 0;
    int gl = 0, gr = 2, singleShift = 0;
    bool autoWrap = false, origin = false;
};

struct VtState {
    bool started = false;
    std::unique_ptr<VtParser> parser;

    // The colour, rendition and character-set planes, one after the other, each buffer lines x 132.
    Bytes attributes;
    // attributes is empty in a new state, so the plane accessors return empty spans until it has
    // been sized.
    int pagesRequested = 1, pagesInUse = 1;
    // Sets both the size and the start of each plane within attributes. Changing it without
    // resizing and rearranging those bytes would make colours, renditions and sets read each
    // other's cells.
    int bufferLines = kVtOnePageLines;
    int defaultColumns = 80, defaultLines = 24;
    int linesPerPage = 24, pages = 1;
    int displayedPage = 0;
    int viewTop = 0, viewOffset = 0;
    int pageFirstLine = 0, pageOffset = 0;
    std::uint32_t mode = vt_mode::kReset;

    bool eightBitControls = false, autoWrap = false, backarrowSendsDelete = false, crSendsCrLf = false,
         smoothScroll = false, concealAnswerback = false;
    bool keypadApplication = false, cursorKeyApplication = false;
    bool trueDisplay = true;
    // Counted from 0 with both ends included: 23 and 79 are the last row and column of a page of
    // 24 by 80.
    int top = 0, bottom = 23, left = 0, right = 79;
    std::array<VtLine, kMaxVtLines> lineAttributes{};
    std::array<bool, 4> leds{};
    Byte colour = 0, rendition = 0, set = 'B';
    VtSavedCursor saved;
    std::array<bool, kVtTabColumns> tabs{};
    bool keysLocked = false;
    bool printJobOpen = false;
    std::chrono::steady_clock::time_point lastFrame;

    // gl and gr hold positions in this array, not set codes: by default they pick g[0], 'B', and
    // g[2], '<'.
    std::array<int, 4> g{'B', 'B', '<', '<'};
    int gl = 0, gr = 2, singleShift = 0;
    int preferredConfigured = kLatin1Supplemental, preferredActive = kLatin1Supplemental;
    int nationalSet = 0;
    bool nationalMode = false;
    // Both maps start as zeros, identityMap too, and have to be filled before a byte is translated
    // through them.
    std::array<Byte, 256> nationalMap{}, identityMap{};

    std::span<Byte> colours() { return plane(0); }
    std::span<Byte> renditions() { return plane(1); }
    std::span<Byte> sets() { return plane(2); }
    int bufferSize() const { return bufferLines * kVtRowLength; }

private:
    // For 24 lines of 132 cells a plane is 3168 bytes: attributes must hold 9504, and the sets
    // start at 6336.
    std::span<Byte> plane(int index) {
        const std::size_t size = static_cast<std::size_t>(bufferSize());
        // All or nothing: storage too short for three planes gives an empty span even for the
        // first, so callers have to test before they index.
        if (attributes.size() < 3 * size) return {};
        return std::span<Byte>(attributes).subspan(index * size, size);
    }
};

// Made at the first call.
VtState& NewVtState(Session& session);

// Asking is enough to create the state: a session without one gets it here, so the result needs no
// null check. Later calls take the short path through findState.
inline VtState& VtStateOf(Session& session) {
    if (VtState* state = session.findState<VtState>()) [[likely]]
        return *state;
    return NewVtState(session);
}

}  // namespace vantro
