/*
 * Opens the real font dialog and works it from a timer, because ShowFontDialog returns only when
 * the dialog has closed. The dialog's own message loop runs the timer callback, which reads the
 * controls and posts OK or Cancel. A callback gets no pointer to its test, so its findings pass
 * through one global that the test reads afterwards. The language library is loaded before the
 * dialog opens and freed at the end.
 */
#include <gmock/gmock.h>

#include "language/ids/font_dialog.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "terminal/paint/fonts.h"
#include "terminal/ui/language.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

struct SeenInDialog {
    std::vector<std::string> faces;
    int sizes = 0;
    std::string sample;
};
// Written by the timer callbacks. ListTheFaces replaces only the faces, so sizes and sample are
// valid only after WorkTheDialog has run.
SeenInDialog seen;

std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// Runs inside the dialog's loop: looks, picks the size 16 x 32 and answers OK.
void CALLBACK WorkTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindow("#32770", "Font");
    // The tick may come before the dialog exists. The timer is still alive then, and the next tick
    // looks again.
    if (!dialog) return;
    // Stopped before the work begins, so that no further tick handles the same dialog twice. A
    // timer without a window is known only by the id passed in here.
    KillTimer(nullptr, timer);
    seen.faces = ListItems(GetDlgItem(dialog, IDC_FONT_FACES));
    HWND sizes = GetDlgItem(dialog, IDC_FONT_SIZES);
    seen.sizes = static_cast<int>(SendMessage(sizes, LB_GETCOUNT, 0, 0));
    char sample[64] = {};
    GetDlgItemText(dialog, IDC_FONT_SAMPLE, sample, sizeof sample);
    seen.sample = sample;
    SendMessage(sizes, LB_SETCURSEL,
                SendMessage(sizes, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("16x32")), 0);
    // LB_SETCURSEL sends no notification, so the test sends LBN_SELCHANGE itself; without it the
    // dialog would not hear of the new size.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZES, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(sizes));
    // A picture is saved only when the variable names a folder. UpdateWindow paints what is
    // pending first, since the pixels are copied from the screen.
    if (const char* folder = getenv("VANTRO_PAINT_IMAGES")) {
        UpdateWindow(dialog);
        RECT bounds{};
        GetWindowRect(dialog, &bounds);
        const std::string path = Format("%s\\font-dialog.bmp", folder);
        const WindowDc screen(nullptr);
        const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
        const OwnedDc memory(CreateCompatibleDC(screen.get()));
        const OwnedBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
        {
            // The scope takes the bitmap out of the context before SaveBitmap gets it, as GDI
            // calls such as GetDIBits require.
            const SelectedObject selected(memory.get(), bitmap.get());
            BitBlt(memory.get(), 0, 0, width, height, screen.get(), bounds.left, bounds.top, SRCCOPY);
        }
        SaveBitmap(memory.get(), bitmap.get(), width, height, path);
    }
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

// Runs inside the dialog's loop: notes the faces and cancels.
void CALLBACK ListTheFaces(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindow("#32770", "Font");
    if (!dialog) return;
    KillTimer(nullptr, timer);
    seen.faces = ListItems(GetDlgItem(dialog, IDC_FONT_FACES));
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST(FontDialog, ListsTheFixedFacesAndTakesTheChosenSize) {
    WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH",
                              SystemSettings{}.settingsFile.c_str());
    ASSERT_TRUE(LoadNlsLibrary());
    PaintedSession painted(8, 16);
    Session& session = painted.session();

    session.profile.fontProportional = false;
    SetTimer(nullptr, 0, 100, WorkTheDialog);
    ShowFontDialog(session);
    EXPECT_THAT(seen.faces, testing::Contains(kOwnFontFace));
    EXPECT_THAT(seen.faces, testing::Not(testing::Contains(kVtFontFace)));
    EXPECT_THAT(seen.faces, testing::Not(testing::Contains(kAplFontFace)));
    EXPECT_GE(seen.sizes, 10);
    // The dialog's sample is expected to hold just the first 18 characters of the text.
    EXPECT_EQ(seen.sample, GetUiString(UiStringId::FontSample).substr(0, 18));

    const WindowMetrics& live = session.block().windowInfo.current.live;
    EXPECT_EQ(live.cellWidth, 16);
    EXPECT_EQ(live.cellHeight, 32);
    RECT client{};
    GetClientRect(painted.window(), &client);
    EXPECT_EQ(client.right, 80 * 16) << "the window follows the grid";
    FreeNlsLibrary();
}

TEST(FontDialog, OffersProportionalFacesWhenTheProfileAllowsThem) {
    WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH",
                              SystemSettings{}.settingsFile.c_str());
    ASSERT_TRUE(LoadNlsLibrary());
    PaintedSession painted(8, 16);
    Session& session = painted.session();
    const auto facesOffered = [&](bool proportional) {
        session.profile.fontProportional = proportional;
        SetTimer(nullptr, 0, 100, ListTheFaces);
        ShowFontDialog(session);
        // Returns a copy, because the next dialog overwrites the global list and both results are
        // compared below.
        return seen.faces;
    };
    const std::vector<std::string> fixed = facesOffered(false);
    const std::vector<std::string> all = facesOffered(true);
    EXPECT_GT(all.size(), fixed.size());
    for (const std::string& face : fixed) EXPECT_THAT(all, testing::Contains(face));
    EXPECT_THAT(all, testing::Not(testing::Contains(kVtFontFace)));
    EXPECT_EQ(session.block().windowInfo.current.live.cellWidth, 8) << "cancelled";
    FreeNlsLibrary();
}

}  // namespace
}  // namespace vantro::test
