// The control strings of the VT parser: user-defined keys, soft fonts, restored presentation state,
// status requests, supplemental sets and macros, read byte by byte into their items.
#include <algorithm>
#include <iterator>

#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_parser_text.h"
#include "engine/vt/vt_tables.h"

namespace vantro {
namespace {

using namespace vt_text;

// The bytes of a request go to slots 1 to 15 of params_, after the code in slot 0, so VtParams
// must have at least 16 slots.
constexpr int kMaxRequestBytes = 15;
constexpr int kMaxPresentationFields = 10;

// What each field of a restored cursor-information string holds.
enum class FieldType { Number = 1, Character = 2, Designators = 3 };
constexpr FieldType kPresentationFields[kMaxPresentationFields] = {
    FieldType::Number,    FieldType::Number, FieldType::Number, FieldType::Character, FieldType::Character,
    FieldType::Character, FieldType::Number, FieldType::Number, FieldType::Character, FieldType::Designators,
};

// The user-defined key that a key number names: 0 for none.
int KeyIndex(int number) {
    struct Range {
        int first, last, index;
    };
    // The ranges leave out 16, 22, 27 and 30, yet the indexes run without a gap from 1 to 20: key
    // 24 lies in the third range and gives 11 + 24 - 23 = 12.
    static constexpr Range kKeys[] = {{11, 15, 1}, {17, 21, 6}, {23, 26, 11}, {28, 29, 15}, {31, 34, 17}};
    for (const Range& range : kKeys) {
        if (number >= range.first && number <= range.last) return range.index + number - range.first;
    }
    // Negative indexes keep clear of the 0 for no key and of the -1 that marks the end of the
    // definition in the same slot.
    if (number == 35) return -11;
    if (number == 36) return -12;
    return 0;
}

}  // namespace

// Starts a control string at its final byte: the parameters collected so far are read into
// params_, the item counters are cleared and the handler for the following bytes is chosen. A
// string that is unknown or has a parameter out of range goes to skipString.
void VtParser::startString(Byte final) {
    const ByteView text = collectedText(2, 1);
    const VtStringRow* row = VtFindString(final, mask_);
    params_ = {};
    ParamReader reader(text);
    for (std::size_t slot = 0; !reader.atEnd(); ++slot) {
        const int value = reader.next();
        if (slot < params_.size()) params_[slot] = value;
    }
    collected_ = 0;
    items_ = 0;
    itemValid_ = true;
    collecting_ = true;
    if (row == nullptr) return skipString();
    state_ = State::String;
    switch (row->kind) {
        case VtStringKind::UserDefinedKeys: return beginKeys();
        case VtStringKind::StatusRequest:
            handler_ = Handler::StatusRequest;
            // statusRequestByte builds its result in params_ and gathers the markers of the
            // requested command in mask_, so what the string's own introducer left there must go
            // first.
            params_ = {};
            mask_ = 0;
            requestBytes_ = 0;
            return;
        case VtStringKind::AssignSupplemental:
            if (params_[0] > 1) return skipString();
            handler_ = Handler::Supplemental;
            intermediateCount_ = 0;
            intermediates_[0] = intermediates_[1] = 0;
            return;
        case VtStringKind::RestoreTerminalState:
            if (params_[0] > 1) return skipString();
            if (params_[0] == 0) return skipString();
            // Without the larger buffer the failure is reported, but the string is still read. The
            // error number travels in params_[0], so the string's own parameters are put aside
            // around emit.
            if (!enlarge()) {
                const VtParams kept = params_;
                params_ = {};
                params_[0] = kNoLargeBuffer;
                emit(VtCode::ParserError);
                params_ = kept;
            }
            handler_ = Handler::TerminalState;
            return;
        case VtStringKind::RestorePresentation:
            if (params_[0] != 1 && params_[0] != 2) return skipString();
            handler_ = Handler::Presentation;
            // presentationItem overwrites params_ for each field, so the kind of report, 1 for
            // cursor information or 2 for tab stops, is kept here until finishString.
            parameterCount_ = params_[0];
            return;
        case VtStringKind::Skipped: return skipString();
        case VtStringKind::DefineMacro:
            if (params_[0] > 63 || params_[1] > 1 || params_[2] > 1) return skipString();
            if (!enlarge()) {
                const VtParams kept = params_;
                params_ = {};
                params_[0] = kNoLargeBuffer;
                emit(VtCode::ParserError);
                params_ = kept;
            }
            handler_ = Handler::Macro;
            // State 0 keeps plain text and 1 expects hexadecimal pairs; macroByte goes to 2 while
            // it reads a repeat count and to 3 inside the group.
            macroState_ = params_[2] == 1 ? 1 : 0;
            groupCount_ = 0;
            hexHigh_ = -1;
            return;
        case VtStringKind::SoftFont: return beginSoftFont();
    }
}

// Emits the start of the definition with 0 or 1 in slot 0. The keys and the end that follow carry
// -1 there, which is how DefineUserKeys tells them apart.
void VtParser::beginKeys() {
    if (params_[0] > 1) return skipString();
    if (params_[2] == 0) params_[2] = 2;
    if (params_[2] > 4) return skipString();
    const VtParams start = {params_[0], params_[1], params_[2]};
    params_ = start;
    handler_ = Handler::Keys;
    emit(VtCode::UserDefinedKeys);
}

// Checks the parameters and fills in those left at 0, but emits nothing yet. With p[4] = 12 and
// p[5] = 2 the table width 5 gives a limit of 6, so p[3] = 0 becomes 6, p[6] = 0 becomes 10 and
// p[4] ends as the size code 17.
void VtParser::beginSoftFont() {
    VtParams& p = params_;
    if (p[0] > 1 || p[2] > 2 || p[3] == 1) return skipString();
    p[1] += 32;
    if (p[5] == 0) p[5] = 1;
    if (p[5] > 2 || p[7] > 1) return skipString();
    struct Size {
        int fontSet, width, height, code;
    };
    static constexpr Size kSizes[] = {{0, 8, 16, 0},   {1, 8, 16, 0}, {2, 5, 16, 16}, {11, 8, 10, 1},
                                      {12, 5, 10, 17}, {21, 8, 8, 2}, {22, 5, 8, 18}};
    const Size* size =
        std::find_if(std::begin(kSizes), std::end(kSizes), [&](const Size& s) { return s.fontSet == p[4]; });
    if (size == std::end(kSizes)) return skipString();
    const int widthLimit = size->width == 8 ? (p[5] == 2 ? 10 : 8) : (p[5] == 2 ? 6 : 5);
    if (p[3] == 0) p[3] = widthLimit;
    if (p[6] == 0) p[6] = size->height;
    if (p[3] > widthLimit || p[6] > size->height) return skipString();
    p[4] = size->code;
    handler_ = Handler::SoftFont;
    fontDesignated_ = false;
    intermediateCount_ = 0;
    intermediates_[0] = intermediates_[1] = 0;
}

// Gets a byte that is already counted in collected_; a branch that does not want it in the item
// takes it back. The bytes of a terminal state simply gather until finishString.
void VtParser::onString(Byte byte) {
    switch (handler_) {
        case Handler::StatusRequest: return statusRequestByte(byte);
        case Handler::Supplemental: return supplementalByte(byte);
        case Handler::Macro: return macroByte(byte);
        case Handler::TerminalState: return;
        case Handler::SoftFont:
            // A soft font begins with a designator: up to two bytes from 32 to 47, then a final
            // byte. Its groups start after that and are split at ';' by the same code as keys and
            // presentation reports.
            if (!fontDesignated_) {
                --collected_;
                if (byte >= 32 && byte <= 47) {
                    if (intermediateCount_ == 2) return abandonString();
                    intermediates_[intermediateCount_++] = byte - 32;
                    return;
                }
                fontFinal_ = byte;
                fontDesignated_ = true;
                params_[8] = byte;
                params_[9] = PackIntermediates(intermediates_, intermediateCount_);
                // The start of the font waits until here because the designator travels with the
                // parameters, in slots 8 and 9.
                emit(VtCode::SoftFont);
                return;
            }
            [[fallthrough]];
        case Handler::Keys:
        case Handler::Presentation:
            if (byte == ';') {
                --collected_;
                endItem(false, StringEnd::Terminated);
            }
            return;
        case Handler::None: return;
    }
}

// Hands the bytes since the last separator to the handler and empties the buffer for the next
// item. An empty item counts before a separator but not at the end: "A;;B" has three items, "A;"
// has one.
void VtParser::endItem(bool last, StringEnd end) {
    const ByteView item(buffer_.data(), collected_);
    if (!last || !item.empty()) {
        ++items_;
        switch (handler_) {
            case Handler::Keys: keyItem(item); break;
            case Handler::SoftFont: fontGroup(item); break;
            case Handler::Presentation: presentationItem(item); break;
            default: break;
        }
    }
    collected_ = 0;
    if (handler_ == Handler::Presentation && parameterCount_ == 1 && items_ >= kMaxPresentationFields &&
        !last) {
        // Ten fields is all that cursor information has: the rest is not read.
        params_ = {-1, 1, 0, items_};
        // With the handler gone, finishString has nothing to emit for this string, so its end is
        // reported once.
        handler_ = Handler::None;
        emit(VtCode::CursorInformationString);
        skipString();
    }
    (void)end;
}

// Takes one definition of the form number, slash, hexadecimal digits: "17/4142" gives index 6 and
// the text "AB". A wrong form or a number without a key drops the item without an event.
void VtParser::keyItem(ByteView item) {
    if (item.size() < 3 || !IsDigit(item[0]) || !IsDigit(item[1]) || item[2] != '/' || item[0] < '1' ||
        item[0] > '3') {
        return;
    }
    const int index = KeyIndex((item[0] - '0') * 10 + (item[1] - '0'));
    if (index == 0) return;
    // Decoded in place: the text is never longer than its digits.
    Byte* out = buffer_.data();
    // A bad digit is skipped and an odd one at the end dropped, but what was decoded is still
    // emitted. "17/414" yields the byte 0x41 with 0 in slot 4.
    bool valid = true;
    int high = -1;
    std::size_t length = 0;
    for (const Byte digit : item.subspan(3)) {
        const int value = HexValue(digit);
        if (value < 0) {
            valid = false;
            continue;
        }
        if (high < 0) {
            high = value;
        } else {
            out[length++] = static_cast<Byte>(high * 16 + value);
            high = -1;
        }
    }
    if (high >= 0) valid = false;
    params_ = {-1, index, 0, 0, valid ? 1 : 0};
    emitText(VtCode::UserDefinedKeys, ByteView(out, length));
}

// The event borrows params_, so the parameters of the font are put back afterwards. Groups are
// numbered from 1.
void VtParser::fontGroup(ByteView item) {
    const VtParams kept = params_;
    params_ = {-1, items_, 0, fontFinal_};
    emitText(VtCode::SoftFont, item);
    params_ = kept;
}

// Emits one field: its number in slot 0, whether its form was right in slot 1, its value from slot
// 2 on. A malformed number or character is emitted too, with 0 in slot 1.
void VtParser::presentationItem(ByteView item) {
    params_ = {};
    params_[0] = items_;
    if (parameterCount_ == 2) {
        params_[1] = AllDigits(item) ? 1 : 0;
        params_[2] = VtParamValue(AsText(item));
        return emit(VtCode::TabStopString);
    }
    const FieldType type = kPresentationFields[std::min(items_, kMaxPresentationFields) - 1];
    switch (type) {
        case FieldType::Number:
            params_[1] = AllDigits(item) ? 1 : 0;
            params_[2] = VtParamValue(AsText(item));
            break;
        case FieldType::Character:
            params_[1] = item.size() == 1 ? 1 : 0;
            params_[2] = item.empty() ? 0 : item[0];
            break;
        case FieldType::Designators: {
            // Slots 2 to 9 hold four pairs of final byte and packed intermediates; -1 marks the
            // pairs not given. "B0" fills slots 2 to 5 and leaves 6 to 9 at -1.
            std::fill(params_.begin() + 2, params_.begin() + 10, -1);
            int designator = 0;
            int pending[2] = {};
            int count = 0;
            for (const Byte byte : item) {
                if (designator == 4) break;
                if (byte >= 32 && byte <= 47) {
                    if (count < 2) pending[count++] = byte - 32;
                    continue;
                }
                params_[2 + 2 * designator] = byte;
                params_[3 + 2 * designator] = PackIntermediates(pending, count);
                ++designator;
                count = 0;
                pending[0] = pending[1] = 0;
            }
            params_[1] = 1;
            break;
        }
    }
    emit(VtCode::CursorInformationString);
}

// Reads the name of a command without its parameters, so a digit or separator abandons the string.
// A marker is kept twice, as a bit of mask_ for finding the command and as a byte passed on in
// params_.
void VtParser::statusRequestByte(Byte byte) {
    switch (VtParamClassOf(byte)) {
        case VtParamClass::Digit:
        case VtParamClass::Separator: return abandonString();
        case VtParamClass::Control: {
            const VtParams kept = params_;
            params_ = {};
            params_[0] = byte;
            emit(VtCode::ParserError);
            params_ = kept;
            return;
        }
        case VtParamClass::Marker:
            mask_ |= VtMarkerBit(byte);
            if (requestBytes_ < kMaxRequestBytes) params_[1 + requestBytes_++] = byte;
            return;
        case VtParamClass::Final: {
            if (requestBytes_ < kMaxRequestBytes) params_[1 + requestBytes_++] = byte;
            // The list of bytes ends with -1 while there is room; with all 15 slots taken it ends
            // by its length.
            if (requestBytes_ < kMaxRequestBytes) params_[1 + requestBytes_] = -1;
            const std::span<const VtCommandRow> rows = VtFindCommand(byte, mask_);
            params_[0] = rows.empty() ? ToInt(VtCode::ParserError) : rows.front().code;
            handler_ = Handler::None;
            emit(VtCode::StatusString);
            return skipString();
        }
    }
}

// A designator is the whole content of this string, so the assignment is emitted at its final byte
// and the rest is skipped.
void VtParser::supplementalByte(Byte byte) {
    --collected_;
    if (byte >= 32 && byte <= 47) {
        if (intermediateCount_ == 2) return abandonString();
        intermediates_[intermediateCount_++] = byte - 32;
        return;
    }
    params_ = {};
    params_[0] = byte;
    params_[1] = PackIntermediates(intermediates_, intermediateCount_);
    handler_ = Handler::None;
    emit(VtCode::AssignSupplemental);
    skipString();
}

// The body of a macro: plain text, or hexadecimal pairs with repeat groups "!count;pairs;".
void VtParser::macroByte(Byte byte) {
    // Plain text is already in the buffer and stays. In the hexadecimal form each byte is taken
    // back below, so that only decoded bytes gather there.
    if (macroState_ == 0) return;
    --collected_;
    if (macroState_ == 2) {
        if (IsDigit(byte)) {
            groupCount_ = std::min(groupCount_ * 10 + (byte - '0'), kMaxParamValue);
        } else if (byte == ';') {
            macroState_ = 3;
            groupStart_ = collected_;
        }
        return;
    }
    if (byte == '!' && macroState_ == 1) {
        macroState_ = 2;
        groupCount_ = 0;
        hexHigh_ = -1;
        return;
    }
    if (byte == ';' && macroState_ == 3) {
        const std::size_t length = collected_ - groupStart_;
        const int times = std::max(groupCount_, 1);
        // The first copy is in the buffer already, so times - 1 more need room: "!3;41;" has
        // length 1 and adds two bytes, leaving "AAA". A group that does not fit gives up the
        // macro, and no definition is emitted.
        if (length * static_cast<std::size_t>(times - 1) > limit_ - collected_) {
            const VtParams kept = params_;
            params_ = {};
            params_[0] = kMacroTooLong;
            emit(VtCode::ParserError);
            params_ = kept;
            handler_ = Handler::None;
            return skipString();
        }
        for (int i = 1; i < times; ++i) {
            std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(groupStart_), length,
                        buffer_.begin() + static_cast<std::ptrdiff_t>(collected_));
            collected_ += length;
        }
        macroState_ = 1;
        return;
    }
    const int value = HexValue(byte);
    // Other bytes are ignored without breaking a pair: a digit in hexHigh_ keeps waiting.
    if (value < 0) return;
    if (hexHigh_ < 0) {
        hexHigh_ = value;
        return;
    }
    buffer_[collected_++] = static_cast<Byte>(hexHigh_ * 16 + value);
    hexHigh_ = -1;
}

// Closes the string whether it was properly terminated or broken off, and says in the closing
// event which it was. The item still open is handed over in both cases.
void VtParser::finishString(StringEnd end) {
    const Handler handler = handler_;
    const int terminated = end == StringEnd::Terminated ? 1 : 0;
    switch (handler) {
        case Handler::Keys:
            endItem(true, end);
            params_ = {-1, -1, terminated};
            handler_ = Handler::None;
            emit(VtCode::UserDefinedKeys);
            break;
        case Handler::SoftFont:
            // Without a designator no group was begun, so there is no item to end.
            if (fontDesignated_) endItem(true, end);
            params_ = {-1, -1, terminated, items_};
            handler_ = Handler::None;
            emit(VtCode::SoftFont);
            break;
        case Handler::Presentation: {
            endItem(true, end);
            handler_ = Handler::None;
            if (parameterCount_ == 2) {
                params_ = {-1, terminated};
                emit(VtCode::TabStopString);
            } else {
                params_ = {-1, terminated, 1, items_};
                emit(VtCode::CursorInformationString);
            }
            break;
        }
        case Handler::TerminalState: {
            const ByteView text = collectedText(0, 0);
            handler_ = Handler::None;
            // Slot 2 is 1 for a string that was broken off, the reverse of the sense in the other
            // closing events.
            params_ = {0, 0, 1 - terminated};
            emitText(VtCode::RestoreTerminalState, text);
            break;
        }
        case Handler::Macro: {
            const ByteView text = collectedText(0, 0);
            handler_ = Handler::None;
            params_[2] = 0;
            params_[5] = terminated;
            emitText(VtCode::DefineMacro, text);
            break;
        }
        // Both handlers emit at their final byte and clear handler_, so a string that still has
        // one of them ended too early and is dropped.
        case Handler::StatusRequest:
        case Handler::Supplemental:
        case Handler::None: handler_ = Handler::None; break;
    }
    collected_ = 0;
}

}  // namespace vantro
