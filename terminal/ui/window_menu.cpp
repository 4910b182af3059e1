#include "terminal/ui/window_menu.h"

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/window_title.h"
#include "shared/enums.h"
#include "shared/menu_command_id.h"
#include "shared/text.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

// Menu titles are compared on this many characters.
constexpr std::size_t kMaxTitleLength = 31;

UINT EntryId(const Session& session) {
    return static_cast<UINT>(ToInt(MenuCommandId::FirstSession) + session.number());
}

std::string MenuItemText(HMENU menu, int position) {
    char text[kMaxTitleLength + 1] = {};
    GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

HMENU WindowMenuOf(HWND window) {
    return FindSubMenuByTitle(window, GetUiString(UiStringId::WindowMenuTitle));
}

// Keeps the sessions in slot order: the entry goes before the first one of a later slot.
int InsertionPlace(HMENU menu, UINT id) {
    const int count = GetMenuItemCount(menu);
    const auto first = static_cast<UINT>(ToInt(MenuCommandId::FirstSession));
    for (int position = 0; position < count; ++position) {
        const UINT other = GetMenuItemID(menu, position);
        if (other != static_cast<UINT>(-1) && other > id && other < first + kMaxSessions) return position;
    }
    return -1;
}

void InsertEntry(HMENU menu, const Session& session, std::string_view text, bool checked) {
    const std::string label = WindowMenuEntry(session, text);
    const UINT id = EntryId(session);
    InsertMenu(menu, InsertionPlace(menu, id), MF_BYPOSITION | MF_STRING | (checked ? MF_CHECKED : 0), id,
               label.c_str());
}

std::vector<Session*> ListedSessions() {
    std::vector<Session*> sessions;
    for (Session* session : AllSessions()) {
        if (session->block().header.taken && WindowOf(*session)) sessions.push_back(session);
    }
    return sessions;
}

}  // namespace

HMENU FindSubMenuByTitle(HWND window, std::string_view title) {
    HMENU bar = GetMenu(window);
    const std::string_view wanted = title.substr(0, kMaxTitleLength);
    for (int position = 0; bar && position < GetMenuItemCount(bar); ++position) {
        HMENU popup = GetSubMenu(bar, position);
        if (popup && EqualsIgnoringCase(MenuItemText(bar, position), wanted)) return popup;
    }
    return nullptr;
}

void SetWindowMenuEntry(Session& session, std::optional<std::string_view> text) {
    if (text) SetSessionTitle(session);
    for (const Session* other : ListedSessions()) {
        HWND window = WindowOf(*other);
        HMENU menu = WindowMenuOf(window);
        if (!menu) continue;
        DeleteMenu(menu, EntryId(session), MF_BYCOMMAND);
        if (text) InsertEntry(menu, session, *text, other == &session);
    }
}

void FillWindowMenu(Session& session) {
    HMENU menu = WindowMenuOf(WindowOf(session));
    if (!menu) return;
    for (const Session* listed : ListedSessions()) {
        DeleteMenu(menu, EntryId(*listed), MF_BYCOMMAND);
        InsertEntry(menu, *listed, listed->profile.sessionName, listed == &session);
    }
}

}  // namespace vantro
