// The English language library as it is delivered: what the program and its dialogs look up in it.
#include <gmock/gmock.h>

#include <array>
#include <vector>

#include "language/ids/options.h"
#include "language/ids/toolbar.h"
#include "shared/text.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

struct NamedNumber {
    const char* name;
    int number;
};
#include "language_ids.inc"

// A VT command's name is the text of 6000 plus its code.
constexpr int kVtCommandNameBase = 6000;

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
         {"CREATSES", "DELETSES",  "PASSWORD",   "RUN",        "SAVESCRN",    "FONTSET",      "APISETTING",
          "HOTSPOT",  "KEYMAPPER", "SHOWKEYS",   "QUICKKEY",   "POPPAD",      "POPBOX",       "XLATEDLG",
          "SAVEPROF", "LOADPROF",  "CREATEICON", "NEWOPTIONS", "TOOLBAR-OPT", "PASTESPECIAL", "PRTABORT",
          "XFERMSG",  "XFERSEND",  "XFERRECV",   "SAVEKEYMAP", "VTFIND",      "VTOPTIONS"})
        EXPECT_TRUE(Resource(dialog, RT_DIALOG)) << dialog;
    for (const char* menu : {"MAINMENU", "VTMENU", "TRACK", "VTTRACK", "MACROEDITOR"})
        EXPECT_TRUE(Resource(menu, RT_MENU)) << menu;
}

TEST_F(LanguageLibrary, HoldsEveryOptionsPageAndTheirPictures) {
    for (const char* page :
         {"OPT-3270",      "OPT-5250",        "OPT-COLOR",    "OPT-PALETTE",    "OPT-CURSOR",
          "OPT-DISPLAY",   "OPT-5250DISPLAY", "OPT-EDIT",     "OPT-ENTRY",      "OPT-EXTPROGS",
          "OPT-XFER",      "OPT-FONT",        "OPT-PREF",     "OPT-HOST",       "OPT-KEYB",
          "OPT-MOUSE",     "OPT-PRT",         "OPT-PRTSCR",   "OPT-SAVE",       "OPT-TOOL",
          "OPT-XLAT",      "OPT-WINDOW",      "OPT-VT-MODEL", "OPT-VT-CHARSET", "OPT-VT-DISPLAY",
          "OPT-VT-SCREEN", "OPT-VT-KEYBOARD", "OPT-VT-PREF",  "OPT-VT-SAVE",    "OPT-VT-TABS",
          "OPT-ENCRYPT",   "OPT-KERBEROS"})
        EXPECT_TRUE(Resource(page, RT_DIALOG)) << page;
    EXPECT_TRUE(Resource(MAKEINTRESOURCE(IDB_OPT_PAGE_ICONS), RT_BITMAP));
    EXPECT_TRUE(Resource(MAKEINTRESOURCE(IDB_TOOLBAR_SMALL), RT_BITMAP));
    EXPECT_TRUE(Resource(MAKEINTRESOURCE(IDB_TOOLBAR_LARGE), RT_BITMAP));
    EXPECT_TRUE(Resource(MAKEINTRESOURCE(IDI_POPPAD), RT_GROUP_ICON));
}

// A missing text would show as the library's "Unable to find string" message, so every text that the
// program names, and every VT command's name in the trace, must be there and not empty.
TEST_F(LanguageLibrary, HasATextForEveryTextIdAndEveryVtCommand) {
    std::array<char, 512> text{};
    const auto hasText = [&](int id) {
        return LoadString(library_, static_cast<UINT>(id), text.data(), static_cast<int>(text.size())) > 0;
    };
    for (const NamedNumber& id : kUiStringIds) EXPECT_TRUE(hasText(id.number)) << id.name << " " << id.number;
    for (const NamedNumber& code : kVtCodes)
        EXPECT_TRUE(hasText(kVtCommandNameBase + code.number)) << code.name << " " << code.number;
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
