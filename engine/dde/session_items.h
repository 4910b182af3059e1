// The vocabulary of a session's DDE topic: the items that clients request, poke and advise, and the
// position, row and field forms that name a part of the screen. Positions here are 0-based screen
// positions, "columns" to a row, also on VT screens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/session.h"

namespace vantro {

struct ScreenRange {
    int position = 0;
    int length = 0;
    bool operator==(const ScreenRange&) const = default;
};

// "Pn" (to the end of its field), "PnF" (its whole field), "PnLm" (m characters); nothing when the text
// does not select anything.
std::optional<ScreenRange> DdeParsePositionSpec(const Session& session, std::string_view text);
// "Rn": the whole row.
std::optional<ScreenRange> DdeParseRowSpec(const Session& session, std::string_view text);
// "Fn", "FnU", "FnP": the n-th field, of all, of the unprotected or of the protected ones.
std::optional<ScreenRange> DdeParseFieldSpec(const Session& session, std::string_view text);

// The reply to a request or an advise; nothing when there is no data to give.
std::optional<std::string> DdeSessionRequest(Session& session, std::string_view item);
// False when the item takes no pokes.
bool DdeSessionPoke(Session& session, std::string_view item, std::string_view text);
// The change bit that an advise loop of the item follows; nothing when the item has no loop.
std::optional<ChangeBits> DdeAdviseBits(std::string_view item);

// The item that an advise of the change bit (one bit) is posted for; nothing for a bit without one.
std::optional<std::string_view> DdeAdviseItemName(ChangeBits bit);

// The text that "Search" requests look for, on every session; nothing before the first poke.
void SetDdeSearchText(std::optional<std::string> text);

// The screen's characters in ASCII, rows x columns of them; nulls as blanks.
std::string DdeScreenText(Session& session, ScreenRange range);

}  // namespace vantro
