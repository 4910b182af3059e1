#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/frontend.h"
#include "language/ids/font_dialog.h"
#include "shared/text.h"
#include "terminal/paint/fonts.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kFontHelp = 31140;
constexpr int kSmallestPoints = 4;
constexpr int kLargestPoints = 30;
constexpr std::size_t kSampleLength = 18;
constexpr int kMinItemHeight = 12;
constexpr std::size_t kBitmapFaceStyles = 4;
// The weights of the style names, in the order of their list; the second name is the italic one.
constexpr std::array<int, 6> kStyleWeights = {400, 400, 700, 700, 600, 600};
constexpr std::size_t kItalicStyle = 1;
// The item data of a face: which kind of face it is.
constexpr LPARAM kTrueTypeItem = 1;
constexpr LPARAM kProportionalItem = 2;
constexpr COLORREF kSampleBackground = RGB(192, 192, 192);
constexpr char kScalableMark[] = "TTF";

bool IsListedFace(std::string_view face) {
    return !StartsWithIgnoringCase(face, "ALA ") && !EqualsIgnoringCase(face, kVtFontFace) &&
           !EqualsIgnoringCase(face, kAplFontFace) && !face.empty() && face[0] != '@';
}

struct FaceList {
    BYTE charset;
    bool proportional;                                  // proportional faces are offered too
    std::vector<std::pair<std::string, LPARAM>> faces;  // name, kind
};

int CALLBACK CollectFace(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM data) {
    auto& list = *reinterpret_cast<FaceList*>(data);
    const std::string face = font->lfFaceName;
    const bool fixed = (font->lfPitchAndFamily & 0x03) == FIXED_PITCH;
    if ((!fixed && !list.proportional) || !IsListedFace(face)) return 1;
    if (font->lfCharSet != list.charset) return 1;
    const bool known = std::any_of(list.faces.begin(), list.faces.end(),
                                   [&](const auto& entry) { return EqualsIgnoringCase(entry.first, face); });
    const LPARAM kind = ((type & TRUETYPE_FONTTYPE) ? kTrueTypeItem : 0) | (fixed ? 0 : kProportionalItem);
    if (!known) list.faces.emplace_back(face, kind);
    return 1;
}

struct StyleList {
    std::vector<std::pair<std::string, int>> styles;  // name, weight
};

int CALLBACK CollectStyle(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM data) {
    auto& list = *reinterpret_cast<StyleList*>(data);
    const std::string style =
        reinterpret_cast<const char*>(reinterpret_cast<const ENUMLOGFONTEX*>(font)->elfStyle);
    const bool known = std::any_of(list.styles.begin(), list.styles.end(),
                                   [&](const auto& entry) { return entry.first == style; });
    if (!known && !style.empty()) list.styles.emplace_back(style, font->lfWeight);
    return 1;
}

class FontDialog : public Dialog {
public:
    explicit FontDialog(Session& session) : Dialog("FONTSET", kFontHelp), session_(session) {}

    const LOGFONT& chosen() const { return chosen_; }

private:
    void onInit() override {
        styleNames_ = LoadTextList(TextListId::FontStyles);
        fillFaces();
        const std::string face = FieldText(session_.block().windowInfo.current.face);
        const Control faces = control(IDC_FONT_FACES);
        faces.select(faces.findItem(face).value_or(0));
        faceChanged(true);
    }

    void onCommand(int id, int notification) override {
        if (notification != LBN_SELCHANGE) return;
        if (id == IDC_FONT_FACES) faceChanged(false);
        if (id == IDC_FONT_STYLES || id == IDC_FONT_SIZES) rebuildFont();
    }

    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_MEASUREITEM: {
                auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                if (item->CtlID != IDC_FONT_FACES) break;
                const WindowDc dc(window());
                TEXTMETRIC metrics{};
                const SelectedObject font(dc.get(), GetWindowFont(window()));
                GetTextMetrics(dc.get(), &metrics);
                item->itemHeight = std::max<int>(kMinItemHeight, metrics.tmHeight);
                return TRUE;
            }
            case WM_DRAWITEM: {
                auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
                if (item->CtlID == IDC_FONT_FACES) drawFaceItem(*item);
                if (item->CtlID == IDC_FONT_PREVIEW) drawPreview(*item);
                return TRUE;
            }
            case WM_CTLCOLORSTATIC:
                if (reinterpret_cast<HWND>(lParam) != control(IDC_FONT_SAMPLE).window()) break;
                SetBkColor(reinterpret_cast<HDC>(wParam), kSampleBackground);
                return reinterpret_cast<LRESULT>(sampleBrush_.get());
            default: break;
        }
        return Dialog::onMessage(message, wParam, lParam);
    }

    void fillFaces() {
        // Every family once for each of its character sets, of which the session's is kept.
        FaceList list{.charset = SessionFontCharset(session_),
                      .proportional = session_.profile.fontProportional};
        const WindowDc dc(nullptr);
        LOGFONT wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesEx(dc.get(), &wanted, CollectFace, reinterpret_cast<LPARAM>(&list), 0);
        const Control faces = control(IDC_FONT_FACES);
        for (const auto& [face, kind] : list.faces) {
            const int index = faces.addItem(face);
            faces.send(LB_SETITEMDATA, index, kind);
        }
    }

    LPARAM selectedFaceKind() const {
        const Control faces = control(IDC_FONT_FACES);
        const std::optional<int> index = faces.selection();
        return index ? faces.send(LB_GETITEMDATA, *index) : 0;
    }

    bool selectedFaceIsTrueType() const { return (selectedFaceKind() & kTrueTypeItem) != 0; }

    // Fills the style and size lists for the face; at the start they show the session's font.
    void faceChanged(bool atStart) {
        const std::string face = control(IDC_FONT_FACES).selectedText().value_or("");
        const bool trueType = selectedFaceIsTrueType();
        const Control styles = control(IDC_FONT_STYLES);
        const Control sizes = control(IDC_FONT_SIZES);
        styles.clearItems();
        sizes.clearItems();
        styleWeights_.clear();
        if (trueType) {
            StyleList list;
            const WindowDc dc(nullptr);
            LOGFONT wanted{};
            wanted.lfCharSet = SessionFontCharset(session_);
            StoreText(wanted.lfFaceName, face);
            EnumFontFamiliesEx(dc.get(), &wanted, CollectStyle, reinterpret_cast<LPARAM>(&list), 0);
            for (const auto& [name, weight] : list.styles) {
                styles.addItem(name);
                styleWeights_.push_back(weight);
            }
            for (int points = kSmallestPoints; points <= kLargestPoints; ++points)
                sizes.addItem(Format("%i", points));
        } else {
            for (std::size_t i = 0; i < std::min(kBitmapFaceStyles, styleNames_.size()); ++i) {
                styles.addItem(styleNames_[i]);
                styleWeights_.push_back(kStyleWeights[i]);
            }
            for (const FontSize& size : ListFontSizes(face, SizeOrder::ByWidthThenHeight))
                sizes.addItem(Format("%ix%i", size.width, size.height));
        }

        const WinInfoRecord& record = session_.block().windowInfo.current;
        int styleIndex = 0;
        for (int i = 0; i < styles.itemCount(); ++i) {
            const bool italic = isItalicStyle(styles.itemText(i));
            if (styleWeights_[i] == record.fontWeight && italic == (record.italic != 0)) {
                styleIndex = i;
                break;
            }
        }
        styles.select(styles.itemCount() ? styleIndex : -1);

        std::string size;
        if (atStart && trueType) {
            const std::optional<FontMetrics> metrics = GetFontMetrics(ScreenFontOf(session_));
            size = Format("%i", metrics ? metrics->cellHeight - internalLeading() : record.live.cellHeight);
        } else if (atStart) {
            size = Format("%ix%i", record.live.cellWidth, record.live.cellHeight);
        }
        sizes.select(sizes.itemCount() ? sizes.findItem(size).value_or(0) : -1);
        rebuildFont();
    }

    int internalLeading() const {
        const WindowDc dc(nullptr);
        const SelectedObject selected(dc.get(), ScreenFontOf(session_));
        TEXTMETRIC metrics{};
        GetTextMetrics(dc.get(), &metrics);
        return metrics.tmInternalLeading;
    }

    bool isItalicStyle(std::string_view style) const {
        return styleNames_.size() > kItalicStyle &&
               Contains(ToLower(style), ToLower(styleNames_[kItalicStyle]));
    }

    void rebuildFont() {
        LOGFONT font = DefaultScreenFont();
        StoreText(font.lfFaceName, control(IDC_FONT_FACES).selectedText().value_or(""));
        font.lfCharSet = SessionFontCharset(session_);
        // A proportional face asked for as fixed-pitch would be swapped for another face.
        font.lfPitchAndFamily = (selectedFaceKind() & kProportionalItem) ? VARIABLE_PITCH : FIXED_PITCH;
        font.lfWeight = FW_NORMAL;
        font.lfItalic = FALSE;
        if (const std::optional<int> style = control(IDC_FONT_STYLES).selection()) {
            if (static_cast<std::size_t>(*style) < styleWeights_.size())
                font.lfWeight = styleWeights_[*style];
            font.lfItalic = isItalicStyle(control(IDC_FONT_STYLES).itemText(*style));
        }
        const std::string size = control(IDC_FONT_SIZES).selectedText().value_or("");
        if (const std::size_t x = size.find('x'); x != std::string::npos) {
            font.lfWidth = ParseInt(size);
            font.lfHeight = ParseInt(size.substr(x + 1));
        } else if (!size.empty()) {
            font.lfWidth = 0;
            font.lfHeight = -ParseInt(size);
        }
        chosen_ = font;
        sampleFont_.reset(CreateFontIndirect(&chosen_));
        const Control sample = control(IDC_FONT_SAMPLE);
        sample.send(WM_SETFONT, reinterpret_cast<WPARAM>(sampleFont_.get()), TRUE);
        sample.setText(GetUiString(UiStringId::FontSample).substr(0, kSampleLength));
        InvalidateRect(control(IDC_FONT_PREVIEW).window(), nullptr, TRUE);
    }

    void drawFaceItem(const DRAWITEMSTRUCT& item) const {
        if (item.itemID == static_cast<UINT>(-1)) return;
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        const OwnedBrush background(CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
        FillRect(item.hDC, &item.rcItem, background.get());
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = item.rcItem;
        const int markWidth = (text.bottom - text.top) * 3 / 2;
        if (item.itemData & kTrueTypeItem) drawScalableMark(item, markWidth, selected);
        text.left += markWidth;
        const std::string name = control(IDC_FONT_FACES).itemText(static_cast<int>(item.itemID));
        DrawTextA(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
    }

    // The library's two-colour mark, centred in front of the name: its drawn pixels take the text colour.
    void drawScalableMark(const DRAWITEMSTRUCT& item, int markWidth, bool selected) const {
        if (!scalableMark_) return;
        BITMAP size{};
        GetObject(scalableMark_.get(), sizeof size, &size);
        const OwnedDc memory(CreateCompatibleDC(item.hDC));
        if (!memory) return;
        const SelectedObject picture(memory.get(), scalableMark_.get());
        SetTextColor(item.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(128, 128, 128));
        SetBkColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const RECT& row = item.rcItem;
        BitBlt(item.hDC, row.left + (markWidth - size.bmWidth) / 2,
               row.top + (row.bottom - row.top - size.bmHeight) / 2, size.bmWidth, size.bmHeight,
               memory.get(), 0, 0, SRCCOPY);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }

    // The window that the session would need with the chosen font, to the scale of the screen.
    void drawPreview(const DRAWITEMSTRUCT& item) const {
        const RECT& area = item.rcItem;
        const OwnedBrush desktop(CreateSolidBrush(GetSysColor(COLOR_BACKGROUND)));
        FillRect(item.hDC, &area, desktop.get());
        const OwnedFont font(CreateFontIndirect(&chosen_));
        const std::optional<FontMetrics> metrics = GetFontMetrics(font.get());
        if (!metrics) return;
        const int toolbar = session_.block().toolbar.height;
        const SIZE client = ClientSizeForGrid(session_.rows(), session_.columns(),
                                              {metrics->cellWidth, metrics->cellHeight}, toolbar);
        RECT frame{0, 0, client.cx, client.cy};
        HWND owner = WindowOf(session_);
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, owner && GetMenu(owner));
        const double screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const double screenHeight = GetSystemMetrics(SM_CYSCREEN);
        const double scale =
            std::min((area.right - area.left) / screenWidth, (area.bottom - area.top) / screenHeight);
        const auto scaled = [&](double value) { return static_cast<int>(std::lround(value * scale)); };
        RECT window{area.left, area.top, area.left + scaled(frame.right - frame.left),
                    area.top + scaled(frame.bottom - frame.top)};
        const OwnedBrush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        const OwnedBrush caption(CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION)));
        const OwnedBrush black(CreateSolidBrush(RGB(0, 0, 0)));
        FillRect(item.hDC, &window, face.get());
        FrameRect(item.hDC, &window, black.get());
        const int border = scaled(-frame.left);
        const RECT title{window.left + border, window.top + border, window.right - border,
                         window.top + border + std::max(1, scaled(GetSystemMetrics(SM_CYCAPTION)))};
        FillRect(item.hDC, &title, caption.get());
        RECT grid{window.left + border, window.bottom - border - scaled(client.cy - toolbar),
                  window.right - border, window.bottom - border};
        FillRect(item.hDC, &grid, black.get());
    }

    Session& session_;
    std::vector<std::string> styleNames_;
    std::vector<int> styleWeights_;
    LOGFONT chosen_{};
    OwnedFont sampleFont_;
    OwnedBrush sampleBrush_{CreateSolidBrush(kSampleBackground)};
    OwnedBitmap scalableMark_{LoadBitmap(LanguageModule(), kScalableMark)};
};

}  // namespace

void ShowFontDialog(Session& session) {
    FontDialog dialog(session);
    if (dialog.runModal(WindowOf(session)) != IDOK) return;
    if (!SetSessionFont(session, dialog.chosen())) return;
    if (session.block().header.windowState != WindowState::Maximized || session.profile.forceExactWindowSize)
        SizeWindowToScreen(session, true);
    if (HWND window = WindowOf(session)) InvalidateRect(window, nullptr, TRUE);
}

}  // namespace vantro
