// The toolbar window class and the bubble that names a button's function.
#include <windowsx.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/frontend.h"
#include "language/ids/toolbar.h"
#include "shared/key_functions.h"
#include "shared/system_settings.h"
#include "shared/win32/handles.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/toolbar/toolbar.h"
#include "terminal/toolbar/toolbar_buttons.h"
#include "terminal/ui/language.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

namespace tm = toolbar_message;

constexpr UINT_PTR kBubbleTimer = 1;
constexpr UINT kBubblePeriod = 200;
constexpr int kBubblePadding = 4;
constexpr int kBubbleLift = 2;
constexpr COLORREF kBubbleColor = RGB(255, 255, 128);
constexpr DWORD kPatternPaintSourceMasked = 0x00B8074A;  // the pattern where the mask is 0, else the screen

// The colours that the images follow; a change reloads them.
struct SystemColors {
    COLORREF text, shadow, face, highlight, selection, window, frame;
    bool operator==(const SystemColors&) const = default;
};

SystemColors CurrentColors() {
    return {GetSysColor(COLOR_BTNTEXT),      GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE),
            GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW),
            GetSysColor(COLOR_WINDOWFRAME)};
}

struct ImageList {
    int count;
    HMODULE module;
    int resourceId;
    OwnedBitmap bitmap;  // loaded on first use
};

struct ToolbarData {
    HWND owner = nullptr;
    HMODULE module = nullptr;
    std::vector<ImageList> images;
    std::vector<ToolbarButton> buttons;
    int held = -1;
    SystemColors colors{};
    HWND bubble = nullptr;
    int bubbleButton = -1;
    bool timerRunning = false;
};

// What all toolbars share: the bubble's font and the checkerboard of the checked buttons.
struct SharedTools {
    OwnedFont bubbleFont;
    OwnedBrush dither;
    SystemColors ditherColors{};
    int toolbars = 0;
    // The pictures as the options dialog shows them.
    OwnedBitmap strip;
    SystemColors stripColors{};
};
SharedTools& Shared() {
    static SharedTools tools;
    return tools;
}

ToolbarMetrics metrics{{16, 15}, {24, 22}, 29, IDB_TOOLBAR_SMALL};

ToolbarData* DataOf(HWND window) {
    return reinterpret_cast<ToolbarData*>(GetWindowLongPtr(window, 0));
}

Session* SessionOfToolbar(const ToolbarData& data) {
    return data.owner ? SessionFromWindow(data.owner) : nullptr;
}

std::vector<ButtonRect> Rects(const ToolbarData& data) {
    return LayOutButtons(data.buttons, metrics.button.cx, metrics.button.cy, metrics.barHeight);
}

int IndexOfCommand(const ToolbarData& data, WPARAM command) {
    for (std::size_t i = 0; i < data.buttons.size(); ++i) {
        if (!data.buttons[i].isSeparator() && ToInt(data.buttons[i].command) == static_cast<int>(command))
            return static_cast<int>(i);
    }
    return -1;
}

void InvalidateButton(HWND window, const ToolbarData& data, int index) {
    const std::vector<ButtonRect> rects = Rects(data);
    if (index < 0 || index >= static_cast<int>(rects.size())) return;
    const RECT rect{rects[index].left, rects[index].top, rects[index].right, rects[index].bottom};
    InvalidateRect(window, &rect, FALSE);
}

// The image's colour table takes the system's colours before the bitmap is made.
HBITMAP LoadRecoloredBitmap(HMODULE module, int resourceId, const SystemColors& colors) {
    HRSRC found = FindResource(module, MAKEINTRESOURCE(resourceId), RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* resource = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!resource) return nullptr;
    const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(resource);
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount > 8) return nullptr;
    const DWORD colorCount = header.biClrUsed ? header.biClrUsed : (1u << header.biBitCount);
    const std::size_t infoSize = header.biSize + colorCount * sizeof(RGBQUAD);
    std::vector<BYTE> info(resource, resource + infoSize);
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + header.biSize);
    const std::array<std::pair<COLORREF, COLORREF>, 6> recolor{{
        {RGB(0, 0, 0), colors.text},
        {RGB(0x80, 0x80, 0x80), colors.shadow},
        {RGB(0xC0, 0xC0, 0xC0), colors.face},
        {RGB(0xFF, 0xFF, 0xFF), colors.highlight},
        {RGB(0, 0, 0xFF), colors.selection},
        {RGB(0xFF, 0, 0xFF), colors.window},
    }};
    for (DWORD i = 0; i < colorCount; ++i) {
        const COLORREF color = RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        for (const auto& [from, to] : recolor) {
            if (color != from) continue;
            table[i] = {GetBValue(to), GetGValue(to), GetRValue(to), 0};
            break;
        }
    }
    const WindowDc screen(nullptr);
    return CreateDIBitmap(screen.get(), &header, CBM_INIT, resource + infoSize,
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
}

void RebuildDither(const SystemColors& colors) {
    SharedTools& shared = Shared();
    if (shared.dither && shared.ditherColors == colors) return;
    const WindowDc screen(nullptr);
    const OwnedBitmap pattern(CreateCompatibleBitmap(screen.get(), 8, 8));
    {
        const OwnedDc dc(CreateCompatibleDC(screen.get()));
        const SelectedObject selected(dc.get(), pattern.get());
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                SetPixel(dc.get(), x, y, (x + y) % 2 ? colors.highlight : colors.face);
        }
    }
    shared.dither.reset(CreatePatternBrush(pattern.get()));
    shared.ditherColors = colors;
}

// The bitmap and the position in it of an image; null when there is none.
std::pair<HBITMAP, int> FindImage(ToolbarData& data, int image) {
    for (ImageList& list : data.images) {
        if (image < list.count) {
            if (!list.bitmap)
                list.bitmap.reset(LoadRecoloredBitmap(list.module, list.resourceId, data.colors));
            return {list.bitmap.get(), image * metrics.image.cx};
        }
        image -= list.count;
    }
    return {nullptr, 0};
}

// A mask of the image: 1 where the pixel is the face colour (or also the highlight colour).
OwnedBitmap MakeMask(HDC imageDc, int x, const SystemColors& colors, bool highlightToo) {
    OwnedBitmap mask(CreateBitmap(metrics.image.cx, metrics.image.cy, 1, 1, nullptr));
    const OwnedDc dc(CreateCompatibleDC(imageDc));
    const SelectedObject selected(dc.get(), mask.get());
    SetBkColor(imageDc, colors.face);
    BitBlt(dc.get(), 0, 0, metrics.image.cx, metrics.image.cy, imageDc, x, 0, SRCCOPY);
    if (highlightToo) {
        SetBkColor(imageDc, colors.highlight);
        BitBlt(dc.get(), 0, 0, metrics.image.cx, metrics.image.cy, imageDc, x, 0, SRCPAINT);
    }
    return mask;
}

void PaintThroughMask(HDC dc, int x, int y, HBITMAP mask, COLORREF color) {
    const OwnedDc maskDc(CreateCompatibleDC(dc));
    const SelectedObject selectedMask(maskDc.get(), mask);
    const OwnedBrush brush(CreateSolidBrush(color));
    const SelectedObject selectedBrush(dc, brush.get());
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, metrics.image.cx, metrics.image.cy, maskDc.get(), 0, 0, kPatternPaintSourceMasked);
}

void Emboss(HDC dc, int x, int y, HDC imageDc, int imageX, const SystemColors& colors, bool highlightCopy) {
    const OwnedBitmap mask = MakeMask(imageDc, imageX, colors, true);
    if (highlightCopy) PaintThroughMask(dc, x + 1, y + 1, mask.get(), colors.highlight);
    PaintThroughMask(dc, x, y, mask.get(), colors.shadow);
}

// The image over what is already drawn, with its face-coloured pixels left out.
void DrawTransparent(HDC dc, int x, int y, HDC imageDc, int imageX, const SystemColors& colors) {
    const OwnedBitmap mask = MakeMask(imageDc, imageX, colors, false);
    const OwnedDc maskDc(CreateCompatibleDC(dc));
    const SelectedObject selected(maskDc.get(), mask.get());
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, metrics.image.cx, metrics.image.cy, imageDc, imageX, 0, SRCINVERT);
    BitBlt(dc, x, y, metrics.image.cx, metrics.image.cy, maskDc.get(), 0, 0, SRCAND);
    BitBlt(dc, x, y, metrics.image.cx, metrics.image.cy, imageDc, imageX, 0, SRCINVERT);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void DrawFrame(HDC dc, const ButtonRect& r, const SystemColors& colors, bool sunken) {
    const OwnedPen frame(CreatePen(PS_SOLID, 1, colors.frame));
    const OwnedPen shadow(CreatePen(PS_SOLID, 1, colors.shadow));
    const OwnedPen highlight(CreatePen(PS_SOLID, 1, colors.highlight));
    SelectedObject pen(dc, frame.get());
    // Without the corner pixels the button looks rounded.
    Line(dc, r.left + 1, r.top, r.right - 1, r.top);
    Line(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1);
    Line(dc, r.left, r.top + 1, r.left, r.bottom - 1);
    Line(dc, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1);
    if (sunken) {
        SelectObject(dc, shadow.get());
        Line(dc, r.left + 1, r.top + 1, r.right - 1, r.top + 1);
        Line(dc, r.left + 1, r.top + 1, r.left + 1, r.bottom - 1);
    } else {
        SelectObject(dc, highlight.get());
        Line(dc, r.left + 1, r.top + 1, r.right - 2, r.top + 1);
        Line(dc, r.left + 1, r.top + 1, r.left + 1, r.bottom - 2);
        SelectObject(dc, shadow.get());
        for (int i = 2; i <= 3; ++i) {
            Line(dc, r.left + 1, r.bottom - i, r.right - 1, r.bottom - i);
            Line(dc, r.right - i, r.top + 1, r.right - i, r.bottom - 1);
        }
    }
    SelectObject(dc, GetStockObject(NULL_PEN));
}

void DrawButton(HDC dc, ToolbarData& data, const ToolbarButton& button, const ButtonRect& r) {
    const SystemColors& colors = data.colors;
    const bool pressed = HasAny(button.state, ButtonState::Pressed);
    const bool checked = HasAny(button.state, ButtonState::Checked);
    const bool enabled = HasAny(button.state, ButtonState::Enabled);
    const bool indeterminate = enabled && !pressed && HasAny(button.state, ButtonState::Indeterminate);
    const RECT whole{r.left, r.top, r.right, r.bottom};
    FillRect(dc, &whole, GetSysColorBrush(COLOR_BTNFACE));
    DrawFrame(dc, r, colors, pressed || checked);
    if (checked || indeterminate) {
        const RECT inside{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        FillRect(dc, &inside, Shared().dither.get());
    }
    const auto [bitmap, imageX] = FindImage(data, button.image);
    if (!bitmap) return;
    const int offset = pressed || checked ? 1 : 0;
    const int x = r.left + (metrics.button.cx - metrics.image.cx) / 2 + offset;
    const int y = r.top + (metrics.button.cy - metrics.image.cy) / 2 + offset;
    const OwnedDc imageDc(CreateCompatibleDC(dc));
    const SelectedObject selected(imageDc.get(), bitmap);
    if (indeterminate) {
        Emboss(dc, x, y, imageDc.get(), imageX, colors, false);
    } else if (!enabled) {
        Emboss(dc, x, y, imageDc.get(), imageX, colors, true);
    } else if (checked) {
        DrawTransparent(dc, x, y, imageDc.get(), imageX, colors);
    } else {
        BitBlt(dc, x, y, metrics.image.cx, metrics.image.cy, imageDc.get(), imageX, 0, SRCCOPY);
    }
}

void Paint(HWND window, ToolbarData& data) {
    const SystemColors colors = CurrentColors();
    if (!(colors == data.colors)) {
        data.colors = colors;
        for (ImageList& list : data.images) list.bitmap.reset();
    }
    RebuildDither(colors);
    const PaintDc paint(window);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(paint.get(), &client, GetSysColorBrush(COLOR_BTNFACE));
    const std::vector<ButtonRect> rects = Rects(data);
    for (std::size_t i = 0; i < data.buttons.size(); ++i) {
        const ToolbarButton& button = data.buttons[i];
        if (button.isSeparator() || HasAny(button.state, ButtonState::Hidden)) continue;
        DrawButton(paint.get(), data, button, rects[i]);
    }
}

// Bubble help

void DestroyBubble(ToolbarData& data) {
    if (data.bubble) DestroyWindow(data.bubble);
    data.bubble = nullptr;
    data.bubbleButton = -1;
}

void StopBubbleTimer(HWND window, ToolbarData& data) {
    if (data.timerRunning) KillTimer(window, kBubbleTimer);
    data.timerRunning = false;
}

void CreateBubble(HWND window, ToolbarData& data, int index, POINT pointer) {
    data.bubbleButton = index;
    Session* session = SessionOfToolbar(data);
    std::string text = FormatFunctionCode(session ? std::optional(session->type()) : std::nullopt,
                                          data.buttons[index].command, ActionTextForm::Long);
    if (text.empty()) return;
    SIZE extent{};
    {
        const WindowDc dc(window);
        const SelectedObject font(dc.get(), Shared().bubbleFont.get());
        GetTextExtentPoint32(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    }
    const int width = extent.cx + 2 * kBubblePadding;
    const int height = extent.cy + 2 * kBubblePadding;
    RECT bar{};
    GetClientRect(window, &bar);
    int x = pointer.x;
    if (x + width > bar.right) x = std::max(0, static_cast<int>(bar.right) - width);
    data.bubble = CreateWindow(kBubbleClass, "Bubble", WS_CHILD | WS_CLIPSIBLINGS, x,
                               metrics.barHeight - kBubbleLift, width, height, data.owner, nullptr,
                               GetModuleHandle(nullptr), new std::string(std::move(text)));
}

void OnBubbleTick(HWND window, ToolbarData& data) {
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    RECT bar{};
    GetClientRect(window, &bar);
    if (!PtInRect(&bar, pointer)) {
        StopBubbleTimer(window, data);
        DestroyBubble(data);
        return;
    }
    const std::optional<int> hit = HitButton(data.buttons, Rects(data), pointer.x, pointer.y);
    if (data.bubble) {
        if (!hit || *hit != data.bubbleButton) {
            DestroyBubble(data);
        } else if (!IsWindowVisible(data.bubble)) {
            SetWindowPos(data.bubble, HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        }
    } else if (hit) {
        CreateBubble(window, data, *hit, pointer);
    }
}

void StartBubbleHelp(HWND window, ToolbarData& data) {
    if (!Settings().showTooltips || data.timerRunning || GetFocus() != data.owner) return;
    if (SetTimer(window, kBubbleTimer, kBubblePeriod, nullptr)) data.timerRunning = true;
}

// Mouse

void SetPointer(ToolbarData& data) {
    Session* session = SessionOfToolbar(data);
    static const HCURSOR help = LoadCursor(LanguageModule(), "WHATSTHIS");
    SetCursor(session && KeyboardOf(*session).helpMode && help ? help : LoadCursor(nullptr, IDC_ARROW));
}

void OnMouseMove(HWND window, ToolbarData& data, int x, int y) {
    SetPointer(data);
    const std::vector<ButtonRect> rects = Rects(data);
    const std::optional<int> hit = HitButton(data.buttons, rects, x, y);
    if (data.held >= 0 && HasAny(data.buttons[data.held].state, ButtonState::Enabled)) {
        const bool on = hit && *hit == data.held;
        if (on != HasAny(data.buttons[data.held].state, ButtonState::Pressed)) {
            SetButtonState(data.buttons, data.held, ButtonState::Pressed, on);
            InvalidateButton(window, data, data.held);
        }
    }
    if (hit) StartBubbleHelp(window, data);
}

void OnButtonDown(HWND window, ToolbarData& data, int x, int y) {
    const std::optional<int> hit = HitButton(data.buttons, Rects(data), x, y);
    if (!hit) return;
    data.held = *hit;
    SetCapture(window);
    if (HasAny(data.buttons[*hit].state, ButtonState::Enabled)) {
        SetButtonState(data.buttons, *hit, ButtonState::Pressed, true);
        InvalidateButton(window, data, *hit);
        UpdateWindow(window);
    }
}

void OnButtonUp(HWND window, ToolbarData& data, int x, int y) {
    const int held = data.held;
    data.held = -1;
    if (GetCapture() == window) ReleaseCapture();
    if (held < 0 || !HasAny(data.buttons[held].state, ButtonState::Enabled)) return;
    const std::optional<int> hit = HitButton(data.buttons, Rects(data), x, y);
    if (!hit || *hit != held) return;
    const bool runs = ClickButton(data.buttons, held);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    DestroyBubble(data);
    if (!runs) return;
    Session* session = SessionOfToolbar(data);
    if (!session) return;
    const FunctionCode command = data.buttons[held].command;
    if (KeyboardOf(*session).helpMode) {
        ShowCommandHelp(*session, ToInt(command));
    } else {
        RunKeyFunction(*session, command, AfterAid::WaitForUnlock);
    }
}

void OnDoubleClick(HWND window, ToolbarData& data, int x, int y) {
    if (HitButton(data.buttons, Rects(data), x, y)) return OnButtonDown(window, data, x, y);
    PostMessage(data.owner, UM_TOOLBAROPTIONS, 0, 0);
}

// Messages

LRESULT SetStateBit(HWND window, ToolbarData& data, WPARAM command, ButtonState bit, bool on) {
    const int index = IndexOfCommand(data, command);
    if (index < 0) return 0;
    const bool grouped = bit == ButtonState::Checked && HasAny(data.buttons[index].style, ButtonStyle::Group);
    SetButtonState(data.buttons, index, bit, on);
    if (bit == ButtonState::Hidden || grouped) {
        InvalidateRect(window, nullptr, FALSE);
    } else {
        InvalidateButton(window, data, index);
    }
    return 1;
}

LRESULT GetStateBit(const ToolbarData& data, WPARAM command, ButtonState bit) {
    const int index = IndexOfCommand(data, command);
    return index < 0 ? -1 : HasAny(data.buttons[index].state, bit) ? 1 : 0;
}

LRESULT AddImages(ToolbarData& data, WPARAM count, LPARAM resourceId) {
    int first = 0;
    for (const ImageList& list : data.images) first += list.count;
    if (!data.images.empty() && data.images.back().module == data.module &&
        data.images.back().resourceId == static_cast<int>(resourceId)) {
        first -= data.images.back().count;
        data.images.back().count += static_cast<int>(count);
        return first;
    }
    data.images.push_back({static_cast<int>(count), data.module, static_cast<int>(resourceId), {}});
    return first;
}

ToolbarButton Normalized(ToolbarButton button) {
    if (button.isSeparator() && button.image <= 0) button.image = kDefaultSeparatorWidth;
    return button;
}

std::optional<LRESULT> HandleToolbarMessage(HWND window, ToolbarData& data, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    constexpr std::array<ButtonState, 5> kBits{ButtonState::Enabled, ButtonState::Checked,
                                               ButtonState::Pressed, ButtonState::Hidden,
                                               ButtonState::Indeterminate};
    if (message >= tm::kEnable && message <= tm::kIndeterminate)
        return SetStateBit(window, data, wParam, kBits[message - tm::kEnable], LOWORD(lParam) != 0);
    if (message >= tm::kIsEnabled && message <= tm::kIsIndeterminate)
        return GetStateBit(data, wParam, kBits[message - tm::kIsEnabled]);
    const int count = static_cast<int>(data.buttons.size());
    switch (message) {
        case tm::kSetState: {
            const int index = IndexOfCommand(data, wParam);
            if (index < 0) return 0;
            data.buttons[index].state = static_cast<ButtonState>(LOWORD(lParam));
            InvalidateRect(window, nullptr, FALSE);
            return 1;
        }
        case tm::kGetState: {
            const int index = IndexOfCommand(data, wParam);
            return index < 0 ? -1 : static_cast<LRESULT>(data.buttons[index].state);
        }
        case tm::kAddImages: return AddImages(data, wParam, lParam);
        case tm::kAddButtons: {
            const auto* added = reinterpret_cast<const ToolbarButton*>(lParam);
            for (WPARAM i = 0; added && i < wParam; ++i) data.buttons.push_back(Normalized(added[i]));
            InvalidateRect(window, nullptr, FALSE);
            return 1;
        }
        case tm::kInsertButton: {
            const auto* button = reinterpret_cast<const ToolbarButton*>(lParam);
            if (!button) return 0;
            const int at = std::min(static_cast<int>(wParam), count);
            data.buttons.insert(data.buttons.begin() + at, Normalized(*button));
            InvalidateRect(window, nullptr, FALSE);
            return 1;
        }
        case tm::kDeleteButton:
            if (static_cast<int>(wParam) >= count) return 0;
            data.buttons.erase(data.buttons.begin() + static_cast<int>(wParam));
            InvalidateRect(window, nullptr, FALSE);
            return 1;
        case tm::kGetButton:
            if (static_cast<int>(wParam) >= count || !lParam) return 0;
            *reinterpret_cast<ToolbarButton*>(lParam) = data.buttons[wParam];
            return 1;
        case tm::kButtonCount: return count;
        case tm::kCommandToIndex: return IndexOfCommand(data, wParam);
        case tm::kSetModule: data.module = reinterpret_cast<HMODULE>(lParam); return 1;
        default: return std::nullopt;
    }
}

LRESULT CALLBACK ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto data = std::make_unique<ToolbarData>();
        data->owner = reinterpret_cast<const CREATESTRUCT*>(lParam)->hwndParent;
        SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(data.release()));
        ++Shared().toolbars;
    }
    ToolbarData* data = DataOf(window);
    if (!data) return DefWindowProc(window, message, wParam, lParam);
    if (const std::optional<LRESULT> result = HandleToolbarMessage(window, *data, message, wParam, lParam))
        return *result;
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_PAINT: Paint(window, *data); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEMOVE: OnMouseMove(window, *data, x, y); return 0;
        case WM_LBUTTONDOWN: OnButtonDown(window, *data, x, y); return 0;
        case WM_LBUTTONUP: OnButtonUp(window, *data, x, y); return 0;
        case WM_LBUTTONDBLCLK: OnDoubleClick(window, *data, x, y); return 0;
        // A button pressed on an inactive window does its work too; only the screen swallows that click.
        case WM_MOUSEACTIVATE: return MA_ACTIVATE;
        case WM_CANCELMODE:
            if (data->held >= 0) SetButtonState(data->buttons, data->held, ButtonState::Pressed, false);
            data->held = -1;
            if (GetCapture() == window) ReleaseCapture();
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_TIMER:
            if (wParam == kBubbleTimer) OnBubbleTick(window, *data);
            return 0;
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM: return SendMessage(data->owner, message, wParam, lParam);
        case WM_DESTROY:
            StopBubbleTimer(window, *data);
            DestroyBubble(*data);
            return 0;
        case WM_NCDESTROY: {
            SetWindowLongPtr(window, 0, 0);
            delete data;
            SharedTools& shared = Shared();
            if (--shared.toolbars == 0) shared.dither.reset();
            return DefWindowProc(window, message, wParam, lParam);
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

std::string* BubbleText(HWND bubble) {
    return reinterpret_cast<std::string*>(GetWindowLongPtr(bubble, 0));
}

LRESULT CALLBACK BubbleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtr(
                window, 0,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
            break;
        case WM_PAINT: {
            const PaintDc paint(window);
            RECT client{};
            GetClientRect(window, &client);
            const OwnedBrush yellow(CreateSolidBrush(kBubbleColor));
            FillRect(paint.get(), &client, yellow.get());
            FrameRect(paint.get(), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            if (const std::string* text = BubbleText(window)) {
                const SelectedObject font(paint.get(), Shared().bubbleFont.get());
                SetBkMode(paint.get(), TRANSPARENT);
                SetTextColor(paint.get(), RGB(0, 0, 0));
                DrawText(paint.get(), text->c_str(), static_cast<int>(text->size()), &client,
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
            return 0;
        }
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_NCDESTROY:
            delete BubbleText(window);
            SetWindowLongPtr(window, 0, 0);
            break;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

const ToolbarMetrics& CurrentToolbarMetrics() {
    return metrics;
}

bool DrawToolbarImage(HDC dc, int x, int y, int image) {
    if (image < 0 || image >= kToolbarImageCount) return false;
    SharedTools& shared = Shared();
    const SystemColors colors = CurrentColors();
    if (!shared.strip || !(shared.stripColors == colors)) {
        shared.strip.reset(LoadRecoloredBitmap(LanguageModule(), metrics.stripId, colors));
        shared.stripColors = colors;
    }
    if (!shared.strip) return false;
    const OwnedDc imageDc(CreateCompatibleDC(dc));
    const SelectedObject selected(imageDc.get(), shared.strip.get());
    return BitBlt(dc, x, y, metrics.image.cx, metrics.image.cy, imageDc.get(), image * metrics.image.cx, 0,
                  SRCCOPY) != FALSE;
}

bool RegisterToolbarClasses(HINSTANCE instance) {
    if (Settings().largeToolbar) metrics = {{24, 23}, {32, 30}, 37, IDB_TOOLBAR_LARGE};
    LOGFONT font{};
    const WindowDc screen(nullptr);
    font.lfHeight = -MulDiv(8, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    font.lfWeight = FW_THIN;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpyn(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    Shared().bubbleFont.reset(CreateFontIndirect(&font));

    WNDCLASS toolbar{};
    toolbar.style = CS_DBLCLKS;
    toolbar.lpfnWndProc = ToolbarProc;
    toolbar.cbWndExtra = sizeof(LONG_PTR);
    toolbar.hInstance = instance;
    toolbar.hCursor = LoadCursor(nullptr, IDC_ARROW);
    toolbar.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    toolbar.lpszClassName = kToolbarClass;
    WNDCLASS bubble{};
    bubble.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
    bubble.lpfnWndProc = BubbleProc;
    bubble.cbWndExtra = sizeof(LONG_PTR);
    bubble.hInstance = instance;
    bubble.hCursor = LoadCursor(nullptr, IDC_ARROW);
    bubble.lpszClassName = kBubbleClass;
    return RegisterClass(&toolbar) && RegisterClass(&bubble);
}

void UnregisterToolbarClasses(HINSTANCE instance) {
    UnregisterClass(kToolbarClass, instance);
    UnregisterClass(kBubbleClass, instance);
    Shared().bubbleFont.reset();
}

}  // namespace vantro
