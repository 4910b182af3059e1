/*
 * Moves file data through the 3270 screen in CUT mode. The host draws a frame, RunCutStep picks a
 * handler by the code in position 0, and the handler answers with a key press, after writing any
 * reply data into the screen. A control frame with the start status opens the exchange, data and
 * request frames carry the blocks, and a control frame with another status ends it. Both
 * directions use cutSequence to tell a repeated frame from the next one. Enter moves the exchange
 * on, while PF2 answers a wrong sequence or an abort.
 */
#include "engine/transfer/cut.h"

#include <algorithm>
#include <array>

#include "engine/frontend.h"
#include "engine/screen/fields.h"
#include "engine/tn3270/keyboard.h"
#include "engine/trace.h"
#include "engine/transfer/transfer_state.h"
#include "engine/translation.h"
#include "shared/text.h"

namespace vantro {
namespace {

// The place in this list is the value a code stands for, so the order must not change;
// CutCodeIndex and CutCode translate both ways.
constexpr std::array<Byte, 64> kCodes = {
    0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
    0x98, 0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0x50, 0x60, 0x4B, 0x6B, 0x7A, 0x4E,
    0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7,
    0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5,
};

// The shift code that selects each sub-table.
constexpr std::array<Byte, 4> kShiftCodes = {0x5E, 0x7E, 0x5C, 0x7D};
// The first of the pair is also a shift code, so the end is recognised only by comparing the whole
// block.
constexpr std::array<Byte, 2> kEndOfFile = {0x5C, 0xA9};
constexpr int kNoSubTable = -1;

constexpr int kScreenUsed = 1920;
constexpr int kLastPosition = 1918;
constexpr int kRetransmitFrom = 4;
// Codes start at position 7, so a full block ends at 7 + 1911 - 1 = 1917.
constexpr int kMostSendCodes = 1911;
constexpr int kMessageSearch = 1900;
constexpr std::size_t kLongestMessage = 159;
constexpr int kRepeatRequest = 1915;
constexpr Byte kRepeatMark = 0x4C;
constexpr Byte kMessageEnd = 0x5B;

namespace frame {
constexpr Byte kControl = 0xC3;
constexpr Byte kData = 0xC1;
constexpr Byte kRequest = 0xC2;
constexpr Byte kStart = 0x81;
constexpr Byte kNormalEnd = 0x89;
}  // namespace frame

namespace table {
// Sending looks up a byte's sub-table number and then its code, 256 entries each. Receiving uses
// four tables of 256 from 512 on, which gives 512 + 4 * 256 = 1536.
constexpr std::size_t kSendSubTable = 0;
constexpr std::size_t kSendCode = 256;
constexpr std::size_t kReceive = 512;
constexpr std::size_t kSize = 1536;
}  // namespace table

std::span<Byte> Screen(Session& session) {
    return session.planes().characters;
}

char AsciiOf(Session& session, Byte code) {
    return static_cast<char>(EbcdicToAscii(session, code));
}

// Two base-64 digits: 0x82, 0x83 gives 1 * 64 + 2 = 66. Unknown codes count as 0. The result can
// reach 4095, so callers limit it to the screen.
int DecodeLength(Byte high, Byte low) {
    return CutCodeIndex(high) * 64 + CutCodeIndex(low);
}

// An undersized table comes back empty, and the block functions test for that before they index
// it.
ByteView CodeTable() {
    const ByteView table = LanguageTable("CUTXFER");
    return table.size() >= table::kSize ? table : ByteView();
}

void ShowNote(Session& session, UiStringId text) {
    ShowXferStatus(session, GetUiString(text));
}

// Puts the copy of the last frame sent back, for the host to read again.
void Retransmit(Session& session) {
    TransferState& state = StateOfTransfer(session);
    if (!state.cutRetransmit) {
        PressTransferKey(session, FunctionCode::Pf2);
        return;
    }
    // Fills positions 4 to 1918 and leaves the sequence code in position 3 as the host wrote it.
    std::ranges::copy(*state.cutRetransmit, Screen(session).begin() + kRetransmitFrom);
    SetFieldModified(session, 5);
    PressTransferKey(session, FunctionCode::Enter);
}

void ControlFrame(Session& session) {
    const std::span<Byte> screen = Screen(session);
    if (IsTracing()) {
        tprintf("[%i] CUT Xfer Trace. Ctl 'C', Seq '%c', Chksum '%c', ErrCode '%c'\r\n", session.number(),
                AsciiOf(session, screen[1]), AsciiOf(session, screen[2]), AsciiOf(session, screen[3]));
    }
    // For a send, the start status puts a copy of zeros in place, 1918 + 1 - 4 = 1915 bytes, so a
    // Retransmit before the first block answers with Enter rather than PF2. Any other status ends
    // the transfer.
    if (screen[3] == frame::kStart) {
        if (session.block().transfer.direction == TransferDirection::Send) {
            StateOfTransfer(session).cutRetransmit.emplace(kLastPosition + 1 - kRetransmitFrom, Byte{0});
        }
        ShowXferFiles(session);
    } else {
        FinishCutTransfer(session, screen[3]);
    }
    PressTransferKey(session, FunctionCode::Enter);
}

}  // namespace

int CutCodeIndex(Byte code) {
    const auto found = std::ranges::find(kCodes, code);
    return found == kCodes.end() ? 0 : static_cast<int>(found - kCodes.begin());
}

Byte CutCode(int index) {
    return kCodes[static_cast<std::size_t>(index & 0x3F)];
}

// XORs the codes and keeps six bits: 0x81 and 0x82 give 0x03, which becomes CutCode(3), 0x84. An
// empty block gives 0x81.
Byte CutChecksum(ByteView codes) {
    Byte sum = 0;
    for (const Byte code : codes) sum ^= code;
    return CutCode(sum & 0x3F);
}

void RunCutStep(Session& session) {
    // The size test keeps the fixed positions that the handlers use, up to 1918, inside the plane.
    if (!session.isTransferring() || static_cast<int>(Screen(session).size()) < kScreenUsed) return;
    switch (Screen(session)[0]) {
        case frame::kControl: ControlFrame(session); break;
        case frame::kData: ReceiveCutBlock(session); break;
        case frame::kRequest: SendCutBlock(session); break;
        default: break;
    }
}

void PressTransferKey(Session& session, FunctionCode code) {
    if (Run3270Function(session, code, AfterAid::Return) != KeyResult::Refused) return;
    // ControlFrame presses Enter after FinishCutTransfer, which may already have ended the
    // transfer, so this is checked before the state is fetched.
    if (!session.isTransferring()) return;
    TransferState& state = StateOfTransfer(session);
    ShowNote(session, UiStringId::XferKeyRefused);
    // The host never hears the answer, so the transfer stops unfinished.
    if (state.completionCode == completion::kRunning) state.completionCode = completion::kCancelled;
    if (EndsByItself(session)) {
        EndTransfer(session, 0);
    } else {
        ShowXferFinished(session, UiStringId::XferEnded);
    }
}

void FinishCutTransfer(Session& session, Byte status) {
    TransferState& state = StateOfTransfer(session);
    const std::span<Byte> screen = Screen(session);
    state.wholeFileReceived = status == frame::kNormalEnd;
    if (status == frame::kNormalEnd) {
        if (session.block().transfer.progressDialog != 0) ShowXferSummary(session);
    }
    const auto from = screen.begin() + 4;
    const auto end = std::find(from, from + kMessageSearch, kMessageEnd);
    // Without an end mark the search stops after 1900 cells, well over the limit of 159, and no
    // message is shown.
    if (static_cast<std::size_t>(end - from) < kLongestMessage) {
        std::string message;
        for (auto at = from; at != end; ++at) message += AsciiOf(session, *at);
        ShowXferStatus(session, TrimTrailingBlanks(message));
    }
    if (state.abortRequested) ShowNote(session, UiStringId::XferAborted);
    // An outcome recorded earlier is kept, even if the host reports a normal end.
    if (state.completionCode == completion::kRunning) {
        state.completionCode = status == frame::kNormalEnd ? completion::kDone : completion::kCancelled;
    }
    CloseTransferFile(session);
    if (EndsByItself(session)) {
        EndTransfer(session, 0);
    } else {
        ShowXferFinished(session,
                         status == frame::kNormalEnd ? std::nullopt : std::optional(UiStringId::XferEnded));
    }
}

CutBlockResult ReceiveCutBlock(Session& session) {
    TransferState& state = StateOfTransfer(session);
    const std::span<Byte> screen = Screen(session);
    // Positions 1 to 4 hold the sequence, the checksum and two length codes; the data codes start
    // at 5.
    const int declared = DecodeLength(screen[3], screen[4]);
    const int length = std::min(declared, kScreenUsed - 5);
    if (IsTracing()) {
        tprintf("[%i] CUT Xfer Trace. Ctl 'A', Seq '%c', Chksum '%c', Length '%c%c' %i\r\n", session.number(),
                AsciiOf(session, screen[1]), AsciiOf(session, screen[2]), AsciiOf(session, screen[3]),
                AsciiOf(session, screen[4]), declared);
    }
    const ByteView codes = ByteView(screen).subspan(5, static_cast<std::size_t>(length));
    // A length that runs past the screen is as spoilt as a wrong checksum: the frame is asked for again.
    if (declared != length || CutChecksum(codes) != screen[2]) {
        ShowNote(session, UiStringId::XferBadChecksum);
        // The request names cutSequence, which has not been advanced yet, so a spoilt frame leaves
        // the count as it was.
        screen[kRepeatRequest] = kRepeatMark;
        screen[kRepeatRequest + 1] = CutCode(state.cutSequence);
        screen[kRepeatRequest + 2] = 0x00;
        screen[kRepeatRequest + 3] = 0x00;
        SetFieldModified(session, kRepeatRequest);
        PressTransferKey(session, FunctionCode::Enter);
        return CutBlockResult::BadChecksum;
    }
    // This block was taken before, so Enter acknowledges it and nothing is written a second time.
    if (screen[1] == CutCode(state.cutSequence)) {
        ShowNote(session, UiStringId::XferDuplicateBlock);
        PressTransferKey(session, FunctionCode::Enter);
        return CutBlockResult::Duplicate;
    }
    state.cutSequence = (state.cutSequence + 1) % 64;
    if (screen[1] != CutCode(state.cutSequence)) {
        ShowNote(session, UiStringId::XferWrongSequence);
        PressTransferKey(session, FunctionCode::Pf2);
        return CutBlockResult::WrongSequence;
    }
    const ByteView table = CodeTable();
    // Tested before decoding, which would take the first code as a shift and the second as a byte
    // of the file.
    if (!std::ranges::equal(codes, kEndOfFile)) {
        Bytes bytes;
        for (const Byte code : codes) {
            const auto shift = std::ranges::find(kShiftCodes, code);
            if (shift != kShiftCodes.end()) {
                // Kept in the transfer state, so the chosen sub-table still holds when the next
                // block begins.
                state.cutSubTable = static_cast<int>(shift - kShiftCodes.begin());
            } else if (!table.empty()) {
                bytes.push_back(
                    table[table::kReceive + 256 * static_cast<std::size_t>(state.cutSubTable) + code]);
            }
        }
        if (!state.abortRequested && !WriteTransferData(session, bytes)) {
            StopAfterWriteFailure(session);
        } else if (!state.abortRequested) {
            state.bytes += bytes.size();
        }
    }
    ShowXferCount(session);
    PressTransferKey(session, state.abortRequested ? FunctionCode::Pf2 : FunctionCode::Enter);
    return CutBlockResult::Done;
}

CutBlockResult SendCutBlock(Session& session) {
    TransferState& state = StateOfTransfer(session);
    const std::span<Byte> screen = Screen(session);
    if (IsTracing()) {
        tprintf("[%i] CUT Xfer Trace. Ctl 'B', Seq '%c', Chksum '%c', Length '%c%c'\r\n", session.number(),
                AsciiOf(session, screen[3]), AsciiOf(session, screen[4]), AsciiOf(session, screen[5]),
                AsciiOf(session, screen[6]));
    }
    // In this frame the sequence and checksum are at 3 and 4, the length at 5 and 6, and the codes
    // start at 7.
    const int length = std::min(DecodeLength(screen[5], screen[6]), kMostSendCodes);
    const Byte checksum = CutChecksum(ByteView(screen).subspan(7, static_cast<std::size_t>(length)));
    // A 0 in the checksum position skips the comparison.
    if (screen[4] != 0 && screen[4] != checksum) {
        if (IsTracing()) {
            tprintf("[%i] CUT Xfer Trace. Invalid checksum! Received '%c', Calculated '%c'\r\n",
                    session.number(), AsciiOf(session, screen[4]), AsciiOf(session, checksum));
        }
        ShowNote(session, UiStringId::XferBadChecksum);
        Retransmit(session);
        return CutBlockResult::BadChecksum;
    }
    // The host wants the last block again, so the saved copy goes out and no more of the file is
    // read.
    if (screen[3] == CutCode(state.cutSequence)) {
        if (IsTracing()) tprintf("[%i] CUT Xfer Trace. Received duplicate block!\r\n", session.number());
        ShowNote(session, UiStringId::XferResendingBlock);
        Retransmit(session);
        return CutBlockResult::Duplicate;
    }
    state.cutSequence = (state.cutSequence + 1) % 64;
    if (screen[3] != CutCode(state.cutSequence)) {
        if (IsTracing()) {
            tprintf("[%i] CUT Xfer Trace. Received wrong sequence number! Received '%c', Expected '%c'\r\n",
                    session.number(), AsciiOf(session, screen[3]),
                    AsciiOf(session, CutCode(state.cutSequence)));
        }
        ShowNote(session, UiStringId::XferWrongSequence);
        PressTransferKey(session, FunctionCode::Pf2);
        return CutBlockResult::WrongSequence;
    }

    const ByteView table = CodeTable();
    Bytes codes;
    // Starts unset, so the first byte of each block is preceded by a shift code and does not
    // depend on the block before.
    int current = kNoSubTable;
    while (!state.abortRequested && !table.empty()) {
        std::optional<Byte> byte = state.pendingByte;
        state.pendingByte.reset();
        if (!byte) {
            const Bytes one = ReadTransferData(session, 1);
            if (one.empty()) {
                // The host hears of a failed read by PF2; an empty frame would tell it the file ended.
                StopAfterReadFailure(session);
                break;
            }
            byte = one[0];
        }
        const int subTable = table[table::kSendSubTable + *byte] & 3;
        const std::size_t cost = subTable == current ? 1 : 2;
        // With 1910 codes in place, a byte of the current sub-table still fits; one that needs a
        // shift code would make 1912 and waits in pendingByte for the next block. It enters
        // state.bytes only once it is placed.
        if (codes.size() + cost > kMostSendCodes) {
            state.pendingByte = byte;
            break;
        }
        if (subTable != current) codes.push_back(kShiftCodes[static_cast<std::size_t>(subTable)]);
        codes.push_back(table[table::kSendCode + *byte]);
        current = subTable;
        ++state.bytes;
    }
    if (codes.empty()) {
        codes.assign(kEndOfFile.begin(), kEndOfFile.end());
    } else if (std::ranges::equal(codes, kEndOfFile)) {
        // A block of this one byte would read as the end of the file, so it selects a sub-table first.
        codes.insert(codes.begin(), kShiftCodes[0]);
    }
    std::ranges::copy(codes, screen.begin() + 7);
    // A full block of 1911 codes is sent as 29 and 55, since 29 * 64 + 55 = 1911.
    screen[5] = CutCode(static_cast<int>(codes.size()) / 64);
    screen[6] = CutCode(static_cast<int>(codes.size()) % 64);
    SetFieldModified(session, 5);
    screen[4] = CutChecksum(codes);
    ShowXferCount(session);
    // Copied after the codes, length and checksum are all in the screen, so that Retransmit puts
    // back a complete block.
    state.cutRetransmit.emplace(screen.begin() + kRetransmitFrom, screen.begin() + kLastPosition + 1);
    PressTransferKey(session, state.abortRequested ? FunctionCode::Pf2 : FunctionCode::Enter);
    return CutBlockResult::Done;
}

}  // namespace vantro
