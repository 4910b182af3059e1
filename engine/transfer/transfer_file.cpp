/*
 * Holds the PC end of a transfer as either a stdio stream or an in-memory text, and gives the same
 * read, write, seek and close calls over both. Each open call first closes whatever was open with
 * its data discarded, so one object can serve transfer after transfer. Received file data goes to
 * a temporary file, and close alone decides whether that file replaces the target or is removed.
 * The append positioning is used twice: when old contents are carried over, and again at close to
 * drop a final Ctrl-Z.
 */
#include "engine/transfer/transfer_file.h"

#include <filesystem>
#include <system_error>

#include "engine/frontend.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr Byte kCtrlZ = 0x1A;
constexpr int kMostTemporaryNames = 100;

const char* const kPcCodePages[] = {"1252", "437", "863"};
constexpr const char* kHostCodePage = "037";

// A name beside the target that no file has yet.
std::string FreeTemporaryName(const std::string& target) {
    // Tries "name.~1" to "name.~100". A name whose existence can't be determined counts as taken,
    // and the empty result makes openReceiveFile refuse.
    for (int number = 1; number <= kMostTemporaryNames; ++number) {
        std::string name = Format("%s.~%i", target.c_str(), number);
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error) return name;
    }
    return {};
}

bool CopyContents(const std::string& from, std::FILE* to) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> source(std::fopen(from.c_str(), "rb"), std::fclose);
    if (!source) return false;
    Byte buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, source.get())) {
        if (std::fwrite(buffer, 1, count, to) != count) return false;
    }
    return std::ferror(source.get()) == 0;
}

// Cuts the file at the stream's current position. The flush comes first so that the size on disk
// includes buffered data: with 10 bytes and the position at 9, the file shrinks to 9.
bool TruncateHere(std::FILE* file, const std::string& name) {
    const long end = std::ftell(file);
    if (end < 0 || std::fflush(file) != 0) return false;
    std::error_code error;
    if (std::filesystem::file_size(name, error) == static_cast<std::uintmax_t>(end)) return true;
    std::filesystem::resize_file(name, static_cast<std::uintmax_t>(end), error);
    return !error;
}

}  // namespace

void PositionForAppend(std::FILE* file, bool ascii) {
    std::fseek(file, 0, SEEK_END);
    if (!ascii || std::ftell(file) <= 0) return;
    std::fseek(file, -1, SEEK_END);
    const int last = std::fgetc(file);
    // The seek is needed even when nothing is dropped, because a stream must be repositioned
    // between a read and a write. A 100-byte file ending in Ctrl-Z is left at 99, any other at
    // 100.
    std::fseek(file, last == kCtrlZ ? -1 : 0, SEEK_END);
}

Bytes LoadTransferTable(int hostCodePage, int pcCodePage) {
    (void)hostCodePage;  // both host choices are 037
    // An index outside 0-2 falls back to the first code page; index 1 asks for "X437TO037".
    const int pc = pcCodePage >= 0 && pcCodePage < 3 ? pcCodePage : 0;
    const ByteView table = LanguageTable(Format("X%sTO%s", kPcCodePages[pc], kHostCodePage));
    if (table.size() < 512) return {};
    return Bytes(table.begin(), table.begin() + 512);
}

TransferFile::~TransferFile() {
    close(false);
}

bool TransferFile::openReceiveFile(const std::string& target, bool append, bool ascii) {
    close(false);
    temporary_ = FreeTemporaryName(target);
    if (temporary_.empty()) return false;
    // Opened for reading too, since PositionForAppend has to look at the last byte.
    file_.reset(std::fopen(temporary_.c_str(), "w+b"));
    if (!file_) return false;
    target_ = target;
    // Set before the copy can fail: close removes the temporary file only for a receive.
    receiving_ = true;
    ascii_ = ascii;
    std::error_code error;
    if (append && std::filesystem::exists(target, error)) {
        if (!CopyContents(target, file_.get())) {
            close(false);
            return false;
        }
        PositionForAppend(file_.get(), ascii);
    }
    return true;
}

void TransferFile::openReceiveClipboard(std::size_t firstSize) {
    close(false);
    text_.clear();
    text_.reserve(firstSize);
    isClipboard_ = true;
    receiving_ = true;
}

bool TransferFile::openSendFile(const std::string& source) {
    close(false);
    file_.reset(std::fopen(source.c_str(), "rb"));
    receiving_ = false;
    return file_ != nullptr;
}

void TransferFile::openSendText(std::string text) {
    close(false);
    // The text ends at its first NUL; anything behind it isn't sent.
    const std::size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    text_.assign(text.begin(), text.end());
    textPosition_ = 0;
    isClipboard_ = true;
    receiving_ = false;
}

bool TransferFile::write(ByteView bytes) {
    if (isClipboard_) {
        Append(text_, bytes);
        return true;
    }
    return file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
}

Bytes TransferFile::read(std::size_t maximum) {
    if (isClipboard_) {
        const std::size_t count = std::min(maximum, text_.size() - textPosition_);
        Bytes part(text_.begin() + static_cast<long>(textPosition_),
                   text_.begin() + static_cast<long>(textPosition_ + count));
        textPosition_ += count;
        return part;
    }
    if (!file_) return {};
    Bytes part(maximum);
    part.resize(std::fread(part.data(), 1, maximum, file_.get()));
    readFailed_ = std::ferror(file_.get()) != 0;
    // A partial block before an error is dropped, so the caller sees an empty result and can ask
    // readFailed.
    if (readFailed_) part.clear();
    return part;
}

long TransferFile::seek(long offset, int origin) {
    if (isClipboard_) {
        // Only origin 0 moves within the clipboard text, clamped to its size (offset 25 in 10
        // bytes gives 10); other origins just report the position.
        if (origin == 0)
            textPosition_ =
                static_cast<std::size_t>(std::clamp<long>(offset, 0, static_cast<long>(text_.size())));
        return static_cast<long>(textPosition_);
    }
    if (!file_) return -1;
    std::fseek(file_.get(), offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
    return std::ftell(file_.get());
}

bool TransferFile::close(bool keep) {
    bool kept = true;
    if (isClipboard_) {
        if (receiving_ && keep) kept = WriteClipboardText(std::string(text_.begin(), text_.end()));
        text_.clear();
        isClipboard_ = false;
    } else if (file_ && !receiving_) {
        file_.reset();
    } else if (file_) {
        if (keep && ascii_) {
            PositionForAppend(file_.get(), true);
            kept = TruncateHere(file_.get(), temporary_);
        }
        // The flush stands first so that it runs even after a failed truncation, and a full disk
        // shows up here, before the target is touched.
        kept = std::fflush(file_.get()) == 0 && kept;
        file_.reset();
        std::error_code error;
        if (keep && kept) {
            // The stream is already closed here, as some systems refuse to rename an open file.
            // The rename replaces an existing target.
            std::filesystem::rename(temporary_, target_, error);
            kept = !error;
        }
        if (!keep || !kept) std::filesystem::remove(temporary_, error);
    }
    receiving_ = false;
    target_.clear();
    temporary_.clear();
    return kept;
}

}  // namespace vantro
