#include "engine/vt/vt_parser.h"

#include <algorithm>
#include <charconv>
#include <new>

#include "engine/vt/vt_tables.h"

namespace vantro {
namespace {

constexpr Byte kEscape = 27;
constexpr Byte kCarriageReturn = 13;
constexpr Byte kXon = 17;
constexpr Byte kXoff = 19;
constexpr Byte k8BitCsi = 155;
constexpr int kMaxParamValue = 16383;
constexpr int kMaxRequestBytes = 15;
constexpr int kMaxPresentationFields = 10;

// The sequences that end the modes in which every byte is data.
constexpr std::string_view kEndDisplayControls = "\x1b[3l";
constexpr std::string_view kEndPrinterController = "\x1b[4i";
constexpr std::string_view kEndPrinterMode = "\x1b[6i";
constexpr std::string_view kEndVt52Printer = "\x1bX";

// What each field of a restored cursor-information string holds.
enum class FieldType { Number = 1, Character = 2, Designators = 3 };
constexpr FieldType kPresentationFields[kMaxPresentationFields] = {
    FieldType::Number,    FieldType::Number, FieldType::Number, FieldType::Character, FieldType::Character,
    FieldType::Character, FieldType::Number, FieldType::Number, FieldType::Character, FieldType::Designators,
};

bool IsDigit(Byte byte) {
    return byte >= '0' && byte <= '9';
}

int HexValue(Byte byte) {
    if (IsDigit(byte)) return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return -1;
}

bool AllDigits(ByteView text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

int PackIntermediates(const int (&intermediates)[2], int count) {
    return intermediates[1] + 256 * count + 16 * intermediates[0];
}

// The user-defined key that a key number names: 0 for none.
int KeyIndex(int number) {
    struct Range {
        int first, last, index;
    };
    static constexpr Range kKeys[] = {{11, 15, 1}, {17, 21, 6}, {23, 26, 11}, {28, 29, 15}, {31, 34, 17}};
    for (const Range& range : kKeys) {
        if (number >= range.first && number <= range.last) return range.index + number - range.first;
    }
    if (number == 35) return -11;
    if (number == 36) return -12;
    return 0;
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

}  // namespace

int VtParamValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') break;
        value = std::min(value * 10 + (digit - '0'), kMaxParamValue);
    }
    return value;
}

VtParser::VtParser(VtSink sink) : sink_(std::move(sink)), buffer_(kBufferSize) {}

// The collected bytes without the first and the last ones named. Going back to the ground state leaves
// them in place until the next sequence is collected.
ByteView VtParser::collectedText(std::size_t skipFront, std::size_t skipBack) const {
    if (collected_ < skipFront + skipBack) return {};
    return ByteView(buffer_.data() + skipFront, collected_ - skipFront - skipBack);
}

void VtParser::feed(ByteView bytes) {
    for (const Byte byte : bytes) fetch(byte);
}

void VtParser::reset() {
    handler_ = Handler::None;
    passThrough_ = false;
    shrink();
    toGround();
}

void VtParser::fetch(Byte byte) {
    if (rawInput_ && byte > 31) return onData(byte);
    if (passThrough_) {
        if (byte == kXon) return emit(VtCode::Xon);
        if (byte == kXoff) return emit(VtCode::Xoff);
        return onData(byte);
    }
    const VtControlEntry& control = VtControlOf(byte);
    VtControl action = control.action;
    if (byte == kCarriageReturn && crIsData_) action = VtControl::Data;
    switch (action) {
        case VtControl::Data:
            if (state_ != State::Ground && state_ != State::Skip && !collect(byte)) return;
            return onData(byte);
        case VtControl::Ignore: return;
        case VtControl::Execute:
            // Format effectors inside a control string are not the host's layout.
            if (handler_ != Handler::None && byte >= 8 && byte <= 13) return;
            return emit(control.code);
        case VtControl::Cancel:
        case VtControl::Substitute:
            if (handler_ != Handler::None) finishString(StringEnd::Cancelled);
            shrink();
            toGround();
            if (action == VtControl::Substitute) emit(kSubstitute);
            return;
        case VtControl::Escape:
            if (handler_ != Handler::None && (state_ == State::String || state_ == State::BraceText)) {
                // The text stays until the byte after ESC says whether the string ended.
                stringEscape_ = true;
                escapeAt_ = collected_;
                state_ = State::Escape;
                return;
            }
            return startSequence(State::Escape, kEscape);
        case VtControl::ControlSequence:
            if (handler_ != Handler::None) finishString(StringEnd::Terminated);
            startSequence(State::Parameters, '[');
            controlString_ = false;
            return;
        case VtControl::ControlString:
            if (handler_ != Handler::None) finishString(StringEnd::Cancelled);
            startSequence(State::Parameters, 'P');
            controlString_ = true;
            return;
        case VtControl::StringTerminator:
            if (handler_ != Handler::None) finishString(StringEnd::Terminated);
            shrink();
            return toGround();
        case VtControl::SkippedString:
            if (handler_ != Handler::None) finishString(StringEnd::Cancelled);
            return skipString();
    }
}

bool VtParser::collect(Byte byte) {
    if (collected_ >= limit_) {
        // Too long to be anything this terminal knows: dropped without a word.
        if (handler_ != Handler::None || state_ == State::String) {
            handler_ = Handler::None;
            skipString();
        } else {
            abandon();
        }
        return false;
    }
    buffer_[collected_++] = byte;
    return true;
}

void VtParser::onData(Byte byte) {
    switch (state_) {
        case State::Ground: emit(byte); break;
        case State::Escape: onEscape(byte); break;
        case State::CursorRow:
            cursorRow_ = byte - 31;
            state_ = State::CursorColumn;
            break;
        case State::CursorColumn:
            params_ = {};
            params_[0] = cursorRow_;
            params_[1] = byte - 31;
            rawInput_ = false;
            toGround();
            emit(VtCode::CursorPosition);
            break;
        case State::EscapeFinal: onEscapeFinal(byte); break;
        case State::Parameters: onParameter(byte); break;
        case State::Designation: onDesignation(byte); break;
        case State::PassThrough: onPassThrough(byte); break;
        case State::String: onString(byte); break;
        case State::BraceText:
            if (byte == kCarriageReturn) {
                const int code = passCode_;
                const ByteView text = collectedText(3, 1);
                handler_ = Handler::None;
                toGround();
                params_ = {};
                emitText(static_cast<VtCode>(code), text);
            }
            break;
        case State::Skip: break;
    }
}

void VtParser::onEscape(Byte byte) {
    if (stringEscape_) {
        stringEscape_ = false;
        collected_ = escapeAt_;
        if (byte == '\\') {
            finishString(StringEnd::Terminated);
            shrink();
            return toGround();
        }
        finishString(StringEnd::Cancelled);
        shrink();
        startSequence(State::Escape, kEscape);
        collect(byte);
    } else if (handler_ != Handler::None) {
        // Any escape sequence but ST ends a string that is still open.
        const bool terminator = byte == '\\';
        finishString(terminator ? StringEnd::Terminated : StringEnd::Cancelled);
        shrink();
        if (terminator) return toGround();
    }
    const VtEscapeRow* row = VtFindEscape(vt52_, byte);
    if (row == nullptr) {
        intermediate_ = byte;
        state_ = State::EscapeFinal;
        return;
    }
    switch (row->action) {
        case VtEscapeAction::Emit:
            toGround();
            params_ = {};
            params_[0] = row->param;
            return emit(row->code);
        case VtEscapeAction::Ignore: return toGround();
        case VtEscapeAction::Designate94:
        case VtEscapeAction::Designate96:
            designate94_ = row->action == VtEscapeAction::Designate94;
            designateSet_ = designate94_ ? byte - '(' : byte - ',';
            intermediateCount_ = 0;
            intermediates_[0] = intermediates_[1] = 0;
            state_ = State::Designation;
            return;
        case VtEscapeAction::ControlSequence:
            startSequence(State::Parameters, '[');
            controlString_ = false;
            return;
        case VtEscapeAction::ControlString:
            startSequence(State::Parameters, 'P');
            controlString_ = true;
            return;
        case VtEscapeAction::SkippedString: return skipString();
        case VtEscapeAction::StringTerminator:
        case VtEscapeAction::PrinterOff: return toGround();
        case VtEscapeAction::CursorAddress:
            rawInput_ = true;
            state_ = State::CursorRow;
            return;
        case VtEscapeAction::PrinterOn:
            toGround();
            params_ = {};
            params_[0] = 1;
            emit(VtCode::PrinterController);
            return startPassThrough(ToInt(VtCode::PrinterController), kEndVt52Printer);
    }
}

void VtParser::onEscapeFinal(Byte byte) {
    const VtIntermediateRow* row = VtFindIntermediate(intermediate_, byte);
    if (row == nullptr) return abandon();
    const auto code = static_cast<VtCode>(row->code);
    if (code == VtCode::BraceA || code == VtCode::BraceR || code == VtCode::BraceT) {
        // The text up to CR follows ESC { and the letter.
        crIsData_ = true;
        passCode_ = row->code;
        state_ = State::BraceText;
        return;
    }
    toGround();
    if (row->code == 0) return;
    params_ = {};
    params_[0] = row->param;
    emit(row->code);
}

void VtParser::onDesignation(Byte byte) {
    if (byte >= 32 && byte <= 47) {
        if (intermediateCount_ == 2) return abandon();
        intermediates_[intermediateCount_++] = byte - 32;
        return;
    }
    params_ = {};
    params_[0] = designateSet_;
    params_[1] = designate94_ ? 1 : 0;
    params_[2] = byte;
    params_[3] = PackIntermediates(intermediates_, intermediateCount_);
    toGround();
    emit(VtCode::Designate);
}

void VtParser::onParameter(Byte byte) {
    switch (VtParamClassOf(byte)) {
        case VtParamClass::Digit:
            if (markerAfterDigit_) return abandon();
            digitSeen_ = true;
            return;
        case VtParamClass::Separator:
            ++separators_;
            digitSeen_ = markerAfterDigit_ = false;
            return;
        case VtParamClass::Marker:
            mask_ |= VtMarkerBit(byte);
            markerAfterDigit_ = digitSeen_;
            return;
        case VtParamClass::Control: mask_ |= kVtNoRowMask; return;
        case VtParamClass::Final:
            if (controlString_) return startString(byte);
            return dispatchControlSequence(byte);
    }
}

void VtParser::dispatchControlSequence(Byte final) {
    const std::span<const VtCommandRow> rows = VtFindCommand(final, mask_);
    if (rows.empty()) return abandon();
    if (rows.front().rule == VtRule::Selector) {
        runSelectorRows(rows.data(), rows.data() + rows.size());
    } else {
        runCountRows(rows.front());
    }
}

void VtParser::runSelectorRows(const VtCommandRow* first, const VtCommandRow* last) {
    const ByteView text = collectedText(2, 1);
    toGround();
    ParamReader reader(text);
    while (!reader.atEnd()) {
        const int value = reader.next();
        const VtCommandRow* row =
            std::find_if(first, last, [&](const VtCommandRow& each) { return each.selector == value; });
        if (row == last || row->code == 0) continue;
        params_ = {};
        params_[0] = row->value;
        if (static_cast<VtCode>(row->code) == VtCode::MemoryChecksum)
            params_[0] = reader.atEnd() ? 0 : reader.next();
        emit(row->code);
        if (row->value == 0) continue;
        switch (static_cast<VtCode>(row->code)) {
            case VtCode::DisplayControls: return startPassThrough(row->code, kEndDisplayControls);
            case VtCode::PrinterController: return startPassThrough(row->code, kEndPrinterController);
            case VtCode::PrinterMode: return startPassThrough(row->code, kEndPrinterMode);
            default: break;
        }
    }
}

void VtParser::runCountRows(const VtCommandRow& row) {
    const bool pairs = row.rule == VtRule::Pairs;
    if (!pairs && separators_ >= row.count) return abandon();
    const ByteView text = collectedText(2, 1);
    toGround();
    const bool none = std::none_of(text.begin(), text.end(), [](Byte b) { return IsDigit(b) || b == ';'; });
    params_ = {};
    params_.fill(row.value);
    ParamReader reader(text);
    int given = 0;
    if (none) {
        parameterCount_ = 0;
        return emit(row.code);
    }
    while (!reader.atEnd()) {
        const int value = reader.next();
        const int slot = pairs ? given % 2 : given;
        if (slot < static_cast<int>(params_.size())) params_[slot] = value == 0 ? row.value : value;
        ++given;
        if (pairs && given % 2 == 0) {
            parameterCount_ = 2;
            emit(row.code);
            params_.fill(row.value);
        }
    }
    parameterCount_ = pairs ? given % 2 : given;
    if (!pairs || given % 2 == 1) emit(row.code);
}

void VtParser::startPassThrough(int code, std::string_view terminator) {
    toGround();
    passThrough_ = true;
    passCode_ = code;
    terminator_ = terminator;
    matched_ = 0;
    matchedCsi_ = false;
    state_ = State::PassThrough;
}

void VtParser::onPassThrough(Byte byte) {
    const bool csiForm = terminator_.size() > 1 && terminator_[1] == '[';
    if (matched_ == 0 && byte == k8BitCsi && csiForm) {
        matched_ = 2;
        matchedCsi_ = true;
        return;
    }
    if (byte == static_cast<Byte>(terminator_[matched_])) {
        if (++matched_ < terminator_.size()) return;
        passThrough_ = false;
        toGround();
        params_ = {};
        return emit(passCode_);
    }
    std::size_t from = 0;
    if (matchedCsi_) {
        emit(k8BitCsi);
        from = 2;
    }
    for (std::size_t i = from; i < matched_; ++i) emit(static_cast<Byte>(terminator_[i]));
    matched_ = 0;
    matchedCsi_ = false;
    emit(byte);
}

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
            macroState_ = params_[2] == 1 ? 1 : 0;
            groupCount_ = 0;
            hexHigh_ = -1;
            return;
        case VtStringKind::SoftFont: return beginSoftFont();
    }
}

void VtParser::beginKeys() {
    if (params_[0] > 1) return skipString();
    if (params_[2] == 0) params_[2] = 2;
    if (params_[2] > 4) return skipString();
    const VtParams start = {params_[0], params_[1], params_[2]};
    params_ = start;
    handler_ = Handler::Keys;
    emit(VtCode::UserDefinedKeys);
}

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

void VtParser::onString(Byte byte) {
    switch (handler_) {
        case Handler::StatusRequest: return statusRequestByte(byte);
        case Handler::Supplemental: return supplementalByte(byte);
        case Handler::Macro: return macroByte(byte);
        case Handler::TerminalState: return;
        case Handler::SoftFont:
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
        handler_ = Handler::None;
        emit(VtCode::CursorInformationString);
        skipString();
    }
    (void)end;
}

void VtParser::keyItem(ByteView item) {
    if (item.size() < 3 || !IsDigit(item[0]) || !IsDigit(item[1]) || item[2] != '/' || item[0] < '1' ||
        item[0] > '3') {
        return;
    }
    const int index = KeyIndex((item[0] - '0') * 10 + (item[1] - '0'));
    if (index == 0) return;
    // Decoded in place: the text is never longer than its digits.
    Byte* out = buffer_.data();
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

void VtParser::fontGroup(ByteView item) {
    const VtParams kept = params_;
    params_ = {-1, items_, 0, fontFinal_};
    emitText(VtCode::SoftFont, item);
    params_ = kept;
}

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
            if (requestBytes_ < kMaxRequestBytes) params_[1 + requestBytes_] = -1;
            const std::span<const VtCommandRow> rows = VtFindCommand(byte, mask_);
            params_[0] = rows.empty() ? ToInt(VtCode::ParserError) : rows.front().code;
            handler_ = Handler::None;
            emit(VtCode::StatusString);
            return skipString();
        }
    }
}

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
    if (value < 0) return;
    if (hexHigh_ < 0) {
        hexHigh_ = value;
        return;
    }
    buffer_[collected_++] = static_cast<Byte>(hexHigh_ * 16 + value);
    hexHigh_ = -1;
}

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
        case Handler::StatusRequest:
        case Handler::Supplemental:
        case Handler::None: handler_ = Handler::None; break;
    }
    collected_ = 0;
}

void VtParser::emit(int code) {
    emitText(static_cast<VtCode>(code), {});
}

void VtParser::emitText(VtCode code, ByteView text) {
    normalise(ToInt(code));
    sink_(ToInt(code), params_, text);
}

// Defaults that the executor relies on.
void VtParser::normalise(int code) {
    const auto atLeastOne = [&](std::initializer_list<int> slots) {
        for (const int slot : slots) params_[slot] = std::max(params_[slot], 1);
    };
    switch (static_cast<VtCode>(code)) {
        case VtCode::RectangleChecksum: atLeastOne({2, 3}); break;
        case VtCode::SecureReset:
            if (parameterCount_ == 0) params_[0] = -1;
            break;
        case VtCode::OperatingLevel:
            if (params_[0] == 10) vt52_ = true;
            if (params_[0] == 11 || params_[0] == 12) vt52_ = false;
            break;
        case VtCode::CopyRectangle: atLeastOne({0, 1, 4, 5, 6, 7}); break;
        case VtCode::EraseRectangle:
        case VtCode::SelectiveEraseRectangle: atLeastOne({0, 1}); break;
        case VtCode::FillRectangle: atLeastOne({1, 2}); break;
        case VtCode::ChangeAttributes:
        case VtCode::ReverseAttributes: {
            atLeastOne({0, 1});
            parameterCount_ = std::max(parameterCount_, 5);
            int set = 0;
            int clear = 0;
            for (int slot = 4; slot < std::min(parameterCount_, 16); ++slot) {
                struct Bits {
                    int set, clear;
                };
                static constexpr int kAll = 31;
                const int value = params_[slot];
                Bits bits{};
                switch (value) {
                    case 0: bits = {0, kAll}; break;
                    case 1:
                    case 2: bits = {1, 0}; break;
                    case 4: bits = {2, 0}; break;
                    case 5: bits = {4, 0}; break;
                    case 7: bits = {8, 0}; break;
                    case 8: bits = {16, 0}; break;
                    case 21:
                    case 22: bits = {0, 1}; break;
                    case 24: bits = {0, 2}; break;
                    case 25: bits = {0, 4}; break;
                    case 27: bits = {0, 8}; break;
                    case 28: bits = {0, 16}; break;
                    default: break;
                }
                set = (set & ~bits.clear) | bits.set;
                clear = (clear & ~bits.set) | bits.clear;
            }
            if (static_cast<VtCode>(code) == VtCode::ChangeAttributes) {
                params_[4] = set;
                params_[5] = clear;
            } else {
                params_[4] = set | clear;
            }
            break;
        }
        default: break;
    }
}

void VtParser::startSequence(State state, Byte introducer) {
    collected_ = 0;
    buffer_[collected_++] = kEscape;
    if (introducer != kEscape) buffer_[collected_++] = introducer;
    rawInput_ = false;
    crIsData_ = false;
    stringEscape_ = false;
    digitSeen_ = markerAfterDigit_ = false;
    separators_ = 0;
    mask_ = 0;
    parameterCount_ = 0;
    state_ = state;
}

void VtParser::toGround() {
    state_ = State::Ground;
    collected_ = 0;
    rawInput_ = false;
    crIsData_ = false;
    stringEscape_ = false;
}

void VtParser::abandon() {
    toGround();
}

void VtParser::abandonString() {
    if (handler_ != Handler::None) finishString(StringEnd::Cancelled);
    skipString();
}

void VtParser::skipString() {
    handler_ = Handler::None;
    shrink();
    toGround();
    state_ = State::Skip;
}

bool VtParser::enlarge() {
    try {
        buffer_.resize(kLargeBufferSize);
    } catch (const std::bad_alloc&) {
        return false;
    }
    limit_ = kLargeBufferSize - 2;
    return true;
}

void VtParser::shrink() {
    if (buffer_.size() == kBufferSize) return;
    collected_ = std::min(collected_, kBufferSize);
    buffer_.resize(kBufferSize);
    buffer_.shrink_to_fit();
    limit_ = kBufferSize - 2;
}

}  // namespace vantro
