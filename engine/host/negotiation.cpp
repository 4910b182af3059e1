/*
 * Keeps two option sets per connection, ours and the host's, and derives block mode from them.
 * TelnetNegotiate updates a set and returns the reply verb without sending it or touching the
 * mode; TelnetCheckBlockMode then compares the sets with the current mode and switches if they
 * disagree. Subnegotiations are answered directly from here. For TN3270E they run in steps: the
 * host asks for a device type, we request one, its acceptance makes us request functions, and the
 * function lists go back and forth until one side accepts. A rejected device type falls back to
 * the plain options.
 */
#include "engine/host/negotiation.h"

#include <algorithm>
#include <utility>

#include "engine/frontend.h"
#include "engine/screen/presentation_space.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/send.h"
#include "engine/tn3270/interpreter.h"
#include "engine/tn5250/interpreter.h"
#include "engine/trace.h"
#include "shared/system_settings.h"
#include "shared/text.h"

namespace vantro {
namespace {

// Block mode needs these options of ours and of the host's, tested in the first 32 bits of the sets.
constexpr unsigned long kOurBlockModeMask = 0x3000001;            // BINARY, TERMINAL-TYPE, END-OF-RECORD
// Bit n stands for option n: BINARY is 0, TERMINAL-TYPE 24 and END-OF-RECORD 25. This mask
// therefore has bits 24 and 0, and the one above adds bit 25.
constexpr unsigned long kOurBlockModeMaskWithoutEor = 0x1000001;  // BINARY, TERMINAL-TYPE
constexpr unsigned long kPeerBlockModeMask = 0x2000001;           // BINARY, END-OF-RECORD

constexpr std::size_t kMaxTerminalTypeName = 63;
constexpr std::size_t kDeviceNameSize = sizeof(ScbIdentity::deviceName);

// VtName uses the value of VtTerminalType as the index, so the order here must follow that
// enumeration.
constexpr std::string_view kVtNames[] = {"vt52",  "vt100", "vt101", "vt102",
                                         "vt220", "vt320", "vt420", "ansi"};
constexpr std::string_view k5250Names[] = {"IBM-3477-FC", "IBM-3179-2", "IBM-5292-2", "IBM-5251-11"};
// Built3270Name picks from both 3270 lists with one index: 0 for a 3279 with extended attributes,
// 1 for a 3279 without, 2 for the rest. The lists must keep the same length and order.
constexpr std::string_view k3270TerminalTypes[] = {"IBM-3279-2-E", "IBM-3279-2", "IBM-3278-2"};
constexpr std::string_view k3270DeviceTypes[] = {"IBM-3278-2-E", "IBM-3278-2", "IBM-3278-2"};
// Index of the model digit, the "2" after the second hyphen in "IBM-3279-2-E". Every name in the
// two 3270 lists must have its digit there, because GetTerminalTypeName overwrites that character.
constexpr std::size_t kModelDigit = 9;

constexpr Byte kTerminalType = ToByte(TelnetOption::TerminalType);
constexpr Byte kTn3270e = ToByte(TelnetOption::Tn3270e);

// Sets the running flag and the profile together, so that the two do not drift apart when the host
// changes the echo.
void SetLocalEcho(Session& session, bool on) {
    session.block().vt.localEcho = on;
    session.profile.vtLocalEcho = on;
}

// Raw framing, because the callers have already put the IAC sequences into the bytes.
void SendRaw(Session& session, ByteView bytes) {
    NetSend(session, bytes, SendFraming::Raw, SendPlace::AtEnd);
}

void SendSubnegotiation(Session& session, ByteView body) {
    Bytes reply = {kIac, ToByte(TelnetCommand::Subnegotiation)};
    Append(reply, body);
    Append(reply, {kIac, ToByte(TelnetCommand::SubnegotiationEnd)});
    SendRaw(session, reply);
}

bool AcceptsTn3270e(const Session& session) {
    return session.is3270() && session.profile.tn3270e;
}

// WILL and DO of the options that turn on once: a reply only when the state changes.
std::optional<TelnetCommand> TurnOn(std::bitset<256>& options, Byte option, TelnetCommand reply) {
    if (options[option]) return std::nullopt;
    options.set(option);
    return reply;
}

// Staying silent when the option is already off keeps the two sides from answering each other's
// replies without end.
std::optional<TelnetCommand> TurnOff(std::bitset<256>& options, Byte option, TelnetCommand reply) {
    if (!options[option]) return std::nullopt;
    options.reset(option);
    return reply;
}

std::optional<TelnetCommand> OnWill(Session& session, Byte option) {
    std::bitset<256>& peer = ConnectionOf(session).peerOptions;
    switch (static_cast<TelnetOption>(option)) {
        case TelnetOption::Binary:
        case TelnetOption::SuppressGoAhead:
        case TelnetOption::TerminalType:
        case TelnetOption::EndOfRecord:
        case TelnetOption::Tn3270e: return TurnOn(peer, option, TelnetCommand::Do);
        // The host will echo, so showing typed characters locally as well would double them. ECHO
        // is not recorded in the option set, so each WILL ECHO gets a reply, even a repeated one.
        case TelnetOption::Echo: SetLocalEcho(session, false); return TelnetCommand::Do;
        case TelnetOption::TimingMark: return TelnetCommand::Do;
        default: return TelnetCommand::Dont;
    }
}

std::optional<TelnetCommand> OnWont(Session& session, Byte option) {
    Connection& connection = ConnectionOf(session);
    switch (static_cast<TelnetOption>(option)) {
        case TelnetOption::Binary:
        case TelnetOption::TerminalType:
        case TelnetOption::EndOfRecord: return TurnOff(connection.peerOptions, option, TelnetCommand::Dont);
        case TelnetOption::Echo: SetLocalEcho(session, true); return TelnetCommand::Dont;
        case TelnetOption::TimingMark:
            // The answer to our own DO TIMING-MARK needs none.
            if (std::exchange(connection.timingMarkOutstanding, false)) return std::nullopt;
            return TelnetCommand::Dont;
        // An option without a case is cleared without a reply.
        default: connection.peerOptions.reset(option); return std::nullopt;
    }
}

std::optional<TelnetCommand> OnDo(Session& session, Byte option) {
    std::bitset<256>& ours = ConnectionOf(session).ourOptions;
    switch (static_cast<TelnetOption>(option)) {
        case TelnetOption::Binary:
        case TelnetOption::SuppressGoAhead:
        case TelnetOption::TerminalType:
        case TelnetOption::EndOfRecord: return TurnOn(ours, option, TelnetCommand::Will);
        case TelnetOption::Tn3270e:
            // Only what we agreed to is ours: a refused TN3270E must not put headers on our data.
            if (!AcceptsTn3270e(session)) return TelnetCommand::Wont;
            return TurnOn(ours, option, TelnetCommand::Will);
        // For ECHO the local flag stands in for the option bit: DO turns it on here and DONT turns
        // it off in OnDont.
        case TelnetOption::Echo: SetLocalEcho(session, true); return TelnetCommand::Will;
        case TelnetOption::TimingMark: return TelnetCommand::Will;
        default: return TelnetCommand::Wont;
    }
}

std::optional<TelnetCommand> OnDont(Session& session, Byte option) {
    std::bitset<256>& ours = ConnectionOf(session).ourOptions;
    switch (static_cast<TelnetOption>(option)) {
        case TelnetOption::Binary:
        case TelnetOption::TerminalType:
        case TelnetOption::EndOfRecord:
        case TelnetOption::Authentication:
        case TelnetOption::Encrypt: return TurnOff(ours, option, TelnetCommand::Wont);
        case TelnetOption::Echo: SetLocalEcho(session, false); return TelnetCommand::Wont;
        case TelnetOption::TimingMark:
        // Unlike the options above, these are answered even when they were already off. Clearing
        // TN3270E matters to TelnetCheckBlockMode, for which that option alone is enough for block
        // mode.
        case TelnetOption::Tn3270e: ours.reset(option); return TelnetCommand::Wont;
        default: ours.reset(option); return std::nullopt;
    }
}

void SendTerminalType(Session& session) {
    Connection& connection = ConnectionOf(session);
    // The counter moves on with each request, so a host that keeps asking walks down the list of
    // names. A model 2 3279 with extended attributes offers IBM-3279-2-E, then IBM-3279-2, then
    // IBM-3278-2, and repeats the last one from there.
    const std::string name = GetTerminalTypeName(session, connection.terminalTypeRequests++, false);
    Bytes body = {kTerminalType, kTerminalTypeIs};
    Append(body, AsBytes(name));
    SendSubnegotiation(session, body);
    tprintf("[%i] Sending terminal type \"%s\".\r\n", session.number(), name.c_str());
}

void SendDeviceTypeRequest(Session& session) {
    Connection& connection = ConnectionOf(session);
    // A host that asks for the device type starts TN3270E afresh, so the name counter, the
    // sequence number and the function list all return to their starting values.
    connection.terminalTypeRequests = 0;
    connection.sequenceNumber = 0;
    connection.tn3270eFunctions.reset();
    // This is the most we offer. OnFunctionsRequest can only remove entries from the set, so a
    // function left out here is not agreed later.
    for (const Tn3270eFunction function :
         {Tn3270eFunction::BindImage, Tn3270eFunction::Responses, Tn3270eFunction::Sysreq}) {
        connection.tn3270eFunctions.set(static_cast<int>(function));
    }
    const std::string name = GetTerminalTypeName(session, 0, true);
    Bytes body = {kTn3270e, ToByte(Tn3270eCode::DeviceType), ToByte(Tn3270eCode::Request)};
    Append(body, AsBytes(name));
    SendSubnegotiation(session, body);
    tprintf("[%i] Sending TN3270E terminal type \"%s\".\r\n", session.number(), name.c_str());
}

void SendFunctions(Session& session, Tn3270eCode verb) {
    Bytes body = {kTn3270e, ToByte(Tn3270eCode::Functions), ToByte(verb)};
    const std::bitset<8>& functions = ConnectionOf(session).tn3270eFunctions;
    for (std::size_t code = 0; code < functions.size(); ++code) {
        // The bit's index is itself the function code on the wire: with bits 0, 2 and 4 set, the
        // list is 00 02 04.
        if (functions[code]) body.push_back(static_cast<Byte>(code));
    }
    SendSubnegotiation(session, body);
}

// DEVICE-TYPE IS: the device type, then CONNECT and the name of the device that the host assigned.
void OnDeviceTypeIs(Session& session, ByteReader& rest) {
    const ByteView text = rest.rest();
    const auto connect = std::find(text.begin(), text.end(), ToByte(Tn3270eCode::Connect));
    if (connect != text.end()) {
        const std::string type(AsText(ByteView(text.begin(), connect)));
        const auto nameStart = connect + 1;
        const auto close = std::find(nameStart, text.end(), kIac);
        // The name counts only if its closing IAC was found; otherwise the stored device name
        // stays as it was.
        if (close != text.end()) {
            const std::string name(AsText(ByteView(nameStart, close)));
            // Cut or padded to exactly the size of the field, so nothing of a longer earlier name
            // remains. The field gets no terminating null and must be read by its length.
            const std::string padded = PadWithBlanks(name.substr(0, kDeviceNameSize), kDeviceNameSize);
            std::copy(padded.begin(), padded.end(), session.block().identity.deviceName);
            tprintf("[%i] Host accepted TN3270E type \"%s\". LU \"%s\".\r\n", session.number(), type.c_str(),
                    name.c_str());
        } else {
            tprintf("[%i] Host accepted TN3270E type \"%s\".\r\n", session.number(), type.c_str());
        }
    }
    // Sent whether or not a name came with the acceptance, since the functions are the next step
    // either way.
    SendFunctions(session, Tn3270eCode::Request);
}

void OnDeviceTypeReject(Session& session, ByteReader& rest) {
    Byte reason = 0;
    // REASON is looked at without being consumed, so the code is the byte after it, at peek(1). If
    // either is absent, the reason stays 0.
    if (rest.peek() == ToByte(Tn3270eCode::Reason)) reason = rest.peek(1).value_or(0);
    tprintf("[%i] Host rejected TN3270E type. Reason Code: %2.2X, \"%s\".\r\n", session.number(), reason,
            std::string(Tn3270eReasonText(reason)).c_str());
    SendRaw(session, Bytes{kIac, ToByte(TelnetCommand::Wont), kTn3270e});
    // The option must be cleared before the check: while it is set, it alone keeps block mode on.
    // Afterwards, block mode depends on BINARY, TERMINAL-TYPE and END-OF-RECORD as for a host
    // without TN3270E.
    ConnectionOf(session).ourOptions.reset(kTn3270e);
    TelnetCheckBlockMode(session);
}

// The codes of a FUNCTIONS list, up to the closing IAC.
std::bitset<8> FunctionList(ByteReader& rest, bool& unknownCode) {
    std::bitset<8> codes;
    unknownCode = false;
    while (const std::optional<Byte> code = rest.readByte()) {
        if (*code == kIac) break;
        // The set holds codes 0 to 7. A higher code cannot be stored, so it is reported through
        // the flag; otherwise a list containing it could pass for one that we fully support.
        if (*code < codes.size()) {
            codes.set(*code);
        } else {
            unknownCode = true;
        }
    }
    return codes;
}

void OnFunctionsRequest(Session& session, ByteReader& rest) {
    std::bitset<8>& ours = ConnectionOf(session).tn3270eFunctions;
    bool unknownCode = false;
    const std::bitset<8> requested = FunctionList(rest, unknownCode);
    // Accepts when the host asks for nothing beyond our set. With ours at 0, 2 and 4, a request
    // for 0 and 2 is answered with IS and that list; a request for 0, 1 and 2 is answered with a
    // new REQUEST for 0 and 2. Since our set only shrinks, the exchange cannot go round for ever.
    if (!unknownCode && (requested & ~ours).none()) {
        ours = requested;
        SendFunctions(session, Tn3270eCode::Is);
        tprintf("[%i] WS accepted function list. TN3270E negotiation complete.\r\n", session.number());
    } else {
        ours &= requested;
        SendFunctions(session, Tn3270eCode::Request);
    }
}

void OnTn3270e(Session& session, ByteReader& rest) {
    const std::optional<Byte> subject = rest.readByte();
    const std::optional<Byte> verb = rest.readByte();
    // A message with fewer than two bytes after the option is ignored.
    if (!subject || !verb) return;
    const auto is = [&](Tn3270eCode s, Tn3270eCode v) { return *subject == ToByte(s) && *verb == ToByte(v); };
    // Here SEND comes first and the subject second, the reverse of the other messages, which is
    // why the pair is compared in this order.
    if (is(Tn3270eCode::Send, Tn3270eCode::DeviceType)) {
        SendDeviceTypeRequest(session);
    } else if (is(Tn3270eCode::DeviceType, Tn3270eCode::Is)) {
        OnDeviceTypeIs(session, rest);
    } else if (is(Tn3270eCode::DeviceType, Tn3270eCode::Reject)) {
        OnDeviceTypeReject(session, rest);
    } else if (is(Tn3270eCode::Functions, Tn3270eCode::Request)) {
        OnFunctionsRequest(session, rest);
    } else if (is(Tn3270eCode::Functions, Tn3270eCode::Is)) {
        tprintf("[%i] Server accepted function list. TN3270E negotiation complete.\r\n", session.number());
    }
}

std::string_view Built3270Name(const Session& session, int request, bool forTn3270e) {
    const ScbScreenState& screen = session.screen();
    // Request 0 offers the best name that fits, request 1 the 3279 without extended attributes,
    // and later requests the 3278. A screen that is not a 3279 keeps index 2 throughout.
    int index = 2;
    if (request == 0 && screen.is3279) index = screen.extendedAttributes ? 0 : 1;
    if (request == 1 && screen.is3279) index = 1;
    return forTn3270e ? k3270DeviceTypes[index] : k3270TerminalTypes[index];
}

std::string_view Built5250Name(const Session& session, int request) {
    if (request == 0) return session.screen().model == 5 ? k5250Names[0] : k5250Names[1];
    // Requests from 3 onwards all give the last name, which also keeps the index inside the list.
    return k5250Names[std::min(request, 3)];
}

std::string_view VtName(const Session& session) {
    const auto type = static_cast<std::size_t>(session.block().vt.terminalType);
    // A type outside the list, including a negative one that the cast makes huge, is named as a
    // VT220.
    return type < std::size(kVtNames) ? kVtNames[type] : kVtNames[ToInt(VtTerminalType::Vt220)];
}

// Needed when the profile's name is not empty but holds separators only, so that splitting it
// gives no words.
std::string_view FallbackName(const Session& session) {
    if (session.isVt()) return VtName(session);
    return session.is5250() ? k5250Names[3] : k3270TerminalTypes[2];
}

}  // namespace

std::optional<TelnetCommand> TelnetNegotiate(Session& session, TelnetCommand verb, Byte option) {
    ScbVt& vt = session.block().vt;
    const bool seenBefore = vt.negotiationSeen;
    // This flag makes LineModeKey send each key at once. A first WILL SUPPRESS-GO-AHEAD puts it
    // back to false below, but a WILL ECHO after it sets it for good, as does that same WILL after
    // any other verb.
    vt.negotiationSeen = true;
    switch (verb) {
        case TelnetCommand::Will:
            // Suppressing go-ahead alone is what a plain line-mode host says; it still wants whole lines.
            if (option == ToByte(TelnetOption::SuppressGoAhead) && !seenBefore) vt.negotiationSeen = false;
            return OnWill(session, option);
        case TelnetCommand::Wont: return OnWont(session, option);
        case TelnetCommand::Do: return OnDo(session, option);
        default: return OnDont(session, option);
    }
}

void TelnetCheckBlockMode(Session& session) {
    Connection& connection = ConnectionOf(session);
    const unsigned long ourMask =
        Settings().blockModeWithoutOurEor ? kOurBlockModeMaskWithoutEor : kOurBlockModeMask;
    // Cut to 32 bits first because to_ulong throws when a set bit does not fit, and unsigned long
    // has 32 bits on Windows. TN3270E is option 40 and would be lost here, so it is tested by
    // itself below.
    const unsigned long ours = (connection.ourOptions & std::bitset<256>(0xFFFFFFFF)).to_ulong();
    const unsigned long peers = (connection.peerOptions & std::bitset<256>(0xFFFFFFFF)).to_ulong();
    const bool due = connection.ourOptions[kTn3270e] ||
                     ((ours & ourMask) == ourMask && (peers & kPeerBlockModeMask) == kPeerBlockModeMask);
    // Acts only on a difference. Calling this after each option is therefore harmless; without the
    // test, each call would clear the screen again.
    if (due != session.inBlockMode()) TelnetSetBlockMode(session, due);
}

void TelnetSetBlockMode(Session& session, bool on) {
    Connection& connection = ConnectionOf(session);
    const bool hostDataReceived = session.screen().hostDataReceived;
    // The flag changes before the reset and the clearing below, so both already run in the new
    // mode.
    session.block().options.blockMode = on;
    // Leaving block mode resets in every case; entering it resets only if the host had already
    // shown something.
    if (!on || hostDataReceived) RunCommonFunction(session, FunctionCode::Reset);
    ClearPresentationSpace(session, true, false);
    if (!on) {
        tprintf("[%i] Switched into NVT mode\r\n", session.number());
        return;
    }
    if (session.is3270() && Settings().earlyConnect) {
        static constexpr Byte kEmptyScreen[] = {kRecordType3270, 0xF1, 0x02, 0x00, 0x11, 0x40, 0x40};
        // Goes through the ordinary record path as if the host had sent it, so the interpreter
        // sets up the screen without waiting for the first real record.
        Process3270Record(session, kEmptyScreen);
        // The exchange returns the old value, so the next session is started once, even if this
        // connection leaves and enters block mode again.
        if (!std::exchange(connection.startQueueMovedOn, true)) PostStartNextSession(session);
    }
    if (session.is5250()) Reset5250FormatTable(session);
    tprintf(session.screen().sscpLuMode ? "[%i] Switched into SSCP-LU mode\r\n"
                                        : "[%i] Switched into 3270 mode\r\n",
            session.number());
}

void TelnetSubnegotiation(Session& session) {
    const Bytes& buffer = ConnectionOf(session).subnegotiation;
    if (IsTracing()) {
        const Byte option = buffer.empty() ? 0 : buffer.front();
        TraceHexDump(Format("[%i] Got IAB SB %s ... SE (Data follows)", session.number(),
                            std::string(TelnetOptionName(option)).c_str()),
                     buffer);
    }
    // The reader walks a copy, so it stays valid even if the connection's buffer changes while a
    // handler is sending its reply.
    const Bytes copy = buffer;
    ByteReader reader(copy);
    const std::optional<Byte> option = reader.readByte();
    // With an empty buffer the option has no value and equals neither constant, so nothing
    // happens.
    if (option == kTerminalType) {
        if (reader.peek() == kTerminalTypeSend) SendTerminalType(session);
    } else if (option == kTn3270e) {
        OnTn3270e(session, reader);
    }
}

std::string GetTerminalTypeName(const Session& session, int request, bool forTn3270e) {
    if (!session.profile.telnetName.empty()) {
        const std::vector<std::string> words = SplitWords(session.profile.telnetName, " ,:\t");
        if (words.empty()) return std::string(FallbackName(session));
        // A name from the profile may be a list, one word per request, with the last word
        // repeated: for "A,B", request 0 gives A and requests 1 and up give B. It is used as
        // written, without model digit or LU name.
        const std::string& word = words[std::min<std::size_t>(request, words.size() - 1)];
        return word.substr(0, kMaxTerminalTypeName);
    }
    std::string name;
    if (session.isVt()) {
        name = VtName(session);
    } else if (session.is5250()) {
        name = Built5250Name(session, request);
    } else {
        name = Built3270Name(session, request, forTn3270e);
        // The clamp keeps the model to one digit, as only one character is replaced: model 4 turns
        // IBM-3279-2-E into IBM-3279-4-E.
        const int model = std::clamp(session.screen().model, 2, 5);
        name[kModelDigit] = static_cast<char>('0' + model);
    }
    if (!session.profile.luName.empty()) {
        // TN3270E separates device type and LU name with the CONNECT code; TERMINAL-TYPE has no
        // such code, and the name follows an @, as in IBM-3278-2@LUNAME. The cut to 63 characters
        // below covers both parts.
        name += forTn3270e ? char(ToByte(Tn3270eCode::Connect)) : '@';
        name += session.profile.luName;
    }
    return name.substr(0, kMaxTerminalTypeName);
}

void TelnetSendResponse(Session& session, bool negative, unsigned sequenceNumber, Byte reason) {
    Bytes response = {ToByte(Tn3270eDataType::Response), 0, Byte(negative ? 1 : 0)};
    for (const Byte byte : {HighByte(sequenceNumber), LowByte(sequenceNumber)}) {
        response.push_back(byte);
        // Raw framing doubles nothing, so an IAC inside the number is doubled here or the host
        // would take it for a command. Sequence number 0x00FF goes out as 00 FF FF.
        if (byte == kIac) response.push_back(kIac);
    }
    Append(response, {negative ? reason : Byte(0), kIac, ToByte(TelnetCommand::EndOfRecord)});
    // Placed in front of data still waiting to be sent.
    NetSend(session, response, SendFraming::Raw, SendPlace::InFront);
}

}  // namespace vantro
