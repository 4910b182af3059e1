/*
 * Runs macro text in the VBScript engine through the Active Scripting interfaces and reports the
 * first fault. RunBasic makes a new engine for each run, attaches a ScriptSite to it, adds the
 * globals, parses the hidden code and then the macro, connects the engine and calls Main. Faults
 * arrive in two ways, through the site's OnScriptError or as a failed HRESULT, and one already
 * held by the site is kept because it can carry a source position. After a failed step the later
 * ones are skipped, but the engine is still closed.
 */
#include "macro/engine/basic_host.h"

#include <activscp.h>

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "macro/automation/com_ptr.h"
#include "macro/engine/ansi_text.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

// The globals are added under this name, and GetItemInfo compares against it when the engine asks
// for them.
constexpr wchar_t kGlobalsItem[] = L"Application";
constexpr wchar_t kEntryPoint[] = L"Main";
// Each text is parsed with its own cookie, which the engine hands back with an error's position.
// That is how OnScriptError tells a line of the macro from a line of the hidden code.
constexpr DWORD kHiddenCodeCookie = 0;
constexpr DWORD kMacroCookie = 1;
constexpr WORD kControlFacility = 0x0A;

// The Basic run-time and compile errors that macros meet most; the engine does not always say.
struct BasicErrorText {
    long number;
    const char* text;
};

// DescribeScriptFault takes the first entry with a matching number, so the order is free but a
// second entry for a number would never be found.
constexpr BasicErrorText kBasicErrors[] = {
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {35, "Sub or Function not defined"},
    {51, "Internal error"},
    {53, "File not found"},
    {70, "Permission denied"},
    {91, "Object variable not set"},
    {92, "For loop not initialized"},
    {94, "Invalid use of Null"},
    {424, "Object required"},
    {429, "The object cannot be created"},
    {438, "Object doesn't support this property or method"},
    {445, "Object doesn't support this action"},
    {448, "Named argument not found"},
    {449, "Argument not optional"},
    {450, "Wrong number of arguments or invalid property assignment"},
    {451, "Object not a collection"},
    {500, "Variable is undefined"},
    {501, "Illegal assignment"},
    {1001, "Out of memory"},
    {1002, "Syntax error"},
    {1003, "Expected ':'"},
    {1005, "Expected '('"},
    {1006, "Expected ')'"},
    {1010, "Expected identifier"},
    {1011, "Expected '='"},
    {1012, "Expected 'If'"},
    {1013, "Expected 'To'"},
    {1014, "Expected 'End'"},
    {1015, "Expected 'Function'"},
    {1016, "Expected 'Sub'"},
    {1017, "Expected 'Then'"},
    {1018, "Expected 'Wend'"},
    {1019, "Expected 'Loop'"},
    {1020, "Expected 'Next'"},
    {1021, "Expected 'Case'"},
    {1022, "Expected 'Select'"},
    {1023, "Expected expression"},
    {1024, "Expected statement"},
    {1025, "Expected end of statement"},
    {1026, "Expected integer constant"},
    {1027, "Expected 'While' or 'Until'"},
    {1028, "Expected 'While', 'Until' or end of statement"},
    {1032, "Invalid character"},
    {1033, "Unterminated string constant"},
    {1041, "Name redefined"},
    {1042, "Must be first statement on the line"},
    {1044, "Cannot use parentheses when calling a Sub"},
    {1045, "Expected literal constant"},
    {1046, "Expected 'In'"},
    {1048, "Must be defined inside a Class"},
    {1049, "Expected Let or Set or Get in property declaration"},
    {1050, "Expected 'Property'"},
    {1051, "Number of arguments must be consistent across properties specification"},
    {1052, "Cannot have multiple default property/method in a Class"},
    {1053, "Class initialize or terminate do not have arguments"},
    {1054, "Property set or let must have at least one argument"},
    {1055, "Unexpected 'Next'"},
    {1057, "'Default' specification must also specify 'Public'"},
    {1058, "'Default' specification can only be on Property Get"},
};

// The engine reports some faults by the automation code that stands for a Basic error.
long BasicNumberOf(HRESULT code) {
    struct Pair {
        HRESULT code;
        long number;
    };
    static constexpr Pair kPairs[] = {
        {DISP_E_DIVBYZERO, 11},      {DISP_E_TYPEMISMATCH, 13},      {DISP_E_OVERFLOW, 6},
        {DISP_E_BADINDEX, 9},        {DISP_E_MEMBERNOTFOUND, 438},   {DISP_E_UNKNOWNNAME, 438},
        {DISP_E_BADPARAMCOUNT, 450}, {DISP_E_PARAMNOTOPTIONAL, 449}, {E_OUTOFMEMORY, 7},
    };
    // The low 16 bits of such a code are the Basic number itself: 0x800A000B gives 11, division by
    // zero.
    if (HRESULT_FACILITY(code) == kControlFacility) return HRESULT_CODE(code);
    for (const Pair& pair : kPairs) {
        if (pair.code == code) return pair.number;
    }
    // Zero says that no Basic number is known; the description then has to come from the code.
    return 0;
}

// Keeps empty lines, so that an index equals the engine's 0-based line number: "a\r\nb\n" gives
// "a", "b" and "". The views point into the text, which must outlive them.
std::vector<std::wstring_view> SplitLines(std::wstring_view text) {
    std::vector<std::wstring_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(L'\n', start);
        std::wstring_view line = text.substr(start, end == std::wstring_view::npos ? end : end - start);
        if (line.ends_with(L'\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::wstring_view::npos) return lines;
        start = end + 1;
    }
}

// A null automation string stands for an empty one, so it is tested before the conversion.
std::string TextOf(BSTR text) {
    return text ? AnsiFromWide(text) : std::string();
}

// SysFreeString accepts null, so fields that were never filled do no harm. Resetting the structure
// lets it be used for another call and keeps a second clearing from freeing the strings twice.
void ClearExcepInfo(EXCEPINFO& info) {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    info = {};
}

// The engine's partner: it hands out the globals and collects the first fault.
class ScriptSite final : public IActiveScriptSite, public IActiveScriptSiteWindow {
public:
    // Takes no reference to the globals and only views the source, so the caller must keep both
    // for the whole run.
    ScriptSite(IDispatch* globals, std::wstring_view source)
        : globals_(globals), lines_(SplitLines(source)) {}

    std::optional<ScriptFault>& fault() { return fault_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // Both bases bring their own IUnknown. A request for it always gets the one of
        // IActiveScriptSite, as COM identity requires.
        if (iid == IID_IUnknown || iid == __uuidof(IActiveScriptSite)) {
            *object = static_cast<IActiveScriptSite*>(this);
        } else if (iid == __uuidof(IActiveScriptSiteWindow)) {
            *object = static_cast<IActiveScriptSiteWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // The site lives on the stack of the run, which outlasts the engine.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // Never deletes the object; the counts returned are fixed and mean nothing.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetLCID(LCID* lcid) override {
        *lcid = GetUserDefaultLCID();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item,
                                          ITypeInfo** type) override {
        // The outputs are cleared first, so that the engine finds no stray pointer when the name
        // is refused.
        if (item) *item = nullptr;
        if (type) *type = nullptr;
        if (!globals_ || lstrcmpiW(name, kGlobalsItem) != 0) return TYPE_E_ELEMENTNOTFOUND;
        if (mask & SCRIPTINFO_IUNKNOWN) {
            *item = globals_;
            // The engine receives a reference of its own and releases it later.
            globals_->AddRef();
        }
        // Type information is optional: when it cannot be had, the engine gets none and the call
        // still succeeds.
        if ((mask & SCRIPTINFO_ITYPEINFO) && FAILED(globals_->GetTypeInfo(0, LOCALE_USER_DEFAULT, type)))
            *type = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR* version) override {
        *version = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError* error) override {
        // Only the first fault is kept, since later ones may merely follow from it.
        if (fault_) return S_OK;
        ScriptFault fault;
        EXCEPINFO info{};
        if (SUCCEEDED(error->GetExceptionInfo(&info))) {
            // The source of an error may put off filling in its texts; they must be fetched before
            // the description is read.
            if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
            fault.code = info.scode ? info.scode : static_cast<HRESULT>(info.wCode);
            fault.description = TextOf(info.bstrDescription);
            ClearExcepInfo(info);
        }
        DWORD context = 0;
        ULONG line = 0;
        LONG column = 0;
        if (SUCCEEDED(error->GetSourcePosition(&context, &line, &column)) && context == kMacroCookie) {
            fault.line = static_cast<int>(line) + 1;
            fault.column = static_cast<int>(column) + 1;
            if (line < lines_.size()) fault.sourceLine = AnsiFromWide(lines_[line]);
        }
        fault.number = BasicNumberOf(fault.code);
        // The engine's own wording is preferred; the table and the system's messages serve when it
        // gave none.
        if (fault.description.empty()) fault.description = DescribeScriptFault(fault.number, fault.code);
        fault_ = std::move(fault);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEnterScript() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnLeaveScript() override { return S_OK; }

    // The engine uses this window as the owner of its message boxes. It is the active window of
    // the calling thread, which may be none.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        *window = GetActiveWindow();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }

private:
    IDispatch* globals_;
    std::vector<std::wstring_view> lines_;
    std::optional<ScriptFault> fault_;
};

// Returns an empty pointer when VBScript is not registered or cannot be created; callers test for
// that and not for a code.
ComPtr<IActiveScript> CreateBasicEngine() {
    ComPtr<IActiveScript> script;
    CLSID basic;
    if (FAILED(CLSIDFromProgID(L"VBScript", &basic))) return script;
    if (FAILED(CoCreateInstance(basic, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IActiveScript),
                                reinterpret_cast<void**>(script.put()))))
        script = ComPtr<IActiveScript>();
    return script;
}

ScriptFault HostFault(HRESULT code, std::string description) {
    ScriptFault fault;
    fault.code = code;
    fault.description = std::move(description);
    return fault;
}

// Runs Sub Main; a fault the engine did not report to the site comes from the call's own answer.
std::optional<ScriptFault> CallMain(IActiveScript& script) {
    ComPtr<IDispatch> code;
    // A null item name asks for the script's global names, among which Main is looked up.
    if (FAILED(script.GetScriptDispatch(nullptr, code.put())) || !code)
        return HostFault(E_UNEXPECTED, GetUiString(UiStringId::MacroNotStarted));
    LPOLESTR name = const_cast<LPOLESTR>(kEntryPoint);
    DISPID main = DISPID_UNKNOWN;
    // Basic ignores case in names, so a macro that says "Sub main" is found too.
    if (FAILED(code->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &main)))
        return HostFault(DISP_E_UNKNOWNNAME, GetUiString(UiStringId::MacroHasNoMain));
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info{};
    const HRESULT answer =
        code->Invoke(main, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result, &info, nullptr);
    // Main may also be a Function; its value is not used, only freed.
    VariantClear(&result);
    if (SUCCEEDED(answer)) return std::nullopt;
    ScriptFault fault;
    // DISP_E_EXCEPTION says only that details are in info, so the code there is taken when it is
    // set. Any other failure describes itself.
    fault.code = answer == DISP_E_EXCEPTION && info.scode ? info.scode : answer;
    fault.number = BasicNumberOf(fault.code);
    fault.description = TextOf(info.bstrDescription);
    if (fault.description.empty()) fault.description = DescribeScriptFault(fault.number, fault.code);
    ClearExcepInfo(info);
    return fault;
}

}  // namespace

bool BasicAvailable() {
    // Makes a whole engine and releases it at once, so the answer covers creation as well as
    // registration.
    return static_cast<bool>(CreateBasicEngine());
}

// Tries the Basic table first, then the system's message for the code, and last a bare number, so
// the result is never empty.
std::string DescribeScriptFault(long number, HRESULT code) {
    for (const BasicErrorText& error : kBasicErrors) {
        if (error.number == number) return error.text;
    }
    char* system = nullptr;
    // The system allocates the buffer, which LocalFree releases below. Inserts are ignored because
    // there are no arguments to fill them with.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&system), 0, nullptr);
    std::string text;
    if (length != 0 && system) {
        text.assign(system, length);
        // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes
        // "Access is denied".
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
            text.pop_back();
    }
    LocalFree(system);
    if (!text.empty()) return text;
    std::array<char, 48> buffer{};
    if (number != 0) {
        std::snprintf(buffer.data(), buffer.size(), "Basic error %ld", number);
    } else {
        std::snprintf(buffer.data(), buffer.size(), "Error 0x%08lX", static_cast<unsigned long>(code));
    }
    return buffer.data();
}

BasicResult RunBasic(std::string_view hiddenCode, std::string_view source, IDispatch* globals) {
    ComPtr<IActiveScript> script = CreateBasicEngine();
    if (!script) return {BasicOutcome::Unavailable, std::nullopt};
    ComPtr<IActiveScriptParse> parse;
    if (FAILED(script->QueryInterface(__uuidof(IActiveScriptParse), reinterpret_cast<void**>(parse.put()))))
        return {BasicOutcome::Unavailable, std::nullopt};

    const std::wstring hidden = WideFromAnsi(hiddenCode);
    const std::wstring macro = WideFromAnsi(source);
    // Refers to macro, which is declared before it and so is destroyed after it.
    ScriptSite site(globals, macro);
    BasicResult result;
    // A fault of the host itself, when the engine has not reported one of the macro.
    const auto failed = [&](HRESULT code) {
        // A syntax error reaches the site before the parse call returns its failure, so the fault
        // with the line number is already there and must not be overwritten.
        if (!site.fault()) site.fault() = HostFault(code, GetUiString(UiStringId::MacroNotStarted));
        return true;
    };
    bool stopped = false;
    // The site comes first because the engine asks it for everything else, and the globals must be
    // added before any text that uses their names.
    HRESULT answer = script->SetScriptSite(&site);
    if (FAILED(answer)) stopped = failed(answer);
    if (!stopped && FAILED(answer = parse->InitNew())) stopped = failed(answer);
    // With global members, a macro can call a member of the globals without writing "Application."
    // before it.
    if (!stopped && globals &&
        FAILED(answer = script->AddNamedItem(kGlobalsItem, SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS)))
        stopped = failed(answer);
    EXCEPINFO info{};
    // Parsed ahead of the macro as a text of its own, so its lines do not shift the macro's line
    // numbers.
    if (!stopped && !hidden.empty()) {
        answer = parse->ParseScriptText(hidden.c_str(), nullptr, nullptr, nullptr, kHiddenCodeCookie, 0,
                                        SCRIPTTEXT_ISVISIBLE, nullptr, &info);
        ClearExcepInfo(info);
        if (FAILED(answer)) stopped = failed(answer);
    }
    if (!stopped) {
        answer = parse->ParseScriptText(macro.c_str(), nullptr, nullptr, nullptr, kMacroCookie, 0,
                                        SCRIPTTEXT_ISVISIBLE, nullptr, &info);
        ClearExcepInfo(info);
        if (FAILED(answer)) stopped = failed(answer);
    }
    // Connecting runs the statements outside any procedure.
    if (!stopped && FAILED(answer = script->SetScriptState(SCRIPTSTATE_CONNECTED))) stopped = failed(answer);
    // A fault in the statements outside procedures may have reached the site although connecting
    // succeeded; Main is not called then.
    if (!stopped && !site.fault()) {
        if (std::optional<ScriptFault> fault = CallMain(*script.get())) {
            // The site's report is preferred again, as CallMain's answer has no line.
            if (!site.fault()) site.fault() = std::move(fault);
        }
    }
    // Closing makes the engine release the site and the globals. It has to happen here, because
    // site is declared after script and is therefore destroyed before it.
    script->Close();
    result.fault = std::move(site.fault());
    result.outcome = result.fault ? BasicOutcome::Failed : BasicOutcome::Ended;
    return result;
}

}  // namespace vantro
