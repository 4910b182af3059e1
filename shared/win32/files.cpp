#include "shared/win32/files.h"

#include "shared/text.h"

namespace vantro {

std::string ProgramPath() {
    char path[MAX_PATH];
    return {path, GetModuleFileName(nullptr, path, MAX_PATH)};
}

std::string ProgramFolder() {
    return SplitPath(ProgramPath()).folder;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

OwnedHandle OpenFileHandle(const std::string& path, DWORD access, DWORD sharing, DWORD disposition) {
    HANDLE file =
        CreateFile(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return OwnedHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool WriteAll(HANDLE file, ByteView bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::optional<Bytes> ReadWholeFile(const std::string& path, std::size_t sizeLimit) {
    const OwnedHandle file =
        OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size) || std::cmp_greater(size.QuadPart, sizeLimit))
        return std::nullopt;

    Bytes bytes(size.LowPart);
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr) || read != size.LowPart)
        return std::nullopt;
    return bytes;
}

bool ReplaceFileContents(const std::string& path, ByteView bytes) {
    const std::string draftPath = Format("%s~%lX.TMP", SplitPath(path).folder.c_str(), GetCurrentProcessId());
    OwnedHandle draft = OpenFileHandle(draftPath, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!draft) return false;
    const bool written = WriteAll(draft.get(), bytes);
    draft.reset();
    if (written && MoveFileEx(draftPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFile(draftPath.c_str());
    return false;
}

}  // namespace vantro
