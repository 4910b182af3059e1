/*
 * Splits a received byte stream into commands for a sink, keeping its place in member state so
 * that input may stop after any byte. Runs of plain text go straight to the text sink; other bytes
 * pass through fetch(), which handles controls itself and gives the rest to onData() for the
 * current state. The bytes of a sequence are gathered in buffer_, and parameter values are read
 * from there once the final byte has come. Results leave through emitText(), which adjusts the
 * shared params_ just before the sink sees them.
 */
#include "engine/vt/vt_parser.h"

#include <algorithm>
#include <charconv>
#include <new>

#include "engine/vt/vt_parser_text.h"
#include "engine/vt/vt_tables.h"

namespace vantro {
namespace {

using namespace vt_text;

constexpr Byte kEscape = 27;
constexpr Byte kCarriageReturn = 13;
constexpr Byte kXon = 17;
constexpr Byte kXoff = 19;
constexpr Byte k8BitCsi = 155;

// The sequences that end the modes in which every byte is data.
constexpr std::string_view kEndDisplayControls = "\x1b[3l";
constexpr std::string_view kEndPrinterController = "\x1b[4i";
constexpr std::string_view kEndPrinterMode = "\x1b[6i";
constexpr std::string_view kEndVt52Printer = "\x1bX";

}  // namespace

// Reading stops at the first character that is not a digit, and no digits give 0. The cap is
// applied at each step, so a long run cannot overflow the int: 99999 reaches 9999, then 99999 is
// cut to 16383.
int VtParamValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') break;
        value = std::min(value * 10 + (digit - '0'), kMaxParamValue);
    }
    return value;
}

// The buffer gets its full size here because collect() writes by index instead of appending.
VtParser::VtParser(VtSink sink, VtTextSink textSink)
    : sink_(std::move(sink)), textSink_(std::move(textSink)), buffer_(kBufferSize) {}

// The collected bytes without the first and the last ones named. Going back to the ground state leaves
// them in place until the next sequence is collected.
ByteView VtParser::collectedText(std::size_t skipFront, std::size_t skipBack) const {
    // The sizes are unsigned, so a collection shorter than the parts to skip would wrap around to
    // a huge length.
    if (collected_ < skipFront + skipBack) return {};
    return ByteView(buffer_.data() + skipFront, collected_ - skipFront - skipBack);
}

void VtParser::feed(ByteView bytes) {
    // The loop header does not advance: either a run of at least one byte is taken, or fetch()
    // takes exactly one.
    for (std::size_t at = 0; at < bytes.size();) {
        // Most of what a host sends is text, which goes on in runs rather than byte by byte.
        if (const std::size_t run = textSink_ ? plainTextRun(bytes.subspan(at)) : 0) {
            textSink_(bytes.subspan(at, run), params_);
            at += run;
        } else {
            fetch(bytes[at++]);
        }
    }
}

// The printable characters at the start of the bytes that the ground state would emit one by one.
std::size_t VtParser::plainTextRun(ByteView bytes) const {
    // Outside these conditions a printable byte may be a parameter, string text, a coordinate or
    // part of a pass-through terminator, so it has to go through fetch().
    if (state_ != State::Ground || handler_ != Handler::None || passThrough_ || rawInput_) return 0;
    std::size_t count = 0;
    while (count < bytes.size()) {
        const Byte byte = bytes[count];
        if (byte < 0x20 || (byte >= 0x80 && byte < 0xA0) || VtControlOf(byte).action != VtControl::Data)
            break;
        ++count;
    }
    return count;
}

// Drops an open string without calling finishString(). vt52_ stays as it is, so the choice of
// escape sequences survives a reset.
void VtParser::reset() {
    handler_ = Handler::None;
    passThrough_ = false;
    shrink();
    toGround();
}

void VtParser::fetch(Byte byte) {
    // Coordinates skip the control table: 155 here is column or row 124, not a control sequence
    // introducer. Bytes up to 31 still act as controls.
    if (rawInput_ && byte > 31) return onData(byte);
    // Flow control is picked out even while a terminator is half matched. Other bytes, ESC
    // included, are data here, since the terminator itself begins with ESC.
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
            // Collecting comes before onData(), so the collected text includes the byte that ends
            // the sequence; hence the skipBack of 1 elsewhere. When collect() refuses, it has
            // already changed the state and the byte must not be handled further.
            if (state_ != State::Ground && state_ != State::Skip && !collect(byte)) return;
            return onData(byte);
        case VtControl::Ignore: return;
        // A control met inside a sequence is emitted at once and leaves state_ and the collected
        // bytes alone, so the sequence goes on after it.
        case VtControl::Execute:
            // Format effectors inside a control string are not the host's layout.
            if (handler_ != Handler::None && byte >= 8 && byte <= 13) return;
            return emit(control.code);
        case VtControl::Cancel:
        case VtControl::Substitute:
            // finishString() has to come before shrink(), which may cut the text that the string
            // has collected.
            if (handler_ != Handler::None) finishString(StringEnd::Cancelled);
            shrink();
            toGround();
            if (action == VtControl::Substitute) emit(kSubstitute);
            return;
        case VtControl::Escape:
            if (handler_ != Handler::None && (state_ == State::String || state_ == State::BraceText)) {
                // The text stays until the byte after ESC says whether the string ended.
                stringEscape_ = true;
                // The ESC itself is not collected, but the byte after it will be; this length lets
                // onEscape() cut that byte off again.
                escapeAt_ = collected_;
                state_ = State::Escape;
                return;
            }
            return startSequence(State::Escape, kEscape);
        case VtControl::ControlSequence:
            if (handler_ != Handler::None) finishString(StringEnd::Terminated);
            // The one-byte introducer is stored as ESC and '[', the same as the two-byte form, so
            // collectedText(2, 1) fits both.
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

// Returns false when the byte was dropped and the sequence given up. The limit is two below the
// buffer size, 4094 for the normal buffer.
bool VtParser::collect(Byte byte) {
    if (collected_ >= limit_) {
        // Too long to be anything this terminal knows: dropped without a word.
        if (handler_ != Handler::None || state_ == State::String) {
            // The rest of an overlong string has to be swallowed too; from the ground state it
            // would come out as text.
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
            // Coordinates are sent with 31 added, so a space (32) means 1 and '%' (37) means 6.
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
                // Drops ESC, the brace, the letter and the closing CR: ESC { A h i CR leaves "hi".
                // The length must be taken before toGround() sets it to 0; the bytes themselves
                // stay in the buffer while the sink runs.
                const ByteView text = collectedText(3, 1);
                handler_ = Handler::None;
                toGround();
                params_ = {};
                emitText(static_cast<VtCode>(code), text);
            }
            break;
        // Bytes are thrown away here until a control that fetch() handles itself, such as ESC or a
        // string terminator, changes the state.
        case State::Skip: break;
    }
}

// Handles the byte after ESC. An open string is settled first; unless the byte was the backslash
// of ST, it then goes on to the table as the start of a new escape sequence.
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
        // The buffer still holds the string's text, so ESC and this byte are put in again as if
        // the sequence had begun normally.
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
    // No one-byte sequence matches, so the byte is kept and looked up together with the next one.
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
            // Counts from the first character of each group: '(' gives 0 and ')' gives 1, while
            // '-' gives 1 because ',' would be 0.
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
            // Comes after the emit, so the sink learns that the mode is on before it gets the
            // first byte of data.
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
    // A row with code 0 is a sequence that is recognised but has no command.
    if (row->code == 0) return;
    params_ = {};
    params_[0] = row->param;
    emit(row->code);
}

// Takes up to two intermediates, stored less 32, and then the final byte. After '(', the bytes '%'
// and '5' give set 0, 94 flag 1, final 53 and the packed intermediate 5.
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

// Checks the syntax and notes markers and separators, but computes no values; those are read from
// the collected text when the final byte arrives.
void VtParser::onParameter(Byte byte) {
    switch (VtParamClassOf(byte)) {
        case VtParamClass::Digit:
            // Digits on both sides of a marker within one parameter are malformed. A marker before
            // the digits, or after them and followed by a separator, passes.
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
        // The sequence is not given up here but read on to its final byte, so its remaining bytes
        // do not turn into text.
        case VtParamClass::Control: mask_ |= kVtNoRowMask; return;
        case VtParamClass::Final:
            if (controlString_) return startString(byte);
            return dispatchControlSequence(byte);
    }
}

void VtParser::dispatchControlSequence(Byte final) {
    const std::span<const VtCommandRow> rows = VtFindCommand(final, mask_);
    if (rows.empty()) return abandon();
    // The first row's rule decides for the whole group of rows.
    if (rows.front().rule == VtRule::Selector) {
        runSelectorRows(rows.data(), rows.data() + rows.size());
    } else {
        runCountRows(rows.front());
    }
}

// Runs a list in which each value selects a command of its own. Values without a row are passed
// over and the rest still take effect.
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
        // This command takes the following value as its argument, so that value must not be read
        // as another selector.
        if (static_cast<VtCode>(row->code) == VtCode::MemoryChecksum)
            params_[0] = reader.atEnd() ? 0 : reader.next();
        emit(row->code);
        if (row->value == 0) continue;
        switch (static_cast<VtCode>(row->code)) {
            // From here on the host's bytes are data, so selectors left in the same list are
            // dropped.
            case VtCode::DisplayControls: return startPassThrough(row->code, kEndDisplayControls);
            case VtCode::PrinterController: return startPassThrough(row->code, kEndPrinterController);
            case VtCode::PrinterMode: return startPassThrough(row->code, kEndPrinterMode);
            default: break;
        }
    }
}

void VtParser::runCountRows(const VtCommandRow& row) {
    const bool pairs = row.rule == VtRule::Pairs;
    // n separators mean n + 1 parameters: with a count of 2, one separator is accepted and two
    // discard the whole sequence.
    if (!pairs && separators_ >= row.count) return abandon();
    const ByteView text = collectedText(2, 1);
    toGround();
    const bool none = std::none_of(text.begin(), text.end(), [](Byte b) { return IsDigit(b) || b == ';'; });
    params_ = {};
    params_.fill(row.value);
    ParamReader reader(text);
    int given = 0;
    if (none) {
        // A count of 0 tells a sequence without parameters from one with an explicit 0;
        // normalise() depends on it for SecureReset.
        parameterCount_ = 0;
        return emit(row.code);
    }
    while (!reader.atEnd()) {
        const int value = reader.next();
        const int slot = pairs ? given % 2 : given;
        // An explicit 0 means the default as well. With a default of 1, "5;0" becomes 5 and 1.
        // Values beyond the array are counted but not stored.
        if (slot < static_cast<int>(params_.size())) params_[slot] = value == 0 ? row.value : value;
        ++given;
        // Each completed pair is a command: "1;2;3" emits 1 and 2 here, and the final emit below
        // sends 3 with the default refilled in the second slot.
        if (pairs && given % 2 == 0) {
            parameterCount_ = 2;
            emit(row.code);
            params_.fill(row.value);
        }
    }
    parameterCount_ = pairs ? given % 2 : given;
    if (!pairs || given % 2 == 1) emit(row.code);
}

// Call it after emitting the command that opens the mode. The terminator is kept as a view, so its
// characters must outlive the mode. passThrough_ survives toGround() and is cleared by the full
// terminator or by reset().
void VtParser::startPassThrough(int code, std::string_view terminator) {
    toGround();
    passThrough_ = true;
    passCode_ = code;
    terminator_ = terminator;
    matched_ = 0;
    matchedCsi_ = false;
    state_ = State::PassThrough;
}

// Holds back bytes that may belong to the terminator and emits them once a byte fails to match.
// With ESC [ 4 i awaited, ESC [ 4 h sends the first three late, followed by the h.
void VtParser::onPassThrough(Byte byte) {
    const bool csiForm = terminator_.size() > 1 && terminator_[1] == '[';
    if (matched_ == 0 && byte == k8BitCsi && csiForm) {
        // The single byte 155 stands for the two characters ESC [ of the terminator.
        matched_ = 2;
        matchedCsi_ = true;
        return;
    }
    if (byte == static_cast<Byte>(terminator_[matched_])) {
        if (++matched_ < terminator_.size()) return;
        passThrough_ = false;
        toGround();
        // The closing command has the same code as the opening one; the zero in the first slot
        // says that the mode is now off.
        params_ = {};
        return emit(passCode_);
    }
    std::size_t from = 0;
    // Replays what really came in: the one byte 155, not the ESC [ it was matched against.
    if (matchedCsi_) {
        emit(k8BitCsi);
        from = 2;
    }
    for (std::size_t i = from; i < matched_; ++i) emit(static_cast<Byte>(terminator_[i]));
    matched_ = 0;
    matchedCsi_ = false;
    emit(byte);
}

void VtParser::emit(int code) {
    emitText(static_cast<VtCode>(code), {});
}

void VtParser::emitText(VtCode code, ByteView text) {
    // Changes params_ in place, so it must run before the sink gets them.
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
            // Marks a missing parameter, which would otherwise look the same as a given 0.
            if (parameterCount_ == 0) params_[0] = -1;
            break;
        case VtCode::OperatingLevel:
            // The parser switches by itself before the sink is called, so the next escape sequence
            // is already read by the right table.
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
            // The attributes start at slot 4, after the four of the rectangle; this makes the loop
            // look at that slot even when none was given.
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
                // Later attributes override earlier ones, and no bit is ever in both masks. "1;22"
                // ends with set 0 and clear 1; "0;1" ends with set 1 and clear 30.
                set = (set & ~bits.clear) | bits.set;
                clear = (clear & ~bits.set) | bits.clear;
            }
            if (static_cast<VtCode>(code) == VtCode::ChangeAttributes) {
                params_[4] = set;
                params_[5] = clear;
            } else {
                // For reversal it matters only that a bit was named, not which way; a lone 0
                // therefore reverses all five (31).
                params_[4] = set | clear;
            }
            break;
        }
        default: break;
    }
}

// Puts the introducer in the buffer and clears what the previous sequence left. With kEscape as
// introducer a single ESC is stored, and the next byte is added by fetch(). An open handler_ is
// left alone, so callers must end the string first.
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

// Leaves handler_, passThrough_, params_ and the buffer's bytes as they are; callers rely on the
// last to use text they took beforehand.
void VtParser::toGround() {
    state_ = State::Ground;
    collected_ = 0;
    rawInput_ = false;
    crIsData_ = false;
    stringEscape_ = false;
}

// Emits nothing. Bytes that still follow are read as ordinary text.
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
    // Must follow toGround(), which would set the state back to Ground.
    state_ = State::Skip;
}

// On failure the old limit stays in force, so collecting can go on in the smaller buffer. Views
// from collectedText() must not be kept across the call, as resizing can move the bytes.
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
    // Keeps the count within the smaller buffer; text beyond 4096 bytes is lost, so a string has
    // to be finished before this.
    collected_ = std::min(collected_, kBufferSize);
    buffer_.resize(kBufferSize);
    buffer_.shrink_to_fit();
    limit_ = kBufferSize - 2;
}

}  // namespace vantro
