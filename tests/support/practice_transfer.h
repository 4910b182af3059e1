// The host's side of IND$FILE, as a host program sees it: it reads the command that the terminal typed on
// its command line, then moves the file in DFT mode, with Distributed Data Management structured fields,
// or in CUT mode, with frames that it paints into the screen and reads back. It keeps its files in memory
// as bytes of the host: an ASCII transfer turns the PC's text into code page 037 (in DFT mode the PC has
// done that already), a binary one keeps the bytes as they are. It only turns records from the terminal
// into records for the terminal; the connection is its caller's.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shared/bytes.h"

namespace vantro::test {

// Faults of the line that the host plays once, at the second data block.
struct HostTransferFaults {
    // CUT: the block comes twice (a receive), or the host asks for it again (a send). DFT send: the host
    // reads the screen again, which makes the terminal repeat its last block.
    bool duplicate = false;
    // CUT: the block comes with a wrong checksum (a receive), or the host says that it came so (a
    // send). DFT: a request of a type that the terminal does not know comes first.
    bool corrupt = false;
};

class HostTransfer {
public:
    enum class Mode { Dft, Cut };

    using Faults = HostTransferFaults;

    explicit HostTransfer(Mode mode, Faults faults = {});

    // The host's files by the name that the command gives, upper case.
    std::map<std::string, Bytes> files;
    // The data of each DFT Insert and CUT frame to the PC holds at most this many file bytes.
    std::size_t blockSize = 2000 - 32;

    // A 3270 record from the terminal, AID first (without a TN3270E header). Nothing when it is not the
    // transfer's, else the records to write back (without telnet framing; there may be none).
    std::optional<std::vector<Bytes>> receive(ByteView record);

    bool running() const { return step_ != Step::Idle; }
    // The command as the terminal typed it, from the transfer program's name on, blanks kept.
    const std::string& command() const { return command_; }
    // The message that the host closed its last transfer with.
    const std::string& outcome() const { return outcome_; }
    // How many times a block was repeated or asked for again, for the tests of faults.
    int repeats() const { return repeats_; }

private:
    enum class Step {
        Idle,
        Opening,      // DFT: the data file is being opened
        Moving,       // DFT: Inserts or Gets; CUT: data frames or requests
        ClosingData,  // DFT: the data file is being closed
        OpeningMessage,
        SendingMessage,
        ClosingMessage,
        Starting,  // CUT: the start frame is up
        Ending,    // CUT: the end frame is up
    };

    std::vector<Bytes> begin(const std::string& command);
    std::vector<Bytes> onDft(ByteView record);
    std::vector<Bytes> onCut(ByteView record);
    std::vector<Bytes> nextDftBlock();
    std::vector<Bytes> finishDft(std::string_view message);
    std::vector<Bytes> cutDataFrame();
    std::vector<Bytes> cutRequestFrame(bool sameSequence, bool wrongChecksum);
    std::vector<Bytes> finishCut(Byte status, std::string_view message);
    std::vector<Bytes> done();
    void store();

    Mode mode_;
    Faults faults_;
    Step step_ = Step::Idle;
    bool hostToPc_ = false;
    bool ascii_ = false;
    bool append_ = false;
    std::string name_;
    std::string command_;
    std::string outcome_;
    int repeats_ = 0;
    bool faultPlayed_ = false;

    // The file on its way: to the PC, what is left of it; from the PC, what has come.
    Bytes data_;
    std::size_t sent_ = 0;
    int block_ = 0;
    std::size_t lastBlockStart_ = 0;
    int lastBlockNumber_ = 0;
    int sequence_ = 0;
    Bytes lastFrame_;
    int ignoreReplies_ = 0;
    std::optional<std::size_t> retakeFrom_;
    bool failed_ = false;
};

}  // namespace vantro::test
