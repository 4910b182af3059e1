/*
 * Shows macro texts in a tabbed Win32 window and passes the run, stop, continue and end commands
 * on to the host. Messages reach the object through Procedure and handle, and menu commands go on
 * to command. The tab at an index belongs to the sheet at the same index of sheets_, so addSheet
 * and removeSheet change both together. current() needs at least one sheet, so a removal that may
 * empty the list is followed by addSheet. create must succeed before the other methods are used,
 * and close destroys the window but not the object.
 */
#include "macro/editor/macro_editor.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "language/ids/common.h"
#include "language/ids/macro_editor.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "terminal/ui/file_dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"

namespace vantro {
namespace {

constexpr char kWindowClass[] = "VantroMacroEditor";
constexpr char kPlaceKey[] = "Editor Window";
// 4 << 20 is 4,194,304. It is passed as the limit when a file is read and also bounds what can be
// typed into a sheet.
constexpr std::size_t kLargestFile = 4 << 20;
constexpr int kEditId = 100;
constexpr int kTabsId = 101;

struct Sheet {
    std::string path;  // empty until saved
    // Holds the live text, of which the struct has no copy. Copying a Sheet copies only the
    // handle; removeSheet destroys the control, or the main window does so along with its other
    // children.
    HWND edit = nullptr;
    bool modified = false;
};

enum class Answer { Yes, No, Cancel };

class EditorWindow final : public MacroEditor {
public:
    EditorWindow(std::string_view title, MacroEditorHost& host) : title_(title), host_(host) {}
    ~EditorWindow() override {
        // The controls go with their parent, and only then is the font they draw with deleted.
        // After close() window_ is null and there is nothing left to destroy.
        if (window_) DestroyWindow(window_);
        if (font_) DeleteObject(font_);
    }

    // The order matters: addSheet inserts a tab and gives the new edit control the font, so tabs_
    // and font_ must be made before it runs. A failure to make the main window is what returns
    // false.
    bool create() {
        RegisterClassOnce();
        window_ = CreateWindowEx(0, kWindowClass, title_.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                 CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr,
                                 LoadMenu(LanguageModule(), "MACROEDITOR"), GetModuleHandle(nullptr), this);
        if (!window_) return false;
        tabs_ = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0,
                               0, 0, 0, window_, reinterpret_cast<HMENU>(kTabsId), GetModuleHandle(nullptr),
                               nullptr);
        SendMessage(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // A negative height asks for the height of the characters themselves, without the internal
        // leading.
        font_ = CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
        addSheet("", "");
        return true;
    }

    void show(bool visible) override {
        // The place is written only on the change from shown to hidden; hiding a hidden window
        // writes nothing.
        if (!visible && this->visible()) savePlace();
        ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
        if (visible) SetFocus(current().edit);
    }
    bool visible() const override { return IsWindowVisible(window_) != FALSE; }
    HWND window() const override { return window_; }
    void setMultiSheet(bool multiSheet) override { multiSheet_ = multiSheet; }

    void setSettings(std::string_view file, std::string_view section) override {
        settingsFile_ = file;
        section_ = section;
        // The stored place reads "left top width height", such as "10 20 640 480". Without the key
        // the text is empty and the values keep their zeros, which fail the size test below, so
        // the window stays where it is.
        char place[64] = "";
        GetPrivateProfileString(section_.c_str(), kPlaceKey, "", place, sizeof place, settingsFile_.c_str());
        int values[4] = {};
        ParseIntList(values, place);
        if (values[2] > 100 && values[3] > 80)
            MoveWindow(window_, values[0], values[1], values[2], values[3], FALSE);
    }

    bool open(const std::string& path) override {
        // Reading comes first, so an unreadable file leaves the sheets as they were.
        const std::optional<Bytes> text = ReadWholeFile(path, kLargestFile);
        if (!text) {
            ShowMessageOver(window_, FormatUiString(UiStringId::MacroFileUnreadable, path),
                            MessageIcon::Error);
            return false;
        }
        for (std::size_t index = 0; index < sheets_.size(); ++index) {
            // A sheet that already has this path, in any letter case, is brought forward only
            // while it has no unsaved changes. Otherwise the search goes on and the file is opened
            // below.
            if (EqualsIgnoringCase(sheets_[index].path, path) && !modified(sheets_[index])) {
                select(index);
                return true;
            }
        }
        // The selected sheet gives way when only one is allowed, or when it is untitled and holds
        // no text. The question comes before the removal, so Cancel leaves everything in place.
        if (!multiSheet_ || isEmptyUntitled(current())) {
            if (!offerToSave(selected_, true)) return false;
            removeSheet(selected_);
        }
        addSheet(path, WithCrLf(AsText(*text)));
        return true;
    }

    void close() override {
        savePlace();
        for (std::size_t index = 0; index < sheets_.size(); ++index) offerToSave(index, false);
        // window_ becomes null before the window is destroyed, so Procedure gives the messages of
        // the destruction to DefWindowProc and not to handle.
        DestroyWindow(std::exchange(window_, nullptr));
    }

    void showMacroState() override {
        if (window_) setTitle();
    }

private:
    // The static runs the registration once per process, when the first editor is made. Its result
    // is not needed here: without the class, CreateWindowEx fails and create() returns false.
    static void RegisterClassOnce() {
        static const bool registered = [] {
            INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
            InitCommonControlsEx(&controls);
            WNDCLASSEX windowClass{.cbSize = sizeof windowClass};
            windowClass.lpfnWndProc = Procedure;
            windowClass.hInstance = GetModuleHandle(nullptr);
            windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
            windowClass.hIcon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDI_PROGRAM));
            // A class brush given as a system colour must be the colour's index plus one.
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            windowClass.lpszClassName = kWindowClass;
            return RegisterClassEx(&windowClass) != 0;
        }();
        (void)registered;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // WM_NCCREATE brings the object pointer that create() gave to CreateWindowEx; it is kept
        // with the window so that later messages find the object.
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* editor = reinterpret_cast<EditorWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
        // Until CreateWindowEx returns, window_ is still null, so early messages such as the first
        // WM_SIZE get the default handling. layOut would otherwise run before the tabs and the
        // first sheet exist.
        if (!editor || editor->window_ != window) return DefWindowProc(window, message, wParam, lParam);
        return editor->handle(message, wParam, lParam);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_SIZE: layOut(); return 0;
            case WM_SETFOCUS: SetFocus(current().edit); return 0;
            // Closing from the title bar only hides the window; the sheets and their unsaved text
            // stay.
            case WM_CLOSE: show(false); return 0;
            case WM_INITMENUPOPUP: updateMenu(); return 0;
            case WM_NOTIFY:
                // Sent when the user picks another tab. With no tab selected the index is -1,
                // which becomes a huge unsigned number that select ignores.
                if (reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE)
                    select(static_cast<std::size_t>(TabCtrl_GetCurSel(tabs_)));
                return 0;
            case WM_COMMAND:
                // A control puts its window handle in lParam, whereas a menu command leaves it
                // null. Other notices from the controls therefore never reach command().
                if (HIWORD(wParam) == EN_CHANGE) {
                    markModified(reinterpret_cast<HWND>(lParam));
                    return 0;
                }
                if (lParam == 0) command(LOWORD(wParam));
                return 0;
            default: return DefWindowProc(window_, message, wParam, lParam);
        }
    }

    void command(int id) {
        switch (id) {
            case IDM_MACRO_NEW:
                if (!multiSheet_ && !offerToSave(selected_, true)) return;
                if (!multiSheet_) removeSheet(selected_);
                addSheet("", "");
                return;
            case IDM_MACRO_OPEN:
                if (const std::optional<std::string> path = askForFile(FileDialogKind::Open, "")) open(*path);
                return;
            case IDM_MACRO_SAVE: save(selected_, false); return;
            case IDM_MACRO_SAVE_AS: save(selected_, true); return;
            case IDM_MACRO_CLOSE_SHEET:
                if (offerToSave(selected_, true)) removeSheet(selected_);
                // After the last sheet goes, an empty one takes its place at once, because
                // current() needs one.
                if (sheets_.empty()) addSheet("", "");
                return;
            case IDM_MACRO_HIDE: show(false); return;
            case IDM_MACRO_RUN: run(); return;
            case IDM_MACRO_STOP: host_.interruptMacro(); return;
            case IDM_MACRO_CONTINUE: host_.continueMacro(); return;
            case IDM_MACRO_END: host_.endMacro(); return;
            default: return;
        }
    }

    // Runs whenever a menu is about to open, so the items follow the host's state at that moment
    // and nothing has to be tracked in between.
    void updateMenu() const {
        HMENU menu = GetMenu(window_);
        const bool running = host_.macroRunning();
        const bool stopped = host_.macroStopped();
        const auto enable = [&](int id, bool on) { EnableMenuItem(menu, id, on ? MF_ENABLED : MF_GRAYED); };
        enable(IDM_MACRO_RUN, !running);
        enable(IDM_MACRO_STOP, running && !stopped);
        enable(IDM_MACRO_CONTINUE, stopped);
        enable(IDM_MACRO_END, running);
    }

    void run() {
        if (host_.macroRunning()) return;
        const std::size_t index = selected_;
        // Text and path are copied, since no reference into sheets_ may be kept across the call to
        // the host: adding or removing a sheet meanwhile can move the elements.
        const std::string text = textOf(sheets_[index]);
        const std::string path = sheets_[index].path;
        const std::optional<int> faultLine = host_.runMacroText(path, text);
        // The editor may have been closed while the macro ran.
        if (!window_) return;
        // The sheets may have changed while the macro ran.
        const auto sheet = std::find_if(sheets_.begin(), sheets_.end(),
                                        [&](const Sheet& each) { return each.path == path; });
        if (!faultLine || sheet == sheets_.end()) return;
        select(static_cast<std::size_t>(sheet - sheets_.begin()));
        const LRESULT start = SendMessage(sheet->edit, EM_LINEINDEX, *faultLine - 1, 0);
        if (start < 0) return;
        // EM_LINELENGTH takes a character position inside the line, not a line number.
        const LRESULT length = SendMessage(sheet->edit, EM_LINELENGTH, start, 0);
        SendMessage(sheet->edit, EM_SETSEL, start, start + length);
        SendMessage(sheet->edit, EM_SCROLLCARET, 0, 0);
        show(true);
    }

    void setTitle() {
        std::string title = title_;
        // Stopped is tested first, because a macro that is stopped may be reported as running too.
        if (host_.macroStopped()) {
            title += GetUiString(UiStringId::MacroEditorStopped);
        } else if (host_.macroRunning()) {
            title += GetUiString(UiStringId::MacroEditorRunning);
        }
        SetWindowText(window_, title.c_str());
    }

    // The edit control breaks lines only at CR LF. A lone LF therefore gains a CR while an
    // existing pair is kept: "a\nb\r\n" becomes "a\r\nb\r\n".
    static std::string WithCrLf(std::string_view text) {
        std::string result;
        result.reserve(text.size());
        for (std::size_t index = 0; index < text.size(); ++index) {
            if (text[index] == '\n' && (index == 0 || text[index - 1] != '\r')) result += '\r';
            result += text[index];
        }
        return result;
    }

    static std::string textOf(const Sheet& sheet) {
        // The extra character is room for the terminating null. The text is then cut to the count
        // really copied, as the length asked for beforehand may be larger than the text.
        std::string text(static_cast<std::size_t>(GetWindowTextLength(sheet.edit)) + 1, '\0');
        text.resize(
            static_cast<std::size_t>(GetWindowText(sheet.edit, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    static bool modified(const Sheet& sheet) { return sheet.modified; }

    // The text of a sheet changed; not while the editor itself fills it.
    void markModified(HWND edit) {
        if (filling_) return;
        for (std::size_t index = 0; index < sheets_.size(); ++index) {
            // A sheet already marked is passed over, so its tab is redrawn at the first change and
            // not at every keystroke.
            if (sheets_[index].edit != edit || sheets_[index].modified) continue;
            sheets_[index].modified = true;
            refreshTab(index);
        }
    }

    static bool isEmptyUntitled(const Sheet& sheet) {
        return sheet.path.empty() && GetWindowTextLength(sheet.edit) == 0;
    }

    std::string nameOf(const Sheet& sheet) const {
        return sheet.path.empty() ? GetUiString(UiStringId::MacroUntitled) : SplitPath(sheet.path).name;
    }

    void addSheet(const std::string& path, const std::string& text) {
        Sheet sheet{path, CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "",
                                         WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                             ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_TABSTOP,
                                         0, 0, 0, 0, window_, reinterpret_cast<HMENU>(kEditId),
                                         GetModuleHandle(nullptr), nullptr)};
        SendMessage(sheet.edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        // Without this, typing would stop at the control's much smaller default limit.
        SendMessage(sheet.edit, EM_SETLIMITTEXT, kLargestFile, 0);
        filling_ = true;
        SetWindowText(sheet.edit, text.c_str());
        filling_ = false;
        sheets_.push_back(sheet);
        const std::string name = nameOf(sheet);
        TCITEM item{.mask = TCIF_TEXT, .pszText = const_cast<char*>(name.c_str())};
        TabCtrl_InsertItem(tabs_, static_cast<int>(sheets_.size() - 1), &item);
        // Selecting comes last, as it needs both the sheet in the list and its tab.
        select(sheets_.size() - 1);
    }

    void removeSheet(std::size_t index) {
        if (index >= sheets_.size()) return;
        DestroyWindow(sheets_[index].edit);
        sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(index));
        TabCtrl_DeleteItem(tabs_, static_cast<int>(index));
        // Removing index 2 of three sheets selects 1, the new last one; removing index 0 selects
        // the sheet that moved into its place. When none is left, selected_ keeps its value and
        // the caller must add a sheet.
        if (!sheets_.empty()) select(std::min(index, sheets_.size() - 1));
    }

    void select(std::size_t index) {
        if (index >= sheets_.size()) return;
        selected_ = index;
        // Setting the tab from code sends no TCN_SELCHANGE, so this does not call select again.
        TabCtrl_SetCurSel(tabs_, static_cast<int>(index));
        for (std::size_t each = 0; each < sheets_.size(); ++each)
            ShowWindow(sheets_[each].edit, each == index ? SW_SHOW : SW_HIDE);
        layOut();
        if (IsWindowVisible(window_)) SetFocus(sheets_[index].edit);
    }

    void refreshTab(std::size_t index) {
        if (index >= sheets_.size()) return;
        std::string name = nameOf(sheets_[index]);
        if (modified(sheets_[index])) name += " *";
        TCITEM item{.mask = TCIF_TEXT, .pszText = name.data()};
        TabCtrl_SetItem(tabs_, static_cast<int>(index), &item);
    }

    void layOut() {
        RECT client;
        GetClientRect(window_, &client);
        MoveWindow(tabs_, 0, 0, client.right, client.bottom, TRUE);
        RECT page = client;
        // With FALSE the rectangle of the whole tab control is turned into the area left for a
        // page beside the tabs.
        TabCtrl_AdjustRect(tabs_, FALSE, &page);
        if (sheets_.empty()) return;
        // The edit control is a sibling of the tab control, not its child, so it has to be put on
        // top to be seen.
        SetWindowPos(current().edit, HWND_TOP, page.left, page.top, page.right - page.left,
                     page.bottom - page.top, 0);
    }

    Sheet& current() { return sheets_[selected_]; }
    const Sheet& current() const { return sheets_[selected_]; }

    std::optional<std::string> askForFile(FileDialogKind kind, const std::string& path) const {
        FileDialogRequest request;
        request.kind = kind;
        request.owner = window_;
        request.title = kind == FileDialogKind::Open ? UiStringId::RunMacroTitle : UiStringId::SaveMacroTitle;
        request.filter = UiStringId::MacroFileFilter;
        request.filterNumber = 2;
        request.initialPath = path;
        request.defaultExtension = "SCB";
        request.flags =
            kind == FileDialogKind::Open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
        return RunFileDialog(request);
    }

    // False when the text was not saved.
    bool save(std::size_t index, bool askForName) {
        Sheet& sheet = sheets_[index];
        // Ends when the text is written or the user cancels the file dialog. After a failed write
        // the dialog comes up again, so the same name is not tried over and over unasked.
        for (;;) {
            if (askForName || sheet.path.empty()) {
                const std::optional<std::string> path = askForFile(FileDialogKind::Save, sheet.path);
                if (!path) return false;
                sheet.path = *path;
            }
            const std::string text = textOf(sheet);
            if (ReplaceFileContents(sheet.path, AsBytes(text))) break;
            ShowMessageOver(window_, FormatUiString(UiStringId::MacroFileNotSaved, sheet.path),
                            MessageIcon::Error);
            askForName = true;
        }
        sheet.modified = false;
        refreshTab(index);
        return true;
    }

    // True when the sheet's text may go: it was saved, the user let it go, or nothing was unsaved.
    bool offerToSave(std::size_t index, bool mayCancel) {
        if (index >= sheets_.size() || !modified(sheets_[index])) return true;
        // Shows the sheet before asking, so that the user sees which text the question is about.
        select(index);
        show(true);
        const std::string question = FormatUiString(UiStringId::MacroSaveChanges, nameOf(sheets_[index]));
        const int answer = MessageBox(window_, question.c_str(), title_.c_str(),
                                      (mayCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
        if (answer == IDNO) return true;
        // Yes counts only if the save succeeds. When the caller allows no cancelling, a save that
        // was given up does not hold it back.
        if (answer == IDYES) return save(index, false) || !mayCancel;
        return false;
    }

    void savePlace() const {
        if (settingsFile_.empty() || !window_) return;
        WINDOWPLACEMENT place{.length = sizeof place};
        if (!GetWindowPlacement(window_, &place)) return;
        // This is the restored rectangle even while the window is maximized or minimized. Corners
        // 10, 20 and 650, 500 are written as "10 20 640 480", the form setSettings reads.
        const RECT& r = place.rcNormalPosition;
        const std::string text = Format("%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
        WritePrivateProfileString(section_.c_str(), kPlaceKey, text.c_str(), settingsFile_.c_str());
    }

    std::string title_;
    // Only referred to, so the host must outlive the editor.
    MacroEditorHost& host_;
    HWND window_ = nullptr;
    HWND tabs_ = nullptr;
    HFONT font_ = nullptr;
    std::vector<Sheet> sheets_;
    std::size_t selected_ = 0;
    bool multiSheet_ = false;
    bool filling_ = false;
    std::string settingsFile_;
    std::string section_;
};

}  // namespace

std::unique_ptr<MacroEditor> MacroEditor::Create(std::string_view title, MacroEditorHost& host) {
    auto editor = std::make_unique<EditorWindow>(title, host);
    if (!editor->create()) return nullptr;
    return editor;
}

}  // namespace vantro
