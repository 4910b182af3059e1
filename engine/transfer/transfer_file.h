// The PC side of a transfer, for both modes: the file or clipboard that is read or written.
//
// A received file is written under a temporary name beside the target and only takes the target's name
// once the host has reported the whole file; a failed, cancelled or interrupted receive leaves the
// user's file as it was.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

class TransferFile {
public:
    TransferFile() = default;
    ~TransferFile();
    TransferFile(const TransferFile&) = delete;
    TransferFile& operator=(const TransferFile&) = delete;

    // The target is the final name; with append its present contents are carried over first.
    bool openReceiveFile(const std::string& target, bool append, bool ascii);
    void openReceiveClipboard(std::size_t firstSize);
    bool openSendFile(const std::string& source);
    void openSendText(std::string text);

    bool write(ByteView bytes);
    // The bytes read; empty at the end or on a read error.
    Bytes read(std::size_t maximum);
    // The last read stopped at an error rather than at the end.
    bool readFailed() const { return readFailed_; }
    // origin 0 from the start, 1 from the current position, 2 from the end; gives the new position.
    long seek(long offset, int origin);

    // Keeps a received file under its name (or puts the text on the clipboard) when keep is set, else
    // throws the received data away. False when what was to be kept could not be.
    bool close(bool keep);
    bool isOpen() const { return file_ != nullptr || isClipboard_; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string target_;
    std::string temporary_;
    bool receiving_ = false;
    bool ascii_ = false;
    bool isClipboard_ = false;
    Bytes text_;
    std::size_t textPosition_ = 0;
    bool readFailed_ = false;
};

// Positions an open file at its end; in ASCII mode a last byte Ctrl-Z is overwritten by the next write.
void PositionForAppend(std::FILE* file, bool ascii);

// The XLAT table of the code pages, or empty (no translation) when the library has none.
Bytes LoadTransferTable(int hostCodePage, int pcCodePage);

}  // namespace vantro
