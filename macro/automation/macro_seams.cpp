/*
 * Builds the Basic statement that declares the constants macros may use, and keeps two
 * process-wide settings: a callback and the editor's visibility. A setting holds until the next
 * Set call replaces it, whereas the statement is built afresh from the table each time it is asked
 * for.
 */
#include "macro/automation/automation.h"

#include <string_view>

#include "macro/automation/call_hook.h"

namespace vantro {
namespace {

// A constant that every macro sees as a global, such as ATTR_PROTECTED = 32.
struct HiddenConstant {
    // Views a string literal, so it stays valid as long as the program runs.
    std::string_view name;
    int value;
};

// In the order in which the editor lists them to a macro.
constexpr HiddenConstant kHiddenConstants[] = {
    {"ATTR_MODIFIED", 1},
    {"ATTR_BOLD", 8},
    {"ATTR_NUMERIC", 16},
    {"ATTR_PROTECTED", 32},
    {"ATTR_REVERSE", 128},
    {"ATTR_BLINK", 64},
    {"ATTR_UNDERLINE", 192},
    {"ATTR_NONDISPLAY", 12},
    {"BLACK", 0},
    {"BLUE", 1},
    {"GREEN", 2},
    {"CYAN", 3},
    {"RED", 4},
    {"MAGENTA", 5},
    {"BROWN", 6},
    {"WHITE", 7},
    {"GRAY", 8},
    {"LIGHT_BLUE", 9},
    {"LIGHT_GREEN", 10},
    {"LIGHT_CYAN", 11},
    {"LIGHT_RED", 12},
    {"LIGHT_MAGENTA", 13},
    {"YELLOW", 14},
    {"BRIGHT_WHITE", 15},
    {"CURSOR_BLINK", 1},
    {"CURSOR_SOLID", 2},
    {"CURSOR_RUBBERBAND", 1},
    {"CURSOR_HIGHLIGHT", 2},
    {"CURSOR_UNDERSCORE", 1},
    {"CURSOR_BLOCK", 2},
    {"CURSOR_LINE", 3},
    {"ALA_INPUT_SUPERIMPOSED", 1},
    {"ALA_INPUT_SIDEBYSIDE", 2},
    {"ALA_DISPLAY_SUPERIMPOSED", 1},
    {"ALA_DISPLAY_SIDEBYSIDE", 2},
    {"DEV7171_VT100", 1},
    {"DEV7171_IBM3164", 2},
    {"SAVE_ASCII", 1},
    {"SAVE_ANSI", 2},
    {"TPRINT_DEFAULT", 1},
    {"TPRINT_CLIPBOARD", 2},
    {"TPRINT_LPT1", 3},
    {"TPRINT_LPT2", 4},
    {"TPRINT_LPT3", 5},
    {"XFER_NOACTION", 1},
    {"XFER_HOME", 2},
    {"XFER_ENTER", 3},
    {"XFER_CLEAR", 4},
    {"FFW_BYPASS", 8192},
    {"FFW_ALLOWDUP", 4096},
    {"FFW_MDT", 2048},
    {"FFW_SHIFTEDITMASK", 1792},
    {"FFW_ALPHASHIFT", 0},
    {"FFW_ALPHAONLY", 256},
    {"FFW_NUMERICSHIFT", 512},
    {"FFW_NUMERICONLY", 768},
    {"FFW_KATASHIFT", 1024},
    {"FFW_DIGITSONLY", 1280},
    {"FFW_IO", 1536},
    {"FFW_SIGNEDNUMERIC", 1792},
    {"FFW_AUTOENTERONEXIT", 128},
    {"FFW_FIELDEXITREQUIRED", 64},
    {"FFW_MONOCASE", 32},
    {"FFW_MANDATORYENTRY", 8},
    {"FFW_RIGHTFILLMASK", 7},
    {"FFW_NOADJUST", 0},
    {"FFW_RIGHTADJUSTZEROFILL", 5},
    {"FFW_RIGHTADJUSTBLANKFILL", 6},
    {"FFW_MANDATORYFILL", 7},
    {"FCW_LIGHTPEN", 33026},
    {"FCW_STRIPEANDLIGHTPEN", 33027},
    {"TERMINAL_3270", 1},
    {"TERMINAL_5250", 4},
    {"TERMINAL_TELNET", 2},
    {"PRINT_CENTERED", 485},
    {"PRINT_UPPERLEFT", 486},
    {"TELNET_VT52", 0},
    {"TELNET_VT100", 1},
    {"TELNET_VT101", 2},
    {"TELNET_VT102", 3},
    {"TELNET_VT220", 4},
    {"TELNET_VT320", 5},
    {"TELNET_VT420", 6},
    {"TELNET_ANSI", 7},
    {"STATUS_NONE", 540},
    {"STATUS_HOSTWRITABLE", 541},
    {"STATUS_INDICATOR", 542},
    {"ONDISC_CLOSEWINDOW", 0},
    {"ONDISC_KEEPWINDOWOPEN", 1},
    {"ONDISC_RESTARTSESSION", 2},
    {"ONDISC_SHOWNEWSESSION", 3},
};

// Null means that no hook is set; CallMacroHook then answers S_OK.
MacroCallHook macroCallHook = nullptr;
EditorVisibility editorVisibility;

}  // namespace

// Joins the whole table into one statement on one line, "Public Const ATTR_MODIFIED = 1, ATTR_BOLD
// = 8" and so on, with no line break at the end. A name may stand in the table only once, since
// Basic refuses to define a constant twice; values may repeat, as BLUE and CURSOR_BLINK are both
// 1.
std::string HiddenConstantsStatement() {
    std::string statement = "Public Const ";
    // Empty before the first constant and a comma from then on, so the list neither begins nor
    // ends with one.
    const char* separator = "";
    for (const HiddenConstant& constant : kHiddenConstants) {
        statement += separator;
        statement += constant.name;
        statement += " = ";
        statement += std::to_string(constant.value);
        separator = ", ";
    }
    return statement;
}

// Replaces the hook set before; null takes it away.
void SetMacroCallHook(MacroCallHook hook) {
    macroCallHook = hook;
}

void SetEditorVisibility(EditorVisibility visibility) {
    editorVisibility = visibility;
}

// Refers to the stored setting itself, so a caller that keeps the reference sees later changes.
const EditorVisibility& CurrentEditorVisibility() {
    return editorVisibility;
}

// The hook's own result goes back to the caller unchanged.
HRESULT CallMacroHook() {
    return macroCallHook ? macroCallHook() : S_OK;
}

}  // namespace vantro
