// The one-character short name by which outside programs (EHLLAPI and DDE clients) name a session.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vantro {

struct ShortNameHolder {
    char shortName = 0;
    std::string profile;
};

// The letter for a new session in the slot: the letter that the settings give its profile, when no other
// session has it and no other session runs that profile; else the slot's digit for slots 0 to 8; else the
// first free letter among the first maxSessions; else "#". `others` are the other sessions in use, and
// `profileOfLetter` gives the profile that the settings name for a letter, empty for none.
char ChooseShortName(int slot, std::string_view profile, std::span<const ShortNameHolder> others,
                     const std::function<std::string(char)>& profileOfLetter, int maxSessions);

}  // namespace vantro
