// The English language library as it is delivered: what the program and its dialogs look up in it.
#include <gmock/gmock.h>

#include <vector>

#include "shared/text.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

class LanguageLibrary : public testing::Test {
protected:
    void SetUp() override {
        library_ = LoadLibraryEx(DistPath("ENGLISH\\VR32RES.NLS").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(library_, nullptr);
    }
    void TearDown() override { FreeLibrary(library_); }

    std::optional<ByteView> Resource(const char* name, const char* type) const {
        HRSRC found = FindResource(library_, name, type);
        if (!found) return std::nullopt;
        const void* data = LockResource(LoadResource(library_, found));
        return ByteView(static_cast<const Byte*>(data), SizeofResource(library_, found));
    }

    HMODULE library_ = nullptr;
};

TEST_F(LanguageLibrary, HoldsTheIntroAndAboutDialogsAndTheCursors) {
    for (const char* dialog : {"INTRODUC", "ABOUT"}) EXPECT_TRUE(Resource(dialog, RT_DIALOG)) << dialog;
    for (const char* cursor : {"MOVEIT", "NO-MOVEIT", "HANDPTR", "WHATSTHIS", "DRAGKEY", "NODRAGKEY"})
        EXPECT_NE(LoadCursor(library_, cursor), nullptr) << cursor;
}

TEST_F(LanguageLibrary, HoldsEveryDialogAndMenuThatTheProgramLoadsByName) {
    for (const char* dialog :
         {"CREATSES",    "DELETSES",     "PASSWORD",  "RUN",      "SAVESCRN",   "FONTSET",
          "APISETTING",  "HOTSPOT",      "KEYMAPPER", "SHOWKEYS", "QUICKKEY",   "POPPAD",
          "POPBOX",      "XLATEDLG",     "SAVEPROF",  "LOADPROF", "CREATEICON", "NEWOPTIONS",
          "TOOLBAR-OPT", "PASTESPECIAL", "PRTABORT",  "XFERMSG",  "XFERSEND",   "XFERRECV"})
        EXPECT_TRUE(Resource(dialog, RT_DIALOG)) << dialog;
    for (const char* menu : {"MAINMENU", "VTMENU", "TRACK", "VTTRACK"})
        EXPECT_TRUE(Resource(menu, RT_MENU)) << menu;
}

TEST_F(LanguageLibrary, EachTextListHasAnEntryForEveryPlaceItFills) {
    struct List {
        int id;
        std::size_t entries;
    };
    // Font styles, 3270 and 5250 colour entries basic and all, mouse events but the plain left click,
    // function groups, options page captions (with the VT container's two security pages), VT colour
    // entries and the national sets with "none".
    const List lists[] = {{149, 6},  {159, 13}, {160, 34}, {161, 9},  {162, 34},
                          {163, 15}, {164, 7},  {165, 32}, {166, 17}, {167, 13}};
    for (const List& list : lists) {
        const std::optional<ByteView> data = Resource(MAKEINTRESOURCE(list.id), "MULTITEXT");
        ASSERT_TRUE(data) << list.id;
        const std::string_view texts = AsText(*data);
        ASSERT_TRUE(texts.ends_with(std::string_view("\0\0", 2))) << list.id;
        std::size_t count = 0;
        while (!GetNthString(texts, static_cast<int>(count)).empty()) ++count;
        EXPECT_EQ(count, list.entries) << list.id;
    }
}

TEST_F(LanguageLibrary, TheTransferCodeTableReceivesWhatItSends) {
    const std::optional<ByteView> table = Resource("CUTXFER", "XLAT");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 1536u);
    const ByteView bytes = *table;
    for (int pcByte = 0; pcByte < 256; ++pcByte) {
        const int subTable = bytes[pcByte];
        ASSERT_LT(subTable, 4);
        const Byte code = bytes[256 + pcByte];
        EXPECT_EQ(bytes[512 + 256 * subTable + code], pcByte) << pcByte;
    }
    // Letters and the digits that the codes show cost one code each: they need no shift.
    for (const char letter : std::string_view("Az05"))
        EXPECT_EQ(bytes[static_cast<Byte>(letter)], 0) << letter;
}

}  // namespace
}  // namespace vantro::system_test
