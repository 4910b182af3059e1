// An outside automation client, a script run by cscript in a process of its own, drives the running
// emulator through "VANTRO.Application": it starts sessions against the practice host, waits for them,
// reads and fills fields, types, and closes a session, whose object then finds no session.
#include <gmock/gmock.h>

#include "tests/system/automation_client.h"

namespace vantro::system_test {
namespace {

using testing::HasSubstr;

// Matches a whole line at any place in the output, so the checks do not depend on the order of the
// lines.
auto Has(std::string_view line) {
    return testing::Contains(std::string(line));
}

// The script only reports; the checks are made here after it has ended. It resets "pauses" before
// each of its waiting loops, so each has its own 150 pauses, about 15 seconds. If the sessions do
// not connect in that time it quits with code 1, which finish() reports as a failure.
TEST_F(AutomationClient, StartsASessionReadsAndFillsItsFieldsTypesAndClosesIt) {
    const std::vector<std::string> lines = RunScript("session", std::string(kScriptHelpers) + R"vbs(
Dim host, other, h, field, enumerated, inputs, userid, password
' Two sessions, so that the program goes on when the first closes.
app.StartSession "Practice"
app.StartSession "Second"
Function Connected()
    Dim count
    count = 0
    For Each h In app.Hosts
        If h.IsConnected Then count = count + 1
    Next
    Connected = False
    If count = 2 Then Connected = True
End Function
pauses = 0
Do Until Connected()
    If Not Pause() Then
        Say "no sessions"
        WScript.Quit 1
    End If
Loop
Set host = app.Hosts(0)
Set other = app.Hosts(1)
Say "idle=" & host.WaitIdle(300)
Say "rows=" & host.Rows & " columns=" & host.Columns & " mode=" & host.TerminalMode
Say "title=" & Trim(host.Row(1))
enumerated = 0
inputs = 0
For Each field In host.Fields
    enumerated = enumerated + 1
    If Not field.IsProtected Then
        inputs = inputs + 1
        If inputs = 1 Then Set userid = field
        If inputs = 2 Then Set password = field
    End If
Next
Say "fields=" & host.Fields.Count & " enumerated=" & enumerated & " inputs=" & inputs
Say "hidden=" & password.IsHidden
userid.Text = "alice"
password.Text = "secret"
Say "typed=" & userid.Text
Say "keys=" & host.Keys("@E")
Say "idle=" & host.WaitIdle(300)
Say "welcome=" & (InStr(host.Text, "Welcome, ALICE.") > 0)
host.SendFile String(300, "x"), "DATA FILE A", ""
Say "long transfer=" & host.IsXfer
host.Close
pauses = 0
Do While host.Rows <> 0 And Pause()
Loop
Say "closed=" & (host.Rows = 0)
Say "keys after close=" & host.Keys("abc")
Say "other=" & other.Rows & " " & other.IsConnected
)vbs");
    EXPECT_THAT(lines, Has("idle=0"));
    EXPECT_THAT(lines, Has("rows=24 columns=80 mode=1"));
    // Only the start of the row is compared, so the host may show more after it.
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith("title=VANTRO PRACTICE HOST")));
    // The user ID and the password are the two unprotected fields, and the script fills them in
    // that order.
    EXPECT_THAT(lines, testing::Contains(HasSubstr(" inputs=2")));
    EXPECT_THAT(lines, Has("hidden=True"));
    // The field keeps the lower case that was typed, while the host's welcome shows the name in
    // capitals.
    EXPECT_THAT(lines, Has("typed=alice"));
    EXPECT_THAT(lines, Has("keys=0"));
    EXPECT_THAT(lines, Has("welcome=True"));
    // A local file name of 300 characters must not start a transfer, and the script must go on
    // after the call.
    EXPECT_THAT(lines, Has("long transfer=False"));
    EXPECT_THAT(lines, Has("closed=True"));
    // The object outlives its session: it still answers, with 0 rows and with 99 for keys, where a
    // script error would have ended the output.
    EXPECT_THAT(lines, Has("keys after close=99"));
    // Closing the first session leaves the second one connected.
    EXPECT_THAT(lines, Has("other=24 True"));
    for (const std::string& line : lines) {
        // The two start values differ, so they cannot pass as equal by chance. Lines of another
        // form do not give two numbers and are skipped; the check on " inputs=2" already requires
        // the line with the counts.
        int count = -1, enumerated = -2;
        if (std::sscanf(line.c_str(), "fields=%d enumerated=%d", &count, &enumerated) == 2) {
            EXPECT_GT(count, 3);
            // Walking the collection with For Each must give as many fields as its Count tells.
            EXPECT_EQ(enumerated, count);
        }
    }
}

}  // namespace
}  // namespace vantro::system_test
