// The trace log of the running program, read while the program writes it.
#include <gmock/gmock.h>

#include "shared/text.h"
#include "shared/win32/files.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

constexpr char kTracePath[] = "C:\\TEST.TRC";

// Sharing write access lets the open succeed while the program still has the file open for
// writing. A missing file or a failed read gives an empty string, so the wait below just asks
// again. One read takes at most the first 65536 bytes.
std::string TraceText() {
    const OwnedHandle file =
        OpenFileHandle(kTracePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    char buffer[65536];
    DWORD read = 0;
    if (!file || !ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return {};
    return std::string(buffer, read);
}

TEST(Trace, AVeryLongCommandLineIsCutInTheTraceAndTheProgramGoesOn) {
    WriteSettingsFile(Format("[System.Settings]\r\nTrace Filename=%s\r\n", kTracePath));
    const std::string longWord(700, 'w');
    Program program(DistPath("VANTRO32.EXE"), "-c -q " + longWord);

    std::string trace;
    ASSERT_TRUE(
        WaitFor([&] { return Contains(trace = TraceText(), "[0] Creating session control block\r\n"); },
                "the first session block in the trace"));
    EXPECT_THAT(trace,
                testing::HasSubstr("NT mapped file \"VANTRO-Session-0\" allocated with size 38680\r\n"));
    // The split takes the newline off, so 1 adds it back: 510 characters and a newline make the
    // longest line allowed.
    for (const std::string& line : SplitWords(trace, "\n")) EXPECT_LE(line.size() + 1, 511u) << line;
    // No closing quote follows the w's, because the cut takes it away along with the rest of the
    // 700 letters.
    EXPECT_THAT(trace, testing::ContainsRegex("^..:..:.. Starting program\\. .* Switches '-c -q w+\r\n"));
    EXPECT_TRUE(program.running());
}

}  // namespace
}  // namespace vantro::system_test
