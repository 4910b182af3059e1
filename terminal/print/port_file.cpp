/*
 * Opens a parallel port by its number for writing and, when the name leads to a disk file, moves
 * to its end so that new output is appended.
 */
#include "terminal/print/port_file.h"

namespace vantro {

std::string PortPath(int port) {
    std::string path = "LPT1.";
    path[3] = static_cast<char>('0' + port);
    return path;
}

OwnedHandle OpenPortFile(int port) {
    HANDLE file = CreateFile(PortPath(port).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    if (GetFileType(file) == FILE_TYPE_DISK) SetFilePointer(file, 0, nullptr, FILE_END);
    return OwnedHandle(file);
}

}  // namespace vantro
