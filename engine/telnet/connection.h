// The connection of a session to its host: option states, the receive state machine's position, the
// record being collected and the send queue.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/telnet/send_queue.h"
#include "engine/telnet/telnet_codes.h"
#include "shared/bytes.h"
#include "shared/ui_string_id.h"

namespace vantro {

class Session;

inline constexpr std::intptr_t kNoSocket = -1;
inline constexpr std::size_t kMaxAddresses = 15;
inline constexpr std::size_t kMaxSubnegotiation = 127;
// A record may outgrow one read by far (a large screen with many attributes); one beyond this is dropped.
inline constexpr std::size_t kMaxRecordSize = 1 << 20;

enum class ReceiveState {
    Data,
    Command,  // after IAC
    Option,   // after WILL, WONT, DO or DONT
    Subnegotiation,
    SubnegotiationCommand,  // after IAC inside a subnegotiation
    Disconnected,           // the connection is closed: received bytes are ignored
};

// A socket event that arrived while the received data was being processed, and waits.
struct HeldSocketEvent {
    std::uintptr_t socketWord;
    std::uintptr_t eventWord;
};

struct Connection {
    std::string host;                      // the one being tried, the first of the session's host list
    std::bitset<256> ourOptions;           // we perform them (the host said DO)
    std::bitset<256> peerOptions;          // the host performs them (it said WILL)
    std::vector<std::uint32_t> addresses;  // IPv4, in network order
    std::size_t nextAddress = 0;
    int lastConnectResult = 0;
    std::intptr_t socket = kNoSocket;

    ReceiveState receiveState = ReceiveState::Data;
    TelnetCommand pendingVerb = TelnetCommand::Will;
    Bytes subnegotiation;  // the option byte, the data and the closing IAC, at most 127 bytes
    // The record being collected in block mode; it lasts across reads until its IAC EOR.
    Bytes record;
    bool recordTooLong = false;
    bool dataSeen = false;
    // The read being processed left more of the host's data waiting in the socket.
    bool moreWaiting = false;

    std::bitset<8> tn3270eFunctions;
    unsigned sequenceNumber = 0;  // of the next 3270 data sent, 0 to 32,767
    int terminalTypeRequests = 0;
    bool timingMarkOutstanding = false;
    bool startQueueMovedOn = false;

    bool receiveBlocked = false;
    std::optional<HeldSocketEvent> heldRead;
    // The host's close waits behind data that is still being read.
    std::optional<int> heldCloseError;
    bool hostClosed = false;
    // A failed read or send has closed the session already.
    bool closeRequested = false;
    bool inReceive = false;

    SendQueue sendQueue;
};

Connection& ConnectionOf(Session& session);

// A failed read or send: the error box (unless silent, or for a socket that is already gone) and the
// session closes.
void ReportSocketError(Session& session, UiStringId text, int error);

bool IsSilent(const Session& session);

}  // namespace vantro
