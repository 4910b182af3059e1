/*
 * Checks the values and texts that this build variant supplies: library names, help command,
 * system description and debug lines. What depends on the running system is computed again here
 * from the same version words and flags.
 */
#include "terminal/ui/variant.h"

#include <gmock/gmock.h>

#include "build16/debug_output.h"
#include "build16/windows3.h"

namespace vantro {
namespace {

TEST(Variant16, NamesItsLibrariesAndOpensHelpAtItsContents) {
    EXPECT_STREQ(kVariant.languageLibrary, "VR16RES");
    EXPECT_STREQ(kVariant.graphicsLibrary, "PLOTAR16.DLL");
    EXPECT_EQ(kVariant.helpContentsCommand, static_cast<UINT>(HELP_CONTENTS));
}

TEST(Variant16, DescribesWindows3WithTheDosVersionAndTheFlags) {
    const std::string text = DescribeOs();
    const win3::VersionWords version = win3::GetVersionWords();
    // The NT flag decides both the "Internal" number, 3 or 2, and the platform, so the test holds
    // on either kind of system.
    const bool nt = (win3::GetWinFlags() & win3::WF_WINNT) != 0;
    EXPECT_EQ(text, Format("Windows 3.%u (Internal %i) MS-DOS: %u.%u, Flags %08lX", version.windowsMinor,
                           nt ? 3 : 2, version.dosMajor, version.dosMinor,
                           static_cast<unsigned long>(win3::GetWinFlags())));
    EXPECT_EQ(CurrentPlatform(), nt ? Platform::WindowsNt : Platform::Windows95);
}

TEST(DebugOutput, StampsTheLineWithTheTimeAndKeepsItWithinATraceLine) {
    EXPECT_THAT(DebugLine("%s %i", "session", 3), testing::MatchesRegex("\\d\\d:\\d\\d:\\d\\d session 3"));
    // The time stamp counts towards the 511 characters, so the 2000 given must be cut.
    EXPECT_LE(DebugLine("%s", std::string(2000, 'x').c_str()).size(), 511u);
}

}  // namespace
}  // namespace vantro
