#include "config/options/page_container.h"

#include <algorithm>

#include "shared/text.h"
#include "shared/win32/controls.h"

namespace vantro {
namespace {

constexpr WORD kOrdinalMark = 0xFFFF;
constexpr WORD kExtendedSignature = 0xFFFF;

// The predefined control classes that a template may name by ordinal.
constexpr const char* kOrdinalClasses[] = {"Button", "Edit", "Static", "Listbox", "Scrollbar", "Combobox"};
constexpr WORD kFirstClassOrdinal = 0x80;

// Templates are little-endian words, and their parts start on word and double-word boundaries.
class TemplateReader {
public:
    explicit TemplateReader(ByteView bytes) : bytes_(bytes) {}

    std::optional<WORD> word() {
        if (offset_ + 2 > bytes_.size()) return std::nullopt;
        const WORD value = static_cast<WORD>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
        offset_ += 2;
        return value;
    }
    std::optional<DWORD> dword() {
        const std::optional<WORD> low = word();
        const std::optional<WORD> high = low ? word() : std::nullopt;
        if (!high) return std::nullopt;
        return static_cast<DWORD>(*low | static_cast<DWORD>(*high) << 16);
    }
    std::optional<short> coordinate() {
        const std::optional<WORD> value = word();
        if (!value) return std::nullopt;
        return static_cast<short>(*value);
    }
    // A text of UTF-16 units up to a zero, kept as far as it is ASCII.
    std::optional<std::string> text() {
        std::string result;
        for (;;) {
            const std::optional<WORD> unit = word();
            if (!unit) return std::nullopt;
            if (*unit == 0) return result;
            result += *unit < 0x80 ? static_cast<char>(*unit) : '?';
        }
    }
    // An ordinal or a text; an ordinal comes back as its number and an empty text.
    std::optional<std::pair<int, std::string>> ordinalOrText() {
        const std::optional<WORD> first = word();
        if (!first) return std::nullopt;
        if (*first == kOrdinalMark) {
            const std::optional<WORD> ordinal = word();
            if (!ordinal) return std::nullopt;
            return std::pair<int, std::string>{*ordinal, {}};
        }
        if (*first == 0) return std::pair<int, std::string>{0, {}};
        offset_ -= 2;
        std::optional<std::string> value = text();
        if (!value) return std::nullopt;
        return std::pair<int, std::string>{-1, std::move(*value)};
    }
    std::optional<Bytes> bytes(std::size_t count) {
        if (offset_ + count > bytes_.size()) return std::nullopt;
        Bytes result(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(offset_ + count));
        offset_ += count;
        return result;
    }
    void alignToDword() { offset_ = (offset_ + 3) & ~std::size_t{3}; }

private:
    ByteView bytes_;
    std::size_t offset_ = 0;
};

std::optional<TemplateItem> ReadItem(TemplateReader& reader) {
    reader.alignToDword();
    TemplateItem item;
    const std::optional<DWORD> style = reader.dword();
    const std::optional<DWORD> extended = reader.dword();
    const std::optional<short> x = reader.coordinate(), y = reader.coordinate();
    const std::optional<short> cx = reader.coordinate(), cy = reader.coordinate();
    const std::optional<WORD> id = reader.word();
    if (!style || !extended || !x || !y || !cx || !cy || !id) return std::nullopt;
    item.style = *style;
    item.extendedStyle = *extended;
    item.units = {*x, *y, *x + *cx, *y + *cy};
    item.id = static_cast<short>(*id);
    const auto className = reader.ordinalOrText();
    if (!className) return std::nullopt;
    if (className->first >= kFirstClassOrdinal && className->first < kFirstClassOrdinal + 6) {
        item.className = kOrdinalClasses[className->first - kFirstClassOrdinal];
    } else if (className->first < 0) {
        item.className = className->second;
    } else {
        return std::nullopt;
    }
    const auto title = reader.ordinalOrText();
    if (!title) return std::nullopt;
    item.title = title->first > 0 ? Format("#%d", title->first) : title->second;
    const std::optional<WORD> extra = reader.word();
    if (!extra) return std::nullopt;
    std::optional<Bytes> data = reader.bytes(*extra);
    if (!data) return std::nullopt;
    item.creationData = std::move(*data);
    return item;
}

bool KeepsTextWhileHidden(HWND control) {
    char className[16] = {};
    GetClassName(control, className, sizeof className);
    if (EqualsIgnoringCase(className, "Static")) return true;
    const LONG_PTR style = GetWindowLongPtr(control, GWL_STYLE);
    return EqualsIgnoringCase(className, "Button") && (style & BS_BITMAP) != 0;
}

}  // namespace

std::optional<std::vector<TemplateItem>> LoadDlgPageTemplate(ByteView resource) {
    TemplateReader reader(resource);
    const std::optional<DWORD> style = reader.dword();
    if (!style) return std::nullopt;
    // The extended form starts with its version 1 and the signature.
    if ((*style & 0xFFFF) == 1 && (*style >> 16) == kExtendedSignature) return std::nullopt;
    const std::optional<DWORD> extended = reader.dword();
    const std::optional<WORD> count = reader.word();
    if (!extended || !count) return std::nullopt;
    for (int skip = 0; skip < 4; ++skip) {
        if (!reader.coordinate()) return std::nullopt;
    }
    if (!reader.ordinalOrText() || !reader.ordinalOrText() || !reader.text()) return std::nullopt;
    if ((*style & DS_SETFONT) != 0 && (!reader.word() || !reader.text())) return std::nullopt;
    std::vector<TemplateItem> items;
    for (int index = 0; index < *count; ++index) {
        std::optional<TemplateItem> item = ReadItem(reader);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}

void FillListBox(std::span<const std::string> texts, HWND dialog, int control) {
    const Control list(dialog, control);
    list.clearItems();
    list.setItems(texts);
    list.select(0);
}

void FillComboBox(std::span<const std::string> texts, HWND dialog, int control) {
    FillListBox(texts, dialog, control);
}

void DlgPageSet::InitDlgPageSet(int notifyId, HWND dialog, int placeholderId, int keep) {
    FreeDlgPageSet();
    notifyId_ = notifyId;
    dialog_ = dialog;
    placeholderId_ = placeholderId;
    keep_ = highWater_ = std::max(keep, 1);
    visible_ = -1;
}

int DlgPageSet::AddDlgPage(HMODULE module, const char* templateName, int pageId, PageFlags flags,
                           std::string_view caption) {
    if (!dialog_ || !templateName) return 0;
    HRSRC found = FindResource(module, templateName, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return 0;
    const ByteView bytes(static_cast<const Byte*>(data), SizeofResource(module, found));
    std::optional<std::vector<TemplateItem>> items = LoadDlgPageTemplate(bytes);
    if (!items) return 0;
    DlgPage page{pageId, flags, templateName, std::string(caption), std::move(*items), {}};
    pages_.push_back(std::move(page));
    if (HasAny(flags, PageFlags::CreateAtOnce)) CreateDlgPageControls(pages_.back());
    return pageCount();
}

DlgPage* DlgPageSet::FindDlgPage(int pageId) {
    const auto found =
        std::find_if(pages_.begin(), pages_.end(), [&](const DlgPage& each) { return each.id == pageId; });
    return found == pages_.end() ? nullptr : &*found;
}

bool DlgPageSet::CreateDlgPageControls(DlgPage& page) {
    if (!page.controls.empty()) return true;
    HWND placeholder = GetDlgItem(dialog_, placeholderId_);
    if (!placeholder) return false;
    RECT origin{};
    GetWindowRect(placeholder, &origin);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&origin), 2);
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog_, WM_GETFONT, 0, 0));
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(dialog_, GWLP_HINSTANCE));
    HWND after = placeholder;
    for (const TemplateItem& item : page.items) {
        RECT rect = item.units;
        MapDialogRect(dialog_, &rect);
        DWORD style = item.style & ~WS_VISIBLE;
        DWORD extended = item.extendedStyle;
        // Edits and lists drawn sunken, as the dialog manager draws them in a dialog of its own.
        const bool sunken =
            EqualsIgnoringCase(item.className, "Edit") || EqualsIgnoringCase(item.className, "Listbox");
        if (sunken && (style & WS_BORDER) != 0) {
            style &= ~WS_BORDER;
            extended |= WS_EX_CLIENTEDGE;
        }
        void* creation = item.creationData.empty() ? nullptr : const_cast<Byte*>(item.creationData.data());
        HWND control = CreateWindowEx(
            extended, item.className.c_str(), item.title.c_str(), style | WS_CHILD, origin.left + rect.left,
            origin.top + rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, creation);
        if (!control) break;
        SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        page.controls.push_back(control);
        after = control;
    }
    notify(kPageControlsCreated, page.id);
    return page.controls.size() == page.items.size();
}

void DlgPageSet::ReleaseDlgPage(DlgPage& page) {
    if (page.controls.empty()) return;
    for (HWND control : page.controls) DestroyWindow(control);
    page.controls.clear();
    notify(kPageControlsDestroyed, page.id);
}

bool DlgPageSet::ShowDlgPage(int pageId) {
    if (pageId == visible_) return true;
    DlgPage* page = FindDlgPage(pageId);
    if (!page) return false;
    const bool dialogShown = IsWindowVisible(dialog_) != FALSE;
    RECT updated{};
    if (dialogShown) {
        GetUpdateRect(dialog_, &updated, FALSE);
        UpdateWindow(dialog_);
    }
    if (dialogShown) SendMessage(dialog_, WM_SETREDRAW, FALSE, 0);
    if (DlgPage* old = FindDlgPage(visible_)) {
        for (HWND control : old->controls) {
            ShowWindow(control, SW_HIDE);
            if (!KeepsTextWhileHidden(control)) SetWindowText(control, "");
        }
    }
    const bool created = page->controls.empty();
    CreateDlgPageControls(*page);
    for (std::size_t index = 0; index < page->controls.size(); ++index) {
        HWND control = page->controls[index];
        if (!created && !KeepsTextWhileHidden(control))
            SetWindowText(control, page->items[index].title.c_str());
        if ((page->items[index].style & WS_VISIBLE) != 0) ShowWindow(control, SW_SHOWNA);
    }
    visible_ = pageId;
    // Switching redrawing on shows a window, so a dialog not yet shown is left alone.
    if (!dialogShown) {
        TrimDlgPageControls();
        return true;
    }
    SendMessage(dialog_, WM_SETREDRAW, TRUE, 0);
    RECT area{};
    if (HWND placeholder = GetDlgItem(dialog_, placeholderId_)) {
        GetWindowRect(placeholder, &area);
        MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&area), 2);
    }
    UnionRect(&area, &area, &updated);
    InvalidateRect(dialog_, &area, TRUE);
    if (HWND frame = GetDlgItem(dialog_, placeholderId_ + 1)) InvalidateRect(frame, nullptr, TRUE);
    RedrawWindow(dialog_, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    TrimDlgPageControls();
    return true;
}

void DlgPageSet::SetDlgPageLimits(int keepCount, int highWater) {
    keep_ = std::max(keepCount, 1);
    highWater_ = std::max(highWater, keep_);
    TrimDlgPageControls();
}

int DlgPageSet::pagesWithControls() const {
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(),
                                          [](const DlgPage& each) { return !each.controls.empty(); }));
}

void DlgPageSet::TrimDlgPageControls() {
    if (pagesWithControls() <= keep_) return;
    for (DlgPage& page : pages_) {
        if (pagesWithControls() <= keep_) break;
        if (page.id != visible_ && HasAny(page.flags, PageFlags::Discardable)) ReleaseDlgPage(page);
    }
}

void DlgPageSet::FreeDlgPageSet() {
    for (DlgPage& page : pages_) ReleaseDlgPage(page);
    pages_.clear();
    visible_ = -1;
}

void DlgPageSet::notify(int code, int pageId) const {
    if (dialog_ && IsWindow(dialog_))
        SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(notifyId_, code), static_cast<LPARAM>(pageId));
}

}  // namespace vantro
