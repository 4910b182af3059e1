// The numbers of the telnet protocol and of its TN3270E extension, and their names for the trace.
#pragma once

#include <string_view>
#include <type_traits>

#include "shared/bytes.h"

namespace vantro {

enum class TelnetCommand : Byte {
    EndOfRecord = 239,
    SubnegotiationEnd = 240,
    NoOperation = 241,
    DataMark = 242,
    Break = 243,
    InterruptProcess = 244,
    AbortOutput = 245,
    AreYouThere = 246,
    EraseCharacter = 247,
    EraseLine = 248,
    GoAhead = 249,
    Subnegotiation = 250,
    Will = 251,
    Wont = 252,
    Do = 253,
    Dont = 254,
    Iac = 255,
};

enum class TelnetOption : Byte {
    Binary = 0,
    Echo = 1,
    SuppressGoAhead = 3,
    TimingMark = 6,
    TerminalType = 24,
    EndOfRecord = 25,
    Authentication = 37,
    Encrypt = 38,
    Tn3270e = 40,
};

inline constexpr Byte kIac = 255;

// The byte of a command, option or code on the wire.
template <class Code>
requires std::is_same_v<std::underlying_type_t<Code>, Byte>
constexpr Byte ToByte(Code code) {
    return static_cast<Byte>(code);
}

// "OPT????" and "CMD????" for those without a name.
std::string_view TelnetOptionName(Byte option);
std::string_view TelnetCommandName(Byte command);

// Subnegotiation bytes: TERMINAL-TYPE IS and SEND, then those of TN3270E.
inline constexpr Byte kTerminalTypeIs = 0;
inline constexpr Byte kTerminalTypeSend = 1;

enum class Tn3270eCode : Byte {
    Associate = 0,
    Connect = 1,
    DeviceType = 2,
    Functions = 3,
    Is = 4,
    Reason = 5,
    Reject = 6,
    Request = 7,
    Send = 8,
};

enum class Tn3270eDataType : Byte {
    Data3270 = 0,
    SnaData = 1,
    Response = 2,
    BindImage = 3,
    Unbind = 4,
    NvtData = 5,
    Request = 6,
    SscpLuData = 7,
};

enum class Tn3270eFunction : Byte {
    BindImage = 0,
    DataStreamCtl = 1,
    Responses = 2,
    ScsCtlCodes = 3,
    Sysreq = 4,
};

enum class Tn3270eResponseFlag : Byte { None = 0, ErrorResponse = 1, AlwaysResponse = 2 };

inline constexpr std::size_t kTn3270eHeaderSize = 5;
inline constexpr unsigned kSequenceNumberLimit = 32768;

// The text of a DEVICE-TYPE REJECT reason.
std::string_view Tn3270eReasonText(Byte reason);

}  // namespace vantro
