// Runs one Basic program through the system's VBScript engine: the hidden code first, then the macro's
// own source, then its Sub Main. The members of the globals object are names of the program.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <optional>
#include <string>
#include <string_view>

namespace vantro {

// Where and why a macro failed.
struct ScriptFault {
    int line = 0;  // 1-based in the macro's own source; 0 when the fault lies outside it
    int column = 0;
    long number = 0;  // the Basic error number; 0 for a fault of the host
    HRESULT code = S_OK;
    std::string description;
    std::string sourceLine;
};

enum class BasicOutcome { Ended, Failed, Unavailable };

struct BasicResult {
    BasicOutcome outcome = BasicOutcome::Ended;
    std::optional<ScriptFault> fault;
};

// True when the system has a VBScript engine.
bool BasicAvailable();

BasicResult RunBasic(std::string_view hiddenCode, std::string_view source, IDispatch* globals);

// What the macro's user reads: the description of the fault's code when the engine gave none.
std::string DescribeScriptFault(long number, HRESULT code);
// The message that shows a fault: the file (or a word for untitled text), the place and the description,
// and the line of source where it lies.
std::string FormatScriptFault(std::string_view fileName, const ScriptFault& fault);

}  // namespace vantro
