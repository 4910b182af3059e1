/*
 * Prints host data that arrives inside the 3270 session. PassPrintReceive looks for the start and
 * stop sequences of the profile's mode, and PrintHostPcData takes chunks of a structured field.
 * Both go through PassPrintStart, PassPrintWrite and PassPrintStop, so they share one destination
 * and one PassThroughState per session. Writes are dropped unless a start has opened the
 * destination. StopTransparentPrinting and CancelHostPrinting end the two kinds of printing from
 * outside, the first at once and the second after a further chunk.
 */
#include "engine/tn3270/pass_through.h"

#include <algorithm>
#include <optional>

#include "engine/frontend.h"
#include "engine/tn3270/inbound.h"
#include "engine/trace.h"
#include "engine/translation.h"
#include "shared/control_string.h"

namespace vantro {
namespace {

constexpr Byte kEscape = 0x1B, kDle = 0x10, kDc2 = 0x12, kDc3 = 0x13, kDc4 = 0x14;
constexpr Byte kFormFeed = 0x0C, kCarriageReturn = 0x0D, kLineFeed = 0x0A;
// Print data answered with this AID tells the host that the PC took it.
constexpr Byte kPrintReceivedAid = 0xE8;
// Offsets into the whole structured field, counted from its two length bytes, so an 8-byte field
// carries one byte of print data.
constexpr std::size_t kPcDataFlags = 6, kPcDataStart = 7;
constexpr Byte kPcDataIsAscii = 0x01;

using Sequence = ByteView;

constexpr Byte kStartLong[] = {kEscape, '[', '5', ';', '6', 'i'};
constexpr Byte kStartShort[] = {kEscape, '[', '5', 'i'};
constexpr Byte kStopShort[] = {kEscape, '[', '4', 'i'};
constexpr Byte kStopLong[] = {kEscape, '[', '4', ';', '7', 'i'};
constexpr Byte kStartDle[] = {kDle, kDc2};
constexpr Byte kStopDle[] = {kDle, kDc4};

// The sequences of a mode, in the order in which they are tried at each position.
struct ModeSequences {
    PassthruMode mode;
    std::initializer_list<Sequence> starts;
    std::initializer_list<Sequence> stops;
};

const ModeSequences kModes[] = {
    {PassthruMode::Escape, {kStartLong, kStartShort}, {kStopShort, kStopLong}},
    {PassthruMode::Dle, {kStartDle}, {kStopDle}},
};

// The first two flags are separate because the destination may fail to open. Then transparent is
// set while open is not: the stop sequence is still looked for and the data before it is dropped.
struct PassThroughState {
    bool transparent = false;  // between a start and a stop sequence
    bool open = false;         // the destination, from a start to a stop
    bool endAfterChunk = false;
};

PassThroughState& StateOf(Session& session) {
    return session.state<PassThroughState>();
}

// Null when the profile's mode has no entry in the table. PassPrintReceive then finds no start
// sequence, and no stop sequence either if printing is already under way.
const ModeSequences* SequencesOf(const Session& session) {
    const auto mode = std::ranges::find(kModes, session.profile.passthruMode, &ModeSequences::mode);
    return mode != std::end(kModes) ? &*mode : nullptr;
}

struct Match {
    std::size_t at;
    std::size_t length;
};

// The first position from `from` where one of the sequences begins; at each position they are tried in
// order.
std::optional<Match> FindFirst(ByteView data, std::size_t from, std::initializer_list<Sequence> sequences) {
    for (std::size_t at = from; at < data.size(); ++at) {
        for (const Sequence sequence : sequences) {
            // The length test comes first because subspan must not reach past the end. With 3
            // bytes left, a 4-byte sequence is skipped and a 2-byte one can still match.
            if (data.size() - at >= sequence.size() &&
                std::ranges::equal(data.subspan(at, sequence.size()), sequence))
                return Match{at, sequence.size()};
        }
    }
    return std::nullopt;
}

// Goes through PassPrintWrite, so the text is only written while the destination is marked open.
void WriteControlString(Session& session, const std::string& text) {
    const Bytes bytes = DecodeControlString(text);
    if (!bytes.empty()) PassPrintWrite(session, bytes);
}

// A translation of 0 counts as none. Three control codes are then mapped by hand, so an
// untranslated 0x25 becomes 0x0A, and other codes print as a percent sign to keep the length of
// the data.
Byte PrintableFromEbcdic(const Session& session, Byte code) {
    if (const Byte ascii = EbcdicToAscii(session, code)) return ascii;
    switch (code) {
        case 0x0C: return kFormFeed;
        case 0x0D: return kCarriageReturn;
        case 0x25: return kLineFeed;
        default: return '%';
    }
}

}  // namespace

void PassPrintStart(Session& session) {
    if (IsTracing()) {
        tprintf("[%i] PCPRINT/TPRINT Start command detected. Print Mode %i\r\n", session.number(),
                static_cast<int>(session.profile.hostPrintOutput));
    }
    PassThroughState& state = StateOf(session);
    // The flag must be set before the init string is written, because PassPrintWrite tests it.
    state.open = OpenHostPrintOutput(session);
    if (state.open) WriteControlString(session, session.profile.printerInit);
}

bool PassPrintWrite(Session& session, ByteView bytes) {
    if (IsTracing()) tprintf("[%i] PCPRINT/TPRINT Write command detected\r\n", session.number());
    if (!StateOf(session).open) return false;
    return WriteHostPrintOutput(session, bytes);
}

void PassPrintStop(Session& session) {
    if (IsTracing()) tprintf("[%i] PCPRINT/TPRINT Stop command detected\r\n", session.number());
    PassThroughState& state = StateOf(session);
    // A second stop does nothing, so the deinit string is not written twice. It has to go out
    // before the destination is closed and the flag cleared.
    if (!state.open) return;
    WriteControlString(session, session.profile.printerDeinit);
    CloseHostPrintOutput(session);
    state.open = false;
}

void PassPrintReceive(Session& session, ByteView bytes) {
    Bytes data(bytes.begin(), bytes.end());
    if (!data.empty() && data.back() == kDc3) data.pop_back();
    // Clears the top bit before the search, so 0xC1 is handled as 0x41 and the sequences are
    // compared as 7-bit codes.
    for (Byte& byte : data) byte &= 0x7F;

    PassThroughState& state = StateOf(session);
    const ModeSequences* sequences = SequencesOf(session);
    std::size_t at = 0;
    // Data in front of the start sequence is not printed. While transparent is still set from an
    // earlier Write, no start is looked for and printing goes on from byte 0.
    if (!state.transparent && sequences) {
        if (const std::optional<Match> start = FindFirst(data, 0, sequences->starts)) {
            state.transparent = true;
            PassPrintStart(session);
            at = start->at + start->length;
        }
    }
    if (state.transparent) {
        const std::optional<Match> stop =
            sequences ? FindFirst(data, at, sequences->stops) : std::optional<Match>{};
        // Without a stop sequence the rest of the data is printed and the state stays transparent
        // for the next Write. Nothing is written when the stop directly follows the start.
        const std::size_t end = stop ? stop->at : data.size();
        if (end > at) PassPrintWrite(session, ByteView(data).subspan(at, end - at));
        if (stop) {
            state.transparent = false;
            PassPrintStop(session);
        }
    }
    Build3270InboundRecord(session, ReadType::Modified, kPrintReceivedAid);
}

void PrintHostPcData(Session& session, ByteView field) {
    PassThroughState& state = StateOf(session);
    if (!state.open) {
        // A cancel request made before this job opened its destination must not end it after the
        // first chunk.
        state.endAfterChunk = false;
        PassPrintStart(session);
    }
    if (field.size() <= kPcDataStart) {
        RunKeyFunction(session, FunctionCode::Clear, AfterAid::Return);
        return;
    }
    Bytes data(field.begin() + kPcDataStart, field.end());
    // The flag bit marks data that is already ASCII; other data is translated byte by byte.
    if (!(field[kPcDataFlags] & kPcDataIsAscii)) {
        for (Byte& byte : data) byte = PrintableFromEbcdic(session, byte);
    }
    PassPrintWrite(session, data);
    if (state.endAfterChunk) {
        RunKeyFunction(session, FunctionCode::Clear, AfterAid::Return);
        state.endAfterChunk = false;
        PassPrintStop(session);
    } else {
        RunKeyFunction(session, FunctionCode::Pa3, AfterAid::Return);
    }
}

void StopTransparentPrinting(Session& session) {
    PassThroughState& state = StateOf(session);
    // Tests transparent and not open, so a PC-services job that opened the destination itself
    // keeps running.
    if (!state.transparent) return;
    state.transparent = false;
    PassPrintStop(session);
}

void CancelHostPrinting(Session& session) {
    // Nothing closes here; PrintHostPcData acts on the flag once it has written a chunk.
    StateOf(session).endAfterChunk = true;
}

bool IsHostPrintOpen(const Session& session) {
    return session.state<PassThroughState>().open;
}

}  // namespace vantro
