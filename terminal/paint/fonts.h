// The screen font of each session and the fonts derived from it, the cell metrics, and the window
// geometry that follows from them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session.h"
#include "shared/win32/files.h"
#include "shared/win32/handles.h"

namespace vantro {

inline constexpr char kOwnFontFace[] = "Vellum Terminal";
inline constexpr char kVtFontFace[] = "VT Special Characters";
inline constexpr char kAplFontFace[] = "APL Special Characters";

// The font files that lie beside the program, made available to it alone. Gives the number of fonts of
// the screen face that were added.
int RegisterProgramFonts(const std::string& folder = ProgramFolder());
void UnregisterProgramFonts(const std::string& folder = ProgramFolder());

LOGFONT& DefaultScreenFont();
LOGFONT& DefaultPrintFont();
// Ten points at the display's resolution.
void InitDefaultFontHeight();
int PointsToHeight(int points, int pixelsPerInch);

// What a session draws with. The handles are also published in its block.
struct SessionFonts {
    OwnedFont screen;
    OwnedFont italic;
    OwnedFont vt;
    OwnedFont apl;
    OwnedFont ala;
    int italicOverhang = 0;
    int ascent = 0;
    bool ownFont = false;  // the screen face is the program's own, with the status glyphs
    bool alaAvailable = false;
};
SessionFonts& FontsOf(Session& session);
HFONT ScreenFontOf(Session& session);

struct FontMetrics {
    int cellWidth = 0;
    int cellHeight = 0;
    int ascent = 0;
    int overhang = 0;
    int weight = 0;
    bool italic = false;
    bool trueType = false;
    std::string face;
};

std::optional<FontMetrics> GetFontMetrics(HFONT font);
int MeasureCellWidth(HDC dc, HFONT font);

// Shows a message and keeps the session's font when the font cannot be made.
bool SetSessionFont(Session& session, const LOGFONT& description);
void CreateDerivedFonts(Session& session);
void SetSessionFontByName(Session& session, int width, int height, int weight, std::string_view face);

// One step larger (+1) or smaller (-1).
void StepFontSize(Session& session, int step);
void FitFontToWindow(Session& session, int clientWidth, int clientHeight);
// The font dialog.
void ShowFontDialog(Session& session);

struct FontSize {
    int width;
    int height;
    int area() const { return width * height; }
    bool operator==(const FontSize&) const = default;
};

enum class SizeOrder { ByArea, ByWidthThenHeight };

// The sizes in which a bitmap face exists on the display; empty for a scalable face.
std::vector<FontSize> ListFontSizes(std::string_view face, SizeOrder order);
// From a list in width-then-height order; nothing when the current size is not in it.
std::optional<FontSize> StepInSizeList(const std::vector<FontSize>& sizes, FontSize current, int step);
// From a list in area order: the largest that fits, else the smallest; the target itself without a list.
FontSize FindFittingFontSize(const std::vector<FontSize>& sizes, FontSize target);
// The cell that a grid of rows and columns with its status row needs to fill the client area.
FontSize CellForClientArea(int clientWidth, int clientHeight, int rows, int columns, int toolbarHeight);
// The client area that the grid and its status row need.
SIZE ClientSizeForGrid(int rows, int columns, FontSize cell, int toolbarHeight);

void SizeWindowToScreen(Session& session, bool resize);
void GrowWindowToGrid(Session& session);
void ComputeScreenOrigin(Session& session);
void StoreWindowInfo(Session& session, bool takeWindowRectangle);
// The session window's WM_SIZE: size type 0 restored, 1 minimised, 2 maximised.
void OnSessionSize(Session& session, int sizeType, int clientWidth, int clientHeight);

// Print fonts: 0 on success.
int CreatePointFont(Session& session, HDC dc, std::string_view face, int points, OwnedFont& font, bool italic,
                    bool bold);
int CreateWeightedFont(HDC dc, int points, int weight, std::string_view face, OwnedFont& font);

// OEM for an ANSI-type VT session, else ANSI.
BYTE SessionFontCharset(const Session& session);

}  // namespace vantro
