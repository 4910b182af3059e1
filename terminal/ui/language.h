// The language library: its texts, text lists and other resources. GetUiString is in engine/frontend.h.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/frontend.h"
#include "shared/text.h"
#include "shared/text_list_id.h"
#include "shared/translate_table.h"

namespace vantro {

// Shows an error box and gives false when it cannot be loaded.
bool LoadNlsLibrary();
void FreeNlsLibrary();
HMODULE LanguageModule();
// With its closing backslash.
std::string LanguageFolder();

namespace detail {
inline const char* PrintfArgument(const std::string& text) {
    return text.c_str();
}
template <class Value>
Value PrintfArgument(Value value) {
    return value;
}
}  // namespace detail

// The text is the format. A std::string may stand for %s.
template <class... Arguments>
std::string FormatUiString(UiStringId id, const Arguments&... arguments) {
    return Format(GetUiString(id).c_str(), detail::PrintfArgument(arguments)...);
}

// Shows a message and gives nothing when the resource is missing. The bytes last as long as the library.
std::optional<ByteView> LoadResourceData(const char* name, const char* type);
std::optional<TranslateTable> LoadXlatTable(const std::string& name);
std::vector<std::string> LoadTextList(TextListId id);

}  // namespace vantro
