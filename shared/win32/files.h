// Files, and where the running program lies.
#pragma once

#include <optional>
#include <string>

#include "shared/win32/handles.h"

namespace vantro {

std::string ProgramPath();
// With its closing backslash.
std::string ProgramFolder();

bool FileExists(const std::string& path);

// CreateFile; null when it fails.
OwnedHandle OpenFileHandle(const std::string& path, DWORD access, DWORD sharing, DWORD disposition);
bool WriteAll(HANDLE file, ByteView bytes);
std::optional<Bytes> ReadWholeFile(const std::string& path, std::size_t sizeLimit);

// Writes beside the file and then takes its place, so a failure leaves an old file as it was.
bool ReplaceFileContents(const std::string& path, ByteView bytes);

}  // namespace vantro
