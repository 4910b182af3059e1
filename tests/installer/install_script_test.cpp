// Reading "install.dat": its disk count, its items and every fault it can hold.
#include "installer/install_script.h"

#include <gmock/gmock.h>

namespace vantro::installer {
namespace {

// Lets the tests name categories as the script does, so that they do not depend on the numbers
// FindCategory gives.
int Category(std::string_view name) {
    return FindCategory(name);
}

// Covers the freedoms of the format at once: comments before the count and between items, a blank
// line, tabs or several blanks between fields, category names in any case, and a last line that
// ends without a carriage return.
TEST(InstallScript, ItemsGoToTheirDisksInFileOrderAndCommentsMayStandAnywhere) {
    const std::variant<InstallScript, ScriptError> parsed = ParseInstallScript(
        "# The disks\r\n"
        "2\r\n"
        "1 BinBoth RUN3270.EXE RUN3270.EX_\r\n"
        "# and the files\r\n"
        "2 english16 VR16RES.NLS VR16RES.NL_\r\n"
        "\r\n"
        "1 bin32 VANTRO32.EXE VANTRO32.EX_\r\n"
        "1\tsystem  OLE2.REG   OLE2.RE_\n");
    // Asserted before std::get, which would throw if the script had been refused.
    ASSERT_TRUE(std::holds_alternative<InstallScript>(parsed));
    const InstallScript& script = std::get<InstallScript>(parsed);
    ASSERT_EQ(script.disks.size(), 2u);
    // Disks count from 1 in the script and from 0 here, so disks[0] holds the three items marked
    // 1. They keep their order although an item of disk 2 stands between them.
    ASSERT_EQ(script.disks[0].size(), 3u);
    EXPECT_EQ(script.disks[0][0].category, Category("binboth"));
    EXPECT_EQ(script.disks[0][0].targetName, "RUN3270.EXE");
    EXPECT_EQ(script.disks[0][0].sourceName, "RUN3270.EX_");
    // Read like any other, though this installer copies nothing of the 32-bit categories.
    EXPECT_EQ(script.disks[0][1].category, Category("bin32"));
    EXPECT_EQ(script.disks[0][2].sourceName, "OLE2.RE_");
    ASSERT_EQ(script.disks[1].size(), 1u);
    EXPECT_EQ(script.disks[1][0].category, Category("english16"));
}

// A count that is no number, or is not there, gives NoDiskCount; a number out of range gives
// BadDiskCount. Item lines are checked against the count above them, so with two disks both 0 and
// 3 are refused. "1x" shows that the whole field must be a number, not just its beginning.
TEST(InstallScript, EachFaultHasItsErrorNumber) {
    struct Case {
        const char* text;
        ScriptError error;
    };
    const std::string longName(300, 'A');
    // Two names of 300 characters make a line of more than 600. The string must live as long as
    // cases, which keeps a bare pointer to its text.
    const std::string longLine = "1\r\n1 binboth " + longName + " " + longName + "\r\n";
    const Case cases[] = {
        {"", ScriptError::NoDiskCount},
        {"# only\r\n# comments\r\n", ScriptError::NoDiskCount},
        {"two\r\n", ScriptError::NoDiskCount},
        {"0\r\n", ScriptError::BadDiskCount},
        {"-1\r\n", ScriptError::BadDiskCount},
        {"1000\r\n", ScriptError::BadDiskCount},
        {"2147483647\r\n", ScriptError::BadDiskCount},
        {"2\r\n0 binboth A.EXE A.EX_\r\n", ScriptError::BadDiskNumber},
        {"2\r\n3 binboth A.EXE A.EX_\r\n", ScriptError::BadDiskNumber},
        {"2\r\n1x binboth A.EXE A.EX_\r\n", ScriptError::BadDiskNumber},
        {"1\r\n1 binaries A.EXE A.EX_\r\n", ScriptError::UnknownCategory},
        {"1\r\n1 binboth A.EXE\r\n", ScriptError::BadItem},
        // Names that would lead out of their folder.
        {"1\r\n1 binboth ..\\..\\WINDOWS\\WIN.INI A.IN_\r\n", ScriptError::BadItem},
        {"1\r\n1 binboth A.EXE ..\\A.EX_\r\n", ScriptError::BadItem},
        {"1\r\n1 binboth C:\\AUTOEXEC.BAT A.BA_\r\n", ScriptError::BadItem},
        {"1\r\n1 binboth /etc/passwd A.EX_\r\n", ScriptError::BadItem},
        {"1\r\n1 binboth .. A.EX_\r\n", ScriptError::BadItem},
        {longLine.c_str(), ScriptError::BadItem},
    };
    for (const Case& each : cases) {
        const std::variant<InstallScript, ScriptError> parsed = ParseInstallScript(each.text);
        // Stops the test if the text was accepted, since there is no error to read then. The text
        // is printed to show which case it was.
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << each.text;
        EXPECT_EQ(std::get<ScriptError>(parsed), each.error) << each.text;
    }
}

}  // namespace
}  // namespace vantro::installer
