#include "config/options/options_dialog.h"

#include <memory>
#include <vector>

#include "config/options/color_square.h"
#include "config/options/page_container.h"
#include "config/options/profile_dialogs.h"
#include "config/options/screen_pick.h"
#include "config/options/settings_apply.h"
#include "config/settings/settings_file.h"
#include "engine/vt/vt_state.h"
#include "language/ids/options.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/controls.h"
#include "terminal/paint/colors.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/help.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kPageNotifications = 12345;
constexpr char kCurrentModeProperty[] = "CurrentMode";
// Posted to itself once the dialog runs, when the session window may take clicks for picks again.
constexpr UINT UM_ENABLEOWNER = WM_USER + 200;

constexpr int kIconCell = 32;
constexpr int kIconTop = 4;
constexpr int kCaptionOffset = 38;
constexpr int kItemExtraHeight = 42;
constexpr COLORREF kTransparent = RGB(255, 0, 255);

std::string ListName(std::string_view profileName) {
    return IsDefaultName(profileName) ? std::string(kDefaultListName) : std::string(profileName);
}

// Copies a cell of the bitmap with one colour left out, through a mask.
void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int sourceY, int size,
                           COLORREF transparent) {
    const OwnedDc source(CreateCompatibleDC(dc));
    const OwnedDc maskDc(CreateCompatibleDC(dc));
    const OwnedBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    if (!source || !maskDc || !mask) return;
    const HGDIOBJ oldSource = SelectObject(source.get(), bitmap);
    const HGDIOBJ oldMask = SelectObject(maskDc.get(), mask.get());
    SetBkColor(source.get(), transparent);
    BitBlt(maskDc.get(), 0, 0, size, size, source.get(), sourceX, sourceY, SRCCOPY);
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, size, size, source.get(), sourceX, sourceY, SRCINVERT);
    BitBlt(dc, x, y, size, size, maskDc.get(), 0, 0, SRCAND);
    BitBlt(dc, x, y, size, size, source.get(), sourceX, sourceY, SRCINVERT);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    SelectObject(maskDc.get(), oldMask);
    SelectObject(source.get(), oldSource);
}

void FillOwnerDrawItem(const DRAWITEMSTRUCT& item) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
}

void DrawOwnerDrawFocus(const DRAWITEMSTRUCT& item) {
    RECT rect = item.rcItem;
    DrawFocusRect(item.hDC, &rect);
}

// The file holds only the colours that differ from their defaults, so the others go back to those first.
void RestoreSystemColors() {
    for (int index = 0; index < kLogicalColorCount; ++index) {
        const COLORREF standard = LogicalColors()[static_cast<std::size_t>(index)].standard;
        SetPaletteColor(index, GetRValue(standard), GetGValue(standard), GetBValue(standard));
    }
    ReadSystemColors();
}

// The options dialog and the VT options container are one dialog over two page tables.
class OptionsDialog : public Dialog {
public:
    OptionsDialog(Session& session, std::span<const OptionsPageRow> table, const char* templateName)
        : Dialog(templateName, kNoHelp),
          session_(session),
          before_(session.profile),
          copy_(session.profile),
          rows_(AvailablePages(table, session.type())) {
        modesBefore_.online = session.block().vt.online != 0;
        modesBefore_.displayControls = session.isVt() && VtDisplayControls(session);
        modes_ = modesBefore_;
    }

private:
    static bool VtDisplayControls(Session& session) {
        return (VtStateOf(session).mode & vt_mode::kDisplayControls) != 0;
    }

    PageContext context() { return {window(), session_, copy_, modes_}; }

    void onInit() override {
        RegisterColorSquareClass();
        icons_.reset(LoadBitmap(LanguageModule(), MAKEINTRESOURCE(IDB_OPT_PAGE_ICONS)));
        const std::vector<std::string> captions = LoadTextList(TextListId::OptionsCaptions);
        control(IDC_OPT_PLACEHOLDER).show(false);
        pages_.InitDlgPageSet(kPageNotifications, window(), IDC_OPT_PLACEHOLDER, 1);
        const Control list = control(IDC_OPT_PAGE_LIST);
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            const OptionsPageRow& row = *rows_[index];
            const std::size_t caption = static_cast<std::size_t>(row.caption);
            const std::string text = caption < captions.size() ? captions[caption] : std::string();
            list.addItem(text);
            pages_.AddDlgPage(LanguageModule(), row.templateName, static_cast<int>(index),
                              PageFlags::Discardable, text);
        }
        control(IDC_OPT_LOAD).enable(!IsDisabled(Feature::LoadingProfiles));
        control(IDC_OPT_SAVE_AS).enable(!IsDisabled(Feature::SavingProfiles));
        setTitle();
        if (!rows_.empty()) {
            list.select(0);
            showPage(0);
        }
        PostMessage(window(), UM_ENABLEOWNER, 0, 0);
    }

    void setTitle() {
        SetWindowText(window(),
                      FormatUiString(UiStringId::OptionsTitle, ListName(session_.profile.name)).c_str());
    }

    void showPage(int index) {
        storePage();
        if (!pages_.ShowDlgPage(index)) return;
        current_ = index;
        SetProp(window(), kCurrentModeProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(index + 1)));
        page_ = rows_[static_cast<std::size_t>(index)]->make();
        loadPage();
    }

    void loadPage() {
        if (!page_) return;
        PageContext page = context();
        LoadBindings(window(), page_->bindings(), copy_);
        page_->load(page);
        SetScreenPickTarget(session_, page_->picksCells() ? window() : nullptr);
    }

    // Bindings first, so that the page may mend what they stored.
    void storePage() {
        if (!page_) return;
        PageContext page = context();
        StoreBindings(window(), page_->bindings(), copy_);
        page_->store(page);
    }

    void onOk() override { finish(false); }

    void finish(bool saveAs) {
        storePage();
        if (saveAs) {
            if (!SaveProfileDialog(window(), session_, copy_, UiStringId::SaveProfileTitle)) {
                loadPage();
                return;
            }
        } else if (Settings().autoSave) {
            WriteProfileCopy(session_, copy_, copy_.name);
        }
        ApplyOptions(session_, {before_, copy_, modesBefore_, modes_});
        close(IDOK);
    }

    void onCancel() override {
        storePage();
        RestoreSystemColors();
        close(0);
        if (HWND sessionWindow = WindowOf(session_)) {
            SetSessionTitle(session_);
            InvalidateRect(sessionWindow, nullptr, TRUE);
        }
    }

    void close(INT_PTR result) {
        SetScreenPickTarget(session_, nullptr);
        page_.reset();
        pages_.FreeDlgPageSet();
        RemoveProp(window(), kCurrentModeProperty);
        end(result);
    }

    void loadProfile() {
        storePage();
        NameListRequest request;
        request.session = &session_;
        request.listKey = kProfileNamesKey;
        request.showDefault = true;
        request.classFilter = true;
        request.title = UiStringId::LoadProfileTitle;
        if (ChooseName(window(), request)) {
            copy_ = ReadProfileCopy(session_, request.chosen);
            setTitle();
        }
        loadPage();
    }

    void onHelp() override {
        if (current_ >= 0) ShowHelp(window(), rows_[static_cast<std::size_t>(current_)]->helpContext);
    }

    void onCommand(int id, int notification) override {
        if (id == IDC_OPT_PAGE_LIST) {
            if (notification != LBN_SELCHANGE) return;
            const std::optional<int> chosen = control(IDC_OPT_PAGE_LIST).selection();
            if (chosen && *chosen != current_) showPage(*chosen);
            return;
        }
        if (id == kPageNotifications) return;
        if (id == IDC_OPT_LOAD) return loadProfile();
        if (id == IDC_OPT_SAVE_AS) return finish(true);
        if (page_) {
            PageContext page = context();
            page_->command(page, id, notification);
        }
    }

    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (std::optional<LRESULT> answer = Dialog::onMessage(message, wParam, lParam)) return answer;
        switch (message) {
            case UM_ENABLEOWNER:
                if (HWND owner = GetWindow(window(), GW_OWNER)) EnableWindow(owner, TRUE);
                return 0;
            case UM_PAGEERROR:
                PlayBeep();
                control(static_cast<int>(wParam)).focus();
                return 0;
            case WM_MEASUREITEM: {
                auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                if (item.CtlID != IDC_OPT_PAGE_LIST) break;
                item.itemHeight = static_cast<UINT>(TextHeight() + kItemExtraHeight);
                return TRUE;
            }
            case WM_DRAWITEM: {
                const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                if (item.CtlID != IDC_OPT_PAGE_LIST) break;
                DrawOptionPageItem(item);
                return TRUE;
            }
            default: break;
        }
        if (!page_) return std::nullopt;
        PageContext page = context();
        return page_->message(page, message, wParam, lParam);
    }

    int TextHeight() const {
        HDC dc = GetDC(window());
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(window(), WM_GETFONT, 0, 0)));
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window(), dc);
        return metrics.tmHeight;
    }

    void DrawOptionPageItem(const DRAWITEMSTRUCT& item) {
        if (item.itemID == static_cast<UINT>(-1)) return;
        if ((item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
            FillOwnerDrawItem(item);
            const std::size_t index = item.itemID;
            const RECT& rect = item.rcItem;
            if (icons_ && index < rows_.size()) {
                const int x = rect.left + (rect.right - rect.left - kIconCell) / 2;
                DrawTransparentBitmap(item.hDC, icons_.get(), x, rect.top + kIconTop,
                                      rows_[index]->icon * kIconCell, 0, kIconCell, kTransparent);
            }
            const bool selected = (item.itemState & ODS_SELECTED) != 0;
            SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            SetBkMode(item.hDC, TRANSPARENT);
            RECT text = rect;
            text.top += kCaptionOffset;
            const std::string caption =
                Control(window(), IDC_OPT_PAGE_LIST).itemText(static_cast<int>(index));
            DrawText(item.hDC, caption.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if ((item.itemState & ODS_FOCUS) != 0 && (item.itemAction & (ODA_FOCUS | ODA_DRAWENTIRE)) != 0)
            DrawOwnerDrawFocus(item);
    }

    Session& session_;
    const Profile before_;
    Profile copy_;
    VtLiveModes modesBefore_;
    VtLiveModes modes_;
    std::vector<const OptionsPageRow*> rows_;
    DlgPageSet pages_;
    std::unique_ptr<OptionsPage> page_;
    int current_ = -1;
    OwnedBitmap icons_;
};

}  // namespace

namespace {

// The session window takes clicks while the dialog runs, for picks, so its menu could open a second one.
struct OptionsOpen {
    bool open = false;
};

INT_PTR RunOptionsDialog(Session& session, std::span<const OptionsPageRow> table, const char* templateName) {
    bool& open = session.state<OptionsOpen>().open;
    if (open) {
        PlayBeep();
        return 0;
    }
    open = true;
    OptionsDialog dialog(session, table, templateName);
    const INT_PTR result = dialog.runModal(WindowOf(session));
    open = false;
    return result;
}

}  // namespace

INT_PTR ShowOptionsDialog(Session& session) {
    return RunOptionsDialog(session, session.isVt() ? VtPageTable() : OptionsPageTable(), "NEWOPTIONS");
}

INT_PTR ShowVtOptionsDialog(Session& session) {
    return RunOptionsDialog(session, VtContainerPageTable(), "VTOPTIONS");
}

}  // namespace vantro
