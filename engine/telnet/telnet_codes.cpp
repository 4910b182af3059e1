#include "engine/telnet/telnet_codes.h"

#include <array>

namespace vantro {
namespace {

constexpr std::array<std::string_view, 41> kOptionNames = {
    "BINARY",
    "ECHO",
    "RCP",
    "SUPPRESS GO AHEAD",
    "NAME",
    "STATUS",
    "TIMING MARK",
    "RCTE",
    "NAOL",
    "NAOP",
    "NAOCRD",
    "NAOHTS",
    "NAOHTD",
    "NAOFFD",
    "NAOVTS",
    "NAOVTD",
    "NAOLFD",
    "EXTEND ASCII",
    "LOGOUT",
    "BYTE MACRO",
    "DATA ENTRY TERMINAL",
    "SUPDUP",
    "SUPDUP OUTPUT",
    "SEND LOCATION",
    "TERMINAL TYPE",
    "END OF RECORD",
    "TACACS UID",
    "OUTPUT MARKING",
    "TTYLOC",
    "3270 REGIME",
    "X.3 PAD",
    "NAWS",
    "TSPEED",
    "LFLOW",
    "LINEMODE",
    "XDISPLOC",
    "OLD-ENVIRON",
    "AUTHENTICATION",
    "ENCRYPT",
    "NEW-ENVIRON",
    "TN3270E",
};

constexpr Byte kFirstNamedCommand = 236;
constexpr std::array<std::string_view, 20> kCommandNames = {
    "EOF", "SUSP", "ABORT", "EOR", "SE", "NOP",  "DMARK", "BRK", "IP",   "AO",
    "AYT", "EC",   "EL",    "GA",  "SB", "WILL", "WONT",  "DO",  "DONT", "IAC",
};

constexpr std::array<std::string_view, 8> kRejectReasons = {
    "Connect Partner Invalid", "Device In Use",       "Invalid Associate",
    "Invalid Device Name",     "Invalid Device Type", "Device Name Incompatible",
    "Unknown Error",           "Unsupported Request",
};

}  // namespace

std::string_view TelnetOptionName(Byte option) {
    return option < kOptionNames.size() ? kOptionNames[option] : "OPT????";
}

std::string_view TelnetCommandName(Byte command) {
    return command >= kFirstNamedCommand ? kCommandNames[command - kFirstNamedCommand] : "CMD????";
}

std::string_view Tn3270eReasonText(Byte reason) {
    return reason < kRejectReasons.size() ? kRejectReasons[reason] : "Unknown Reason";
}

}  // namespace vantro
