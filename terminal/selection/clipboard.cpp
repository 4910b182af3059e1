// The Edit menu's clipboard commands: copy, cut, append and clear the marking; paste text or the private
// cell format into the screen; Paste Continue and Paste Special.
#include <array>
#include <string>

#include "engine/frontend.h"
#include "engine/host/paste.h"
#include "engine/screen/changes.h"
#include "engine/screen/selection.h"
#include "engine/win32/app_resources.h"
#include "language/ids/selection.h"
#include "shared/win32/controls.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/painter.h"
#include "terminal/paint/session_dc.h"
#include "terminal/print/dib.h"
#include "terminal/selection/selection.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kPasteSpecialHelpContext = 31470;
constexpr std::array kModeButtons = {IDC_PASTE_BLOCK, IDC_PASTE_FIELDS, IDC_PASTE_SEPARATED};
constexpr std::array kSeparatorButtons = {IDC_SEPARATOR_TAB, IDC_SEPARATOR_COMMA, IDC_SEPARATOR_RETURN};

// Where the last paste that stopped early goes on, for every session window.
struct PasteState {
    PasteStop text;
    PasteStop privateBlock;
    bool continuable = false;  // the last paste stopped early
};

PasteState& LastPaste() {
    static PasteState state;
    return state;
}

class OpenedClipboard : Unmovable {
public:
    explicit OpenedClipboard(HWND window) : open_(OpenClipboard(window) != FALSE) {}
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    bool isOpen() const { return open_; }

private:
    bool open_;
};

// The clipboard's text up to its terminator; it must be open.
std::string ClipboardText() {
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return {};
    const LockedBlock locked(static_cast<HGLOBAL>(data));
    const std::span<const Byte> bytes = locked.bytes();
    std::string text(bytes.begin(), bytes.end());
    text.erase(std::min(text.find('\0'), text.size()));
    return text;
}

std::optional<PrivateBlock> ClipboardPrivateBlock() {
    HANDLE data = GetClipboardData(PrivateClipboardFormat());
    if (!data) return std::nullopt;
    const LockedBlock locked(static_cast<HGLOBAL>(data));
    return ReadPrivateBlock(locked.bytes());
}

void PutOnClipboard(UINT format, ByteView bytes) {
    GlobalBlock block = CopyToGlobalBlock(bytes);
    if (block && SetClipboardData(format, block.get())) block.release();
}

struct PasteRequest {
    bool insert = false;
    bool continuing = false;
    PasteMode mode = PasteMode::Block;
};

PasteStop ContinueStream(Session& session, std::string_view text, std::size_t from, PasteMode mode) {
    const PasteStop stop = PasteTextStream(session, text.substr(std::min(from, text.size())), {.mode = mode},
                                           session.profile.pasteSeparator);
    return stop ? PasteStop(*stop + from) : std::nullopt;
}

// Gives false when there was nothing to paste.
bool PasteFromClipboard(Session& session, const PasteRequest& request, PasteStop& stop) {
    PasteState& last = LastPaste();
    const bool blockLike = request.mode == PasteMode::Block || request.mode == PasteMode::Overlay;
    const PasteTarget target{.insert = request.insert, .mode = request.mode};
    if (IsBlockModeSession(session) && blockLike && IsClipboardFormatAvailable(PrivateClipboardFormat())) {
        if (request.continuing && !last.privateBlock) return false;
        const std::optional<PrivateBlock> block = ClipboardPrivateBlock();
        if (!block) return false;
        stop = last.privateBlock =
            PastePrivateBlock(session, *block, target, request.continuing ? *last.privateBlock : 0);
        return true;
    }
    if (!IsClipboardFormatAvailable(CF_TEXT)) return false;
    if (request.continuing && !last.text) return false;
    const std::string text = ClipboardText();
    const std::size_t from = request.continuing ? *last.text : 0;
    if (request.mode == PasteMode::Keystrokes) {
        stop = PasteAsKeystrokes(session, text, request.insert, from);
    } else if (IsBlockModeSession(session) && blockLike) {
        stop = PasteTextBlock(session, text, target, from);
    } else {
        stop = ContinueStream(session, text, from, request.mode);
    }
    last.text = stop;
    return true;
}

void PasteClipboard(Session& session, PasteRequest request) {
    if (request.mode == PasteMode::Overlay) request.insert = false;
    if (IsBlockModeSession(session)) MarkChanged(session, -1);
    PasteStop stop;
    {
        const OpenedClipboard clipboard(WindowOf(session));
        if (!clipboard.isOpen()) return;
        std::optional<HeldSessionDc> held;
        if (session.updatesAllowed()) held.emplace(session);
        if (!PasteFromClipboard(session, request, stop)) return;
        LastPaste().continuable = stop.has_value();
        EnableMenuItemInAllSessions(MenuCommandId::PasteContinue, stop.has_value());
        if (session.updatesAllowed()) RepaintScreen(session);
    }
    if (stop) ShowMessage(&session, UiStringId::PasteIncomplete, MessageIcon::Information);
    NotifySessionChange(session, ChangeBits::Ps);
}

class PasteSpecialDialog : public Dialog {
public:
    explicit PasteSpecialDialog(Session& session)
        : Dialog("PASTESPECIAL", kPasteSpecialHelpContext), session_(session) {}

private:
    void onInit() override {
        const PasteMode mode = session_.profile.pasteMode;
        const bool known = mode == PasteMode::FieldByField || mode == PasteMode::Separated;
        CheckRadioGroup(window(), kModeButtons, known ? ToInt(mode) : IDC_PASTE_BLOCK);
        CheckRadioGroup(window(), kSeparatorButtons, ToInt(session_.profile.pasteSeparator));
        enableSeparators();
    }
    void onCommand(int id, int) override {
        if (id == IDC_PASTE_BLOCK || id == IDC_PASTE_FIELDS || id == IDC_PASTE_SEPARATED) enableSeparators();
    }
    void onOk() override {
        session_.profile.pasteMode =
            static_cast<PasteMode>(kModeButtons[GetRadioGroupIndex(window(), kModeButtons)]);
        session_.profile.pasteSeparator =
            static_cast<PasteSeparator>(kSeparatorButtons[GetRadioGroupIndex(window(), kSeparatorButtons)]);
        end(IDOK);
    }
    void enableSeparators() const {
        const bool separated = control(IDC_PASTE_SEPARATED).isChecked();
        for (const int id : kSeparatorButtons) control(id).enable(separated);
        control(IDC_SEPARATOR_GROUP).enable(separated);
    }

    Session& session_;
};

}  // namespace

UINT PrivateClipboardFormat() {
    return LoadedResources().clipboardFormat;
}

void CopySelection(Session& session, MenuCommandId command) {
    if (!IsMarked(session)) return;
    const CellRect cells = MarkingOf(session).cells;
    MarkingOf(session).copied = cells;
    const bool blockMode = IsBlockModeSession(session);
    if (command != MenuCommandId::Delete) {
        const OpenedClipboard clipboard(WindowOf(session));
        if (!clipboard.isOpen()) return;
        const bool append = command == MenuCommandId::CopyAppend;
        const std::string old = append ? ClipboardText() : std::string();
        EmptyClipboard();
        const std::string text = BuildSelectionText(session, cells, old);
        PutOnClipboard(CF_TEXT, ByteView(reinterpret_cast<const Byte*>(text.c_str()), text.size() + 1));
        if (blockMode && !append) PutOnClipboard(PrivateClipboardFormat(), BuildPrivateBlock(session, cells));
        if (!append) {
            SetClipboardData(CF_BITMAP, nullptr);
            if (InPaletteMode()) SetClipboardData(CF_PALETTE, nullptr);
        }
    }
    ClearSelection(session, false);
    if (!blockMode) return;
    if (command == MenuCommandId::Cut) {
        const HeldSessionDc held(session);
        ClearSelectionCells(session, cells, session.profile.cutMode);
    } else if (command == MenuCommandId::Delete) {
        const HeldSessionDc held(session);
        ClearSelectionCells(session, cells, CutMode::DeleteAndShift);
    }
    if (command == MenuCommandId::Cut || command == MenuCommandId::Delete)
        NotifySessionChange(session, ChangeBits::Ps);
}

void PasteCommand(Session& session, MenuCommandId command) {
    const bool insertMode = session.screen().insertMode != 0;
    switch (command) {
        case MenuCommandId::Insert:
            PasteClipboard(session, {.insert = true, .mode = PasteMode::Block});
            break;
        case MenuCommandId::PasteOverlay: PasteClipboard(session, {.mode = PasteMode::Overlay}); break;
        case MenuCommandId::PasteContinue:
            PasteClipboard(session,
                           {.insert = insertMode, .continuing = true, .mode = session.profile.pasteMode});
            break;
        default: PasteClipboard(session, {.insert = insertMode, .mode = session.profile.pasteMode}); break;
    }
}

bool CanContinuePaste() {
    return LastPaste().continuable;
}

void PasteSpecialCommand(Session& session) {
    if (PasteSpecialDialog(session).runModal(WindowOf(session)) != IDOK) return;
    PasteClipboard(session, {.mode = session.profile.pasteMode});
}

void RenderClipboardFormat(Session& session, UINT format) {
    HWND window = WindowOf(session);
    if (!window) return;
    if (format == CF_PALETTE) {
        OwnedPalette copy = CopyPalette(SessionPalette());
        if (copy && SetClipboardData(CF_PALETTE, copy.get())) copy.release();
        return;
    }
    if (format != CF_BITMAP) return;
    const WindowMetrics& live = session.block().windowInfo.current.live;
    const int cellWidth = CellWidth(session), cellHeight = CellHeight(session);
    const POINT grid{live.originX, live.originY + session.block().toolbar.height};
    CellRect cells = MarkingOf(session).copied;
    if (cells.empty()) cells = {0, 0, session.columns(), session.rows()};
    const WindowDc screen(window);
    OwnedDc memory(CreateCompatibleDC(screen.get()));
    OwnedBitmap bitmap(
        CreateCompatibleBitmap(screen.get(), cells.width() * cellWidth, cells.height() * cellHeight));
    if (!bitmap || !memory) return;
    const POINT source{grid.x + cells.left * cellWidth, grid.y + cells.top * cellHeight};
    if (IsBlockModeSession(session)) {
        // The screen with its picture, drawn afresh, so that a covered window gives the same bitmap.
        OwnedDc whole(CreateCompatibleDC(screen.get()));
        OwnedBitmap wholeBitmap(CreateCompatibleBitmap(screen.get(), grid.x + session.columns() * cellWidth,
                                                       grid.y + session.rows() * cellHeight));
        if (!whole || !wholeBitmap) return;
        const SelectedObject selectedWhole(whole.get(), wholeBitmap.get());
        PatBlt(whole.get(), 0, 0, grid.x + session.columns() * cellWidth,
               grid.y + session.rows() * cellHeight, BLACKNESS);
        PaintScreenInto(session, whole.get());
        const SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, cells.width() * cellWidth, cells.height() * cellHeight, whole.get(),
               source.x, source.y, SRCCOPY);
    } else {
        const SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, cells.width() * cellWidth, cells.height() * cellHeight, screen.get(),
               source.x, source.y, SRCCOPY);
    }
    if (SetClipboardData(CF_BITMAP, bitmap.get())) bitmap.release();
}

}  // namespace vantro
