// The pages of how the session looks and acts on the PC side: display, cursor, font, window title,
// printing and saving screens.
#include <algorithm>

#include "config/options/options_pages.h"
#include "engine/frontend.h"
#include "engine/window_title.h"
#include "language/ids/options.h"
#include "shared/text.h"
#include "shared/win32/controls.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

// The 3270 template has the checks of 3270 sessions too; those of the 5250 template are a subset.
constexpr Binding kDisplayBindings[] = {
    CheckBox(IDC_DISP_SHOW_NULLS, "Show Nulls"),
    CheckBox(IDC_DISP_MULTILINE_DELETE, "MultiLine Delete"),
    CheckBox(IDC_DISP_MULTILINE_INSERT, "MultiLine Insert"),
    CheckBox(IDC_DISP_BLINK_ITALIC, "Blink To Italic"),
    CheckBox(IDC_DISP_HOTSPOTS, "Show Hotspots"),
    CheckBox(IDC_DISP_UPPER_CASE, "Display Upper Case"),
    CheckBox(IDC_DISP_ROW_COLUMN, "Display RowCol Indicator"),
    CheckBox(IDC_DISP_AUTO_UNLOCK, "Auto Keyboard Unlock"),
    CheckBox(IDC_DISP_CONVERT_NULLS, "Convert Nulls"),
    CheckBox(IDC_DISP_3278_INSERT, "3278 Insert"),
    CheckBox(IDC_DISP_AUTO_SKIP, "Always AutoSkip"),
    CheckBox(IDC_DISP_RESPECT_NUMERIC, "Repect Numeric"),
};

constexpr int kCursorTypeButtons[] = {IDC_CURSOR_UNDERLINE, IDC_CURSOR_BLOCK, IDC_CURSOR_BAR};
constexpr int kBlinkButtons[] = {IDC_CURSOR_BLINKING, IDC_CURSOR_SOLID};
constexpr int kSelectButtons[] = {IDC_CURSOR_SELECT_BOX, IDC_CURSOR_SELECT_REVERSE};

constexpr Binding kCursorBindings[] = {
    RadioIndex(kCursorTypeButtons, "Cursor Type"),
    RadioIndex(kBlinkButtons, "Solid Cursor"),
    RadioIndex(kSelectButtons, "Reverse Video Select"),
    CheckBox(IDC_CURSOR_AUTO_COPY, "Mouse Auto Copy"),
};

constexpr int kSwitchingButtons[] = {IDC_FONT_RESIZE_WINDOW, IDC_FONT_FIT_FONT, IDC_FONT_EACH_SIZE};
constexpr int kVtSwitchingButtons[] = {IDC_FONT_RESIZE_WINDOW, IDC_FONT_FIT_FONT};

constexpr Binding kFontBindings[] = {
    CheckBox(IDC_FONT_PROPORTIONAL, "Font Proportional"),
    CheckBox(IDC_FONT_BORDER, "Display Border"),
    CheckBox(IDC_FONT_EXACT, "Force Exact Window Size"),
    CheckBox(IDC_FONT_SAVE_ON_EXIT, "Save Font Info on Exit"),
    RadioId(kSwitchingButtons, "Switching Type"),
};

constexpr Binding kVtFontBindings[] = {
    CheckBox(IDC_FONT_PROPORTIONAL, "Font Proportional"),
    CheckBox(IDC_FONT_BORDER, "Display Border"),
    CheckBox(IDC_FONT_EXACT, "Force Exact Window Size"),
    CheckBox(IDC_FONT_SAVE_ON_EXIT, "Save Font Info on Exit"),
    RadioId(kVtSwitchingButtons, "Switching Type"),
};

// A VT screen has one size of its own, so keeping a size for each screen is not offered.
class VtFontPage : public BindingsPage<kVtFontBindings> {
public:
    void load(PageContext& page) override { Control(page.dialog, IDC_FONT_EACH_SIZE).show(false); }
};

constexpr Binding kWindowTitleBindings[] = {
    CheckBox(IDC_TITLE_PROGRAM, "WT Program Name"),  CheckBox(IDC_TITLE_SHORT, "WT Short Name"),
    CheckBox(IDC_TITLE_LONG, "WT Long Name"),        CheckBox(IDC_TITLE_PROFILE, "WT Profile Name"),
    CheckBox(IDC_TITLE_DIMENSIONS, "WT Dimensions"), CheckBox(IDC_TITLE_SEPARATOR, "WT Separator"),
};

// Every click shows the title at once on the session's window; Cancel puts the session's own back.
class WindowTitlePage : public BindingsPage<kWindowTitleBindings> {
public:
    void load(PageContext& page) override {
        const Session& session = page.session;
        Control(page.dialog, IDC_TITLE_PROGRAM_TEXT).setText(GetUiString(UiStringId::ProgramTitle));
        const char letter = session.shortName();
        Control(page.dialog, IDC_TITLE_SHORT_TEXT).setText(letter ? std::string(1, letter) : std::string());
        Control(page.dialog, IDC_TITLE_LONG_TEXT).setText(page.copy.sessionName);
        Control(page.dialog, IDC_TITLE_PROFILE_TEXT).setText(page.copy.name);
        Control(page.dialog, IDC_TITLE_DIMENSIONS_TEXT)
            .setText(Format("[%ix%i]", session.rows(), session.columns()));
    }

    bool command(PageContext& page, int id, int) override {
        if (std::none_of(std::begin(kWindowTitleBindings), std::end(kWindowTitleBindings),
                         [&](const Binding& each) { return each.control == id; }))
            return false;
        StoreBindings(page.dialog, kWindowTitleBindings, page.copy);
        if (HWND window = WindowOf(page.session)) {
            Session& session = page.session;
            const Profile live = session.profile;
            for (const Binding& binding : kWindowTitleBindings) {
                const ProfileSetting* setting = SettingOf(binding);
                setting->setNumber(session.profile, setting->number(page.copy));
            }
            SetWindowText(window, ComposeWindowTitle(session).c_str());
            session.profile = live;
        }
        return true;
    }
};

constexpr int kPageLocationButtons[] = {IDC_PRINT_CENTERED, IDC_PRINT_UPPER_LEFT};

constexpr Binding kPrintBindings[] = {
    RadioId(kPageLocationButtons, "Print Page Location"),
    CheckBox(IDC_PRINT_BORDER, "Print Border"),
    CheckBox(IDC_PRINT_RAW_FORMFEED, "Print Raw Formfeed"),
    CheckBox(IDC_PRINT_OIA, "Print OIA"),
};

// The first button replaces the file, the second appends to it.
constexpr int kOverwriteButtons[] = {IDC_SAVE_REPLACE, IDC_SAVE_APPEND};
constexpr int kSaveModeButtons[] = {IDC_SAVE_ASCII, IDC_SAVE_ANSI};
constexpr int kCaptureButtons[] = {IDC_SAVE_VT_RAW, IDC_SAVE_VT_TEXT};

constexpr Binding kSaveBindings[] = {
    RadioIndex(kOverwriteButtons, "Save Overwrite"),
    RadioId(kSaveModeButtons, "Save Mode"),
    CheckBox(IDC_SAVE_CONFIRM, "Save Confirm"),
    TextEdit(IDC_SAVE_FILENAME, "Save Filename", 127),
};

constexpr Binding kVtSaveBindings[] = {
    RadioIndex(kOverwriteButtons, "Save Overwrite"),
    RadioId(kCaptureButtons, "VT Capture Mode"),
    TextEdit(IDC_SAVE_FILENAME, "Save Filename", 127),
};

}  // namespace

std::unique_ptr<OptionsPage> MakeDisplayPage() {
    return Make<BindingsPage<kDisplayBindings>>();
}
std::unique_ptr<OptionsPage> MakeCursorPage() {
    return Make<BindingsPage<kCursorBindings>>();
}
std::unique_ptr<OptionsPage> MakeFontPage() {
    return Make<BindingsPage<kFontBindings>>();
}
std::unique_ptr<OptionsPage> MakeVtFontPage() {
    return Make<VtFontPage>();
}
std::unique_ptr<OptionsPage> MakeWindowTitlePage() {
    return Make<WindowTitlePage>();
}
std::unique_ptr<OptionsPage> MakePrintPage() {
    return Make<BindingsPage<kPrintBindings>>();
}
std::unique_ptr<OptionsPage> MakeSavePage() {
    return Make<BindingsPage<kSaveBindings>>();
}
std::unique_ptr<OptionsPage> MakeVtSavePage() {
    return Make<BindingsPage<kVtSaveBindings>>();
}

}  // namespace vantro
