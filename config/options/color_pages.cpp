// The pages of the attribute colours of a session and of the 16 logical colours that everything is drawn
// with.
#include <algorithm>
#include <array>
#include <vector>

#include "config/options/options_pages.h"
#include "engine/screen/fields.h"
#include "language/ids/options.h"
#include "shared/text.h"
#include "shared/text_list_id.h"
#include "shared/win32/controls.h"
#include "shared/win32/handles.h"
#include "terminal/paint/colors.h"
#include "terminal/ui/language.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kSwatchCount = kLogicalColorCount;
constexpr COLORREF kUnselectedFrame = RGB(255, 255, 255);

// A basic entry stands for its group of table entries, which it sets together.
struct BasicEntry {
    int entry;
    std::vector<int> group;
};

const std::vector<BasicEntry>& Basic3270Entries() {
    static const std::vector<BasicEntry> entries = {
        {0, {0, 1, 3, 4, 5, 7, 16}},
        {2, {2, 6}},
        {8, {8, 9, 11, 12, 13, 15}},
        {10, {10, 14}},
        {17, {17}},
        {18, {18}},
        {19, {19}},
        {20, {20}},
        {21, {21}},
        {22, {22}},
        {23, {23}},
        {32, {32}},
        {33, {33}},
    };
    return entries;
}

const std::vector<BasicEntry>& Basic5250Entries() {
    static const std::vector<BasicEntry> entries = {
        {26, {26, 27, 30}},
        {0, {0, 1, 4, 5}},
        {24, {24, 25, 28, 29}},
        {8, {8, 9, 10, 11, 12, 13, 14}},
        {16, {16, 17, 20, 21}},
        {18, {18, 19, 22}},
        {2, {2, 3, 6}},
        {32, {32}},
        {33, {33, 7, 15, 23, 31}},
    };
    return entries;
}

// A table entry's place in the basic list, for picks from the screen.
constexpr std::array<int, 34> k3270BasicPosition = {0, 0, 1, 0, 0, 0, 1,  0, 2, 2, 3, 2, 2, 2, 3,  2,  0,
                                                    4, 5, 6, 7, 8, 9, 10, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr std::array<int, 34> k5250BasicPosition = {1, 1, 6, 6, 1, 1, 6, 8, 3, 3, 3, 3, 3, 3, 3, 8, 4,
                                                    4, 5, 5, 4, 4, 5, 8, 2, 2, 0, 0, 2, 2, 0, 8, 7, 8};

constexpr ColorTable k3270Monochrome = {7, 7, 15, 7, 7, 7, 15, 7, 7, 7, 15, 7, 7, 7, 15, 7,  7,
                                        7, 7, 7,  7, 7, 7, 15, 0, 7, 7, 7,  7, 7, 7, 15, 15, 7};
constexpr VtColorTable kVtMonochrome = {7, 15, 7, 15, 7, 15, 7, 15, 7, 7, 7, 7, 7, 7, 7, 7, 7};

ColorTable Monochrome5250() {
    ColorTable table{};
    for (std::size_t index = 0; index < 32; ++index) table[index] = index % 2 == 0 ? 7 : 15;
    table[32] = table[33] = 15;
    return table;
}

// The swatch under a point of the dialog. The page's frame lies over every control of the page, so the
// swatches are asked one by one rather than the dialog for its child at the point.
int SwatchIndex(HWND dialog, LPARAM point, int first) {
    const POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    for (int index = 0; index < kSwatchCount; ++index) {
        HWND swatch = GetDlgItem(dialog, first + index);
        if (!swatch || !IsWindowVisible(swatch)) continue;
        const RECT bounds = Control(dialog, first + index).bounds();
        if (PtInRect(&bounds, at)) return index;
    }
    return -1;
}

class Brushes {
public:
    Brushes() {
        for (int index = 0; index < kSwatchCount; ++index)
            brushes_[static_cast<std::size_t>(index)].reset(CreateSolidBrush(DrawingColor(index)));
    }
    HBRUSH operator[](int index) const { return brushes_[static_cast<std::size_t>(index & 15)].get(); }
    void renew(int index) {
        brushes_[static_cast<std::size_t>(index & 15)].reset(CreateSolidBrush(DrawingColor(index)));
    }

private:
    std::array<OwnedBrush, kSwatchCount> brushes_;
};

void RedrawControl(HWND dialog, int id) {
    if (HWND control = GetDlgItem(dialog, id)) InvalidateRect(control, nullptr, TRUE);
}

// The attribute colours of 3270 and 5250 sessions, 34 entries each, and the 17 of VT sessions.
class ColorsPage : public OptionsPage {
public:
    explicit ColorsPage(bool vt) : vt_(vt) {}

    bool picksCells() const override { return true; }

    void load(PageContext& page) override {
        basic_ = !vt_;
        is5250_ = page.session.is5250();
        CheckRadioGroup(page.dialog, kTableButtons, IDC_COLOR_FOREGROUND);
        Control(page.dialog, IDC_COLOR_MODE).enable(!vt_);
        fillList(page);
    }

    bool command(PageContext& page, int id, int notification) override {
        switch (id) {
            case IDC_COLOR_LIST:
                if (notification == LBN_SELCHANGE) RedrawControl(page.dialog, IDC_COLOR_SAMPLE);
                return true;
            case IDC_COLOR_FOREGROUND:
            case IDC_COLOR_BACKGROUND: return true;
            case IDC_COLOR_ENTRY_DEFAULT: resetSelected(page); break;
            case IDC_COLOR_ALL_DEFAULT: resetAll(page); break;
            case IDC_COLOR_COPY_TO_ALL: copyToAll(page); break;
            case IDC_COLOR_MONOCHROME: monochrome(page); break;
            case IDC_COLOR_MODE:
                basic_ = !basic_;
                fillList(page);
                break;
            default: return false;
        }
        RedrawControl(page.dialog, IDC_COLOR_SAMPLE);
        return true;
    }

    std::optional<LRESULT> message(PageContext& page, UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case UM_GETSWATCHBRUSH:
                return swatchBrush(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
            case WM_LBUTTONDOWN: {
                const int swatch = SwatchIndex(page.dialog, lParam, IDC_COLOR_SWATCH_FIRST);
                if (swatch < 0) return std::nullopt;
                setSelected(page, swatch);
                RedrawControl(page.dialog, IDC_COLOR_SAMPLE);
                return 0;
            }
            case UM_PICKCELL: pick(page, static_cast<int>(wParam)); return 0;
            default: return std::nullopt;
        }
    }

private:
    static constexpr int kTableButtons[] = {IDC_COLOR_FOREGROUND, IDC_COLOR_BACKGROUND};

    std::span<int> table(PageContext& page, bool background) const {
        if (vt_)
            return background ? std::span<int>(page.copy.vtBackgroundColors)
                              : std::span<int>(page.copy.vtForegroundColors);
        return background ? std::span<int>(page.copy.backgroundColors)
                          : std::span<int>(page.copy.foregroundColors);
    }
    static bool background(HWND dialog) { return Control(dialog, IDC_COLOR_BACKGROUND).isChecked(); }

    const std::vector<BasicEntry>& basicEntries() const {
        return is5250_ ? Basic5250Entries() : Basic3270Entries();
    }

    void fillList(PageContext& page) {
        const TextListId list = vt_ ? TextListId::VtColors
                                : is5250_
                                    ? (basic_ ? TextListId::Basic5250Colors : TextListId::All5250Colors)
                                    : (basic_ ? TextListId::Basic3270Colors : TextListId::All3270Colors);
        const Control control(page.dialog, IDC_COLOR_LIST);
        control.clearItems();
        for (const std::string& name : LoadTextList(list)) control.addItem(name);
        control.select(0);
        if (!vt_) {
            Control(page.dialog, IDC_COLOR_MODE)
                .setText(GetUiString(basic_ ? UiStringId::ShowAllColors : UiStringId::ShowBasicColors));
        }
        RedrawControl(page.dialog, IDC_COLOR_SAMPLE);
    }

    // The table entries that the selected list entry stands for.
    std::vector<int> selectedEntries(PageContext& page) const {
        const int index = Control(page.dialog, IDC_COLOR_LIST).selection().value_or(0);
        if (!basic_) return {index};
        const std::vector<BasicEntry>& entries = basicEntries();
        if (index < 0 || index >= static_cast<int>(entries.size())) return {};
        return entries[static_cast<std::size_t>(index)].group;
    }
    int selectedEntry(PageContext& page) const {
        const std::vector<int> entries = selectedEntries(page);
        const int index = Control(page.dialog, IDC_COLOR_LIST).selection().value_or(0);
        return basic_ ? basicEntries()[static_cast<std::size_t>(std::max(index, 0))].entry
                      : (entries.empty() ? 0 : entries.front());
    }

    void setSelected(PageContext& page, int color) {
        std::span<int> chosen = table(page, background(page.dialog));
        for (int entry : selectedEntries(page)) {
            if (entry < static_cast<int>(chosen.size())) chosen[static_cast<std::size_t>(entry)] = color;
        }
    }

    Profile defaults(PageContext& page) const {
        Profile standard = page.copy;
        ResetSessionColors(standard);
        return standard;
    }

    void resetSelected(PageContext& page) {
        const Profile standard = defaults(page);
        for (bool back : {false, true}) {
            std::span<int> chosen = table(page, back);
            const std::span<const int> own =
                vt_ ? std::span<const int>(back ? standard.vtBackgroundColors : standard.vtForegroundColors)
                    : std::span<const int>(back ? standard.backgroundColors : standard.foregroundColors);
            for (int entry : selectedEntries(page)) {
                if (entry < static_cast<int>(chosen.size()))
                    chosen[static_cast<std::size_t>(entry)] = own[static_cast<std::size_t>(entry)];
            }
        }
    }

    void resetAll(PageContext& page) {
        const Profile standard = defaults(page);
        if (vt_) {
            page.copy.vtForegroundColors = standard.vtForegroundColors;
            page.copy.vtBackgroundColors = standard.vtBackgroundColors;
        } else {
            page.copy.foregroundColors = standard.foregroundColors;
            page.copy.backgroundColors = standard.backgroundColors;
        }
    }

    void copyToAll(PageContext& page) {
        std::span<int> chosen = table(page, background(page.dialog));
        const int color = chosen[static_cast<std::size_t>(selectedEntry(page))];
        std::fill(chosen.begin(), chosen.end(), color);
    }

    void monochrome(PageContext& page) {
        if (vt_) {
            page.copy.vtForegroundColors = kVtMonochrome;
            page.copy.vtBackgroundColors.fill(0);
        } else {
            page.copy.foregroundColors = is5250_ ? Monochrome5250() : k3270Monochrome;
            page.copy.backgroundColors.fill(0);
        }
    }

    void pick(PageContext& page, int position) {
        if (vt_ || position < 0 || position >= page.session.screenSize()) return;
        const int entry = PickedColorEntry(page.session, position);
        const int shown =
            basic_ ? (is5250_ ? k5250BasicPosition : k3270BasicPosition)[static_cast<std::size_t>(entry)]
                   : entry;
        Control(page.dialog, IDC_COLOR_LIST).select(shown);
        RedrawControl(page.dialog, IDC_COLOR_SAMPLE);
    }

    LRESULT swatchBrush(PageContext& page, HDC dc, HWND swatch) {
        const int id = GetDlgCtrlID(swatch);
        if (id == IDC_COLOR_SAMPLE) {
            const int entry = selectedEntry(page);
            const auto at = static_cast<std::size_t>(entry);
            SetTextColor(dc, DrawingColor(table(page, false)[at]));
            SelectObject(dc, brushes_[table(page, true)[at]]);
            return 0;
        }
        SelectObject(dc, brushes_[id - IDC_COLOR_SWATCH_FIRST]);
        return static_cast<LRESULT>(kUnselectedFrame) + 1;
    }

    bool vt_;
    bool basic_ = true;
    bool is5250_ = false;
    Brushes brushes_;
};

constexpr int kPaletteBars[] = {IDC_PALETTE_RED, IDC_PALETTE_GREEN, IDC_PALETTE_BLUE};
constexpr int kPaletteTexts[] = {IDC_PALETTE_RED_TEXT, IDC_PALETTE_GREEN_TEXT, IDC_PALETTE_BLUE_TEXT};
constexpr int kPaletteLine = 1;
constexpr int kPalettePage = 4;

// The logical colours change at once on every screen; the dialog writes them on OK and reads them back
// on Cancel.
class PalettePage : public OptionsPage {
public:
    void load(PageContext& page) override {
        for (int bar : kPaletteBars) SetScrollRange(GetDlgItem(page.dialog, bar), SB_CTL, 0, 255, FALSE);
        select(page, 0);
    }

    bool command(PageContext& page, int id, int) override {
        if (id == IDC_PALETTE_DEFAULT) {
            const COLORREF standard = LogicalColors()[static_cast<std::size_t>(selected_)].standard;
            setColor(page, selected_, standard);
        } else if (id == IDC_PALETTE_ALL_DEFAULT) {
            for (int index = 0; index < kSwatchCount; ++index)
                setColor(page, index, LogicalColors()[static_cast<std::size_t>(index)].standard);
        } else {
            return false;
        }
        select(page, selected_);
        return true;
    }

    std::optional<LRESULT> message(PageContext& page, UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case UM_GETSWATCHBRUSH: {
                HWND swatch = reinterpret_cast<HWND>(lParam);
                const int id = GetDlgCtrlID(swatch);
                const int index = id == IDC_PALETTE_PREVIEW ? selected_ : id - IDC_PALETTE_SWATCH_FIRST;
                SelectObject(reinterpret_cast<HDC>(wParam), brushes_[index]);
                if (id == IDC_PALETTE_PREVIEW) return 0;
                return static_cast<LRESULT>(index == selected_ ? GetSysColor(COLOR_BTNSHADOW)
                                                               : kUnselectedFrame) +
                       1;
            }
            case WM_LBUTTONDOWN: {
                const int swatch = SwatchIndex(page.dialog, lParam, IDC_PALETTE_SWATCH_FIRST);
                if (swatch < 0) return std::nullopt;
                select(page, swatch);
                return 0;
            }
            case WM_HSCROLL:
            case WM_VSCROLL:
                return scroll(page, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));
            default: return std::nullopt;
        }
    }

private:
    std::optional<LRESULT> scroll(PageContext& page, HWND bar, int code, int thumb) {
        const auto found = std::find(std::begin(kPaletteBars), std::end(kPaletteBars), GetDlgCtrlID(bar));
        if (found == std::end(kPaletteBars)) return std::nullopt;
        int value = GetScrollPos(bar, SB_CTL);
        switch (code) {
            case SB_LINEUP: value -= kPaletteLine; break;
            case SB_LINEDOWN: value += kPaletteLine; break;
            case SB_PAGEUP: value -= kPalettePage; break;
            case SB_PAGEDOWN: value += kPalettePage; break;
            case SB_TOP: value = 0; break;
            case SB_BOTTOM: value = 255; break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: value = thumb; break;
            default: return 0;
        }
        value = std::clamp(value, 0, 255);
        SetScrollPos(bar, SB_CTL, value, TRUE);
        std::array<int, 3> parts{};
        for (std::size_t index = 0; index < 3; ++index)
            parts[index] = GetScrollPos(GetDlgItem(page.dialog, kPaletteBars[index]), SB_CTL);
        setColor(page, selected_, RGB(parts[0], parts[1], parts[2]));
        ShowColorPercentages(page.dialog);
        return 0;
    }

    void setColor(PageContext& page, int index, COLORREF color) {
        SetPaletteColor(index, GetRValue(color), GetGValue(color), GetBValue(color));
        brushes_.renew(index);
        RedrawControl(page.dialog, IDC_PALETTE_SWATCH_FIRST + index);
        RedrawControl(page.dialog, IDC_PALETTE_PREVIEW);
        if (HWND window = WindowOf(page.session)) InvalidateRect(window, nullptr, FALSE);
    }

    void select(PageContext& page, int index) {
        const int old = selected_;
        selected_ = index;
        const COLORREF color = LogicalColorValue(index);
        const int parts[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
        for (std::size_t part = 0; part < 3; ++part)
            SetScrollPos(GetDlgItem(page.dialog, kPaletteBars[part]), SB_CTL, parts[part], TRUE);
        ShowColorPercentages(page.dialog);
        RedrawControl(page.dialog, IDC_PALETTE_SWATCH_FIRST + old);
        RedrawControl(page.dialog, IDC_PALETTE_SWATCH_FIRST + index);
        RedrawControl(page.dialog, IDC_PALETTE_PREVIEW);
    }

    static void ShowColorPercentages(HWND dialog) {
        for (std::size_t part = 0; part < 3; ++part) {
            const int value = GetScrollPos(GetDlgItem(dialog, kPaletteBars[part]), SB_CTL);
            Control(dialog, kPaletteTexts[part]).setText(Format("%i%%", value * 100 / 255));
        }
    }

    int selected_ = 0;
    Brushes brushes_;
};

}  // namespace

int PickedColorEntry(const Session& session, int position) {
    constexpr int kFirst5250Attribute = 0x20;
    constexpr int kLast5250Entry = 31;
    constexpr int kFirstExtendedEntry = 15;
    constexpr int kLastEntry = 33;
    if (session.is5250()) {
        return std::clamp(Get5250AttributeAt(session, position) - kFirst5250Attribute, 0, kLast5250Entry);
    }
    const ScreenPlanes& planes = session.planes();
    const auto at = static_cast<std::size_t>(position);
    const auto field = static_cast<std::size_t>(FindFieldAttribute(session, position, -1));
    const int own = (planes.extendedAttributes[at] >> 1) & 0x1F;
    const int fieldOwn = (planes.extendedAttributes[field] >> 1) & 0x1F;
    const int entry = own        ? kFirstExtendedEntry + own
                      : fieldOwn ? kFirstExtendedEntry + fieldOwn
                                 : (planes.fieldAttributes[field] & 0x3C) / 4;
    return std::clamp(entry, 0, kLastEntry);
}

std::unique_ptr<OptionsPage> MakeColorsPage() {
    return std::make_unique<ColorsPage>(false);
}
std::unique_ptr<OptionsPage> MakeVtColorsPage() {
    return std::make_unique<ColorsPage>(true);
}
std::unique_ptr<OptionsPage> MakePalettePage() {
    return Make<PalettePage>();
}

}  // namespace vantro
