// A small object model for the macro engine's tests: an application whose CurrentHost records what a
// macro types, and passes the macro engine's call gate first as the program's own objects do.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <functional>
#include <string>
#include <vector>

namespace vantro::test {

// What the macros of a test did, in order.
struct MacroCalls {
    std::vector<std::string> keys;
    // Runs inside Keys after the text is recorded.
    std::function<void(const std::string&)> onKeys;
    // The answers of the call gate, one for each call.
    std::vector<HRESULT> gateAnswers;
};

MacroCalls& RecordedCalls();
// A new reference to the application object; the engine's application source.
IDispatch* NewFakeApplication();

}  // namespace vantro::test
