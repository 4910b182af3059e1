/*
 * Plays the host's side of a terminal session as a state machine fed with bytes. Received bytes
 * are split into Telnet commands, subnegotiations and records; the first two settle the protocol
 * and start the screens, and a record is then answered according to the screen on show. Answers
 * are collected in one output buffer that is passed down through the handlers. Both the 3270 and
 * the 5250 branch keep the current screen and a message line between records, and most answers end
 * by drawing the whole screen again.
 */
#include "tests/support/practice_host.h"

#include <algorithm>

#include "shared/text.h"
#include "tests/support/practice_picture.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

constexpr Byte kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250, kSe = 240, kEor = 239;
constexpr Byte kBinary = 0, kTerminalType = 24, kEndOfRecord = 25, kTn3270e = 40;
constexpr Byte kIs = 0, kSend = 1;
// TN3270E subnegotiation words.
constexpr Byte kConnect = 1, kDeviceType = 2, kFunctions = 3, kEIs = 4, kRequest = 7, kESend = 8;

// 3270 commands, orders and attention identifiers.
constexpr Byte kEraseWrite = 0xF5, kWccRestoreKeyboard = 0xC3;
constexpr Byte kSetBufferAddress = 0x11, kStartFieldExtended = 0x29, kInsertCursor = 0x13,
               kSetAttribute = 0x28;
constexpr Byte kCharacterSetAttribute = 0x43;
constexpr Byte kAidEnter = 0x7D, kAidPf3 = 0xF3, kAidClear = 0x6D;

constexpr int kColumns = 80;

// 5250 commands, orders, display attributes and attention identifiers.
constexpr Byte kEscape = 0x04, kClearUnit = 0x40, kWriteToDisplay = 0x11, kReadMdtFields = 0x52;
// The value 0x11 serves both as a command behind an escape and as an order inside Write To
// Display, so its meaning depends on where it stands.
constexpr Byte kStartOfHeader = 0x01, kSetBufferAddress5250 = 0x11, kStartField = 0x1D,
               kInsertCursor5250 = 0x13;
constexpr Byte kUnlockKeyboard = 0x08;
constexpr Byte kGreen5250 = 0x20, kWhite5250 = 0x22, kUnderline5250 = 0x24, kHidden5250 = 0x27;
constexpr Byte kRed5250 = 0x28, kTurquoise5250 = 0x30, kBlue5250 = 0x3A;
constexpr Byte kErrorReportFlag = 0x01;
constexpr Byte kPf3WithoutFields = 0x04;
constexpr Byte kAid5250Enter = 0xF1, kAid5250Pf3 = 0x33, kAid5250Clear = 0xBD;
constexpr Byte kPutGet = 0x03;
// Counts the bytes that send5250Screen puts in front of its first command; on5250Record expects
// the same layout from the terminal.
constexpr std::size_t k5250HeaderSize = 10;

// Field attributes as bits; the wire form passes them through the code table below.
constexpr Byte kProtected = 0x20, kIntensified = 0x08, kHidden = 0x0C;
constexpr Byte kBlue = 0xF1, kRed = 0xF2, kGreen = 0xF4, kTurquoise = 0xF5, kYellow = 0xF6, kWhite = 0xF7;
// These share values with kGreen and kRed. The type byte that ScreenWriter::field writes before
// the value, 0x41 for highlighting or 0x42 for colour, tells them apart.
constexpr Byte kUnderscore = 0xF4, kReverse = 0xF2;

constexpr Byte kAddressCodes[64] = {
    0x40, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F};

// Where the input fields start: behind their attribute bytes.
constexpr int kUseridField = 6 * kColumns + 22;
constexpr int kPasswordField = 8 * kColumns + 22;
constexpr int kOptionField = 10 * kColumns + 16;
constexpr int kInputLength = 8;

// Splits the position into two groups of six bits and sends each through the code table. Position
// 502 is 7 * 64 + 54, which goes out as C7 F6. Twelve bits are all that fit, so a position must
// stay below 4096.
void AppendAddress(Bytes& out, int position) {
    out.push_back(kAddressCodes[(position >> 6) & 0x3F]);
    out.push_back(kAddressCodes[position & 0x3F]);
}

// Accepts both forms of address. With the two top bits of the first byte clear it is a plain
// binary number, so 01 F6 gives 502; otherwise each byte carries six bits, and C7 F6 gives 502 as
// well.
int DecodeAddress(Byte high, Byte low) {
    if ((high & 0xC0) == 0) return ((high & 0x3F) << 8) | low;
    return ((high & 0x3F) << 6) | (low & 0x3F);
}

// Compares the beginning of the name, so that a model suffix does not matter: IBM-3179-2 matches.
// A name shorter than a prefix, or an empty one, does not.
bool Is5250TerminalType(std::string_view name) {
    for (const std::string_view prefix : {"IBM-3179", "IBM-3477", "IBM-5292", "IBM-5251"}) {
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

// Fields come back padded with blanks or nothing but blanks; the latter must turn into an empty
// string, since the callers test for empty to find a missing entry.
std::string Trimmed(std::string text) {
    text = TrimTrailingBlanks(text);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Writes a screen as orders: a field starts at a row and column and runs to the next one.
class ScreenWriter {
public:
    explicit ScreenWriter(Bytes& out) : out_(out) {}

    // The attribute takes the given position, so the text begins one column further on. The byte
    // behind the order counts the attribute pairs that follow and must match them: two without
    // highlighting, three with it.
    ScreenWriter& field(int row, int column, Byte attribute, Byte color, Byte highlight = 0) {
        out_.push_back(kSetBufferAddress);
        AppendAddress(out_, row * kColumns + column);
        out_.push_back(kStartFieldExtended);
        out_.push_back(highlight ? 3 : 2);
        Append(out_, {0xC0, kAddressCodes[attribute & 0x3F], 0x42, color});
        if (highlight) Append(out_, {0x41, highlight});
        return *this;
    }
    ScreenWriter& text(std::string_view text) {
        Append(out_, Ebcdic(text));
        return *this;
    }
    ScreenWriter& cursor() {
        out_.push_back(kInsertCursor);
        return *this;
    }
    // Characters of another character set, such as programmed symbols.
    ScreenWriter& symbols(Byte characterSet, ByteView codes) {
        // The character set stays in force until it is changed, so the last order goes back to the
        // default; otherwise text written later would be drawn from the symbols.
        Append(out_, {kSetAttribute, kCharacterSetAttribute, characterSet});
        Append(out_, codes);
        Append(out_, {kSetAttribute, kCharacterSetAttribute, 0x00});
        return *this;
    }

private:
    Bytes& out_;
};

// Writes a 5250 screen as the orders of one Write To Display. Rows and columns count from 1 here, as on
// the wire.
class Screen5250Writer {
public:
    // Opens the one Write To Display that the later calls add their orders to, so the
    // constructor's bytes have to come first. The 7 is the number of header bytes that follow it.
    explicit Screen5250Writer(Bytes& out) : out_(out) {
        Append(out_, {kEscape, kClearUnit, kEscape, kWriteToDisplay, 0x00, kUnlockKeyboard});
        // F3 leaves without the fields, so a mandatory one does not hold it up.
        Append(out_, {kStartOfHeader, 7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, kPf3WithoutFields});
    }

    // Text shown in a display attribute, which takes the position before it.
    Screen5250Writer& text(int row, int column, Byte attribute, std::string_view text) {
        at(row, column - 1);
        out_.push_back(attribute);
        Append(out_, Ebcdic(text));
        out_.push_back(kGreen5250);
        return *this;
    }
    // An input field whose data begins at the column; its attribute takes the position before.
    Screen5250Writer& field(int row, int column, unsigned formatWord, Byte attribute, int length,
                            std::string_view text = {}) {
        // The length is sent as two bytes with the high one fixed at zero, so a field can have at
        // most 255 positions. The initial text is not cut to that length.
        at(row, column - 1);
        Append(out_, {kStartField, HighByte(formatWord), LowByte(formatWord), attribute, 0x00,
                      static_cast<Byte>(length)});
        Append(out_, Ebcdic(text));
        return *this;
    }
    Screen5250Writer& cursor(int row, int column) {
        Append(out_, {kInsertCursor5250, static_cast<Byte>(row), static_cast<Byte>(column)});
        return *this;
    }
    // Asks for the modified fields with the next AID.
    void readModifiedFields() { Append(out_, {kEscape, kReadMdtFields, 0x00, 0x00}); }

private:
    void at(int row, int column) {
        Append(out_, {kSetBufferAddress5250, static_cast<Byte>(row), static_cast<Byte>(column)});
    }

    Bytes& out_;
};

// The kinds of 5250 input field that the form shows, one for each shift and a few of the other rules.
struct FormField {
    const char* label;
    unsigned formatWord;
    const char* text;
};

// The order is part of the protocol with the terminal: an entry's index gives its row, and
// on5250Record turns the row back into the index. The fourteen entries fill rows 5 to 18; from the
// seventeenth on they would run into the message on row 21.
constexpr FormField kFormFields[] = {
    {"Alpha shift", 0x4000, ""},
    {"Alpha only", 0x4100, ""},
    {"Numeric shift", 0x4200, ""},
    {"Numeric only", 0x4300, ""},
    {"Katakana shift", 0x4400, ""},
    {"Digits only", 0x4500, ""},
    {"I/O", 0x4600, "output"},
    {"Signed numeric", 0x4700, ""},
    {"Monocase", 0x4020, ""},
    {"Mandatory enter", 0x4008, ""},
    {"Right adjust, zero fill", 0x4305, ""},
    {"Field Exit required", 0x4040, ""},
    {"Bypass", 0x6000, "protected"},
    {"Dup allowed", 0x5000, ""},
};

constexpr int kFormFirstRow = 5;
constexpr int kFormFieldColumn = 30;
constexpr int kFormFieldLength = 10;
constexpr int kSignOnUserRow = 7, kSignOnPasswordRow = 9, kSignOnFieldColumn = 22;

}  // namespace

// Opens the negotiation by asking for TN3270E; onCommand carries on from the terminal's WILL or
// WONT.
Bytes PracticeHost::greet() {
    return {kIac, kDo, kTn3270e};
}

// The state and the partly filled buffers live in the object, so a message may be cut anywhere,
// even between IAC and the byte behind it. The next call resumes where this one stopped.
Bytes PracticeHost::receive(ByteView bytes) {
    Bytes out;
    for (const Byte byte : bytes) {
        switch (state_) {
            case Receive::Data:
                if (byte == kIac) {
                    state_ = Receive::Iac;
                } else {
                    record_.push_back(byte);
                }
                break;
            case Receive::Iac:
                // Back to data unless a branch below says otherwise, so a command that is not
                // handled here is skipped as two bytes. A doubled IAC stands for one data byte of
                // 255.
                state_ = Receive::Data;
                if (byte == kIac) {
                    record_.push_back(kIac);
                } else if (byte == kEor) {
                    // onRecord gets a view of the buffer, so the buffer may be cleared only after
                    // it returns.
                    onRecord(record_, out);
                    record_.clear();
                } else if (byte == kSb) {
                    subnegotiation_.clear();
                    state_ = Receive::Subnegotiation;
                } else if (byte >= kWill && byte <= kDont) {
                    verb_ = byte;
                    state_ = Receive::Verb;
                }
                break;
            case Receive::Verb:
                state_ = Receive::Data;
                onCommand(verb_, byte, out);
                break;
            case Receive::Subnegotiation:
                if (byte == kIac) {
                    state_ = Receive::SubnegotiationIac;
                } else {
                    subnegotiation_.push_back(byte);
                }
                break;
            case Receive::SubnegotiationIac:
                if (byte == kSe) {
                    state_ = Receive::Data;
                    onSubnegotiation(subnegotiation_, out);
                } else {
                    // A doubled IAC ends up here and leaves one 255 in the body.
                    subnegotiation_.push_back(byte);
                    state_ = Receive::Subnegotiation;
                }
                break;
        }
    }
    return out;
}

void PracticeHost::onCommand(Byte verb, Byte option, Bytes& out) {
    // Settles TN3270E before the screens start. A WILL leads to the question for the device type,
    // a WONT to plain TN3270 through the terminal type. The flag makes sure that a repeated
    // refusal does not ask for the terminal type twice.
    if (option == kTn3270e && !inSession_) {
        if (verb == kWill) {
            tn3270e_ = true;
            Append(out, {kIac, kSb, kTn3270e, kESend, kDeviceType, kIac, kSe});
        } else if (verb == kWont && !sentTerminalTypeRequest_) {
            sentTerminalTypeRequest_ = true;
            Append(out, {kIac, kDo, kTerminalType});
        }
        return;
    }
    if (option == kTerminalType && verb == kWill) {
        Append(out, {kIac, kSb, kTerminalType, kSend, kIac, kSe});
        return;
    }
    // Binary and end-of-record are what record traffic needs; other options are refused in both
    // directions. A WILL for a wanted option gets no reply, since onSubnegotiation sends the DO
    // for it.
    const bool wanted = option == kBinary || option == kEndOfRecord;
    if (verb == kDo) Append(out, {kIac, wanted ? kWill : kWont, option});
    if (verb == kWill && !wanted) Append(out, {kIac, kDont, option});
}

void PracticeHost::onSubnegotiation(ByteView body, Bytes& out) {
    if (body.size() >= 2 && body[0] == kTerminalType && body[1] == kIs) {
        terminalType_ = std::string(AsText(body.subspan(2)));
        // Has to be known before startScreens, because sendScreen picks the 5250 or the 3270 form
        // by this flag.
        tn5250_ = Is5250TerminalType(terminalType_);
        Append(out, {kIac, kDo, kEndOfRecord, kIac, kWill, kEndOfRecord, kIac, kDo, kBinary, kIac, kWill,
                     kBinary});
        startScreens(out);
        return;
    }
    if (body.size() < 3 || body[0] != kTn3270e) return;
    if (body[1] == kDeviceType && body[2] == kRequest) {
        const ByteView rest = body.subspan(3);
        // The request holds the device type and, optionally, a CONNECT byte with an LU name behind
        // it. "IBM-3278-2-E", 01, "LU7" gives LU7 as the name; without the 01 the whole rest is
        // the type and the host assigns PRACTICE.
        const auto connect = std::find(rest.begin(), rest.end(), kConnect);
        terminalType_ = std::string(rest.begin(), connect);
        luName_ = connect == rest.end() ? "PRACTICE" : std::string(connect + 1, rest.end());
        Append(out, {kIac, kSb, kTn3270e, kDeviceType, kEIs});
        Append(out, AsBytes(terminalType_));
        out.push_back(kConnect);
        Append(out, AsBytes(luName_));
        Append(out, {kIac, kSe});
    } else if (body[1] == kFunctions && body[2] == kRequest) {
        // This host offers none of the extra functions.
        if (body.size() == 3) {
            Append(out, {kIac, kSb, kTn3270e, kFunctions, kEIs, kIac, kSe});
            startScreens(out);
        } else {
            // Answers a list of functions with an empty list of its own. The terminal agrees
            // either with an empty request or with IS, and both paths start the screens.
            Append(out, {kIac, kSb, kTn3270e, kFunctions, kRequest, kIac, kSe});
        }
    } else if (body[1] == kFunctions && body[2] == kEIs) {
        startScreens(out);
    }
}

void PracticeHost::startScreens(Bytes& out) {
    // More than one step of the negotiation can lead here; a second arrival must not throw a
    // running session back to the sign-on screen.
    if (inSession_) return;
    inSession_ = true;
    screen_ = Screen::SignOn;
    sendScreen(out);
}

// Adds the five-byte header in TN3270E mode and doubles each 255 in header and data, so that the
// terminal does not take it for a command. The closing IAC EOR stays single, as it is the command
// that ends the record.
void PracticeHost::sendRecord(ByteView record, Bytes& out) {
    Bytes framed;
    if (tn3270e_) Append(framed, {0, 0, 0, 0, 0});
    Append(framed, record);
    for (const Byte byte : framed) {
        out.push_back(byte);
        if (byte == kIac) out.push_back(kIac);
    }
    Append(out, {kIac, kEor});
}

void PracticeHost::sendScreen(Bytes& out) {
    if (tn5250_) return send5250Screen(out);
    Bytes record = {kEraseWrite, kWccRestoreKeyboard};
    ScreenWriter screen(record);
    screen.field(0, 1, kProtected | kIntensified, kTurquoise).text("VANTRO PRACTICE HOST");
    screen.field(0, 60, kProtected, kBlue).text(luName_.empty() ? terminalType_ : luName_);
    screen.field(2, 1, kProtected, kGreen).text("Nothing that you type here leaves this computer.");
    if (screen_ == Screen::Picture) {
        // Goes out at once, while the screen is still being built in its own record, so the
        // terminal has the symbols before the text that uses them.
        sendRecord(LogoSymbolsRecord(), out);
        screen.field(4, 1, kProtected | kIntensified, kWhite).text("Our logo ");
        screen.symbols(kLogoCharacterSet, kLogoCodes);
        screen.field(4, 16, kProtected, kGreen).text("is made of programmed symbols.");
        screen.field(21, 1, kProtected, kGreen).text("Point and click with the graphics cursor.");
        screen.field(22, 1, kProtected, kBlue).text("Enter=Draw again   F3=Back");
        screen.field(23, 1, kProtected, kGreen).cursor();
    } else if (screen_ == Screen::SignOn) {
        screen.field(6, 1, kProtected, kGreen).text("Userid . . . . . .");
        screen.field(6, 21, 0, kTurquoise, kUnderscore).cursor();
        // A protected field right behind the input ends it. The data covers columns 22 to 29, so
        // this attribute stands at 30; without it the input would run on to the next field.
        screen.field(6, 22 + kInputLength, kProtected, kGreen);
        screen.field(8, 1, kProtected, kGreen).text("Password . . . . .");
        screen.field(8, 21, kHidden, kTurquoise, kUnderscore);
        screen.field(8, 22 + kInputLength, kProtected, kGreen);
        screen.field(22, 1, kProtected, kBlue).text("Enter=Sign on   F3=Exit   Clear=Start again");
    } else {
        screen.field(4, 1, kProtected | kIntensified, kWhite).text("Welcome, " + userid_ + ".");
        screen.field(6, 3, kProtected, kYellow).text("1  Look at the colours");
        screen.field(7, 3, kProtected, kYellow).text("2  Sign off");
        screen.field(8, 3, kProtected, kYellow).text("3  Look at a picture");
        screen.field(10, 1, kProtected, kGreen).text("Option ===>");
        screen.field(10, 15, 0, kWhite, kReverse).cursor();
        // Leaves the option a single position: the data is at column 16 and the next attribute at
        // 17.
        screen.field(10, 16 + 1, kProtected, kGreen);
        screen.field(12, 1, kProtected, kGreen).text("Command ===>");
        // answerWelcome does not look at this field; a command typed here reaches transfer_, which
        // is offered the record before the screens are.
        screen.field(12, 14, 0, kWhite, kUnderscore);
        screen.field(12, 79, kProtected, kGreen);
        screen.field(22, 1, kProtected, kBlue).text("Enter=Choose   F3=Sign off");
    }
    if (!message_.empty()) screen.field(20, 1, kProtected | kIntensified, kRed).text(message_);
    sendRecord(record, out);
    if (screen_ == Screen::Picture) sendRecord(PictureRecord(), out);
}

void PracticeHost::onRecord(ByteView record, Bytes& out) {
    if (!inSession_) return;
    if (tn5250_) return on5250Record(record, out);
    if (tn3270e_) {
        // Records whose data type in the header is not 0 carry no 3270 data and are dropped.
        if (record.size() < 5 || record[0] != 0) return;
        record = record.subspan(5);
    }
    // The pointer position has to be read before the next step cuts the reply off the front. What
    // remains starts with the attention identifier, as in a record without a reply.
    const std::optional<GinPosition> pointed = ReadGinReply(record);
    record = AfterGinReply(record);
    if (record.empty()) return;
    // No value means that the record is not part of a transfer and belongs to the current screen.
    // While a transfer runs, its records are the whole answer; once it has ended, its outcome
    // becomes the message.
    if (std::optional<std::vector<Bytes>> records = transfer_.receive(record)) {
        // The transfer ends with a screen of its own; the host shows the welcome screen instead.
        if (!transfer_.running() && !records->empty()) records->pop_back();
        for (const Bytes& each : *records) sendRecord(each, out);
        if (!transfer_.running()) {
            message_ = transfer_.outcome();
            sendScreen(out);
        }
        return;
    }
    const Byte aid = record[0];
    // Each modified field: its address behind a Set Buffer Address order, then its data.
    std::vector<std::pair<int, std::string>> fields;
    // Fields start behind the attention identifier and two bytes of cursor address. A record of
    // one byte, as a key without fields sends, skips the loop and leaves the list empty.
    for (std::size_t at = 3; at + 2 < record.size();) {
        if (record[at] != kSetBufferAddress) break;
        const int address = DecodeAddress(record[at + 1], record[at + 2]);
        std::size_t end = at + 3;
        while (end < record.size() && record[end] != kSetBufferAddress) ++end;
        fields.emplace_back(address, FromEbcdic(record.subspan(at + 3, end - at - 3)));
        at = end;
    }
    if (screen_ == Screen::SignOn) {
        answerSignOn(fields, aid, out);
    } else if (screen_ == Screen::Picture) {
        answerPicture(pointed, aid, out);
    } else {
        answerWelcome(fields, aid, out);
    }
}

void PracticeHost::answerSignOn(const std::vector<std::pair<int, std::string>>& fields, Byte aid,
                                Bytes& out) {
    message_.clear();
    // Leaves without drawing a screen; the caller learns from finished() that the session is over.
    if (aid == kAidPf3) {
        finished_ = true;
        return;
    }
    if (aid == kAidEnter) {
        std::string userid, password;
        for (const auto& [address, text] : fields) {
            if (address == kUseridField) userid = ToUpper(Trimmed(text));
            if (address == kPasswordField) password = Trimmed(text);
        }
        // Signing on needs just some userid and some password, which is not compared with anything
        // or kept. The missing userid is reported first.
        if (userid.empty()) {
            message_ = "Type a userid.";
        } else if (password.empty()) {
            message_ = "Type a password. It is not shown while you type it.";
        } else {
            userid_ = userid;
            screen_ = Screen::Welcome;
        }
    } else if (aid != kAidClear) {
        message_ = "That key does nothing here.";
    }
    sendScreen(out);
}

void PracticeHost::answerWelcome(const std::vector<std::pair<int, std::string>>& fields, Byte aid,
                                 Bytes& out) {
    message_.clear();
    if (aid == kAidPf3) {
        screen_ = Screen::SignOn;
    } else if (aid == kAidEnter) {
        // The terminal sends modified fields, so an untouched option is absent from the list and
        // stays empty, which ends in the request to type a number.
        std::string option;
        for (const auto& [address, text] : fields) {
            if (address == kOptionField) option = Trimmed(text);
        }
        if (option == "2") {
            screen_ = Screen::SignOn;
        } else if (option == "1") {
            message_ = "Red, green, blue, yellow, turquoise and white.";
        } else if (option == "3") {
            screen_ = Screen::Picture;
        } else {
            message_ = "Type 1, 2 or 3.";
        }
    } else if (aid != kAidClear) {
        message_ = "That key does nothing here.";
    }
    sendScreen(out);
}

void PracticeHost::send5250Screen(Bytes& out) {
    // The first two bytes hold the place of the record length, which is known only when the screen
    // is complete.
    Bytes record = {0x00, 0x00, 0x12, 0xA0, 0x00, 0x00, 0x04, 0x00, 0x00, kPutGet};
    Screen5250Writer screen(record);
    screen.text(1, 2, kWhite5250, "VANTRO PRACTICE HOST").text(1, 61, kBlue5250, terminalType_);
    screen.text(3, 2, kGreen5250, "Nothing that you type here leaves this computer.");
    if (screen_ == Screen::SignOn) {
        screen.text(kSignOnUserRow, 2, kGreen5250, "User . . . . . . .");
        // This is the format word of the Monocase entry in the table: the terminal turns the
        // letters into capitals, and the host does not do it again as answerSignOn does.
        screen.field(kSignOnUserRow, kSignOnFieldColumn, 0x4020, kUnderline5250, kInputLength);
        screen.text(kSignOnPasswordRow, 2, kGreen5250, "Password . . . . .");
        screen.field(kSignOnPasswordRow, kSignOnFieldColumn, 0x4000, kHidden5250, kInputLength);
        screen.text(23, 2, kBlue5250, "Enter=Sign on   F3=Exit   Clear=Start again");
        screen.cursor(kSignOnUserRow, kSignOnFieldColumn);
    } else {
        screen.text(4, 2, kWhite5250, "Welcome, " + userid_ + ". A field of each kind:");
        int row = kFormFirstRow;
        for (const FormField& field : kFormFields) {
            screen.text(row, 4, kTurquoise5250, field.label);
            screen.field(row, kFormFieldColumn, field.formatWord, kUnderline5250, kFormFieldLength,
                         field.text);
            ++row;
        }
        screen.text(23, 2, kBlue5250, "Enter=Send   F3=Sign off");
    }
    // The form's answer can name many fields. Cut to 76 characters, it covers columns 2 to 77,
    // with its closing attribute at 78, and stays on its row.
    if (!message_.empty()) screen.text(21, 2, kRed5250, message_.substr(0, 76));
    screen.readModifiedFields();
    // The length includes its own two bytes but not the 255s that sendRecord doubles afterwards,
    // so it has to be stored before that call.
    StoreWord(record, 0, static_cast<unsigned>(record.size()));
    sendRecord(record, out);
}

void PracticeHost::on5250Record(ByteView record, Bytes& out) {
    // Tested first, because an error report carries two bytes of code behind the header and may be
    // too short for the check that follows. The session stays on the same screen and shows the
    // code.
    if (record.size() >= k5250HeaderSize + 2 && (record[7] & kErrorReportFlag)) {
        message_ = "The terminal reported error " +
                   Format("%02X%02X", record[k5250HeaderSize], record[k5250HeaderSize + 1]) + ".";
        sendScreen(out);
        return;
    }
    if (record.size() < k5250HeaderSize + 3 || record[9] != kPutGet) return;
    const Byte aid = record[k5250HeaderSize + 2];
    // Each modified field: Set Buffer Address with its row and column, then its data.
    std::vector<std::pair<int, std::string>> fields;
    for (std::size_t at = k5250HeaderSize + 3; at + 2 < record.size();) {
        if (record[at] != kSetBufferAddress5250) break;
        const int row = record[at + 1];
        const int column = record[at + 2];
        std::size_t end = at + 3;
        while (end < record.size() && record[end] != kSetBufferAddress5250) ++end;
        // Packs the place into one number: row 7, column 22 becomes 7 * 256 + 22 = 1814. A column
        // fits in a byte, so dividing by 256 gives the row back.
        fields.emplace_back(row * 256 + column, FromEbcdic(record.subspan(at + 3, end - at - 3)));
        at = end;
    }
    message_.clear();
    if (aid == kAid5250Pf3) {
        if (screen_ == Screen::SignOn) {
            finished_ = true;
            return;
        }
        screen_ = Screen::SignOn;
    } else if (aid == kAid5250Enter && screen_ == Screen::SignOn) {
        std::string userid, password;
        for (const auto& [place, text] : fields) {
            if (place == kSignOnUserRow * 256 + kSignOnFieldColumn) userid = Trimmed(text);
            if (place == kSignOnPasswordRow * 256 + kSignOnFieldColumn) password = Trimmed(text);
        }
        if (userid.empty()) {
            message_ = "Type a user name.";
        } else if (password.empty()) {
            message_ = "Type a password. It is not shown while you type it.";
        } else {
            userid_ = userid;
            screen_ = Screen::FieldForm;
        }
    } else if (aid == kAid5250Enter) {
        std::string sent;
        for (const auto& [place, text] : fields) {
            const int row = place / 256;
            // Keeps the index into the table in range; a field from another row is left out of the
            // message.
            if (row < kFormFirstRow || row >= kFormFirstRow + static_cast<int>(std::size(kFormFields)))
                continue;
            sent += (sent.empty() ? "" : ", ") + std::string(kFormFields[row - kFormFirstRow].label) + "=" +
                    Trimmed(text);
        }
        message_ = sent.empty() ? "Nothing was changed." : sent;
    } else if (aid != kAid5250Clear) {
        message_ = "That key does nothing here.";
    }
    sendScreen(out);
}

void PracticeHost::answerPicture(std::optional<GinPosition> pointed, Byte aid, Bytes& out) {
    message_.clear();
    // Enter needs no case of its own, since sendScreen draws the picture again as long as the
    // screen is unchanged. A position that came with the key is reported on whichever screen
    // follows.
    if (aid == kAidPf3 || aid == kAidClear) screen_ = Screen::Welcome;
    if (pointed)
        message_ = "You pointed at " + std::to_string(pointed->x) + ", " + std::to_string(pointed->y) + ".";
    sendScreen(out);
}

}  // namespace vantro::test
