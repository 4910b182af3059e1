#include "terminal/poppads/poppads.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "config/options/profile_dialogs.h"
#include "engine/frontend.h"
#include "language/ids/toolbar.h"
#include "shared/features.h"
#include "shared/poppads.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/handles.h"
#include "shared/win32/ini_section.h"
#include "terminal/ui/help.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kPoppadHelp = 31180;
constexpr int kButtonMargin = 4;

struct PoppadSlot {
    HWND window = nullptr;
    bool loaded = false;
    std::string name;
    std::vector<PoppadEntry> entries;
    int columns = 1;
    SIZE button{};
    int x = 0;
    int y = 0;

    int rows() const { return PoppadRows(static_cast<int>(entries.size()), columns); }
    bool isFree() const { return !window && !loaded; }
};

std::array<PoppadSlot, kPoppadSlotCount> slots;
HICON minimizedIcon = nullptr;

IniSection SettingsOf(std::string_view name) {
    return IsDefaultPoppad(name) ? IniSection(Settings().settingsFile, kSystemSection)
                                 : IniSection(Settings().settingsFile, PoppadSectionName(name));
}

std::optional<int> TakeFreePoppadSlot() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].isFree()) return static_cast<int>(i);
    }
    return std::nullopt;
}

// False for a saved poppad without entries, which does not open.
bool LoadPoppad(PoppadSlot& slot, std::string_view name) {
    const IniSection section = SettingsOf(name);
    std::vector<PoppadEntry> entries =
        IsDefaultPoppad(name) ? DefaultPoppadEntries() : ReadPoppadEntries(section);
    if (entries.empty()) return false;
    const PoppadPlacement placement =
        FitPoppadPlacement(ReadPoppadPlacement(section), static_cast<int>(entries.size()),
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    slot.name = IsDefaultPoppad(name) ? kDefaultPoppadName : std::string(name);
    slot.entries = std::move(entries);
    slot.columns = placement.columns;
    slot.x = placement.x;
    slot.y = placement.y;
    slot.loaded = true;
    return true;
}

void SavePoppadPlacement(const PoppadSlot& slot) {
    if (!slot.window) return;
    RECT bounds{};
    GetWindowRect(slot.window, &bounds);
    PoppadPlacement placement{slot.columns, slot.x, slot.y};
    if (!IsIconic(slot.window))
        placement = {slot.columns, static_cast<int>(bounds.left), static_cast<int>(bounds.top)};
    WritePoppadPlacement(SettingsOf(slot.name), placement);
}

void FreeSlot(PoppadSlot& slot) {
    slot = PoppadSlot{};
    const bool anyOpen =
        std::any_of(slots.begin(), slots.end(), [](const PoppadSlot& each) { return each.window; });
    if (!anyOpen && minimizedIcon) {
        DestroyIcon(minimizedIcon);
        minimizedIcon = nullptr;
    }
}

PoppadSlot* SlotOf(HWND window) {
    for (PoppadSlot& slot : slots) {
        if (slot.window == window) return &slot;
    }
    return nullptr;
}

// Opens the poppad in a free slot, through the session window, which owns the creation.
void OpenPoppad(Session& session, std::string_view name) {
    if (IsPoppadOpen(name))
        return ShowMessage(&session, UiStringId::PoppadAlreadyOpen, MessageIcon::Information);
    const std::optional<int> free = TakeFreePoppadSlot();
    if (!free) return ShowMessage(&session, UiStringId::TooManyPoppads, MessageIcon::Information);
    if (LoadPoppad(slots[*free], name)) PostToSession(session, UM_OPENPOPPAD, 0, *free);
}

// What the frame adds to the client area.
SIZE FrameExtra(HWND window) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The window's client area holds exactly the buttons, columns by rows.
void FitWindowToButtons(PoppadSlot& slot) {
    const int rows = std::max(slot.rows(), 1);
    int index = 0;
    for (HWND child = GetWindow(slot.window, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT), ++index) {
        MoveWindow(child, (index % slot.columns) * slot.button.cx, (index / slot.columns) * slot.button.cy,
                   slot.button.cx, slot.button.cy, TRUE);
    }
    const SIZE extra = FrameExtra(slot.window);
    SetWindowPos(slot.window, nullptr, 0, 0, slot.columns * slot.button.cx + extra.cx,
                 rows * slot.button.cy + extra.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE MeasureButtons(HWND window, const std::vector<PoppadEntry>& entries) {
    const WindowDc dc(window);
    const SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0)));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc.get(), &metrics);
    SIZE widest{};
    for (const PoppadEntry& entry : entries) {
        SIZE extent{};
        GetTextExtentPoint32(dc.get(), entry.label.c_str(), static_cast<int>(entry.label.size()), &extent);
        widest.cx = std::max(widest.cx, extent.cx);
        widest.cy = std::max(widest.cy, extent.cy);
    }
    return {widest.cx + metrics.tmMaxCharWidth + kButtonMargin,
            widest.cy + metrics.tmHeight / 2 + kButtonMargin};
}

void CreateButtons(HWND window, PoppadSlot& slot) {
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0));
    for (std::size_t i = 0; i < slot.entries.size(); ++i) {
        const int id = static_cast<std::int16_t>(ToInt(slot.entries[i].code)) & 0xFFFF;
        HWND button = CreateWindow("BUTTON", slot.entries[i].label.c_str(),
                                   WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, slot.button.cx,
                                   slot.button.cy, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandle(nullptr), nullptr);
        SetWindowLongPtr(button, GWLP_USERDATA, static_cast<LONG_PTR>(i));
        SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void OnInit(HWND window, PoppadSlot& slot) {
    slot.window = window;
    SetWindowText(window, slot.name.c_str());
    slot.button = MeasureButtons(window, slot.entries);
    CreateButtons(window, slot);
    SetWindowPos(window, HWND_TOPMOST, slot.x, slot.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    FitWindowToButtons(slot);
}

// The button runs its function on the session that was active last, which gets the focus back.
void OnButton(PoppadSlot& slot, HWND button) {
    const auto index = static_cast<std::size_t>(GetWindowLongPtr(button, GWLP_USERDATA));
    HWND main = MainWindow();
    Session* session = main ? SessionFromWindow(main) : nullptr;
    if (index >= slot.entries.size() || !session) return;
    const FunctionCode code = slot.entries[index].code;
    SetActiveWindow(main);
    RunKeyFunction(*session, code, AfterAid::WaitForUnlock);
    SendMessage(button, BM_SETSTATE, FALSE, 0);
}

// The columns that a client width holds: a part of a button counts as a whole one.
int ColumnsForWidth(const PoppadSlot& slot, int clientWidth) {
    const int width = std::max<int>(slot.button.cx, 1);
    return std::clamp((clientWidth + width - 1) / width, 1,
                      std::max(static_cast<int>(slot.entries.size()), 1));
}

// While the user drags an edge, the frame snaps to whole columns and the rows they need.
void OnSizing(PoppadSlot& slot, RECT& proposed, WPARAM edge) {
    const SIZE extra = FrameExtra(slot.window);
    slot.columns = ColumnsForWidth(slot, (proposed.right - proposed.left) - extra.cx);
    const int width = slot.columns * slot.button.cx + extra.cx;
    const int height = std::max(slot.rows(), 1) * slot.button.cy + extra.cy;
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) {
        proposed.left = proposed.right - width;
    } else {
        proposed.right = proposed.left + width;
    }
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
        proposed.top = proposed.bottom - height;
    } else {
        proposed.bottom = proposed.top + height;
    }
}

// Any other change of size, as from a program, is fitted the same way.
void OnSize(PoppadSlot& slot) {
    RECT client{};
    GetClientRect(slot.window, &client);
    const int columns = ColumnsForWidth(slot, client.right);
    if (columns == slot.columns && client.right == columns * slot.button.cx &&
        client.bottom == std::max(slot.rows(), 1) * slot.button.cy)
        return;
    slot.columns = columns;
    FitWindowToButtons(slot);
}

void PaintMinimized(HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (!minimizedIcon)
        minimizedIcon = static_cast<HICON>(
            LoadImage(LanguageModule(), MAKEINTRESOURCE(IDI_POPPAD), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    RECT client{};
    GetClientRect(window, &client);
    if (minimizedIcon)
        DrawIcon(dc, (client.right - GetSystemMetrics(SM_CXICON)) / 2,
                 (client.bottom - GetSystemMetrics(SM_CYICON)) / 2, minimizedIcon);
    EndPaint(window, &paint);
}

void ClosePoppad(PoppadSlot& slot) {
    SavePoppadPlacement(slot);
    HWND window = slot.window;
    FreeSlot(slot);
    DestroyWindow(window);
}

INT_PTR CALLBACK PoppadProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInit(window, slots[static_cast<std::size_t>(lParam)]);
        return FALSE;
    }
    PoppadSlot* slot = SlotOf(window);
    if (!slot) return FALSE;
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL && !lParam) {
                ClosePoppad(*slot);
            } else if (lParam && HIWORD(wParam) == BN_CLICKED) {
                OnButton(*slot, reinterpret_cast<HWND>(lParam));
            }
            return TRUE;
        case WM_CLOSE: ClosePoppad(*slot); return TRUE;
        case WM_SIZING:
            OnSizing(*slot, *reinterpret_cast<RECT*>(lParam), wParam);
            SetWindowLongPtr(window, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) OnSize(*slot);
            return TRUE;
        case WM_GETMINMAXINFO: {
            const SIZE extra = FrameExtra(window);
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {slot->button.cx + extra.cx,
                                                                     slot->button.cy + extra.cy};
            return TRUE;
        }
        case WM_MOVE:
            if (!IsIconic(window)) {
                RECT bounds{};
                GetWindowRect(window, &bounds);
                slot->x = bounds.left;
                slot->y = bounds.top;
            }
            return TRUE;
        case WM_PAINT:
            if (!IsIconic(window)) return FALSE;
            PaintMinimized(window);
            return TRUE;
        case WM_HELP: ShowHelp(window, kPoppadHelp); return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void OpenDefaultPoppad(Session& session) {
    OpenPoppad(session, kDefaultPoppadName);
}

void OpenCustomPoppad(Session& session) {
    NameListRequest request{
        &session, kPoppadNamesKey, {}, ".Poppad", false, false, UiStringId::ChoosePoppadTitle};
    if (ChooseName(WindowOf(session), request)) OpenPoppad(session, request.chosen);
}

void CreatePoppadWindow(Session& session, int index) {
    if (index < 0 || index >= kPoppadSlotCount || !slots[index].loaded || slots[index].window) return;
    // A window of its own: session windows have no owner to share.
    HWND owner = GetWindow(WindowOf(session), GW_OWNER);
    HWND window = CreateDialogParam(LanguageModule(), "POPBOX", owner, PoppadProc, index);
    if (!window) {
        FreeSlot(slots[index]);
        return;
    }
    AddModelessDialog(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    if (HWND main = MainWindow()) SetActiveWindow(main);
}

bool IsPoppadOpen(std::string_view name) {
    return std::any_of(slots.begin(), slots.end(), [&](const PoppadSlot& slot) {
        return !slot.isFree() && EqualsIgnoringCase(slot.name, name);
    });
}

void ShowPoppads(int showCommand) {
    for (const PoppadSlot& slot : slots) {
        if (!slot.window) continue;
        if (showCommand == SW_RESTORE && IsIconic(slot.window)) ShowWindow(slot.window, SW_SHOWNOACTIVATE);
        if (showCommand == SW_MINIMIZE && !IsIconic(slot.window)) ShowWindow(slot.window, SW_SHOWMINNOACTIVE);
    }
}

void SetPoppadsTopmost(bool topmost) {
    for (const PoppadSlot& slot : slots) {
        if (slot.window)
            SetWindowPos(slot.window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void OpenActivePoppads(Session& session) {
    const IniSection system(Settings().settingsFile, kSystemSection);
    for (const std::string& name : SplitWords(system.text(kActivePoppadsKey), " ")) {
        if (IsPoppadOpen(name)) continue;
        const std::optional<int> free = TakeFreePoppadSlot();
        if (!free) break;
        if (LoadPoppad(slots[*free], name)) PostToSession(session, UM_OPENPOPPAD, 0, *free);
    }
}

void CloseAllPoppads() {
    std::string active;
    for (PoppadSlot& slot : slots) {
        if (!slot.window) continue;
        active += slot.name + ' ';
        ClosePoppad(slot);
    }
    const IniSection system(Settings().settingsFile, kSystemSection);
    if (active.empty()) {
        system.remove(kActivePoppadsKey);
    } else {
        system.write(kActivePoppadsKey, active);
    }
}

}  // namespace vantro
