// The VT parser: turns the bytes that a VT session receives into characters, controls and control
// functions for the executor. It knows the syntax of escape sequences, control sequences and control
// strings, nothing of the screen. Input may be cut anywhere: a sequence goes on in the next read.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/vt/vt_codes.h"
#include "shared/bytes.h"

namespace vantro {

class Session;

// Receives each command. The text is that of a string command (a key definition, a macro, a restored
// state), empty for the others; it lasts until the sink returns.
using VtSink = std::function<void(int code, const VtParams& params, ByteView text)>;
// Receives a run of printable characters met outside any sequence, each of which the sink would have
// received as a command of its own with these parameters.
using VtTextSink = std::function<void(ByteView characters, const VtParams& params)>;

class VtParser {
public:
    static constexpr std::size_t kBufferSize = 4096;
    static constexpr std::size_t kLargeBufferSize = 32720;
    // A character that a SUB stands for.
    static constexpr int kSubstitute = '?';

    explicit VtParser(VtSink sink, VtTextSink textSink = nullptr);

    // Chooses the escape sequences of VT52 or of the ANSI terminals.
    void useVt52Escapes(bool vt52) { vt52_ = vt52; }
    bool usesVt52Escapes() const { return vt52_; }
    void feed(ByteView bytes);
    // Forgets any sequence in progress.
    void reset();

private:
    enum class State {
        Ground,
        Escape,
        CursorRow,
        CursorColumn,
        EscapeFinal,
        Parameters,
        Designation,
        PassThrough,
        String,
        BraceText,
        Skip,
    };
    enum class Handler {
        None,
        Keys,
        StatusRequest,
        Supplemental,
        TerminalState,
        Presentation,
        Macro,
        SoftFont
    };
    enum class StringEnd { Terminated, Cancelled };

    void fetch(Byte byte);
    std::size_t plainTextRun(ByteView bytes) const;
    void onData(Byte byte);
    void onEscape(Byte byte);
    void onEscapeFinal(Byte byte);
    void onParameter(Byte byte);
    void onDesignation(Byte byte);
    void onPassThrough(Byte byte);
    void onString(Byte byte);

    void emit(int code);
    void emit(VtCode code) { emit(ToInt(code)); }
    void emitText(VtCode code, ByteView text);
    void normalise(int code);
    void startSequence(State state, Byte introducer);
    void toGround();
    void abandon();
    void abandonString();
    void skipString();
    void endString(StringEnd end);
    bool collect(Byte byte);
    ByteView collectedText(std::size_t skipFront, std::size_t skipBack) const;
    bool enlarge();
    void shrink();

    void dispatchControlSequence(Byte final);
    void runSelectorRows(const struct VtCommandRow* first, const VtCommandRow* last);
    void runCountRows(const VtCommandRow& row);
    void startPassThrough(int code, std::string_view terminator);
    void startString(Byte final);
    void beginKeys();
    void beginSoftFont();
    void endItem(bool last, StringEnd end);
    void keyItem(ByteView item);
    void fontGroup(ByteView item);
    void presentationItem(ByteView item);
    void statusRequestByte(Byte byte);
    void supplementalByte(Byte byte);
    void macroByte(Byte byte);
    void finishString(StringEnd end);

    VtSink sink_;
    VtTextSink textSink_;
    Bytes buffer_;
    std::size_t collected_ = 0;
    std::size_t limit_ = kBufferSize - 2;
    VtParams params_{};
    int parameterCount_ = 0;
    State state_ = State::Ground;
    Handler handler_ = Handler::None;
    bool vt52_ = false;
    bool rawInput_ = false;
    bool crIsData_ = false;
    bool passThrough_ = false;
    // Within a string: where an ESC began, so that ESC \ can end the string with its text whole.
    std::size_t escapeAt_ = 0;
    bool stringEscape_ = false;

    // Escape sequences
    Byte intermediate_ = 0;
    int designateSet_ = 0;
    bool designate94_ = true;
    int intermediates_[2] = {};
    int intermediateCount_ = 0;
    int cursorRow_ = 0;

    // Parameters of control sequences and strings
    bool controlString_ = false;
    bool digitSeen_ = false;
    bool markerAfterDigit_ = false;
    int separators_ = 0;
    std::uint32_t mask_ = 0;

    // Pass-through
    int passCode_ = 0;
    std::string_view terminator_;
    std::size_t matched_ = 0;
    bool matchedCsi_ = false;

    // The string handlers' own state
    int items_ = 0;
    bool itemValid_ = true;
    int fontFinal_ = 0;
    bool fontDesignated_ = false;
    int requestBytes_ = 0;
    bool collecting_ = true;
    int macroState_ = 0;
    std::size_t groupStart_ = 0;
    int groupCount_ = 0;
    int hexHigh_ = -1;
};

// The decimal value of a parameter's digits, 16,383 at most.
int VtParamValue(std::string_view digits);

// Runs the session's parser over received bytes; its commands go to the executor.
void VtDriveParser(Session& session, ByteView bytes);

}  // namespace vantro
