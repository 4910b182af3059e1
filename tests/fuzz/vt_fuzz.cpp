// Whatever a VT host sends, in whatever reads and to whichever terminal type, the parser and executor
// stay within the screen and the buffer, and no reply carries a control that the host slipped in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "tests/fuzz/painted_cells.h"
#include "tests/support/recording_frontend.h"

namespace {

using namespace vantro;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Called after every read and every direct command, so that a value out of range is caught before
// the next step can index with it.
void CheckBounds(Session& session) {
    VtState& state = VtStateOf(session);
    const ScbVt& vt = session.block().vt;
    Check(session.rows() >= 1 && session.rows() <= std::min(state.bufferLines, kVtMaxDisplayedRows));
    Check(session.columns() >= 1 && session.columns() <= kVtRowLength);
    // The pages lie one after another in the buffer, so all of them together must fit its lines,
    // and a page must be at least as tall as the screen.
    Check(state.linesPerPage >= session.rows() && state.linesPerPage * state.pages <= state.bufferLines);
    Check(vt.cursorPage >= 0 && vt.cursorPage < state.pages);
    Check(vt.cursorRow >= 0 && vt.cursorRow < state.linesPerPage);
    Check(vt.cursorColumn >= 0 && vt.cursorColumn < session.columns());
    // Margins are inclusive and relative to the page: top may equal bottom, and the last legal
    // bottom is linesPerPage - 1.
    Check(state.top >= 0 && state.top <= state.bottom && state.bottom < state.linesPerPage);
    Check(state.left >= 0 && state.left <= state.right && state.right < session.columns());
    // Rows are kVtRowLength cells apart even on an 80-column screen, so the end of the view is
    // measured with that and not with columns().
    Check(VtViewBase(session) + session.rows() * kVtRowLength <= state.bufferSize());
}

// Control bytes may appear only as ESC, DCS, CSI or ST (27, 144, 155, 156). Any other must be
// printable, so a carriage return or a DEL copied from host text into a reply aborts.
void CheckReplies() {
    for (const Byte byte : test::Recorded().wire) {
        const bool introducer = byte == 27 || byte == 144 || byte == 155 || byte == 156;
        Check(introducer || (byte >= 32 && byte != 127 && (byte < 128 || byte >= 160)));
    }
}

// Every row of the view at every offset, in every plane, then hiding, showing and searching.
void WalkScrollback(Session& session, ByteView text) {
    VtScrollback& scrollback = VtScrollbackOf(session);
    Check(static_cast<int>(scrollback.lines.size()) <= std::clamp(session.profile.scrollbackSize, 0, 9999));
    // The view functions are run as if the user had the scrollback open. The flag is put back at
    // the end, and a new early return would have to do the same.
    session.block().vt.scrollbackShown = 1;
    VtRowBuffer buffer{};
    // The upper limit is included: three lines give offsets 0 to 3.
    for (int offset = 0; offset <= CountScrollbackLines(session); ++offset) {
        scrollback.viewOffset = offset;
        for (int row = 0; row < session.rows(); ++row) {
            for (const VtPlane plane :
                 {VtPlane::Characters, VtPlane::Colours, VtPlane::Renditions, VtPlane::Sets})
                Check(VtGetViewRow(session, row, buffer, plane).size() == kVtRowLength);
        }
    }
    // Starts beyond the middle, so ten lines give 6. With no lines it gives 1, already past the
    // end, and hiding rows must bring it back into range.
    scrollback.viewOffset = CountScrollbackLines(session) / 2 + 1;
    HideScrollbackRows(session, 0, session.rows() / 2);
    Check(scrollback.viewOffset <= CountScrollbackLines(session));
    // At most three bytes, which makes a match likely. A two-byte input leaves the stream, and so
    // the needle, empty.
    const std::string_view needle(reinterpret_cast<const char*>(text.data()),
                                  std::min<std::size_t>(text.size(), 3));
    for (const bool down : {false, true}) {
        // One flag fills both arguments, so two of their four combinations are tried. -1 means
        // nothing was found.
        const int found = FindScrollbackLine(session, needle, down, down);
        Check(found >= -1 && found < CountScrollbackLines(session));
    }
    ShowAllScrollbackLines(session);
    Check(scrollback.hiddenCount == 0 && scrollback.viewOffset <= CountScrollbackLines(session));
    session.block().vt.scrollbackShown = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte picks the terminal, the second the screen and how the stream is cut into reads.
    Profile profile = DefaultProfile(SessionType::TerminalTelnet);
    profile.vtTerminalType = static_cast<VtTerminalType>(data[0] % 8);
    profile.vtPages = (data[0] & 0x08) != 0 ? 6 : 1;
    profile.vtLines = (data[0] & 0x10) != 0 ? 36 : 24;
    profile.vtColumns = (data[0] & 0x20) != 0 ? 132 : 80;
    profile.vtAutoWrap = (data[0] & 0x40) != 0;
    profile.vt8BitMode = (data[0] & 0x80) != 0;
    profile.vtTrueDisplay = (data[1] & 0x80) != 0;
    // The last byte sets up the scrollback.
    profile.scrollbackSize = data[size - 1] & 0x0F;
    // The last byte is also the final byte of the stream, or data[1] when the input has only two.
    // 0x35 keeps 5 lines and turns on both options.
    profile.scrollbackNoBlanks = (data[size - 1] & 0x10) != 0;
    profile.scrollbackSaveAttributes = (data[size - 1] & 0x20) != 0;
    Session& session = test::StartSession(profile);
    VtStartSession(session);
    const std::size_t readSize = 1 + (data[1] & 0x3F);
    const ByteView stream(data + 2, size - 2);
    // Short reads cut control sequences at arbitrary places, so the parser has to carry its state
    // from one call to the next.
    for (std::size_t at = 0; at < stream.size(); at += readSize) {
        VtDriveParser(session, stream.subspan(at, std::min(readSize, stream.size() - at)));
        CheckBounds(session);
    }
    // Covers the parsed stream only: the commands below run after this check.
    CheckReplies();
    fuzz::PaintVtScreen(session);
    // The same bytes as commands given straight to the executor, with whatever parameters they hold.
    if ((data[1] & 0x40) != 0) {
        // A tail of fewer than eight bytes is left out.
        for (std::size_t at = 0; at + 8 <= stream.size(); at += 8) {
            // Codes run from 600 to 959: bytes 0x01 0x70 make 368, which leaves 8 and gives 608.
            const int code = 600 + (stream[at] << 8 | stream[at + 1]) % 360;
            VtParams params{};
            // Parameters 0 to 5 come from bytes 2 to 7, and the last two wrap round to the code's
            // own bytes. An odd first byte multiplies them by 300, so they reach from -38400 to
            // 38100, far beyond any screen.
            for (std::size_t i = 0; i < 8; ++i) {
                params[i] =
                    static_cast<std::int8_t>(stream[at + (i + 2) % 8]) * ((stream[at] & 1) != 0 ? 300 : 1);
            }
            VtExecute(session, code, params, stream.subspan(at, 8));
            CheckBounds(session);
        }
    }
    WalkScrollback(session, stream);
    // Painted a second time with the scrollback showing, at the offset the walk left.
    session.block().vt.scrollbackShown = 1;
    fuzz::PaintVtScreen(session);
    session.block().vt.scrollbackShown = 0;
    return 0;
}
