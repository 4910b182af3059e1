#include "terminal/ui/language.h"

#include <cstring>

#include "engine/ui_text_cache.h"
#include "shared/system_settings.h"
#include "shared/win32/files.h"
#include "shared/win32/ini_section.h"
#include "terminal/ui/variant.h"

namespace vantro {
namespace {

constexpr std::size_t kMaxLanguageLength = 64;
constexpr int kMaxTextSize = 512;

OwnedLibrary library;
std::string folder;

std::optional<std::string> LoadUiString(UiStringId id) {
    char text[kMaxTextSize];
    const int length = LoadString(library.get(), ToInt(id), text, kMaxTextSize);
    if (length == 0) return std::nullopt;
    return std::string(text, length);
}

UiTextCache cachedTexts(LoadUiString);

}  // namespace

bool LoadNlsLibrary() {
    const IniSection system(SystemSettings{}.settingsFile, kSystemSection);
    folder = ProgramFolder() + system.text("NLS", "ENGLISH").substr(0, kMaxLanguageLength) + '\\';
    const std::string path = folder + kVariant.languageLibrary + ".NLS";

    const UINT errorMode = SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS);
    library.reset(LoadLibrary(path.c_str()));
    const UINT error = GetLastError();
    SetErrorMode(errorMode);

    if (!library) {
        const std::string text =
            Format("Unable to load NLS file \"%s\". Rc: %u. Program shutdown", path.c_str(), error);
        MessageBox(nullptr, text.c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
    }
    return static_cast<bool>(library);
}

void FreeNlsLibrary() {
    cachedTexts.clear();
    library.reset();
}

HMODULE LanguageModule() {
    return library.get();
}

std::string LanguageFolder() {
    return folder;
}

std::string GetUiString(UiStringId id) {
    return cachedTexts.get(id);
}

std::optional<ByteView> LoadResourceData(const char* name, const char* type) {
    HRSRC resource = FindResource(library.get(), name, type);
    const void* data = resource ? LockResource(LoadResource(library.get(), resource)) : nullptr;
    if (data) return ByteView(static_cast<const Byte*>(data), SizeofResource(library.get(), resource));
    ShowMessage(nullptr, resource ? UiStringId::ResourceNotLocked : UiStringId::ResourceNotFound,
                MessageIcon::Information);
    return std::nullopt;
}

std::optional<TranslateTable> LoadXlatTable(const std::string& name) {
    const std::optional<ByteView> data = LoadResourceData(name.c_str(), "XLAT");
    if (!data || data->size() < sizeof(TranslateTable)) return std::nullopt;
    TranslateTable table;
    std::memcpy(static_cast<void*>(&table), data->data(), sizeof table);
    return table;
}

std::vector<std::string> LoadTextList(TextListId id) {
    const std::string_view list =
        AsText(LoadResourceData(MAKEINTRESOURCE(ToInt(id)), "MULTITEXT").value_or(ByteView()));
    std::vector<std::string> texts;
    for (int n = 0; !GetNthString(list, n).empty(); ++n) texts.emplace_back(GetNthString(list, n));
    return texts;
}

}  // namespace vantro
