/*
 * Reads one text out of a program file's version resource. GetVersionString loads the whole
 * resource into a buffer, and QueryValue looks up paths in it: first the translation list, whose
 * first entry then forms part of the path to the text.
 */
#include "engine/win32/version_info.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "shared/text.h"

namespace vantro {
namespace {

// The view points into `data` and is valid only while that buffer lives, which is why the caller
// copies the text before returning.
std::optional<std::string_view> QueryValue(const std::vector<char>& data, const std::string& path) {
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValue(data.data(), path.c_str(), &value, &size) || !value) return std::nullopt;
    return std::string_view(static_cast<const char*>(value), size);
}

}  // namespace

std::optional<std::string> GetVersionString(const std::string& file, std::string_view key,
                                            std::size_t length) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSize(file.c_str(), &ignored);
    if (size == 0 || length == 0) return std::nullopt;
    std::vector<char> data(size);
    if (!GetFileVersionInfo(file.c_str(), 0, size, data.data())) return std::nullopt;

    const std::optional<std::string_view> translation = QueryValue(data, "\\VarFileInfo\\Translation");
    if (!translation || translation->size() < 2 * sizeof(WORD)) return std::nullopt;
    WORD language[2];
    std::memcpy(language, translation->data(), sizeof language);

    // Language 0x0409 with code page 0x04B0 and the key "FileVersion" gives
    // \StringFileInfo\040904b0\FileVersion.
    const std::optional<std::string_view> text =
        QueryValue(data, Format("\\StringFileInfo\\%4.4x%4.4x\\%.*s", language[0], language[1],
                                static_cast<int>(key.size()), key.data()));
    if (!text) return std::nullopt;
    // The size counts characters and may include the terminator.
    const std::string value(text->data(), strnlen(text->data(), text->size()));
    return value.substr(0, length - 1);
}

}  // namespace vantro
