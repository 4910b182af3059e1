/*
 * Checks how colour texts become entries of the logical colour table, which entries are written
 * back, and that cells are drawn from it. The table is shared by the whole process, so the tests
 * that change it reset it before and after.
 */
#include "terminal/paint/colors.h"

#include <gmock/gmock.h>

#include "shared/system_settings.h"
#include "shared/win32/files.h"
#include "shared/win32/ini_section.h"

namespace vantro {
namespace {

TEST(SystemColors, AValueNeedsThreeNumbers) {
    EXPECT_EQ(ParseColorValue("255,10,10"), RGB(255, 10, 10));
    // Commas, tabs and blanks all separate, and text after the third number is ignored.
    EXPECT_EQ(ParseColorValue("0\t128 255 extra"), RGB(0, 128, 255));
    EXPECT_EQ(ParseColorValue("255 0"), std::nullopt);
    EXPECT_EQ(ParseColorValue("255 and 0"), std::nullopt);
    EXPECT_EQ(ParseColorValue(""), std::nullopt);
}

TEST(SystemColors, OnlyColoursOtherThanTheirDefaultAreStored) {
    char folder[MAX_PATH] = {};
    GetTempPath(MAX_PATH, folder);
    Settings().settingsFile = std::string(folder) + "colors_test.ini";
    DeleteFile(Settings().settingsFile.c_str());
    const IniSection section(Settings().settingsFile, kColorSection);
    ResetLogicalColorTable();

    section.write("Red", "255 0");
    section.write("Yellow", "200,200,0");
    ReadSystemColors();
    // Two numbers are no colour, so entry 4 keeps its default.
    EXPECT_EQ(LogicalColorValue(4), RGB(128, 0, 0));
    EXPECT_EQ(LogicalColorValue(14), RGB(200, 200, 0));

    SetPaletteColor(14, 255, 255, 0);
    SetPaletteColor(1, 1, 2, 3);
    WriteSystemColors();
    EXPECT_FALSE(section.has("Yellow")) << "back at its default";
    // Writing also removes the unusable Red text, because entry 4 stands at its default.
    EXPECT_FALSE(section.has("Red"));
    EXPECT_EQ(section.text("Blue"), "1 2 3");
    ResetLogicalColorTable();
    DeleteFile(Settings().settingsFile.c_str());
}

TEST(SystemColors, CellsAreDrawnInTheTablesColours) {
    ResetLogicalColorTable();
    SetPaletteColor(12, 250, 1, 2);
    const OwnedDc dc(CreateCompatibleDC(nullptr));
    SetCellColors(dc.get(), 12, 1);
    // Outside palette mode the context reports plain RGB values, which can be compared directly.
    if (!InPaletteMode()) {
        EXPECT_EQ(GetTextColor(dc.get()), RGB(250, 1, 2));
        EXPECT_EQ(GetBkColor(dc.get()), RGB(0, 0, 128));
    }
    ResetLogicalColorTable();
}

}  // namespace
}  // namespace vantro
