// The emulator's side of the graphics library: loads it at the first graphics data, turns the graphics
// structured fields into its commands, owns each session's picture bitmap and puts its GIN and AID replies
// at the start of the next inbound record.
#include "engine/win32/graphics_client.h"
#include "engine/screen/presentation_space.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/session_table.h"
#include "engine/tn3270/inbound.h"
#include "engine/tn3270/interpreter.h"
#include "engine/tn3270/state.h"
#include "engine/translation.h"
#include "shared/scoped_value.h"
#include "shared/text.h"
#include "terminal/paint/paint_state.h"
#include "terminal/print/dib.h"
#include "terminal/print/print_screen.h"

namespace vantro {
namespace {

constexpr int kSetFieldSize = 0x5709;
constexpr int kSelectSession = 0x5710;
constexpr int kReset = 0x5714;
constexpr int kSetDeviceSize = 0x5719;
constexpr int kDraw = 0x5720;
constexpr int kShowGinCursor = 0x5750;
constexpr int kHideGinCursor = 0x5751;
constexpr int kSetGinCursor = 0x5752;
constexpr int kSetGinCursorType = 0x5755;
constexpr int kMoveGinCursor = 0x5757;
constexpr int kPreDraw = 0x5761;
constexpr int kLoadSymbols = 0x5764;
constexpr int kSetOrigin = 0x5775;
constexpr int kSetWindow = 0x5776;
constexpr int kSetDefaults = 0x5777;
constexpr int kDrawingDc = 0x5792;

constexpr int kDeviceWidth = 720;
constexpr int kDeviceHeight = 384;
constexpr int kModel4DeviceHeight = 516;
constexpr Byte kBaseSetLcid = 0xF0;
constexpr Byte kAplSetLcid = 0xF1;
constexpr Byte kEraseReset = 0x03;
constexpr Byte kCreatePartition = 0x0C;
constexpr Byte kLoadProgrammedSymbols = 0x06;
constexpr Byte kReplyRequest = 0x0F;
constexpr Byte kGraphicsData = 0x10;
constexpr Byte kGinControl = 0x11;
constexpr Byte kLargestPartition = 126;
constexpr Byte kFirstSegment = 0x80;
constexpr Byte kLastSegment = 0x40;
constexpr std::size_t kFieldHeader = 7;
constexpr std::size_t kAssemblyStart = 64000;
constexpr std::size_t kAssemblyLimit = 4 * 1024 * 1024;
constexpr Byte kSymbolDataWord = 0xFF;
constexpr Byte kGinLeftButton = 1;
constexpr Byte kGinRightButton = 2;

using InitDll = std::int32_t(__stdcall*)(const HWND*, std::int32_t, const std::uint8_t*, std::int32_t);
using ExitDll = std::int32_t(__stdcall*)();
using DispString = std::int32_t(__stdcall*)(HDC, std::int32_t, std::int32_t, const std::uint8_t*,
                                            std::int32_t, std::int32_t, std::int32_t);
using PrintChar = std::int32_t(__stdcall*)(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                           std::int32_t, std::int32_t);
using GetGinCursor = std::int32_t(__stdcall*)(std::int32_t, std::int16_t*, std::int16_t*);
using Dft = std::int32_t(__stdcall*)(std::int32_t, std::int32_t, INT_PTR, INT_PTR, const std::uint8_t*);
using GetReply = const std::uint8_t*(__stdcall*)(std::int32_t, std::int32_t);

struct GraphicsLibrary {
    bool attempted = false;
    bool loaded = false;
    HMODULE module = nullptr;
    InitDll init = nullptr;
    ExitDll exit = nullptr;
    DispString dispString = nullptr;
    PrintChar printChar = nullptr;
    GetGinCursor ginCursor = nullptr;
    Dft dft = nullptr;
    GetReply ginReply = nullptr;
    GetReply aidReply = nullptr;
    int selected = 0xFF;
    int deviceHeight = kDeviceHeight;
    std::array<Byte, 8> storeLcids{};
    int lastLoadedStore = 0;
    int cursorType = 0;
    Bytes assembly;
};

struct GraphicsSessionState {
    Byte partition = 0;
};

GraphicsLibrary& Library() {
    static GraphicsLibrary library;
    return library;
}

template <typename Function>
bool Bind(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

HWND WindowOf(const Session& session) {
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(session.block().header.window));
}

const WindowMetrics& Metrics(const Session& session) {
    return session.block().windowInfo.current.live;
}

// Where the terminal area starts in the session window and in its picture, below the toolbar.
POINT TerminalOrigin(const Session& session) {
    const WindowMetrics& metrics = Metrics(session);
    return {metrics.originX, metrics.originY + session.block().toolbar.height};
}

int BufferSize(const Session& session) {
    return session.rows() * session.columns();
}

std::int32_t Send(Session& session, int command, INT_PTR p1, INT_PTR p2, const std::uint8_t* data) {
    return Library().dft(command, session.number(), p1, p2, data);
}

void SelectForDrawing(Session& session, bool keepResult) {
    const WindowMetrics& metrics = Metrics(session);
    const std::uint8_t self = static_cast<std::uint8_t>(session.number());
    const POINT origin = TerminalOrigin(session);
    Send(session, kSetOrigin, origin.x, origin.y, nullptr);
    Send(session, kSetFieldSize, session.columns() * metrics.cellWidth - 1,
         (session.rows() + 1) * metrics.cellHeight - 1, nullptr);
    const std::int32_t result = Send(session, kSelectSession, 0, BufferSize(session), &self);
    if (keepResult) Library().selected = static_cast<std::int16_t>(result);
}

}  // namespace

void ReleaseGraphicsBitmap(Session& session) {
    ScbGraphics& graphics = session.block().graphics;
    if (graphics.bitmap) {
        DeleteObject(reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(graphics.bitmap)));
        TraceWrite(Format("[%i] Release graphics bitmap\r\n", session.number()));
    }
    graphics.bitmap = 0;
    graphics.imageValid = 0;
}

namespace {

void CreateGraphicsBitmap(Session& session) {
    ScbGraphics& graphics = session.block().graphics;
    const WindowMetrics& metrics = Metrics(session);
    const int width = session.columns() * metrics.cellWidth;
    const int height = session.rows() * metrics.cellHeight;
    const POINT origin = TerminalOrigin(session);
    HWND window = WindowOf(session);
    HDC windowDc = GetDC(window);
    if (!windowDc) return;
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width + origin.x, height + origin.y);
    HDC target = CreateCompatibleDC(windowDc);
    if (bitmap && target) {
        HGDIOBJ previous = SelectObject(target, bitmap);
        PatBlt(target, 0, 0, width + origin.x, height + origin.y, BLACKNESS);
        if (graphics.bitmap) {
            HDC source = CreateCompatibleDC(windowDc);
            HGDIOBJ old =
                SelectObject(source, reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(graphics.bitmap)));
            StretchBlt(target, origin.x, origin.y, width, height, source, graphics.left, graphics.top,
                       graphics.width, graphics.height, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
        }
        SelectObject(target, previous);
    }
    if (target) DeleteDC(target);
    ReleaseDC(window, windowDc);
    if (graphics.bitmap) DeleteObject(reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(graphics.bitmap)));
    graphics.bitmap = 0;
    if (!bitmap) return;
    graphics.bitmap = static_cast<Handle32>(reinterpret_cast<INT_PTR>(bitmap));
    graphics.left = origin.x;
    graphics.top = origin.y;
    graphics.width = width;
    graphics.height = height;
    graphics.imageValid = 1;
    TraceWrite(Format("[%i] Acquired graphics bitmap\r\n", session.number()));
}

void UpdateGraphicsImageValid(Session& session) {
    ScbGraphics& graphics = session.block().graphics;
    graphics.imageValid =
        graphics.bitmap &&
        !IsBitmapBlank(reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(graphics.bitmap)), BI_RGB);
}

// Draws orders into the session's picture through a memory device context.
void DrawOrders(Session& session, ByteView orders) {
    GraphicsLibrary& library = Library();
    if (library.selected != session.number()) SelectForDrawing(session, false);
    ScbGraphics& graphics = session.block().graphics;
    if (!graphics.bitmap) CreateGraphicsBitmap(session);
    HWND window = WindowOf(session);
    HDC windowDc = GetDC(window);
    HDC memory = windowDc ? CreateCompatibleDC(windowDc) : nullptr;
    if (windowDc) ReleaseDC(window, windowDc);
    if (!memory || !graphics.bitmap) {
        if (memory) DeleteDC(memory);
        return;
    }
    HGDIOBJ previous = SelectObject(memory, reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(graphics.bitmap)));
    Send(session, kDrawingDc, 0, reinterpret_cast<INT_PTR>(memory), nullptr);
    library.selected = static_cast<std::int16_t>(
        Send(session, kDraw, static_cast<INT_PTR>(orders.size() - 1), 1, orders.data()));
    Send(session, kDrawingDc, 1, reinterpret_cast<INT_PTR>(memory), nullptr);
    // The new picture lies under cells that may not have changed, so every marked row is drawn again.
    MarkChanged(session, session.screenSize());
    PaintStateOf(session).mode = PaintMode::MarkedRows;
    SelectObject(memory, previous);
    UpdateGraphicsImageValid(session);
    DeleteDC(memory);
    Send(session, kReset, 0, 0, nullptr);
}

void SendGraphicsData(Session& session, int mode, ByteView data) {
    if (mode == 0) {
        if (data.empty()) return;
        Send(session, kPreDraw, static_cast<INT_PTR>(data.size()), 1, data.data());
        if (!IsIconic(WindowOf(session))) DrawOrders(session, data);
        return;
    }
    Send(session, kLoadSymbols, mode, static_cast<INT_PTR>(data.size()), data.data());
}

void PrintSymbol(HDC dc, int x, int y, Byte character, int set, int cellWidth, int cellHeight) {
    GraphicsLibrary& library = Library();
    if (library.loaded && library.printChar)
        library.printChar(dc, x, y, character, set, cellWidth, cellHeight);
}

void LoadGraphicsLibrary(Session& session) {
    GraphicsLibrary& library = Library();
    if (library.attempted) return;
    library.attempted = true;
    library.module = LoadLibraryA("PLOTARA.DLL");
    if (library.module) {
        const bool bound = Bind(library.module, "gr_init_dll", library.init) &&
                           Bind(library.module, "gr_exit_dll", library.exit) &&
                           Bind(library.module, "gr_disp_string", library.dispString) &&
                           Bind(library.module, "gr_print_char", library.printChar) &&
                           Bind(library.module, "gr_get_gin_cursor_xy", library.ginCursor) &&
                           Bind(library.module, "gr_dft_3179g", library.dft) &&
                           Bind(library.module, "gr_get_gin_sf", library.ginReply) &&
                           Bind(library.module, "gr_get_aid_sf", library.aidReply);
        if (!bound) {
            FreeLibrary(library.module);
            library.module = nullptr;
        }
    }
    if (!library.module) {
        ShowMessage(nullptr, UiStringId::GraphicsLibraryMissing, MessageIcon::Information);
        return;
    }
    library.loaded = true;
    SetSymbolPrinter(PrintSymbol);
    std::array<HWND, 26> windows{};
    for (Session* other : AllSessions()) {
        if (other->number() >= 0 && other->number() < static_cast<int>(windows.size()))
            windows[static_cast<std::size_t>(other->number())] = WindowOf(*other);
    }
    std::array<std::uint8_t, 256> display{};
    for (int code = 0; code < 256; ++code)
        display[static_cast<std::size_t>(code)] = EbcdicToAscii(session, static_cast<Byte>(code));
    library.init(windows.data(), 0, display.data(), 0x101);
    if (session.screen().model == 4) library.deviceHeight = kModel4DeviceHeight;
    library.dft(kSetDeviceSize, 0, kDeviceWidth, library.deviceHeight, nullptr);
    for (Session* other : AllSessions()) SelectForDrawing(*other, true);
}

// The field as the library takes it: whole, or the segments of one field put together.
std::optional<ByteView> AssembleSegments(ByteView field) {
    GraphicsLibrary& library = Library();
    if (field.size() < kFieldHeader) return std::nullopt;
    const Byte flags = field[5];
    if ((flags & (kFirstSegment | kLastSegment)) == (kFirstSegment | kLastSegment)) return field;
    if (flags & kFirstSegment) {
        library.assembly.assign(field.begin(), field.end());
        library.assembly.reserve(kAssemblyStart);
        return std::nullopt;
    }
    if (library.assembly.empty()) return std::nullopt;
    // A picture may run past what the field's 16-bit length can say; it is drawn whole up to the bound.
    if (library.assembly.size() + field.size() - kFieldHeader > kAssemblyLimit) {
        library.assembly.clear();
        return std::nullopt;
    }
    library.assembly.insert(library.assembly.end(), field.begin() + kFieldHeader, field.end());
    const std::size_t length = library.assembly.size();
    library.assembly[0] = static_cast<Byte>(length >> 8);
    library.assembly[1] = static_cast<Byte>(length);
    library.assembly[5] |= kFirstSegment | kLastSegment;
    if (!(flags & kLastSegment)) return std::nullopt;
    return ByteView(library.assembly);
}

DataStreamError HandleEraseReset(Session& session, ByteView field) {
    session.state<GraphicsSessionState>().partition = 0;
    const bool alternate = field.size() > 3 && (field[3] & 0x80) != 0;
    SwitchScreenSize(session, !alternate);
    ClearPresentationSpace(session, false, true);
    State3270(session).queryReplyPending = false;
    ResetGraphics(session);
    MarkChanged(session, session.screenSize());
    RepaintScreen(session);
    State3270(session).replyMode = ReplyMode::Field;
    return DataStreamError::None;
}

DataStreamError HandleCreatePartition(Session& session, ByteView field) {
    const Byte partition = field.size() > 3 ? field[3] : 0;
    if (partition > kLargestPartition) return DataStreamError::BadPartition;
    session.state<GraphicsSessionState>().partition = partition;
    ResetGraphics(session);
    return DataStreamError::None;
}

// A field shorter than its fixed parts reads as zeros there, and says so once. While the box is up, host
// data keeps arriving; a box for a later field would only stack on it.
void ReportShortField() {
    static bool showing = false;
    if (showing) return;
    const ScopedValue shown(showing, true);
    ShowMessage(nullptr, UiStringId::GraphicsFieldTooShort, MessageIcon::None);
}

DataStreamError HandleLoadProgrammedSymbols(Session& session, ByteView field) {
    GraphicsLibrary& library = Library();
    LoadGraphicsLibrary(session);
    if (field.size() < kFieldHeader) {
        if (!library.loaded) return DataStreamError::UnsupportedField;
        ReportShortField();
        return DataStreamError::None;
    }
    const Byte flags = field[3];
    const Byte lcid = field[4];
    const Byte firstCode = field[5];
    const Byte store = field[6];
    if (store < library.storeLcids.size()) library.storeLcids[store] = lcid;
    if (!library.loaded) return DataStreamError::UnsupportedField;
    if (field.size() - kFieldHeader <= kFieldHeader) return DataStreamError::None;
    const Byte kind = store == library.lastLoadedStore ? 3 : 1;
    const std::uint8_t header[11] = {0x02,
                                     0x02,
                                     0x03,
                                     kind,
                                     static_cast<Byte>(field.size() >> 8),
                                     static_cast<Byte>(field.size()),
                                     0x06,
                                     flags,
                                     lcid,
                                     firstCode,
                                     store};
    int loadWord = (flags << 8) | store;
    if (kind == 1) {
        if (library.lastLoadedStore == 0) loadWord |= 0x30;
        if (store >= 4 && store <= 7) loadWord |= 0x70;
        library.lastLoadedStore = store;
    }
    SendGraphicsData(session, loadWord, ByteView(header, sizeof header));
    SendGraphicsData(session, kSymbolDataWord, field.subspan(kFieldHeader));
    return DataStreamError::None;
}

// Puts the mouse pointer on a pixel of the terminal area; the move that this causes is not GIN input.
void MovePointerToGin(Session& session, int x, int y) {
    const POINT origin = TerminalOrigin(session);
    POINT point{x + origin.x, y + origin.y};
    ClientToScreen(WindowOf(session), &point);
    SetCursorPos(point.x, point.y);
    session.block().graphics.skipMouseMove = 1;
}

// One GIN control block list: the requests are noted first and carried out in a fixed order.
void HandleGinControl(Session& session, ByteView data) {
    ScbGraphics& graphics = session.block().graphics;
    const bool visible = !IsIconic(WindowOf(session));
    ByteReader reader(data);
    bool reset = false, enable = false, disable = false, position = false;
    std::int16_t x = 0, y = 0;
    while (!reader.atEnd()) {
        if (reader.readByte().value_or(0) != 0x30) break;
        const bool whole = reader.skip(7);
        const std::optional<std::uint16_t> declared = reader.readWord();
        if (!whole || !declared || !reader.skip(2)) {
            ReportShortField();
            break;
        }
        const std::size_t length = *declared;
        ByteReader orders(reader.rest().first(std::min(length, reader.rest().size())));
        reader.skip(length);
        bool stop = false;
        while (!orders.atEnd() && !stop) {
            switch (orders.readByte().value_or(0xFF)) {
                case 0x00: break;
                case 0x0A: reset = orders.skip(1); break;
                case 0x0F: orders.skip(1); break;
                case 0x08: enable = orders.skip(1); break;
                case 0x09: disable = orders.skip(1); break;
                case 0x31: {
                    orders.skip(1);
                    const Byte mode = orders.readByte().value_or(0);
                    position = true;
                    if (mode != 0) orders.skip(1);
                    if (mode & 0x80) x = static_cast<std::int16_t>(orders.readWord().value_or(0));
                    if (mode & 0x40) y = static_cast<std::int16_t>(orders.readWord().value_or(0));
                    break;
                }
                case 0x01: orders.skip(orders.readByte().value_or(0)); break;
                case 0x21: {
                    const Byte k = orders.readByte().value_or(0);
                    const ByteView defaults =
                        orders.rest().first(std::min<std::size_t>(k, orders.rest().size()));
                    if (defaults.size() == k) Send(session, kSetDefaults, k, 0, defaults.data());
                    orders.skip(k);
                    break;
                }
                default: stop = true; break;
            }
        }
    }
    if (disable) {
        graphics.ginEnabled = 0;
        graphics.ginCursorShown = 0;
    }
    if (reset) {
        if (graphics.ginEnabled && graphics.ginCursorShown && visible)
            Library().ginCursor(session.number(), &graphics.ginX, &graphics.ginY);
        Send(session, kReset, visible ? 1 : 0, 0, nullptr);
        ReleaseGraphicsBitmap(session);
        MarkChanged(session, session.screenSize());
    }
    if (position && visible) {
        const std::uint8_t self = static_cast<std::uint8_t>(session.number());
        Send(session, kSetGinCursor, x, y, &self);
        Library().ginCursor(session.number(), &graphics.ginX, &graphics.ginY);
    }
    if (enable) {
        graphics.ginEnabled = 1;
        Library().ginCursor(session.number(), &graphics.ginX, &graphics.ginY);
        MovePointerToGin(session, graphics.ginX, graphics.ginY);
    }
}

DataStreamError HandleGraphicsStructuredField(Session& session, ByteView field) {
    GraphicsLibrary& library = Library();
    LoadGraphicsLibrary(session);
    if (!library.loaded) return DataStreamError::UnsupportedField;
    const std::optional<ByteView> whole = AssembleSegments(field);
    if (!whole) return DataStreamError::None;
    const ByteView data = whole->subspan(kFieldHeader);
    switch ((*whole)[3]) {
        case kReplyRequest:
            if (!data.empty() && data[0] == 0x40) session.block().graphics.replyPending = 1;
            break;
        case kGraphicsData:
            library.lastLoadedStore = 0;
            SendGraphicsData(session, 0, data);
            break;
        case kGinControl: HandleGinControl(session, data); break;
        default: break;
    }
    library.assembly.clear();
    return DataStreamError::None;
}

}  // namespace

DataStreamError HandleGraphicsField(Session& session, ByteView field) {
    if (field.size() < 3) return DataStreamError::None;
    switch (field[2]) {
        case kEraseReset: return HandleEraseReset(session, field);
        case kCreatePartition: return HandleCreatePartition(session, field);
        case kLoadProgrammedSymbols: return HandleLoadProgrammedSymbols(session, field);
        default: return HandleGraphicsStructuredField(session, field);
    }
}

void ResetGraphics(Session& session) {
    GraphicsLibrary& library = Library();
    if (!library.loaded) return;
    ScbGraphics& graphics = session.block().graphics;
    graphics.ginEnabled = 0;
    graphics.ginCursorShown = 0;
    // The cells over the old picture are drawn again when it goes.
    if (graphics.imageValid) PaintStateOf(session).mode = PaintMode::MarkedRows;
    Send(session, kReset, 1, 0, nullptr);
    ReleaseGraphicsBitmap(session);
    MarkChanged(session, session.screenSize());
}

void AppendGraphicsReply(Session& session, Byte aid, Bytes& record) {
    GraphicsLibrary& library = Library();
    ScbGraphics& graphics = session.block().graphics;
    if (!library.loaded || !graphics.replyPending) return;
    graphics.replyPending = 0;
    const std::uint8_t* reply = graphics.ginEnabled ? library.ginReply(session.number(), aid)
                                                    : library.aidReply(session.number(), aid);
    const std::size_t length = static_cast<std::size_t>((reply[0] << 8) | reply[1]);
    record.insert(record.end(), reply + 2, reply + 2 + length);
    record.insert(record.end(), {0x00, 0x00, 0x80, 0x00});
}

void ChangeGraphicsCursor(Session& session) {
    GraphicsLibrary& library = Library();
    library.cursorType = (library.cursorType + 1) % 4;
    if (!library.loaded) return;
    const std::uint8_t self = static_cast<std::uint8_t>(session.number());
    Send(session, kSetGinCursorType, library.cursorType, 0, &self);
}

Byte LcidToCharacterSet(Byte lcid) {
    if (lcid == 0 || lcid == kBaseSetLcid) return 0;
    if (lcid == kAplSetLcid) return 1;
    const std::array<Byte, 8>& stores = Library().storeLcids;
    for (std::size_t store = 0; store < stores.size(); ++store) {
        if (stores[store] == lcid) return static_cast<Byte>(store);
    }
    return 0;
}

Byte CharacterSetToLcid(Byte characterSet) {
    if (characterSet == 0) return 0;
    if (characterSet == 1) return kAplSetLcid;
    const std::array<Byte, 8>& stores = Library().storeLcids;
    return characterSet < stores.size() ? stores[characterSet] : 0;
}

int GraphicsDeviceHeight() {
    return Library().deviceHeight;
}

void UnloadGraphicsLibrary() {
    GraphicsLibrary& library = Library();
    if (!library.loaded) return;
    library.exit();
    FreeLibrary(library.module);
    library.loaded = false;
}

void SetGraphicsWindow(Session& session) {
    if (Library().loaded) Send(session, kSetWindow, reinterpret_cast<INT_PTR>(WindowOf(session)), 0, nullptr);
}

void ReattachGraphics(Session& session) {
    if (!Library().loaded) return;
    SelectForDrawing(session, true);
    if (session.block().graphics.bitmap) CreateGraphicsBitmap(session);
}

void PaintGraphicsBitmap(Session& session, HDC dc) {
    const ScbGraphics& graphics = session.block().graphics;
    if (!graphics.imageValid || !graphics.bitmap) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ previous = SelectObject(memory, reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(graphics.bitmap)));
    BitBlt(dc, graphics.left, graphics.top, graphics.width, graphics.height, memory, graphics.left,
           graphics.top, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void ShowGinCursor(Session& session) {
    ScbGraphics& graphics = session.block().graphics;
    if (!Library().loaded || !graphics.ginEnabled || graphics.ginCursorShown) return;
    graphics.ginCursorShown = 1;
    const std::uint8_t self = static_cast<std::uint8_t>(session.number());
    Send(session, kShowGinCursor, 0, 0, &self);
}

void HideGinCursor(Session& session) {
    ScbGraphics& graphics = session.block().graphics;
    if (!Library().loaded || !graphics.ginEnabled || !graphics.ginCursorShown) return;
    const std::uint8_t self = static_cast<std::uint8_t>(session.number());
    Send(session, kHideGinCursor, 0, 0, &self);
    graphics.ginCursorShown = 0;
}

bool HandleGinMouse(Session& session, UINT message, WPARAM keys, LPARAM position) {
    ScbGraphics& graphics = session.block().graphics;
    if (!Library().loaded || !graphics.ginCursorShown) return false;
    const WindowMetrics& metrics = Metrics(session);
    const POINT origin = TerminalOrigin(session);
    const int x = static_cast<std::int16_t>(LOWORD(position)) - origin.x;
    const int y = static_cast<std::int16_t>(HIWORD(position)) - origin.y;
    if (x < 0 || x >= session.columns() * metrics.cellWidth || y < 0 ||
        y >= session.rows() * metrics.cellHeight)
        return true;
    if (message == WM_MOUSEMOVE) {
        if (keys == 0 && graphics.ginEnabled && !graphics.skipMouseMove) {
            const std::uint8_t self = static_cast<std::uint8_t>(session.number());
            Send(session, kMoveGinCursor, x - graphics.ginX, y - graphics.ginY, &self);
            graphics.ginX = static_cast<std::int16_t>(x);
            graphics.ginY = static_cast<std::int16_t>(y);
        }
        graphics.skipMouseMove = 0;
    }
    // A click is a GIN input: the reply names the button, and the record goes as Enter.
    if (message == WM_LBUTTONDOWN) Build3270InboundRecord(session, ReadType::Modified, kGinLeftButton);
    if (message == WM_RBUTTONDOWN) Build3270InboundRecord(session, ReadType::Modified, kGinRightButton);
    return true;
}

bool DrawProgrammedSymbols(HDC dc, int x, int y, std::span<const Byte> text, int store, Byte colours) {
    const GraphicsLibrary& library = Library();
    if (!library.loaded) return false;
    library.dispString(dc, x, y, text.data(), static_cast<std::int32_t>(text.size()), store, colours);
    return true;
}

}  // namespace vantro
