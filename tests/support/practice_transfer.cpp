/*
 * Plays a mainframe file transfer one record at a time. receive() starts a transfer when it finds
 * the command in an Enter record, and while one runs it hands each record to onDft() or onCut().
 * Those two go by step_, change the state and return the next records to write, so the terminal's
 * answers drive every step. data_ holds the file on its way, and store() puts it into files only
 * once an upload has reached its end. A transfer that got under way ends through done(), which
 * shows the ready screen and makes the object idle again.
 */
#include "tests/support/practice_transfer.h"

#include <algorithm>
#include <array>

#include "shared/text.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

// The blank at the end belongs to the match: begin() cuts off exactly this length, so what is left
// starts at the first operand.
constexpr std::string_view kProgram = "IND$FILE ";
constexpr Byte kAidEnter = 0x7D, kAidPf2 = 0xF2, kAidStructuredField = 0x88;
constexpr Byte kEraseWrite = 0xF5, kWriteStructuredField = 0xF3, kReadModified = 0xF6;
constexpr Byte kWccRestore = 0xC3, kSetBufferAddress = 0x11;

// DFT: the requests of the host and the answers of the terminal.
constexpr Byte kDdm = 0xD0;
constexpr Byte kOpen = 0x00, kClose = 0x41, kSetCursor = 0x45, kGet = 0x46, kInsert = 0x47;
constexpr Byte kUnknownRequest = 0x4F;
constexpr Byte kError = 0x08;
constexpr std::uint16_t kEndOfData = 0x2200, kInsertRefused = 0x4700;
constexpr std::string_view kDataFile = "FT:DATA", kMessageFile = "FT:MSG";
constexpr std::string_view kCompleted = "TRANS03 File transfer complete";

// CUT: frame kinds, status codes, and the code characters that carry six bits each.
constexpr Byte kControlFrame = 0xC3, kDataFrame = 0xC1, kRequestFrame = 0xC2;
constexpr Byte kStart = 0x81, kNormalEnd = 0x89, kGivenUp = 0x82;
constexpr Byte kMessageEnd = 0x5B, kRepeatMark = 0x4C;
// The place in the table is the value that the code carries: 0 is 0x81, 25 is 0xA9, 63 is 0xF5.
// Cut() pairs the same places with kShown, so the two orders have to stay in step.
constexpr std::array<Byte, 64> kCodes = {
    0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
    0x98, 0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0x50, 0x60, 0x4B, 0x6B, 0x7A, 0x4E,
    0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7,
    0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5};
// The index is the number of the set that the mark switches to. None of the four occurs in kCodes,
// which is how a reader tells a switch from a code.
constexpr std::array<Byte, 4> kShifts = {0x5E, 0x7E, 0x5C, 0x7D};
// Spelled like the switch to set 2 and the code of value 25, so a data frame that holds only the
// byte 0x99 would look the same. cutDataFrame() keeps the two apart.
constexpr std::array<Byte, 2> kEndOfFile = {0x5C, 0xA9};
// The characters that the codes show stand for themselves in the first set; every other byte follows in
// the next three sets, in its order.
constexpr std::string_view kShown = "abcdefghijklmnopqrstuvwxyz&-.,:+ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
// Codes in a frame to the PC: positions 5 to 1914, which leaves the PC the end of the screen for its
// request to repeat a frame.
constexpr std::size_t kCutFrameCodes = 1910;

// Both directions of the CUT code: set and code are indexed by the file byte, byte by the set and
// then the code. The entries of byte are int so that -1 stays distinct from the file bytes 0 to
// 255.
struct CutCodes {
    std::array<int, 256> set{};
    std::array<Byte, 256> code{};
    std::array<std::array<int, 256>, 4> byte{};  // -1 where a set has no such code
};

// The tables are built on the first call and shared from then on.
const CutCodes& Cut() {
    static const CutCodes codes = [] {
        CutCodes made;
        for (auto& set : made.byte) set.fill(-1);
        std::vector<Byte> order(kShown.begin(), kShown.end());
        // Puts the 192 other bytes behind the 64 shown ones. Places 64 to 127 get the rest of the
        // bytes below 0x80, places 128 to 191 get 0x80 to 0xBF, and places 192 to 255 get 0xC0 to
        // 0xFF.
        for (int byte = 0; byte < 256; ++byte) {
            if (kShown.find(static_cast<char>(byte)) == std::string_view::npos)
                order.push_back(static_cast<Byte>(byte));
        }
        for (std::size_t place = 0; place < order.size(); ++place) {
            const Byte byte = order[place];
            // A place splits into a set and a value. 'A' is at place 32, so it is set 0 and code
            // 0xC1; the byte 0x99 is at place 153, so it is set 2 and, with value 25, code 0xA9.
            made.set[byte] = static_cast<int>(place / 64);
            made.code[byte] = kCodes[place % 64];
            made.byte[place / 64][kCodes[place % 64]] = byte;
        }
        return made;
    }();
    return codes;
}

// Only the low six bits count, so 64 gives the code of 0 again.
Byte Code(int value) {
    return kCodes[static_cast<std::size_t>(value & 0x3F)];
}

// The reverse of Code(). A byte that is no code counts as 0, the same as 0x81.
int Value(Byte code) {
    const auto found = std::ranges::find(kCodes, code);
    return found == kCodes.end() ? 0 : static_cast<int>(found - kCodes.begin());
}

// High byte first. The caller has to know that the byte at + 1 exists.
int Word(ByteView bytes, std::size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

// The exclusive or runs over the code bytes themselves, not their six-bit values, and only the
// result is cut to six bits. For 0x5C 0xA9 it is 0xF5, cut to 53, which is sent as 0xE5.
Byte Checksum(ByteView codes) {
    Byte sum = 0;
    for (const Byte code : codes) sum ^= code;
    return Code(sum & 0x3F);
}

Bytes Structured(std::initializer_list<Bytes> fields) {
    Bytes record = {kWriteStructuredField};
    for (const Bytes& field : fields) {
        // A field's length counts its own two bytes, so the callers leave them out: the three
        // bytes of a close request get the length 5.
        AppendWord(record, static_cast<unsigned>(field.size() + 2));
        Append(record, field);
    }
    return record;
}

Bytes OpenField(std::string_view file) {
    // The last byte counts two more than the name has characters: 9 for FT:DATA, 8 for FT:MSG.
    Bytes field = {
        kDdm, kOpen, 0x12, 0x01, 0x06, 0x01, 0x01, 0x04, 0x03, 0x03, static_cast<Byte>(file.size() + 2)};
    Append(field, AsBytes(file));
    return field;
}

Bytes InsertField(ByteView data) {
    Bytes field = {kDdm, kInsert, 0x04, 0xC0, 0x80, 0x61};
    // The length in front of the data is five more than the data. onDft() takes the same five off
    // again when it reads a block from the terminal.
    AppendWord(field, static_cast<unsigned>(data.size() + 5));
    Append(field, data);
    return field;
}

Bytes ReadyScreen() {
    Bytes record = {kEraseWrite, kWccRestore, kSetBufferAddress, 0x40, 0x40};
    Append(record, Ebcdic("READY"));
    return record;
}

// What the terminal sent behind the AID and the cursor, its buffer addresses and nulls left out.
Bytes ScreenData(ByteView record) {
    Bytes data;
    // The data starts behind the AID and two cursor bytes; a shorter record gives nothing.
    for (std::size_t at = 3; at < record.size(); ++at) {
        if (record[at] == kSetBufferAddress) {
            // Skips the two address bytes; the loop's own step passes the order.
            at += 2;
        } else if (record[at] != 0) {
            data.push_back(record[at]);
        }
    }
    return data;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char character : text) {
        if (character == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += character;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Compares only the start of the word, because options such as RECFM and LRECL can have a value
// attached. In the form without parentheses, the first such word ends the name.
bool IsOption(const std::string& word) {
    for (const std::string_view option : {"ASCII", "CRLF", "APPEND", "RECFM", "LRECL", "BLKSIZE", "SPACE"}) {
        if (word.starts_with(option)) return true;
    }
    return false;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

HostTransfer::HostTransfer(Mode mode, Faults faults) : mode_(mode), faults_(faults) {}

// Nothing means that the record is not for the transfer, while an empty list means that it was
// used up without an answer. Once a transfer runs, only an empty record still gives nothing. The
// check for emptiness comes first because the handlers read record[0] unchecked.
std::optional<std::vector<Bytes>> HostTransfer::receive(ByteView record) {
    if (record.empty()) return std::nullopt;
    if (running()) return mode_ == Mode::Dft ? onDft(record) : onCut(record);
    if (record[0] != kAidEnter) return std::nullopt;
    const Bytes data = ScreenData(record);
    std::string typed;
    for (const Byte code : data) typed += static_cast<char>(CodePage037().toAscii[code]);
    // The command may stand anywhere in the data, so a prompt in front of it does no harm.
    const std::size_t at = typed.find(kProgram);
    if (at == std::string::npos) return std::nullopt;
    return begin(typed.substr(at));
}

// Reads the command and resets the state, since one object serves many transfers. A command it
// does not know, or a GET of a file that does not exist, is answered with the ready screen at
// once; step_ then stays idle and outcome_ tells why.
std::vector<Bytes> HostTransfer::begin(const std::string& command) {
    command_ = command;
    outcome_.clear();
    std::string rest = command.substr(kProgram.size());
    std::vector<std::string> words = Words(rest);
    if (words.empty() || (words[0] != "GET" && words[0] != "PUT")) {
        outcome_ = "Unknown command";
        return {ReadyScreen()};
    }
    hostToPc_ = words[0] == "GET";
    words.erase(words.begin());
    // CMS and CICS put the options in parentheses; TSO names one data set and puts them behind it.
    std::vector<std::string> name, options;
    // The parenthesis has to be a word of its own. "GET TEST DATA ( ASCII CRLF" gives the name
    // "TEST DATA"; without one, "PUT TEST.DATA ASCII CRLF" gives "TEST.DATA", ending at the first
    // option.
    const auto parenthesis = std::ranges::find(words, std::string("("));
    if (parenthesis != words.end()) {
        name.assign(words.begin(), parenthesis);
        options.assign(parenthesis + 1, words.end());
        if (!options.empty() && options.back() == ")") options.pop_back();
    } else {
        const auto option = std::ranges::find_if(words, IsOption);
        name.assign(words.begin(), option);
        options.assign(option, words.end());
    }
    name_ = Joined(name);
    ascii_ = std::ranges::find(options, std::string("ASCII")) != options.end();
    append_ = std::ranges::find(options, std::string("APPEND")) != options.end();
    failed_ = false;
    faultPlayed_ = false;
    repeats_ = 0;
    data_.clear();
    sent_ = 0;
    block_ = 0;
    sequence_ = 0;
    lastFrame_.clear();
    ignoreReplies_ = 0;
    retakeFrom_.reset();
    lastBlockNumber_ = 0;
    lastBlockStart_ = 0;
    if (hostToPc_) {
        const auto file = files.find(name_);
        if (file == files.end()) {
            outcome_ = "Host file not found";
            return {ReadyScreen()};
        }
        data_ = file->second;
        // Changes the copy in data_, so the host's file keeps its own code.
        if (ascii_ && mode_ == Mode::Cut) {
            for (Byte& byte : data_) byte = CodePage037().toAscii[byte];
        }
    }
    if (mode_ == Mode::Dft) {
        step_ = Step::Opening;
        return {Structured({OpenField(kDataFile)})};
    }
    step_ = Step::Starting;
    lastFrame_ = {kEraseWrite, kWccRestore, kControlFrame, 0x81, 0x81, kStart};
    return {lastFrame_};
}

// Runs only when the terminal has reported the end of its file, so a cancelled upload leaves the
// old host file as it was. Appending to a name that does not exist yet simply creates it.
void HostTransfer::store() {
    Bytes received = data_;
    if (ascii_ && mode_ == Mode::Cut) {
        for (Byte& byte : received) byte = CodePage037().toEbcdic[byte];
    }
    Bytes& file = files[name_];
    if (!append_) file.clear();
    Append(file, received);
}

std::vector<Bytes> HostTransfer::done() {
    step_ = Step::Idle;
    return {ReadyScreen()};
}

// Chooses the next request while the data file is open. A planned fault goes first, when one block
// has passed; faultPlayed_ keeps it from coming again when the answer leads back here.
std::vector<Bytes> HostTransfer::nextDftBlock() {
    if (faults_.corrupt && !faultPlayed_ && block_ == 1) {
        faultPlayed_ = true;
        ++repeats_;
        return {Structured({{kDdm, kUnknownRequest, 0x11}})};
    }
    if (!hostToPc_) {
        if (faults_.duplicate && !faultPlayed_ && block_ == 1) {
            faultPlayed_ = true;
            ++repeats_;
            return {{kReadModified}};
        }
        return {Structured({{kDdm, kSetCursor, 0x11}, {kDdm, kGet, 0x11}})};
    }
    // An empty file gets here on the first call, so it is closed without any Insert.
    if (sent_ >= data_.size()) {
        outcome_ = kCompleted;
        step_ = Step::ClosingData;
        return {Structured({{kDdm, kClose, 0x12}})};
    }
    // With 1968 bytes to a block, a file of 5000 bytes goes out as 1968, 1968 and 1064.
    const std::size_t count = std::min(blockSize, data_.size() - sent_);
    const Bytes field = InsertField(ByteView(data_).subspan(sent_, count));
    sent_ += count;
    ++block_;
    return {Structured({{kDdm, kSetCursor, 0x11}, field})};
}

// Closes the data file first. The message waits in outcome_ until the message file is open, so
// success and cancellation take the same way out.
std::vector<Bytes> HostTransfer::finishDft(std::string_view message) {
    outcome_ = message;
    step_ = Step::ClosingData;
    return {Structured({{kDdm, kClose, 0x12}})};
}

std::vector<Bytes> HostTransfer::onDft(ByteView record) {
    // The AID and the two length bytes come first, then the DDM byte, the request that is answered
    // and the kind of answer.
    if (record[0] != kAidStructuredField || record.size() < 6 || record[3] != kDdm) return {};
    const Byte request = record[4];
    const Byte answer = record[5];
    // The code of an error stands at offset 8. It stays 0 for other answers and for records too
    // short to hold one.
    const std::uint16_t error = record.size() >= 10 && answer == kError ? Word(record, 8) : 0;
    if (answer == kError && error != kEndOfData && error != kInsertRefused) {
        // The terminal did not know a request; the host carries on.
        return step_ == Step::Moving ? nextDftBlock() : std::vector<Bytes>{};
    }
    switch (step_) {
        case Step::Opening:
            if (request != kOpen) return {};
            step_ = Step::Moving;
            return nextDftBlock();
        case Step::Moving:
            if (request == kInsert) {
                if (error == kInsertRefused) {
                    failed_ = true;
                    return finishDft("Transfer cancelled by the PC");
                }
                return nextDftBlock();
            }
            if (request != kGet) return {};
            if (error == kEndOfData) {
                store();
                return finishDft(kCompleted);
            }
            if (record.size() >= 17) {
                const int number = Word(record, 10);
                // The number alone cannot tell a repeat at the start, as lastBlockNumber_ begins
                // at 0; block_ > 0 lets a first block numbered 0 through as new.
                if (number == lastBlockNumber_ && block_ > 0) {
                    data_.resize(lastBlockStart_);  // sent again: the copy replaces the first
                } else {
                    ++block_;
                }
                lastBlockNumber_ = number;
                lastBlockStart_ = data_.size();
                // The length includes five bytes of head: 105 means 100 bytes of data. Raising it
                // to at least 5 keeps the unsigned subtraction from wrapping, and the second limit
                // stops at the end of the record.
                const std::size_t length = std::max(5, Word(record, 15)) - 5u;
                Append(data_, record.subspan(17, std::min(length, record.size() - 17)));
            }
            return nextDftBlock();
        // From here each answer leads one step on: data file closed, message file opened, message
        // sent, ready screen.
        case Step::ClosingData:
            if (request != kClose) return {};
            step_ = Step::OpeningMessage;
            return {Structured({OpenField(kMessageFile)})};
        case Step::OpeningMessage:
            if (request != kOpen) return {};
            step_ = Step::SendingMessage;
            return {Structured({InsertField(AsBytes(outcome_ + "$"))})};
        case Step::SendingMessage: return done();
        default: return {};
    }
}

// Packs as many bytes as blockSize and the room in the frame allow. A byte costs one code, or two
// when its set differs from the one before, so bytes that change set each time fill the 1910 codes
// after 955.
std::vector<Bytes> HostTransfer::cutDataFrame() {
    const CutCodes& cut = Cut();
    Bytes codes;
    // No set is current yet, so each frame with data opens with a switch and can be read without
    // the one before.
    int current = -1;
    std::size_t taken = sent_;
    while (taken < data_.size() && taken - sent_ < blockSize) {
        const Byte byte = data_[taken];
        const std::size_t cost = cut.set[byte] == current ? 1 : 2;
        if (codes.size() + cost > kCutFrameCodes) break;
        if (cut.set[byte] != current) codes.push_back(kShifts[static_cast<std::size_t>(cut.set[byte])]);
        codes.push_back(cut.code[byte]);
        current = cut.set[byte];
        ++taken;
    }
    // Nothing left to send makes this the end-of-file frame; an empty file sends it straight away.
    if (taken == sent_) {
        codes.assign(kEndOfFile.begin(), kEndOfFile.end());
    } else if (std::ranges::equal(codes, kEndOfFile)) {
        // A switch to set 0 that is overridden at once changes no data, but the codes no longer
        // equal the end mark.
        codes.insert(codes.begin(), kShifts[0]);
    }
    sent_ = taken;
    ++block_;
    sequence_ = (sequence_ + 1) % 64;
    // Seven bytes of head: two for the write, the kind, the sequence, the checksum and the count
    // of codes in two parts. 1910 codes are 29 * 64 + 54, sent as 0x6B 0xE6.
    lastFrame_ = {kEraseWrite,
                  kWccRestore,
                  kDataFrame,
                  Code(sequence_),
                  Checksum(codes),
                  Code(static_cast<int>(codes.size() / 64)),
                  Code(static_cast<int>(codes.size() % 64))};
    Append(lastFrame_, codes);
    if (faults_.corrupt && !faultPlayed_ && block_ == 2) {
        faultPlayed_ = true;
        ++repeats_;
        Bytes spoilt = lastFrame_;
        // One more, modulo 64, always differs from the right checksum. lastFrame_ keeps the good
        // frame, which goes out when the PC asks for a repeat.
        spoilt[4] = Code(Value(spoilt[4]) + 1);
        return {spoilt};
    }
    if (faults_.duplicate && !faultPlayed_ && block_ == 2) {
        faultPlayed_ = true;
        ++repeats_;
        ignoreReplies_ = 1;  // the PC answers the copy too
        return {lastFrame_, lastFrame_};
    }
    return {lastFrame_};
}

std::vector<Bytes> HostTransfer::cutRequestFrame(bool sameSequence, bool wrongChecksum) {
    // The same number asks for the same block again; a new one also accepts the last block.
    if (!sameSequence) sequence_ = (sequence_ + 1) % 64;
    lastFrame_ = {kEraseWrite, kWccRestore, kRequestFrame, 0x81, 0x81, Code(sequence_)};
    // An empty frame's checksum is the code of 0, so any other code is wrong.
    if (wrongChecksum) lastFrame_.push_back(Code(1));
    return {lastFrame_};
}

std::vector<Bytes> HostTransfer::finishCut(Byte status, std::string_view message) {
    outcome_ = message;
    step_ = Step::Ending;
    Bytes frame = {kEraseWrite, kWccRestore, kControlFrame, 0x81, 0x81, status};
    Append(frame, Ebcdic(message));
    frame.push_back(kMessageEnd);
    return {frame};
}

// The order of the checks matters: the spare answer to a doubled frame is dropped before anything
// else, and once the end frame is up any record, whatever its AID, closes the transfer.
std::vector<Bytes> HostTransfer::onCut(ByteView record) {
    const Byte aid = record[0];
    if (ignoreReplies_ > 0) {
        --ignoreReplies_;
        return {};
    }
    if (step_ == Step::Ending) return done();
    if (aid == kAidPf2) {
        failed_ = true;
        return finishCut(kGivenUp, "Transfer cancelled by the PC");
    }
    if (aid != kAidEnter) return {};
    if (step_ == Step::Starting) {
        step_ = Step::Moving;
        return hostToPc_ ? cutDataFrame() : cutRequestFrame(false, false);
    }
    const Bytes screen = ScreenData(record);
    if (hostToPc_) {
        // The PC asks for the frame again by writing its mark and the sequence code near the end.
        if (std::ranges::find(screen, kRepeatMark) != screen.end()) return {lastFrame_};
        // Nine bytes are the head and the two end codes, so this Enter confirms the end of the
        // file and not a block.
        if (lastFrame_.size() == 9 &&
            std::equal(kEndOfFile.begin(), kEndOfFile.end(), lastFrame_.begin() + 7))
            return finishCut(kNormalEnd, kCompleted);
        return cutDataFrame();
    }
    if (screen.size() < 7 || screen[0] != kRequestFrame) return {};
    // Cut to the codes that really came, in case the frame claims more. An incomplete frame then
    // normally fails the checksum and is asked for again.
    const std::size_t length =
        std::min<std::size_t>(Value(screen[5]) * 64 + Value(screen[6]), screen.size() - 7);
    const ByteView codes = ByteView(screen).subspan(7, length);
    if (Checksum(codes) != screen[4]) return cutRequestFrame(true, false);
    if (std::ranges::equal(codes, kEndOfFile)) {
        store();
        return finishCut(kNormalEnd, kCompleted);
    }
    if (retakeFrom_) {
        data_.resize(*retakeFrom_);  // the block again: the copy replaces the first
        retakeFrom_.reset();
    } else {
        ++block_;
    }
    lastBlockStart_ = data_.size();
    const CutCodes& cut = Cut();
    // Each frame starts in set 0 until a switch comes. Codes that the current set does not have
    // are passed over.
    int set = 0;
    for (const Byte code : codes) {
        const auto shift = std::ranges::find(kShifts, code);
        if (shift != kShifts.end()) {
            set = static_cast<int>(shift - kShifts.begin());
        } else if (cut.byte[static_cast<std::size_t>(set)][code] >= 0) {
            data_.push_back(static_cast<Byte>(cut.byte[static_cast<std::size_t>(set)][code]));
        }
    }
    if (block_ == 1 && !faultPlayed_ && (faults_.duplicate || faults_.corrupt)) {
        faultPlayed_ = true;
        ++repeats_;
        // The block has already been added, so its start is kept; the next good frame first cuts
        // data_ back to there. block_ does not count the copy, and faultPlayed_ stops a second
        // round.
        retakeFrom_ = lastBlockStart_;
        return cutRequestFrame(true, faults_.corrupt);
    }
    return cutRequestFrame(false, false);
}

}  // namespace vantro::test
