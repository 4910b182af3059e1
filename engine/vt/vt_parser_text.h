// Reading the parameter texts of control sequences and control strings, which the parser shares with
// its handling of control strings.
#pragma once

#include <algorithm>

#include "shared/bytes.h"

namespace vantro::vt_text {

inline constexpr int kMaxParamValue = 16383;

inline bool IsDigit(Byte byte) {
    return byte >= '0' && byte <= '9';
}

inline int HexValue(Byte byte) {
    if (IsDigit(byte)) return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return -1;
}

inline bool AllDigits(ByteView text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

inline int PackIntermediates(const int (&intermediates)[2], int count) {
    return intermediates[1] + 256 * count + 16 * intermediates[0];
}

// Walks the parameters of a control sequence: the digits and separators of its text.
class ParamReader {
public:
    explicit ParamReader(ByteView text) : text_(text) {}
    bool atEnd() const { return done_; }
    // The next parameter; an empty one is 0.
    int next() {
        int value = 0;
        bool any = false;
        while (at_ < text_.size()) {
            const Byte byte = text_[at_++];
            if (byte == ';') {
                any = true;
                break;
            }
            if (IsDigit(byte)) value = std::min(value * 10 + (byte - '0'), kMaxParamValue);
        }
        if (!any && at_ >= text_.size()) done_ = true;
        return value;
    }

private:
    ByteView text_;
    std::size_t at_ = 0;
    bool done_ = false;
};

}  // namespace vantro::vt_text
