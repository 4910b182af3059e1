#include "terminal/print/print_screen.h"

#include <algorithm>
#include <optional>

#include "engine/frontend.h"
#include "engine/screen/status_line.h"
#include "engine/tn5250/cells.h"
#include "language/ids/print.h"
#include "shared/features.h"
#include "shared/system_settings.h"
#include "terminal/paint/fonts.h"
#include "terminal/print/print.h"
#include "terminal/print/printer_setup.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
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

// The job that prints now: the abort procedure has nothing but the device context to go by.
AbortDialog* printingDialog = nullptr;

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

bool ShowsStatusLine(const Session& session) {
    if (session.isVt()) return session.profile.vtStatusLine == VtStatusLine::Indicator;
    return session.inBlockMode();
}

// The cells as the painters build them; VT and line-mode screens print their characters plainly.
PrintImage BuildPrintImage(Session& session) {
    PrintImage image;
    if (session.inBlockMode() && !session.isVt()) {
        image.columns = session.columns();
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
    for (int row = 0; row < session.rows(); ++row) {
        for (int column = 0; column < image.columns; ++column) {
            const std::size_t at = static_cast<std::size_t>(row) * kVtRowLength + column;
            image.cells.push_back({.character = at < plane.size() ? plane[at] : Byte{' '}});
        }
    }
    return image;
}

CellSize MeasureFont(Session& session, HDC dc, int points) {
    OwnedFont font;
    if (CreatePointFont(session, dc, Settings().printScreenFont, points, font, false, false) != 0) return {};
    const HGDIOBJ old = SelectObject(dc, font.get());
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    return {metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading};
}

struct PrintFonts {
    OwnedFont plain;
    OwnedFont italic;
    OwnedFont apl;
    int aplLowering = 0;  // so that baselines meet
};

PrintFonts* currentFonts = nullptr;

int Ascent(HDC dc, HFONT font) {
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    return metrics.tmAscent;
}

// A font of another face at the layout's size, unless the printer puts a face of its own in its place.
OwnedFont FaceFont(Session& session, HDC dc, const char* face, int points) {
    OwnedFont font;
    if (CreatePointFont(session, dc, face, points, font, false, false) != 0) return {};
    const HGDIOBJ old = SelectObject(dc, font.get());
    char used[LF_FACESIZE] = {};
    GetTextFace(dc, sizeof used, used);
    SelectObject(dc, old);
    if (lstrcmpi(used, face) != 0) return {};
    return font;
}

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

}  // namespace

int PointsToPixels(HDC dc, int points) {
    return MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
}

void PrintCell(Session&, HDC dc, const PrintImage& image, int column, int row, int x, int y) {
    const std::size_t at = static_cast<std::size_t>(row) * image.columns + column;
    if (at >= image.cells.size() || !currentFonts) return;
    const DisplayCell& cell = image.cells[at];
    char character = static_cast<char>(cell.character == 0 ? ' ' : cell.character);
    const int set = cell.characterSet & 0x0F;
    HFONT font = currentFonts->plain.get();
    int lowering = 0;
    if (set == kAplCharacterSet) {
        if (!currentFonts->apl) return;
        font = currentFonts->apl.get();
        lowering = currentFonts->aplLowering;
    } else if (set != 0) {
        // Programmed symbols are drawn by the graphics library, which this printer does not reach.
        return;
    } else if (HasAny(cell.flags, CellFlags::Italic) && currentFonts->italic) {
        font = currentFonts->italic.get();
    }
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, x, y + lowering, &character, 1);
    if (HasAny(cell.flags, CellFlags::Underline)) {
        SelectObject(dc, currentFonts->plain.get());
        const char underscore = '_';
        TextOut(dc, x, y, &underscore, 1);
    }
    SelectObject(dc, old);
}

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
    const int below = layout.top + layout.height;
    if (session.profile.printOia && rectangle.top <= below && rectangle.bottom > below - layout.cellHeight)
        PrintStatusLine(session, dc, image);
}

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

bool PrintScreen(Session& session, bool ask) {
    if (IsDisabled(Feature::Printing)) return false;
    HWND window = WindowOf(session);
    std::optional<PrinterDc> printer = GetPrinterDC(session, window, ask);
    if (!printer) return false;
    HDC dc = printer->dc.get();

    AbortDialog dialog;
    printingDialog = &dialog;
    SetAbortProc(dc, AbortProcedure);
    const std::string name = GetUiString(UiStringId::PrintJobName);
    DOCINFO document{.cbSize = sizeof document, .lpszDocName = name.c_str()};
    if (StartDoc(dc, &document) <= 0) {
        printingDialog = nullptr;
        ShowPrintError(window, UiStringId::PrintJobNotStarted);
        return false;
    }
    StartPage(dc);
    if (!dialog.createModeless(window)) {
        AbortDoc(dc);
        printingDialog = nullptr;
        ShowPrintError(window, UiStringId::PrintDialogNotCreated);
        return false;
    }
    ShowWindow(dialog.window(), SW_SHOW);
    if (window) EnableWindow(window, FALSE);

    PrintImage image = BuildPrintImage(session);
    const bool wholeScreen = !printer->selectionOnly;
    const PrintRegion region{0, 0, image.columns, session.rows()};
    const PrintPage page{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES),
                         GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    image.layout = LayOutPrint(page, region, Settings().printerFontSize, session.profile.printPageLocation,
                               [&](int points) { return MeasureFont(session, dc, points); });

    PrintFonts fonts;
    CreatePointFont(session, dc, Settings().printScreenFont, image.layout.points, fonts.plain, false, false);
    CreatePointFont(session, dc, Settings().printScreenFont, image.layout.points, fonts.italic, true, false);
    fonts.apl = FaceFont(session, dc, kAplFace, image.layout.points);
    if (fonts.plain && fonts.apl)
        fonts.aplLowering = Ascent(dc, fonts.plain.get()) - Ascent(dc, fonts.apl.get());
    currentFonts = &fonts;
    const HGDIOBJ oldFont = fonts.plain ? SelectObject(dc, fonts.plain.get()) : nullptr;

    PrintCells(session, dc, image, wholeScreen && session.profile.printOia && ShowsStatusLine(session));

    if (dialog.cancelled) {
        AbortDoc(dc);
    } else {
        EndPage(dc);
        EndDoc(dc);
    }
    if (oldFont) SelectObject(dc, oldFont);
    currentFonts = nullptr;
    printingDialog = nullptr;
    if (window) {
        EnableWindow(window, TRUE);
        SetFocus(window);
    }
    return !dialog.cancelled;
}

void PrintSessionScreen(Session& session) {
    PrintScreen(session, false);
}

}  // namespace vantro
