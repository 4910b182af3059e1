// Pages of controls inside one dialog: each page is a dialog template whose controls are created in the
// dialog itself, at the place of a hidden placeholder control, and shown while the page is chosen.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shared/bytes.h"
#include "shared/enums.h"

namespace vantro {

// One control of a standard (not extended) dialog template, with its rectangle in dialog units.
struct TemplateItem {
    DWORD style = 0;
    DWORD extendedStyle = 0;
    RECT units{};
    int id = 0;
    std::string className;
    std::string title;
    Bytes creationData;
};

// The items of a template; nothing when it is not a standard template or is cut short.
std::optional<std::vector<TemplateItem>> LoadDlgPageTemplate(ByteView resource);

// Empty the list box or combo box, add each text and select the first.
void FillListBox(std::span<const std::string> texts, HWND dialog, int control);
void FillComboBox(std::span<const std::string> texts, HWND dialog, int control);

inline constexpr int kPageControlsCreated = 1;
inline constexpr int kPageControlsDestroyed = 2;

enum class PageFlags { None = 0, Discardable = 1, CreateAtOnce = 2 };
template <>
inline constexpr bool kIsBitSet<PageFlags> = true;

struct DlgPage {
    int id = 0;
    PageFlags flags = PageFlags::None;
    std::string templateName;
    std::string caption;
    std::vector<TemplateItem> items;
    std::vector<HWND> controls;  // empty while the page has none
};

// The owner hears of created and destroyed controls as WM_COMMAND with the notification id in the low
// word, kPageControlsCreated or kPageControlsDestroyed in the high word and the page id as lParam.
class DlgPageSet {
public:
    DlgPageSet() = default;
    ~DlgPageSet() { FreeDlgPageSet(); }
    DlgPageSet(const DlgPageSet&) = delete;
    DlgPageSet& operator=(const DlgPageSet&) = delete;

    void InitDlgPageSet(int notifyId, HWND dialog, int placeholderId, int keep);
    // Gives the new number of pages; 0 when the template cannot be loaded.
    int AddDlgPage(HMODULE module, const char* templateName, int pageId, PageFlags flags,
                   std::string_view caption = {});
    bool ShowDlgPage(int pageId);
    void SetDlgPageLimits(int keepCount, int highWater);
    DlgPage* FindDlgPage(int pageId);
    void ReleaseDlgPage(DlgPage& page);
    void FreeDlgPageSet();
    bool CreateDlgPageControls(DlgPage& page);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    HWND owner() const { return dialog_; }

private:
    void notify(int code, int pageId) const;
    void TrimDlgPageControls();
    int pagesWithControls() const;

    int notifyId_ = 0;
    HWND dialog_ = nullptr;
    int placeholderId_ = 0;
    int keep_ = 1;
    int highWater_ = 1;
    int visible_ = -1;
    std::vector<DlgPage> pages_;
};

}  // namespace vantro
