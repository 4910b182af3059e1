/*
 * Tests the options dialogs from their tables up to the running windows. The first tests need no
 * window: they check page tables, the merging of changed settings, colour picking and the template
 * reader. The others run the real modal dialogs: a test sets a timer, opens the dialog, and the
 * timer's callback, run by the dialog's own message loop, works the controls, notes what it sees
 * in a global and posts OK. Tests that need templates, pictures or dialogs load the language
 * library first.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "config/options/options_dialog.h"
#include "config/options/options_pages.h"
#include "config/options/page_container.h"
#include "config/options/settings_apply.h"
#include "config/options/translate_dialog.h"
#include "engine/session_table.h"
#include "engine/translation.h"
#include "language/ids/options.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/handles.h"
#include "shared/win32/ini_section.h"
#include "terminal/toolbar/toolbar.h"
#include "terminal/ui/language.h"

namespace vantro::test {
namespace {

bool LoadLanguage() {
    // Being static, the file is written and the library loaded once per run; later calls just
    // repeat the first result.
    static const bool loaded = [] {
        // The language library of the build lies beside the programs that ship.
        WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH",
                                  SystemSettings{}.settingsFile.c_str());
        return LoadNlsLibrary();
    }();
    return loaded;
}

// The view points into the module's resource memory, so it needs no freeing but is good only while
// the library stays loaded. An unknown name gives an empty view.
ByteView TemplateBytes(const char* name) {
    HMODULE module = LanguageModule();
    HRSRC found = FindResource(module, name, RT_DIALOG);
    if (!found) return {};
    return {static_cast<const Byte*>(LockResource(LoadResource(module, found))),
            SizeofResource(module, found)};
}

// A typing slip in a page's table would leave its control tied to nothing.
TEST(OptionsPages, EveryBindingNamesASettingOfItsKind) {
    for (const auto& table : {OptionsPageTable(), VtContainerPageTable()}) {
        for (const OptionsPageRow& row : table) {
            // Making a page gives its bindings without opening a window, so the whole table can be
            // checked here.
            const std::unique_ptr<OptionsPage> page = row.make();
            for (const Binding& binding : page->bindings()) {
                SCOPED_TRACE(Format("%s %s", row.templateName, binding.key));
                const ProfileSetting* setting = SettingOf(binding);
                ASSERT_NE(setting, nullptr);
                // Comparing the two answers catches both slips: a text binding on a setting of
                // another kind, and another binding on a text setting.
                EXPECT_EQ(binding.kind == BindingKind::Text, setting->kind == SettingKind::Text);
            }
        }
    }
}

TEST(OptionsPages, EachTableHasItsPagesForItsClassesOnly) {
    // The 22 rows serve two session types, neither of which gets them all: 20 for 3270 and 18 for
    // 5250. The VT container has the 20 VT pages and two more.
    EXPECT_EQ(OptionsPageTable().size(), 22u);
    EXPECT_EQ(VtPageTable().size(), 20u);
    EXPECT_EQ(AvailablePages(OptionsPageTable(), SessionType::Terminal3270).size(), 20u);
    EXPECT_EQ(AvailablePages(OptionsPageTable(), SessionType::Terminal5250).size(), 18u);
    EXPECT_EQ(AvailablePages(OptionsPageTable(), SessionType::TerminalTelnet).size(), 0u);
    EXPECT_EQ(AvailablePages(VtContainerPageTable(), SessionType::TerminalTelnet).size(), 22u);
}

// What the host and the keys changed while the dialog was open stays; what the dialog changed goes in.
TEST(OptionsSettings, OnlyWhatTheDialogChangedReachesTheSession) {
    const Profile before = DefaultProfile(SessionType::TerminalTelnet);
    // Three states take part: what the dialog started from, the session as it went on changing,
    // and the dialog's own copy.
    Profile live = before;
    live.vtLocalEcho = true;
    live.entryAssist = true;
    live.vtTerminalType = VtTerminalType::Ansi;
    Profile copy = before;
    copy.vtTerminalType = VtTerminalType::Ansi;
    copy.cursorType = CursorType::Bar;
    copy.tabStops.fill(false);
    copy.password = "secret";
    copy.gatewayName = "OTHER.HOST";

    // A setting moves only where the copy differs from the start. The local echo is the same in
    // both, so the session's new value stays; the cursor type differs, so the copy's value goes
    // in.
    MergeChangedSettings(live, before, copy);
    EXPECT_TRUE(live.vtLocalEcho);
    EXPECT_TRUE(live.entryAssist);
    EXPECT_EQ(live.vtTerminalType, VtTerminalType::Ansi);
    EXPECT_EQ(live.cursorType, CursorType::Bar);
    EXPECT_EQ(live.tabStops, copy.tabStops);
    EXPECT_EQ(live.password, "secret");
    EXPECT_EQ(live.gatewayName, "OTHER.HOST");
}

// A cell picked on the screen selects the colour entry that draws it.
TEST(ColorsPage, APickedCellSelectsTheEntryThatColoursIt) {
    Session& session = *NewSessionControlBlock();
    // Sets a type's defaults and clears the three planes, so nothing of the screen before decides
    // the next picks.
    const auto screen = [&](SessionType type) {
        session.profile = DefaultProfile(type);
        std::ranges::fill(session.planes().characters, 0);
        std::ranges::fill(session.planes().fieldAttributes, 0);
        std::ranges::fill(session.planes().extendedAttributes, 0);
    };
    screen(SessionType::Terminal3270);
    EXPECT_EQ(PickedColorEntry(session, 5), 0);
    // Cell 5 has no attribute of its own, so the field that starts at position 0 decides.
    session.planes().fieldAttributes[0] = 0x80 | 0x08;
    EXPECT_EQ(PickedColorEntry(session, 5), 2);
    // An extended attribute on the field's start outranks the field attribute, and one on the cell
    // itself, set next, outranks both.
    session.planes().extendedAttributes[0] = 0x06;
    EXPECT_EQ(PickedColorEntry(session, 5), 18);
    session.planes().extendedAttributes[5] = 0x04;
    EXPECT_EQ(PickedColorEntry(session, 5), 17);

    screen(SessionType::Terminal5250);
    // On a 5250 screen the attributes lie among the characters and hold for the cells after them.
    // The entry is the code less 0x20: 0x28 gives 8 and 0x3A gives 26.
    session.planes().characters[0] = 0x28;
    session.planes().characters[10] = 0x3A;
    // This extended attribute lies on the picked cell and must not change the result, which stays
    // 26.
    session.planes().extendedAttributes[12] = 0x84;
    EXPECT_EQ(PickedColorEntry(session, 3), 8);
    EXPECT_EQ(PickedColorEntry(session, 12), 26);
    // 0xC1 is a letter and no attribute, so nothing before cell 3 colours it. The 0x3A at position
    // 10 comes later and does not count.
    session.planes().characters[0] = 0xC1;
    EXPECT_EQ(PickedColorEntry(session, 3), 0);
    FreeSessionControlBlock(session);
}

TEST(PageContainer, ReadsTheControlsOfAStandardTemplate) {
    ASSERT_TRUE(LoadLanguage());
    const std::optional<std::vector<TemplateItem>> items = LoadDlgPageTemplate(TemplateBytes("OPT-HOST"));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 15u);
    // Standard templates store the common classes as numbers, which the reader turns into names.
    EXPECT_EQ(items->front().className, "Static");
    EXPECT_EQ(items->front().title, "Host na&me or address:");
    EXPECT_EQ((*items)[1].className, "Combobox");
    EXPECT_EQ((*items)[1].id, IDC_HOST_GATEWAY);
    EXPECT_EQ((*items)[1].units.left, 110);
    // The template stores a width, here 128, and the reader adds it to the left edge: 110 + 128 =
    // 238.
    EXPECT_EQ((*items)[1].units.right, 238);
    const TemplateItem& password = (*items)[9];
    EXPECT_EQ(password.id, IDC_HOST_PASSWORD);
    EXPECT_NE(password.style & ES_PASSWORD, 0u);

    // The colour swatches name their class by text.
    const auto colors = LoadDlgPageTemplate(TemplateBytes("OPT-COLOR"));
    ASSERT_TRUE(colors.has_value());
    EXPECT_TRUE(std::any_of(colors->begin(), colors->end(), [](const TemplateItem& item) {
        return item.className == "COLORSQUARE" && item.id == IDC_COLOR_SWATCH_FIRST;
    }));
}

TEST(PageContainer, RefusesExtendedAndShortenedTemplates) {
    ASSERT_TRUE(LoadLanguage());
    EXPECT_FALSE(LoadDlgPageTemplate(TemplateBytes("NEWOPTIONS")).has_value());
    const ByteView page = TemplateBytes("OPT-KEYB");
    ASSERT_FALSE(page.empty());
    // The whole page has to read well first, so that the refusals below come from the cut alone.
    EXPECT_TRUE(LoadDlgPageTemplate(page).has_value());
    EXPECT_FALSE(LoadDlgPageTemplate(page.first(page.size() - 6)).has_value());
    // Ten bytes end inside the header, after the styles and the count of controls, while the cut
    // above reaches into the controls' data.
    EXPECT_FALSE(LoadDlgPageTemplate(page.first(10)).has_value());
}

// What the timer's callback saw in the dialog. A timer callback gets no pointer of the caller's,
// so the result is kept in a global and checked once the dialog has closed.
struct SecurityWalk {
    bool encryptionPage = false;
    bool kerberosPage = false;
    std::vector<std::string> pages;
};
SecurityWalk walk;

// Writes the window as a 24-bit bitmap file, but only if the environment variable names a folder.
// The picture is copied from the screen, so whatever covers the window would be in it.
void SavePicture(HWND window, const char* name) {
    const char* folder = std::getenv("VANTRO_PAINT_IMAGES");
    if (!folder) return;
    // Paints what is still pending, since the copy takes the pixels as they stand.
    UpdateWindow(window);
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, old);
    BITMAPINFOHEADER info{sizeof info, width, height, 1, 24, BI_RGB};
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    std::vector<Byte> pixels(static_cast<std::size_t>((width * 3 + 3) & ~3) *
                             static_cast<std::size_t>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    // A 24-bit picture has no colour table, so its pixels start right behind the two headers.
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info + pixels.size()),
                          0, 0, sizeof(BITMAPFILEHEADER) + sizeof info};
    if (FILE* out = std::fopen(Format("%s\\%s.bmp", folder, name).c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(pixels.data(), 1, pixels.size(), out);
        std::fclose(out);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Picks a page by its caption in the list; a caption that is not there leaves the dialog as it is.
void ShowPageNamed(HWND dialog, std::string_view caption) {
    HWND list = GetDlgItem(dialog, IDC_OPT_PAGE_LIST);
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        char text[64] = {};
        SendMessage(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        if (caption != text) continue;
        // Setting the selection from code sends no notification, so the dialog is told by the
        // message that follows.
        SendMessage(list, LB_SETCURSEL, index, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPT_PAGE_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list));
    }
}

// Works the open dialog from inside its message loop. Until a window of the dialog class exists it
// returns, and the timer calls it again.
void CALLBACK WorkTheContainer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindow("#32770", nullptr);
    if (!dialog) return;
    // Stopped before the work begins, so that the walk is done once.
    KillTimer(nullptr, timer);
    HWND list = GetDlgItem(dialog, IDC_OPT_PAGE_LIST);
    for (int index = 0, count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); index < count;
         ++index) {
        char text[64] = {};
        SendMessage(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        walk.pages.emplace_back(text);
    }
    ShowPageNamed(dialog, "Encryption");
    // The password field must be disabled before encryption is switched on and enabled after, so
    // the flag ends up true only if both hold.
    walk.encryptionPage = IsWindowEnabled(GetDlgItem(dialog, IDC_SEC_PASSWORD)) == FALSE;
    SendMessage(GetDlgItem(dialog, IDC_SEC_ENCRYPT), BM_CLICK, 0, 0);
    SendMessage(GetDlgItem(dialog, IDC_SEC_VEIL), BM_CLICK, 0, 0);
    walk.encryptionPage = walk.encryptionPage && IsWindowEnabled(GetDlgItem(dialog, IDC_SEC_PASSWORD));
    SetDlgItemText(dialog, IDC_SEC_PASSWORD, "a long secret word");
    SavePicture(dialog, "vt-container-encryption");
    ShowPageNamed(dialog, "Kerberos");
    // Version 4 has to be the preset, so that the 5 found in the profile later can come only from
    // the click.
    walk.kerberosPage = IsDlgButtonChecked(dialog, IDC_SEC_KERBEROS_4) == BST_CHECKED;
    SendMessage(GetDlgItem(dialog, IDC_SEC_KERBEROS_5), BM_CLICK, 0, 0);
    SendMessage(GetDlgItem(dialog, IDC_SEC_AUTHENTICATE), BM_CLICK, 0, 0);
    SavePicture(dialog, "vt-container-kerberos");
    // Posted and not sent, so this callback returns before the dialog handles OK and closes.
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

// The toolbar page shows the pictures of the buttons, each its own, in the toolbar's image size.
TEST(ToolbarPage, DrawsEachButtonsPicture) {
    ASSERT_TRUE(LoadLanguage());
    const SIZE size = CurrentToolbarMetrics().image;
    const auto picture = [&](int image) {
        const OwnedDc dc(CreateCompatibleDC(nullptr));
        // The negative height puts the top row first, and 32-bit pixels need no padding, so the
        // bits can be read as one plain array.
        BITMAPINFO info{{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB}};
        void* bits = nullptr;
        const OwnedBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        const SelectedObject selected(dc.get(), bitmap.get());
        // Fills the bitmap with a marker, so that a pixel the drawing leaves alone can be told
        // afterwards.
        std::memset(bits, 0x5A, static_cast<std::size_t>(size.cx * size.cy * 4));
        EXPECT_TRUE(DrawToolbarImage(dc.get(), 0, 0, image)) << image;
        // GDI may still hold drawing calls back, so they are forced out before the bits are read
        // directly.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        return std::vector<std::uint32_t>(pixels, pixels + size.cx * size.cy);
    };
    const std::vector<std::uint32_t> first = picture(0);
    EXPECT_EQ(std::count(first.begin(), first.end(), 0x5A5A5A5Au), 0);
    // More than one colour shows that a picture was drawn and not just a filled square.
    EXPECT_GT(std::set<std::uint32_t>(first.begin(), first.end()).size(), 1u);
    EXPECT_NE(picture(1), first);
    const OwnedDc dc(CreateCompatibleDC(nullptr));
    // The valid pictures run from 0 to one below the count, so both neighbours of that range are
    // refused.
    EXPECT_FALSE(DrawToolbarImage(dc.get(), 0, 0, kToolbarImageCount));
    EXPECT_FALSE(DrawToolbarImage(dc.get(), 0, 0, -1));
}

// The container offers the VT pages and the two pages of stored security settings, which go into the
// profile and nowhere else.
TEST(VtOptionsContainer, StoresTheSecuritySettingsInTheProfile) {
    ASSERT_TRUE(LoadLanguage());
    Session* session = NewSessionControlBlock();
    ASSERT_NE(session, nullptr);
    session->profile = DefaultProfile(SessionType::TerminalTelnet);

    // The timer must be set first, because the next call returns only when the dialog has closed.
    SetTimer(nullptr, 0, 100, WorkTheContainer);
    EXPECT_EQ(ShowVtOptionsDialog(*session), IDOK);
    EXPECT_THAT(walk.pages, testing::Contains("VT Model"));
    EXPECT_EQ(walk.pages.size(), 22u);
    EXPECT_TRUE(walk.encryptionPage);
    EXPECT_TRUE(walk.kerberosPage);
    EXPECT_EQ(session->profile.encryption, Encryption::Veil);
    // The 18 characters typed are cut to the first 12.
    EXPECT_EQ(session->profile.encryptionPassword, "a long secre");
    EXPECT_EQ(session->profile.kerberosVersion, 5);
    EXPECT_TRUE(session->profile.kerberosAuthentication);
    // This box was not clicked, so choosing authentication must not bring encryption with it.
    EXPECT_FALSE(session->profile.kerberosEncryption);
    FreeSessionControlBlock(*session);
}

// Carries data both ways between a test and the editor's callback: the code to type goes in, and
// the two codes shown come back.
struct EditorSeen {
    std::string asciiCode;
    std::string ebcdicCode;
    const char* typed = "194";
};
EditorSeen editor;

// Moves the Windows side to "A", types the new host code, leaves the field and presses OK.
void CALLBACK WorkTheEditor(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindow("#32770", "Translate Tables");
    if (!dialog) return;
    KillTimer(nullptr, timer);
    HWND bar = GetDlgItem(dialog, IDC_XLAT_ASCII_SCROLL);
    // The message carries the new position, 65 for "A", in its high word and names the scroll bar
    // by its handle.
    SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 'A'), reinterpret_cast<LPARAM>(bar));
    char text[16] = {};
    GetDlgItemText(dialog, IDC_XLAT_ASCII_CODE_2, text, sizeof text);
    editor.asciiCode = text;
    GetDlgItemText(dialog, IDC_XLAT_EBCDIC_CODE_2, text, sizeof text);
    editor.ebcdicCode = text;
    HWND edit = GetDlgItem(dialog, IDC_XLAT_ASCII_EDIT);
    SetWindowText(edit, editor.typed);
    // Setting the text does not move the focus, so the notification of leaving the field is sent
    // by hand.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_XLAT_ASCII_EDIT, EN_KILLFOCUS),
                reinterpret_cast<LPARAM>(edit));
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

// The global table's overrides hold exactly the bytes that differ from its national table.
TEST(TranslateTableEditor, WritesTheOneChangedByteAndDeletesTheListOnceItIsRestored) {
    ASSERT_TRUE(LoadLanguage());
    // Starts from the unchanged national table, so any override written later comes from the
    // dialog.
    GlobalTranslateTable() = LoadXlatTable(FindNationalTable(Settings().language).resource).value();
    ASSERT_EQ(GlobalTranslateTable().toEbcdic['A'], 0xC1);
    Session* session = NewSessionControlBlock();
    ASSERT_NE(session, nullptr);
    const IniSection language(Settings().settingsFile, "System.Language");

    SetTimer(nullptr, 0, 100, WorkTheEditor);
    ShowTranslateTableDialog(*session);
    // The dialog shows codes in decimal with three digits: 065 for "A" and 193 for 0xC1.
    EXPECT_EQ(editor.asciiCode, "065");
    EXPECT_EQ(editor.ebcdicCode, "193");
    EXPECT_EQ(GlobalTranslateTable().toEbcdic['A'], 194);
    // Each override is a pair, the Windows code and its host code, so the one changed byte gives
    // one pair.
    EXPECT_EQ(language.text("Ascii to Ebcdic"), " 65 194");

    // Typing 193 again makes the table equal to the national one. With no difference left the key
    // is removed, not kept empty.
    editor.typed = "193";
    SetTimer(nullptr, 0, 100, WorkTheEditor);
    ShowTranslateTableDialog(*session);
    EXPECT_FALSE(language.has("Ascii to Ebcdic"));
    FreeSessionControlBlock(*session);
}

}  // namespace
}  // namespace vantro::test
