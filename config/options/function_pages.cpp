// The pages that bind functions: the mouse actions and the toolbar buttons.
#include <algorithm>

#include "config/options/options_pages.h"
#include "language/ids/options.h"
#include "language/ids/shortcuts.h"
#include "shared/key_functions.h"
#include "shared/text.h"
#include "shared/toolbar_layout.h"
#include "shared/win32/controls.h"
#include "terminal/shortcuts/function_picker.h"
#include "terminal/toolbar/toolbar.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

// The plain left click is the first action and is not offered.
constexpr std::size_t kFirstOfferedAction = 1;

// What a VT session's mouse does when nothing else is set.
constexpr MouseActions VtMouseDefaults() {
    MouseActions actions{};
    constexpr int kCodes[] = {4024, 460, 458, 348, 349, 324, 324, 459,
                              455,  455, 455, 455, 455, 455, 455, 455};
    for (std::size_t index = 0; index < actions.size(); ++index)
        actions[index] = static_cast<FunctionCode>(kCodes[index]);
    return actions;
}

class MousePage : public OptionsPage {
public:
    explicit MousePage(bool vt) : vt_(vt) {}

    void load(PageContext& page) override {
        const Control events(page.dialog, IDC_MOUSE_EVENTS);
        events.clearItems();
        std::vector<std::string> names = LoadTextList(TextListId::MouseEvents);
        const std::size_t offered = page.copy.mouseActions.size() - kFirstOfferedAction;
        if (names.size() > offered) names.resize(offered);
        for (const std::string& name : names) events.addItem(name);
        group_ = FillFunctionGroups(&page.session, page.dialog, false);
        events.select(0);
        showAction(page);
    }

    bool command(PageContext& page, int id, int notification) override {
        switch (id) {
            case IDC_MOUSE_EVENTS:
                if (notification == LBN_SELCHANGE) showAction(page);
                return true;
            case IDC_PICK_GROUP:
                if (notification == CBN_SELCHANGE)
                    group_ = SwitchFunctionGroup(&page.session, page.dialog, group_);
                return true;
            case IDC_PICK_BROWSE: BrowseMacroFile(page.dialog); return true;
            case IDC_MOUSE_ASSIGN: {
                const PickedFunction picked = GetPickedFunction(&page.session, page.dialog, group_);
                if (picked.code == FunctionCode::None) {
                    ReportPageError(page.dialog, IDC_PICK_LIST);
                    return true;
                }
                action(page) = picked.code;
                return true;
            }
            case IDC_MOUSE_DEFAULT:
                action(page) = defaults(page)[selected(page)];
                showAction(page);
                return true;
            case IDC_MOUSE_ALL_DEFAULT:
                page.copy.mouseActions = defaults(page);
                showAction(page);
                return true;
            default: return false;
        }
    }

private:
    MouseActions defaults(PageContext& page) const {
        return vt_ ? VtMouseDefaults() : DefaultMouseActions(page.session.type());
    }
    static std::size_t selected(PageContext& page) {
        const int index = Control(page.dialog, IDC_MOUSE_EVENTS).selection().value_or(0);
        return static_cast<std::size_t>(std::max(index, 0)) + kFirstOfferedAction;
    }
    FunctionCode& action(PageContext& page) const { return page.copy.mouseActions[selected(page)]; }
    void showAction(PageContext& page) {
        group_ = SelectPickedFunction(&page.session, page.dialog, group_, action(page));
    }

    bool vt_;
    FunctionGroup group_ = FunctionGroup::Command;
};

constexpr char kToggleWord[] = "Toggle-";
constexpr int kImageCellWidth = 24;
constexpr UINT kItemHeight = 18;

// A button's picture centred in its cell; its number when the language library has no picture.
void DrawButtonImage(HDC dc, const RECT& rect, int image) {
    const ToolbarMetrics& metrics = CurrentToolbarMetrics();
    RECT cell{rect.left + 2, rect.top + 1, rect.left + 2 + kImageCellWidth, rect.bottom - 1};
    const int x = cell.left + (kImageCellWidth - metrics.image.cx) / 2;
    const int y = cell.top + (cell.bottom - cell.top - metrics.image.cy) / 2;
    if (DrawToolbarImage(dc, x, y, image)) return;
    FrameRect(dc, &cell, GetSysColorBrush(COLOR_BTNSHADOW));
    const std::string number = Format("%i", image);
    DrawText(dc, number.c_str(), -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

class ToolbarPage : public OptionsPage {
public:
    void load(PageContext& page) override {
        const Control images(page.dialog, IDC_TOOL_BITMAPS);
        images.clearItems();
        for (int image = 0; image < kToolbarImageCount; ++image) images.addItem(Format("%i", image));
        group_ = FillFunctionGroups(&page.session, page.dialog, false);
        fillSlots(page, 0);
    }

    bool command(PageContext& page, int id, int notification) override {
        const Control slots(page.dialog, IDC_TOOL_SLOTS);
        const int slot = slots.selection().value_or(0);
        ToolbarLayout& layout = page.copy.toolbar;
        switch (id) {
            case IDC_PICK_GROUP:
                if (notification == CBN_SELCHANGE)
                    group_ = SwitchFunctionGroup(&page.session, page.dialog, group_);
                return true;
            case IDC_PICK_BROWSE: BrowseMacroFile(page.dialog); return true;
            case IDC_TOOL_SLOTS:
                if (notification == CBN_SELCHANGE) showSlot(page, slot);
                return true;
            case IDC_TOOL_ASSIGN: assign(page, slot); break;
            case IDC_TOOL_SLOT_DEFAULT:
                layout[static_cast<std::size_t>(slot)] =
                    DefaultToolbarLayout(page.session.type())[static_cast<std::size_t>(slot)];
                break;
            case IDC_TOOL_ALL_DEFAULT: layout = DefaultToolbarLayout(page.session.type()); break;
            case IDC_TOOL_SPACER: layout[static_cast<std::size_t>(slot)] = ToolbarButton{}; break;
            default: return false;
        }
        Control(page.dialog, IDC_TOOL_BITMAPS).select(-1);
        fillSlots(page, slot);
        return true;
    }

    std::optional<LRESULT> message(PageContext& page, UINT message, WPARAM, LPARAM lParam) override {
        if (message == WM_MEASUREITEM) {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item.CtlID != IDC_TOOL_BITMAPS && item.CtlID != IDC_TOOL_SLOTS) return std::nullopt;
            item.itemHeight = std::max<UINT>(kItemHeight, CurrentToolbarMetrics().image.cy + 3);
            return TRUE;
        }
        if (message != WM_DRAWITEM) return std::nullopt;
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlID != IDC_TOOL_BITMAPS && item.CtlID != IDC_TOOL_SLOTS) return std::nullopt;
        DrawToolbarButtonItem(page, item);
        return TRUE;
    }

private:
    void fillSlots(PageContext& page, int selected) const {
        const Control slots(page.dialog, IDC_TOOL_SLOTS);
        slots.clearItems();
        for (std::size_t index = 0; index < page.copy.toolbar.size(); ++index)
            slots.addItem(Format("%zu", index));
        slots.select(selected);
    }

    void showSlot(PageContext& page, int slot) {
        const ToolbarButton& button = page.copy.toolbar[static_cast<std::size_t>(slot)];
        if (!button.isSeparator())
            group_ = SelectPickedFunction(&page.session, page.dialog, group_, button.command);
    }

    // A spacer becomes a button only with both a picture and a function.
    void assign(PageContext& page, int slot) {
        ToolbarButton& button = page.copy.toolbar[static_cast<std::size_t>(slot)];
        const std::optional<int> image = Control(page.dialog, IDC_TOOL_BITMAPS).selection();
        const PickedFunction picked = GetPickedFunction(&page.session, page.dialog, group_);
        const bool hasFunction = picked.code != FunctionCode::None;
        if (button.isSeparator() && (!image || !hasFunction)) return;
        if (image) button.image = *image;
        if (hasFunction) button.command = picked.code;
        button.state = ButtonState::Enabled;
        const std::string text =
            FormatFunctionCode(page.session.type(), button.command, ActionTextForm::Short);
        button.style = StartsWithIgnoringCase(text, kToggleWord) ? ButtonStyle::Check : ButtonStyle::Push;
    }

    void DrawToolbarButtonItem(PageContext& page, const DRAWITEMSTRUCT& item) const {
        if (item.itemID == static_cast<UINT>(-1)) return;
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        if (item.CtlID == IDC_TOOL_BITMAPS) {
            DrawButtonImage(item.hDC, item.rcItem, static_cast<int>(item.itemID));
        } else if (item.itemID < page.copy.toolbar.size()) {
            const ToolbarButton& button = page.copy.toolbar[item.itemID];
            RECT text = item.rcItem;
            text.left += kImageCellWidth + 8;
            std::string label = GetUiString(UiStringId::ToolbarSpacer);
            if (!button.isSeparator()) {
                DrawButtonImage(item.hDC, item.rcItem, button.image);
                label = FormatFunctionCode(page.session.type(), button.command, ActionTextForm::Short);
            }
            DrawText(item.hDC, label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if ((item.itemState & ODS_FOCUS) != 0) {
            RECT focus = item.rcItem;
            DrawFocusRect(item.hDC, &focus);
        }
    }

    FunctionGroup group_ = FunctionGroup::Command;
};

}  // namespace

std::unique_ptr<OptionsPage> MakeMousePage() {
    return std::make_unique<MousePage>(false);
}
std::unique_ptr<OptionsPage> MakeVtMousePage() {
    return std::make_unique<MousePage>(true);
}
std::unique_ptr<OptionsPage> MakeToolbarPage() {
    return Make<ToolbarPage>();
}

}  // namespace vantro
