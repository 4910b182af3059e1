/*
 * Prints the session's screen, and the key list of a list box, on a printer device context.
 * PrintScreen gathers the screen into a PrintImage, has LayOutPrint choose font size and position,
 * and draws cell by cell through PrintCell, or band by band over a graphics picture. PrintJob
 * brackets both kinds of document: start() must succeed before anything is drawn, and finish()
 * ends or aborts it. While a job runs, printingDialog shows the abort procedure a cancel and keeps
 * a second job out, and currentFonts gives the cell painters the fonts that PrintScreen made.
 */
#include "terminal/print/print_screen.h"

#include <algorithm>
#include <optional>

#include "engine/frontend.h"
#include "engine/print/key_list_layout.h"
#include "engine/screen/selection.h"
#include "engine/screen/status_line.h"
#include "engine/tn5250/cells.h"
#include "engine/trace.h"
#include "engine/vt/vt_executor.h"
#include "language/ids/print.h"
#include "shared/features.h"
#include "shared/system_settings.h"
#include "terminal/paint/fonts.h"
#include "terminal/print/dib.h"
#include "terminal/print/print.h"
#include "terminal/print/printer_setup.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr char kAplFace[] = "System APL Special";
constexpr int kAplCharacterSet = 1;

// The progress window of a print job: any of its commands cancels the job.
class AbortDialog : public Dialog {
public:
    AbortDialog() : Dialog("PRTABORT", kNoHelp) {}
    bool cancelled = false;

protected:
    void onOk() override { cancelled = true; }
    void onCancel() override { cancelled = true; }
    void onCommand(int, int) override { cancelled = true; }
};

// Null until SetSymbolPrinter is called; PrintCell then leaves out the cells of the sets it would
// draw.
SymbolPrinter symbolPrinter = nullptr;

// The job that prints now: the abort procedure has nothing but the device context to go by.
AbortDialog* printingDialog = nullptr;

// GDI calls this while it prints. It pumps the thread's messages so that the progress window can
// react, and returns FALSE after a cancel, which makes GDI stop the job. The flag is tested before
// each message, so a cancel ends the pumping at once. Dispatched messages can run other code of
// the program in the middle of a job.
BOOL CALLBACK AbortProcedure(HDC, int) {
    MSG message;
    while ((!printingDialog || !printingDialog->cancelled) &&
           PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!printingDialog || !IsDialogMessage(printingDialog->window(), &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    return !printingDialog || !printingDialog->cancelled;
}

void ShowPrintError(HWND owner, UiStringId text) {
    MessageBox(owner, GetUiString(text).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// A VT session has a line to print only when its profile asks for the indicator line; other
// sessions have one in block mode.
bool ShowsStatusLine(const Session& session) {
    if (session.isVt()) return session.profile.vtStatusLine == VtStatusLine::Indicator;
    return session.inBlockMode();
}

// The cells as the painters build them; VT and line-mode screens print their characters plainly.
PrintImage BuildPrintImage(Session& session) {
    PrintImage image;
    if (session.inBlockMode() && !session.isVt()) {
        image.columns = session.columns();
        // The cell builders get a buffer of the full kCellCount; it is cut to the size of the
        // current screen afterwards.
        image.cells.resize(kCellCount);
        if (session.is5250()) {
            Build5250Cells(session, image.cells);
        } else {
            Build3270Cells(session, image.cells);
        }
        image.cells.resize(static_cast<std::size_t>(std::clamp(session.screenSize(), 0, kCellCount)));
        return image;
    }
    image.columns = std::clamp(session.columns(), 1, kVtRowLength);
    const std::span<const Byte> plane = session.planes().characters;
    // A VT screen prints the page and rows that it shows now.
    const int base = session.isVt() ? VtViewBase(session) : 0;
    for (int row = 0; row < session.rows(); ++row) {
        for (int column = 0; column < image.columns; ++column) {
            // Rows lie kVtRowLength apart in the plane however many columns are shown, so the step
            // from row to row is not image.columns. Positions past the end of the plane become
            // spaces, which keeps each image row at its full width.
            const std::size_t at = static_cast<std::size_t>(base + row * kVtRowLength + column);
            image.cells.push_back({.character = at < plane.size() ? plane[at] : Byte{' '}});
        }
        // Line attributes are kept for VT screens only. For others image.lines stays empty, and
        // PrintCell takes a row without an entry as a single-width one.
        if (session.isVt()) {
            const int line = base / kVtRowLength + row;
            image.lines.push_back(line >= 0 && line < kMaxVtLines ? VtStateOf(session).lineAttributes[line]
                                                                  : VtLine::Single);
        }
    }
    return image;
}

// The cell size of the screen font at a given point size, which LayOutPrint asks for through the
// callback in PrintScreen. A font that cannot be made measures zero by zero.
CellSize MeasureFont(Session& session, HDC dc, int points) {
    OwnedFont font;
    if (CreatePointFont(session, dc, Settings().printScreenFont, points, font, false, false) != 0) return {};
    const HGDIOBJ old = SelectObject(dc, font.get());
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    return {metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading};
}

// The fonts of one PrintScreen call. Any may be missing: without italic the plain font is used,
// while cells that need the wide, tall or APL font are left blank when it is absent.
struct PrintFonts {
    OwnedFont plain;
    OwnedFont wide;  // VT rows of double width, and twice as high for double height
    OwnedFont tall;
    OwnedFont italic;
    OwnedFont apl;
    int aplLowering = 0;  // so that baselines meet
};

// Points to a local of PrintScreen and is null outside its drawing steps; PrintCell draws nothing
// while it is null. It spares the band callback from carrying the fonts along.
PrintFonts* currentFonts = nullptr;

int Ascent(HDC dc, HFONT font) {
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    return metrics.tmAscent;
}

void MakeDoubleSizeFonts(HDC dc, PrintFonts& fonts) {
    LOGFONT description{};
    if (!GetObject(fonts.plain.get(), sizeof description, &description)) return;
    const HGDIOBJ old = SelectObject(dc, fonts.plain.get());
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    // The wide font takes the plain height and twice its average width; only then is the height
    // doubled for the tall one, so the order matters. A plain font of height -40 and average width
    // 24 gives 48 by -40 and then 48 by -80.
    description.lfWidth = 2 * metrics.tmAveCharWidth;
    fonts.wide.reset(CreateFontIndirect(&description));
    description.lfHeight *= 2;
    fonts.tall.reset(CreateFontIndirect(&description));
}

// A font of another face at the layout's size, unless the printer puts a face of its own in its place.
OwnedFont FaceFont(Session& session, HDC dc, const char* face, int points) {
    OwnedFont font;
    if (CreatePointFont(session, dc, face, points, font, false, false) != 0) return {};
    const HGDIOBJ old = SelectObject(dc, font.get());
    char used[LF_FACESIZE] = {};
    // GDI selects some font whatever face was asked for, so the face really in use has to be read
    // back and compared, without regard to case.
    GetTextFace(dc, sizeof used, used);
    SelectObject(dc, old);
    if (lstrcmpi(used, face) != 0) return {};
    return font;
}

// Region offsets pick the screen cell and layout offsets the place on paper. With a region that
// starts at column 10, column 10 is printed at layout.left and column 11 one cell width further
// right.
void PrintCells(Session& session, HDC dc, const PrintImage& image, bool withStatusLine) {
    const PrintLayout& layout = image.layout;
    for (int row = 0; row < layout.region.rows; ++row) {
        for (int column = 0; column < layout.region.columns; ++column) {
            PrintCell(session, dc, image, layout.region.firstColumn + column, layout.region.firstRow + row,
                      layout.left + column * layout.cellWidth, layout.top + row * layout.cellHeight);
        }
    }
    if (withStatusLine) PrintStatusLine(session, dc, image);
}

// A document of one or more pages, with the progress window up and the owner disabled while it prints.
class PrintJob {
public:
    PrintJob(HDC dc, HWND owner) : dc_(dc), owner_(owner) {}
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    // Covers a caller that leaves early: the document is ended and the owner enabled again. After
    // an explicit finish() this does nothing, since started_ is already false.
    ~PrintJob() { finish(); }

    // False, and the user told, when the document or the progress window could not be had.
    bool start(UiStringId documentName) {
        // Set before StartDoc, so that the abort procedure finds the dialog from its first call
        // and no other job can begin. Each failure path below has to clear it again, because
        // finish() does nothing for a job that did not start.
        printingDialog = &dialog_;
        SetAbortProc(dc_, AbortProcedure);
        const std::string name = GetUiString(documentName);
        DOCINFO document{.cbSize = sizeof document, .lpszDocName = name.c_str()};
        if (StartDoc(dc_, &document) <= 0) {
            printingDialog = nullptr;
            ShowPrintError(owner_, UiStringId::PrintJobNotStarted);
            return false;
        }
        StartPage(dc_);
        if (!dialog_.createModeless(owner_)) {
            // The document is already open at this point and must be dropped, or it would stay
            // open on the device context.
            AbortDoc(dc_);
            printingDialog = nullptr;
            ShowPrintError(owner_, UiStringId::PrintDialogNotCreated);
            return false;
        }
        ShowWindow(dialog_.window(), SW_SHOW);
        if (owner_) EnableWindow(owner_, FALSE);
        started_ = true;
        return true;
    }

    bool cancelled() const { return dialog_.cancelled; }

    void newPage() {
        EndPage(dc_);
        StartPage(dc_);
    }

    // True when the document went to the printer.
    bool finish() {
        if (!started_) return false;
        started_ = false;
        if (dialog_.cancelled) {
            AbortDoc(dc_);
        } else {
            EndPage(dc_);
            EndDoc(dc_);
        }
        printingDialog = nullptr;
        if (owner_) {
            // The owner is enabled before the progress window goes. Destroying the active window
            // while its owner is still disabled would make Windows activate some other window.
            EnableWindow(owner_, TRUE);
            SetFocus(owner_);
        }
        if (HWND window = dialog_.window()) DestroyWindow(window);
        return !dialog_.cancelled;
    }

private:
    HDC dc_;
    HWND owner_;
    AbortDialog dialog_;
    bool started_ = false;
};

int TextWidth(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// What one entry of the list took in the original layout: two texts of 136 bytes.
constexpr long kKeyListEntryBytes = 272;

}  // namespace

// A point is 1/72 inch, and MulDiv rounds to the nearest pixel: 10 points at 600 dots per inch are
// 83 pixels. The vertical resolution is used.
int PointsToPixels(HDC dc, int points) {
    return MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
}

// A VT row of double width or height: each character takes two cells, so odd columns print nothing, and
// a double-height row shows the upper or the lower half of a character twice as high.
static void PrintDoubleSizeCell(HDC dc, const PrintImage& image, int column, int row, int x, int y,
                                VtLine line) {
    if (column % 2 != 0 || !currentFonts) return;
    // Screen column 6 shows the row's character 3 and covers column 7 as well, which is why odd
    // columns return above.
    const std::size_t at = static_cast<std::size_t>(row) * image.columns + column / 2;
    if (at >= image.cells.size()) return;
    const char character =
        static_cast<char>(image.cells[at].character == 0 ? ' ' : image.cells[at].character);
    const bool high = line == VtLine::DoubleHeightTop || line == VtLine::DoubleHeightBottom;
    HFONT font = high ? currentFonts->tall.get() : currentFonts->wide.get();
    if (!font) return;
    const RECT cells{x, y, x + 2 * image.layout.cellWidth, y + image.layout.cellHeight};
    // For the bottom half the text starts one cell higher and the clip rectangle keeps only this
    // row. With y 200 and cells 50 high, a character 100 high starts at 150, and its part from 200
    // to 250 is printed.
    const int top = line == VtLine::DoubleHeightBottom ? y - image.layout.cellHeight : y;
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOut(dc, x, top, ETO_CLIPPED, &cells, &character, 1, nullptr);
    SelectObject(dc, old);
}

void PrintCell(Session&, HDC dc, const PrintImage& image, int column, int row, int x, int y) {
    if (const std::size_t index = static_cast<std::size_t>(row);
        index < image.lines.size() && image.lines[index] != VtLine::Single) {
        PrintDoubleSizeCell(dc, image, column, row, x, y, image.lines[index]);
        return;
    }
    const std::size_t at = static_cast<std::size_t>(row) * image.columns + column;
    if (at >= image.cells.size() || !currentFonts) return;
    const DisplayCell& cell = image.cells[at];
    char character = static_cast<char>(cell.character == 0 ? ' ' : cell.character);
    // The low four bits choose the set: 0 uses the plain or italic font, 1 the APL font, and
    // anything else goes to symbolPrinter, which gets the untouched character code rather than the
    // one with null turned into a space.
    const int set = cell.characterSet & 0x0F;
    HFONT font = currentFonts->plain.get();
    int lowering = 0;
    if (set == kAplCharacterSet) {
        if (!currentFonts->apl) return;
        font = currentFonts->apl.get();
        lowering = currentFonts->aplLowering;
    } else if (set != 0) {
        if (symbolPrinter)
            symbolPrinter(dc, x, y, cell.character, set, image.layout.cellWidth, image.layout.cellHeight);
        return;
    } else if (HasAny(cell.flags, CellFlags::Italic) && currentFonts->italic) {
        font = currentFonts->italic.get();
    }
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, x, y + lowering, &character, 1);
    if (HasAny(cell.flags, CellFlags::Underline)) {
        // The underline is an underscore of the plain font over the character, also for italic and
        // APL cells, and without the APL lowering. The transparent background mode keeps it from
        // wiping out the character.
        SelectObject(dc, currentFonts->plain.get());
        const char underscore = '_';
        TextOut(dc, x, y, &underscore, 1);
    }
    SelectObject(dc, old);
}

// Takes each cell that touches the band, even in part. With layout.top 100 and cells 40 high, a
// band from 180 to 260 prints rows 2 and 3: row 1 ends at 180 and row 4 begins at 260.
void PrintCellsInRect(Session& session, HDC dc, const RECT& rectangle, const PrintImage& image) {
    const PrintLayout& layout = image.layout;
    if (layout.cellWidth <= 0 || layout.cellHeight <= 0) return;
    for (int row = 0; row < layout.region.rows; ++row) {
        const int y = layout.top + row * layout.cellHeight;
        if (y + layout.cellHeight <= rectangle.top || y >= rectangle.bottom) continue;
        for (int column = 0; column < layout.region.columns; ++column) {
            const int x = layout.left + column * layout.cellWidth;
            if (x + layout.cellWidth <= rectangle.left || x >= rectangle.right) continue;
            PrintCell(session, dc, image, layout.region.firstColumn + column, layout.region.firstRow + row, x,
                      y);
        }
    }
    // The status line belongs under the last row, at below. With below at 1000 and cells 40 high,
    // a band from 800 to 970 prints it, and one that ends at 960 does not.
    const int below = layout.top + layout.height;
    if (session.profile.printOia && rectangle.top <= below && rectangle.bottom > below - layout.cellHeight)
        PrintStatusLine(session, dc, image);
}

// Draws a rule along the bottom edge of the cells and the text one point under it, so both lie
// outside layout.height.
void PrintStatusLine(Session& session, HDC dc, const PrintImage& image) {
    const PrintLayout& layout = image.layout;
    const int lineY = layout.top + layout.height;
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, layout.left, lineY, nullptr);
    LineTo(dc, layout.left + layout.width, lineY);
    SelectObject(dc, oldPen);
    const std::string text = FormatStatusLine(session, false);
    const HGDIOBJ oldFont = currentFonts ? SelectObject(dc, currentFonts->plain.get()) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, layout.left, lineY + PointsToPixels(dc, 1), text.c_str(), static_cast<int>(text.size()));
    if (oldFont) SelectObject(dc, oldFont);
}

// The part of the session's graphics picture under the printed cells, with the cells printed over it
// band by band. Black is the screen's background, so a printer without colours prints it inverted: the
// paper stands for the background, and the text stays readable over it.
static void PrintGraphicsPicture(Session& session, HDC dc, const PrintImage& image) {
    const ScbGraphics& graphics = session.block().graphics;
    const PrintLayout& layout = image.layout;
    const int cellWidth = CellWidth(session), cellHeight = CellHeight(session);
    // The region is counted in cells, so it is turned into picture pixels with the size of the
    // cells on the screen, not on the printer. A region from column 10 with cells 8 pixels wide
    // begins 80 pixels right of graphics.left.
    const RECT part{graphics.left + layout.region.firstColumn * cellWidth,
                    graphics.top + layout.region.firstRow * cellHeight,
                    graphics.left + (layout.region.firstColumn + layout.region.columns) * cellWidth,
                    graphics.top + (layout.region.firstRow + layout.region.rows) * cellHeight};
    OwnedBitmap picture =
        CopyBitmapRect(reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(graphics.bitmap)), part);
    // One bit in one plane means a device context without colours; a deeper one may still belong
    // to a printer that prints in black, so the driver is asked too.
    if (picture &&
        (GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) == 1 || !PrinterPrintsInColor())) {
        OwnedDc memory(CreateCompatibleDC(nullptr));
        if (memory) {
            const HGDIOBJ old = SelectObject(memory.get(), picture.get());
            PatBlt(memory.get(), 0, 0, part.right - part.left, part.bottom - part.top, DSTINVERT);
            // The picture is taken out of the memory context before the conversion, since a bitmap
            // can be selected into only one device context at a time.
            SelectObject(memory.get(), old);
        }
    }
    const GlobalBlock dib = picture ? ConvertBitmapToDib(picture.get(), BI_RGB, 0, nullptr) : GlobalBlock();
    const RECT target{layout.left, layout.top, layout.left + layout.width, layout.top + layout.height};
    const auto cells = [&](const RECT& band) { PrintCellsInRect(session, dc, band, image); };
    if (dib) {
        PrintDib(dc, dib, target, cells);
    } else {
        // Without a picture to print, one band as large as the page prints all the cells, so the
        // text is not lost.
        cells(RECT{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)});
    }
}

void SetSymbolPrinter(SymbolPrinter printer) {
    symbolPrinter = printer;
}

static bool ShowsGraphicsPicture(const Session& session) {
    const ScbGraphics& graphics = session.block().graphics;
    return graphics.imageValid && graphics.bitmap && session.is3270();
}

bool PrintScreen(Session& session, bool ask) {
    // Host data that comes while a job prints may ask for another; one job prints at a time.
    if (IsDisabled(Feature::Printing) || printingDialog) return false;
    HWND window = WindowOf(session);
    std::optional<PrinterDc> printer = GetPrinterDC(session, window, ask);
    if (!printer) return false;
    HDC dc = printer->dc.get();
    PrintJob job(dc, window);
    if (!job.start(UiStringId::PrintJobName)) return false;

    // The cells are gathered once, here. Messages that the abort procedure dispatches later may
    // change the session's screen, but not the cells of this job.
    PrintImage image = BuildPrintImage(session);
    // A selection is printed only if the user chose it in the dialog and cells are still marked;
    // otherwise the whole screen is.
    const bool wholeScreen = !printer->selectionOnly || !IsMarked(session);
    PrintRegion region{0, 0, image.columns, session.rows()};
    if (!wholeScreen) {
        const CellRect marked = MarkingOf(session).cells;
        region = {marked.left, marked.top, marked.width(), marked.height()};
    }
    const PrintPage page{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES),
                         GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    // The layout tries point sizes through MeasureFont, and the size it settles on is the one that
    // the fonts below are made with.
    image.layout = LayOutPrint(page, region, Settings().printerFontSize, session.profile.printPageLocation,
                               [&](int points) { return MeasureFont(session, dc, points); });

    PrintFonts fonts;
    CreatePointFont(session, dc, Settings().printScreenFont, image.layout.points, fonts.plain, false, false);
    CreatePointFont(session, dc, Settings().printScreenFont, image.layout.points, fonts.italic, true, false);
    fonts.apl = FaceFont(session, dc, kAplFace, image.layout.points);
    if (!image.lines.empty() && fonts.plain) MakeDoubleSizeFonts(dc, fonts);
    if (fonts.plain && fonts.apl)
        fonts.aplLowering = Ascent(dc, fonts.plain.get()) - Ascent(dc, fonts.apl.get());
    currentFonts = &fonts;
    const HGDIOBJ oldFont = fonts.plain ? SelectObject(dc, fonts.plain.get()) : nullptr;
    if (ShowsGraphicsPicture(session)) {
        PrintGraphicsPicture(session, dc, image);
    } else {
        PrintCells(session, dc, image, wholeScreen && session.profile.printOia && ShowsStatusLine(session));
    }
    // The old font goes back and currentFonts is cleared before the fonts are destroyed at the end
    // of this function.
    if (oldFont) SelectObject(dc, oldFont);
    currentFonts = nullptr;
    return job.finish();
}

// Reads the lines of the list box, sorts them and prints them in columns under a heading, with a
// centred title on each page. The list is read before the print dialog opens, so later changes to
// the list box do not affect the job.
void PrintKeybLayout(Session& session, HWND owner, HWND listBox) {
    if (IsDisabled(Feature::Printing) || printingDialog) return;
    const int count = static_cast<int>(SendMessage(listBox, LB_GETCOUNT, 0, 0));
    if (count <= 0) return;
    std::vector<KeyListEntry> entries;
    try {
        entries.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        tprintf("Unable to allocate memory for PrintKeybLayout. Memory requested: %li\r\n",
                static_cast<long>(count) * kKeyListEntryBytes);
        ShowMessageOver(owner, UiStringId::NoMemoryForKeyList, MessageIcon::Error);
        return;
    }
    for (int index = 0; index < count; ++index) {
        // LB_GETTEXTLEN does not count the closing null, which LB_GETTEXT writes onto the string's
        // own terminator. LB_ERR is negative and is taken as length 0.
        std::string line(
            static_cast<std::size_t>(std::max<LRESULT>(0, SendMessage(listBox, LB_GETTEXTLEN, index, 0))),
            '\0');
        SendMessage(listBox, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()));
        // A line without a tab becomes a function with an empty key.
        const std::size_t tab = line.find('\t');
        entries.push_back(
            {line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1)});
    }
    SortKeyList(entries);

    std::optional<PrinterDc> printer = GetPrinterDC(session, owner, true);
    if (!printer) return;
    HDC dc = printer->dc.get();
    OwnedFont title, heading, entry;
    const std::string& face = Settings().printerFont;
    // The fonts are made before the job starts, so a failure here leaves no document to abort.
    if (CreateWeightedFont(dc, 20, FW_BOLD, face, title) != 0 ||
        CreateWeightedFont(dc, 10, FW_BOLD, face, heading) != 0 ||
        CreateWeightedFont(dc, 10, FW_NORMAL, face, entry) != 0)
        return;
    PrintJob job(dc, owner);
    if (!job.start(UiStringId::KeyListJobName)) return;

    // The entry font must be selected before the measuring below: the line height and the column
    // widths are those of the entries, not of the headings.
    const HGDIOBJ oldFont = SelectObject(dc, entry.get());
    KeyListPage page{GetDeviceCaps(dc, HORZRES),
                     GetDeviceCaps(dc, VERTRES),
                     GetDeviceCaps(dc, LOGPIXELSX),
                     GetDeviceCaps(dc, LOGPIXELSY),
                     0,
                     0,
                     0};
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    page.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    for (const KeyListEntry& each : entries) {
        page.widestFunction = std::max(page.widestFunction, TextWidth(dc, each.function));
        page.widestKey = std::max(page.widestKey, TextWidth(dc, each.key));
    }
    const KeyListPlan plan = PlanKeyList(page, entries.size());
    const std::string name = GetUiString(UiStringId::KeyListJobName);
    const std::string functionHeading = GetUiString(UiStringId::KeyListFunctionHeading);
    const std::string keyHeading = GetUiString(UiStringId::KeyListKeyHeading);
    const int perPage = plan.rowsPerColumn * plan.columnsPerPage;
    SetBkMode(dc, TRANSPARENT);
    // Each page takes perPage entries, filled column by column. With 50 rows, 2 columns and 230
    // entries the pages start at 0, 100 and 200; on the last one the first column prints 200 to
    // 229, and the second would start at 250 and is skipped.
    for (std::size_t first = 0; first < entries.size() && !job.cancelled(); first += perPage) {
        // The first page was already begun by start().
        if (first > 0) job.newPage();
        SelectObject(dc, title.get());
        SetTextAlign(dc, TA_CENTER | TA_TOP);
        TextOut(dc, page.width / 2, page.dpiY / 2, name.c_str(), static_cast<int>(name.size()));
        // The alignment stays set in the device context, so the title's centring has to be undone
        // before the columns are placed by their left edge.
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        for (int column = 0; column < plan.columnsPerPage; ++column) {
            const std::size_t start = first + static_cast<std::size_t>(column) * plan.rowsPerColumn;
            if (start >= entries.size()) break;
            const int x = page.dpiX / 2 + column * plan.columnSpacing;
            int y = page.dpiY;
            SelectObject(dc, heading.get());
            TextOut(dc, x, y, functionHeading.c_str(), static_cast<int>(functionHeading.size()));
            TextOut(dc, x + plan.keyOffset, y, keyHeading.c_str(), static_cast<int>(keyHeading.size()));
            y += page.lineHeight;
            // One point is 8 pixels at 600 dots per inch, but rounds to 0 on a very coarse device,
            // where the rule would vanish.
            const int rule = std::max(1, PointsToPixels(dc, 1));
            RECT line{x, y, x + plan.columnWidth, y + rule};
            FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            y += rule;
            SelectObject(dc, entry.get());
            const std::size_t end =
                std::min(entries.size(), start + static_cast<std::size_t>(plan.rowsPerColumn));
            for (std::size_t at = start; at < end; ++at, y += page.lineHeight) {
                TextOut(dc, x, y, entries[at].function.c_str(),
                        static_cast<int>(entries[at].function.size()));
                TextOut(dc, x + plan.keyOffset, y, entries[at].key.c_str(),
                        static_cast<int>(entries[at].key.size()));
            }
        }
    }
    SelectObject(dc, oldFont);
    job.finish();
}

// Prints without the dialog and drops the result.
void PrintSessionScreen(Session& session) {
    PrintScreen(session, false);
}

}  // namespace vantro
