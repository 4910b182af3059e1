// The TrueType fonts that a distribution carries are registered once; the others are passed over.
#include "installer/install_settings.h"

#include <gmock/gmock.h>

#include "installer/install_copy.h"
#include "shared/text.h"
#include "shared/win32/files.h"

namespace vantro::installer {
namespace {

// Any TrueType font serves; this one comes with the packages that the build installs.
constexpr char kSomeTrueTypeFont[] = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSansMono.ttf";

std::string FontEntry(const char* face) {
    char value[MAX_PATH] = {};
    GetProfileString("fonts", Format("%s (TrueType)", face).c_str(), "(none)", value, sizeof value);
    return value;
}

TEST(InstallFont, RegistersACarriedFontOnceAndPassesOverTheOthers) {
    char temp[MAX_PATH];
    GetTempPath(MAX_PATH, temp);
    const std::string system = Format("%sfonts_%lu", temp, GetCurrentProcessId());
    CreateDirectory(system.c_str(), nullptr);
    ASSERT_TRUE(CopyFile(kSomeTrueTypeFont, (system + "\\tt0596s_.TTF").c_str(), FALSE));

    InstallFonts(nullptr, system);
    EXPECT_EQ(FontEntry("Monospace 821 Roman"), "tt0596s_.FOT");
    EXPECT_TRUE(FileExists(system + "\\tt0596s_.FOT"));
    for (const char* face : {"Monospace 821 Italic", "Monospace 821 Bold", "Monospace 821 Bold Italic"})
        EXPECT_EQ(FontEntry(face), "(none)") << face;

    // A second installation leaves the entry as it is and makes no font resource.
    DeleteFile((system + "\\tt0596s_.FOT").c_str());
    InstallFont(nullptr, system, "tt0596s_", "Monospace 821 Roman");
    EXPECT_EQ(FontEntry("Monospace 821 Roman"), "tt0596s_.FOT");
    EXPECT_FALSE(FileExists(system + "\\tt0596s_.FOT"));

    RemoveFontResource((system + "\\tt0596s_.FOT").c_str());
    DeleteFile((system + "\\tt0596s_.TTF").c_str());
    RemoveDirectory(system.c_str());
}

// Installing again keeps what the user or the last installation chose, but takes the new folder.
TEST(InstallSettings, WriteTheFirstSettingsAndKeepThoseAlreadyThere) {
    char temp[MAX_PATH];
    GetTempPath(MAX_PATH, temp);
    InstallPlan plan;
    plan.destination = "C:\\VANTRO";
    plan.settingsFile = Format("%ssettings_%lu.ini", temp, GetCurrentProcessId());
    const auto setting = [&](const char* section, const char* key) {
        char value[256] = {};
        GetPrivateProfileString(section, key, "(none)", value, sizeof value, plan.settingsFile.c_str());
        return std::string(value);
    };
    WritePrivateProfileString("System.Settings", "Profile Names", "Payroll,Stores",
                              plan.settingsFile.c_str());
    WritePrivateProfileString("System.Settings", "Path", "C:\\OLD", plan.settingsFile.c_str());

    EXPECT_TRUE(WriteInstallSettings(nullptr, plan));
    EXPECT_EQ(setting("System.Settings", "Path"), "C:\\VANTRO");
    EXPECT_EQ(setting("System.Settings", "Profile Names"), "Payroll,Stores");
    EXPECT_EQ(setting("System.Settings", "NLS"), "ENGLISH");
    EXPECT_EQ(setting("EHLLAPI.Settings", "Auto Start Name"), "C:\\VANTRO\\VANTRO16.EXE");
    EXPECT_EQ(setting("Default", "Session Terminal Type"), "1");
    DeleteFile(plan.settingsFile.c_str());
}

}  // namespace
}  // namespace vantro::installer
