// An outside automation client sets each configuration property of the 3270, 5250 and VT objects
// through the type library and reads it back, from a table of cases.
#include <gmock/gmock.h>

#include "tests/system/automation_client.h"

namespace vantro::system_test {
namespace {

// A configuration case: what the script does to the object "c" of the classes named (3, 5 or V for
// the 3270, 5250 and VT objects), what it reads back then, and what that must give.
struct ConfigCase {
    std::string_view classes;
    std::string statement;
    std::string read;
    std::string expected;
};

ConfigCase Put(std::string_view classes, std::string_view property, std::string_view value,
               std::string_view expected) {
    const std::string member = "c." + std::string(property);
    return {classes, member + " = " + std::string(value), member, std::string(expected)};
}
ConfigCase Put(std::string_view classes, std::string_view property, std::string_view value) {
    return Put(classes, property, value, value);
}
// A switch is turned on and then off again.
void AddSwitches(std::vector<ConfigCase>& cases, std::string_view classes, std::string_view names) {
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = std::min(names.find(' ', start), names.size());
        const std::string_view name = names.substr(start, end - start);
        cases.push_back(Put(classes, name, "-1"));
        cases.push_back(Put(classes, name, "0"));
        start = end + 1;
    }
}

std::vector<ConfigCase> ConfigCases() {
    std::vector<ConfigCase> cases;
    AddSwitches(cases, "35",
                "TypeAhead EntryAssist WordWrap ShowNulls MultiLineInsert MultiLineDelete "
                "DisplayUpperCase ForceAltSize");
    AddSwitches(cases, "35V",
                "DisplayRowCol ProportionalFonts ForceExactSize SaveFontOnExit Notify Sound "
                "BlinkToItalic ShowHotspots SaveAppend SaveConfirm Display3DBorder ReRunAutoMacro "
                "SaveProfileOnClose RawAddFormFeed AutoCopySelectedText PrintBorder PrintOIA");
    AddSwitches(cases, "3",
                "DisplayAttr ConvertNulls AutoUnlockKeyboard ReplyOEM AlwaysAutoSkip RespectNumeric "
                "AutoClearXferMonitor");
    AddSwitches(cases, "5", "ColorDisplay");
    AddSwitches(cases, "V",
                "BitMode CompressBlankLinesInScrollback ShowScrollbarInScrollback SaveAttrsInScrollback "
                "AutoWrap LocalEcho Online DisplayControlCodes SmoothScrolling OptimizedDisplayMode "
                "RawCaptureMode CRToCRLF BSIsDel CursorKeyMode KeypadMode");
    // Without the ALA font the switch reads off.
    cases.push_back(Put("3", "ALA", "0"));
    const ConfigCase rest[] = {
        // Margins on an 80-column screen: a left margin at or beyond the right one moves the right one
        // to the last column; a left margin must lie before the last column.
        Put("35", "LeftMargin", "10"),
        Put("35", "RightMargin", "70"),
        Put("35", "LeftMargin", "75"),
        {"35", "", "c.RightMargin", "80"},
        Put("35", "LeftMargin", "80", "75"),
        Put("35", "RightMargin", "-1"),
        Put("35", "BellMargin", "72"),
        Put("35V", "CursorType", "3"),
        Put("35V", "CursorType", "4", "3"),
        Put("35V", "CursorMode", "2"),
        Put("35V", "CursorSelectMode", "2"),
        Put("35V", "OnDisconnect", "3"),
        Put("35V", "OnDisconnect", "-1", "3"),
        Put("35V", "TCPPort", "2023"),
        Put("35V", "ConnectTimeout", "45"),
        Put("35V", "PrintLocation", "486"),
        Put("35V", "PrintLocation", "484", "486"),
        Put("35V", "SaveMode", "2"),
        Put("3", "XferBlockSize", "4096"),
        Put("3", "XferBlockSize", "100", "4096"),
        Put("3", "ALAInputMode", "2"),
        Put("3", "ALADisplayMode", "2"),
        Put("3", "Dev7171Terminal", "2"),
        Put("3", "TprintDestination", "2"),
        Put("3", "XferStartAction", "4"),
        Put("3", "PrinterInit", "\"INIT\""),
        Put("3", "PrinterDeinit", "\"DONE\""),
        Put("3", "XferProgramName", "\"FILEXFER\""),
        Put("3", "XferHostSystem", "\"tso\"", "\"TSO/MUSIC\""),
        Put("3", "ALAKeyboardProfileName", "\"ALA2\""),
        // The host that the session connects to stays until it starts again.
        Put("35V", "Host", "\"example.net\"", "\"\""),
        Put("35", "LUName", "\"LU0123456789ABCDEF\"", "\"LU0123456789ABC\""),
        Put("35V", "TelnetName", "\"IBM-3278-2\""),
        Put("35V", "Profile", "\"Mine\""),
        Put("35V", "AutoMacro", "\"Start\""),
        Put("35V", "SaveFile", "\"C:\\saved.txt\""),
        Put("35V", "LongName", "\"Accounts payable ledger\"", "\"Accounts payabl\""),
        Put("35V", "FTPApplicationName", "\"FTP2.EXE\""),
        Put("35V", "WWWApplicationName", "\"WEB.EXE\""),
        Put("35V", "KeyboardProfileName", "\"Default\""),
        {"35V", "c.HostColor 5, 14, 1", "c.HostFGColor(5) & \" \" & c.HostBGColor(5)", "\"14 1\""},
        {"35V", "c.HostColor 5, 16, 1", "c.HostFGColor(5)", "14"},
        Put("V", "SmoothScrollSpeed", "5"),
        Put("V", "SmoothScrollSpeed", "0", "5"),
        Put("V", "LinesInScrollback", "500"),
        Put("V", "StatusLineMode", "541"),
        Put("V", "StatusLineMode", "539", "541"),
        Put("V", "DefaultWidth", "132"),
        Put("V", "DefaultWidth", "100", "132"),
        // More lines are taken only while the session uses six pages.
        Put("V", "DefaultHeight", "48", "24"),
        Put("V", "DefaultPages", "6"),
        Put("V", "DefaultHeight", "48"),
        Put("V", "DefaultPages", "1"),
        {"V", "", "c.DefaultHeight", "24"},
        Put("V", "Answerback", "\"hello\""),
        Put("V", "ConcealAnswerback", "-1"),
        {"V", "", "c.Answerback", "\"\""},
        // Showing it again erases it.
        Put("V", "ConcealAnswerback", "0"),
        {"V", "", "c.Answerback", "\"\""},
        Put("V", "UPSSet", "\"dec supplemental\"", "\"DEC Supplemental\""),
        Put("V", "UPSSet", "\"Klingon\"", "\"DEC Supplemental\""),
        Put("V", "NRCSet", "\"iso german\"", "\"ISO German\""),
        Put("V", "NRCSet", "\"Klingon\"", "\"ISO German\""),
    };
    cases.insert(cases.end(), std::begin(rest), std::end(rest));
    return cases;
}

// The script: one unconnected session, made each type in turn, its configuration object, the cases.
std::string ConfigScript(const std::vector<ConfigCase>& cases) {
    std::string script = std::string(kScriptHelpers) + R"vbs(
Dim host, c, checked
checked = 0
Sub Check(label, got, expected)
    Dim same
    ' Wine's script engine does not find True equal to -1.
    If VarType(got) = vbBoolean Then
        If got Then
            got = -1
        Else
            got = 0
        End If
    End If
    If VarType(expected) = vbString Then
        same = CStr(got) = expected
    Else
        same = (got = expected)
    End If
    If Not same Then Say "mismatch " & label & ": " & got
    checked = checked + 1
End Sub
Set host = app.Hosts(app.NewSession)
)vbs";
    const std::pair<char, std::string_view> kinds[] = {
        {'3', "1 Cfg3270"}, {'5', "4 Cfg5250"}, {'V', "2 CfgVT"}};
    for (const auto& [letter, kind] : kinds) {
        const std::string_view mode = kind.substr(0, 1), object = kind.substr(2);
        script += Format("host.TerminalMode = %.*s\nSet c = host.%.*s\n", static_cast<int>(mode.size()),
                         mode.data(), static_cast<int>(object.size()), object.data());
        for (const ConfigCase& test : cases) {
            if (test.classes.find(letter) == std::string_view::npos) continue;
            if (!test.statement.empty()) script += test.statement + "\n";
            std::string label =
                std::string(object) + " " + (test.statement.empty() ? test.read : test.statement);
            for (char& character : label) {
                if (character == '"') character = '\'';
            }
            script += "Check \"" + label + "\", " + test.read + ", " + test.expected + "\n";
        }
    }
    return script + "Say \"checked=\" & checked\n";
}

TEST_F(AutomationClient, SetsAndReadsBackEveryConfigurationProperty) {
    const std::vector<ConfigCase> cases = ConfigCases();
    std::size_t checks = 0;
    for (const ConfigCase& test : cases) checks += test.classes.size();
    const std::vector<std::string> lines = RunScript("config", ConfigScript(cases));
    EXPECT_THAT(lines, testing::ElementsAre(Format("checked=%zu", checks)));
}

}  // namespace
}  // namespace vantro::system_test
