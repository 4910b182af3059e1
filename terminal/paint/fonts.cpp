#include "terminal/paint/fonts.h"

#include "shared/system_settings.h"

#include <algorithm>
#include <array>

#include "engine/frontend.h"
#include "engine/screen/status_line.h"
#include "engine/trace.h"
#include "engine/win32/graphics_client.h"
#include "shared/scoped_value.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "terminal/paint/caret.h"
#include "terminal/paint/session_dc.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr std::array<const char*, 4> kFontFiles = {"SYS3270.FON", "SYSVT.FON", "SYSAPL.FON", "SYSOEM.FON"};
constexpr std::size_t kBaseFile = 0;
constexpr std::size_t kVtFile = 1;
constexpr std::size_t kAplFile = 2;
constexpr char kAlaCourierFace[] = "ALA Courier New";
constexpr char kAlaTypewriterFace[] = "ALA Lucida Sans Typewriter";
constexpr char kCourierFace[] = "Courier New";
constexpr std::size_t kMaxListedSizes = 200;
constexpr int kMaxSizeTries = 64;
// The status row sits this many pixels below the grid.
constexpr int kStatusGap = 3;

constexpr int kSizeRestored = 0;
constexpr int kSizeMinimized = 1;
constexpr int kSizeMaximized = 2;

LOGFONT MakeLogFont(LONG height, LONG width, LONG weight, BYTE pitchAndFamily, BYTE quality,
                    const char* face) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = weight;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    StoreText(font.lfFaceName, face);
    return font;
}

// The size handling that the program does for itself, not the window's.
struct WindowSizing {
    bool programSized = false;
    bool ignoreNextSize = false;
};

WindowSizing& SizingOf(Session& session) {
    return session.state<WindowSizing>();
}

WindowMetrics& Live(Session& session) {
    return session.block().windowInfo.current.live;
}

int ToolbarHeight(const Session& session) {
    return session.block().toolbar.height;
}

bool IsMinimized(const Session& session) {
    return session.block().header.windowState == WindowState::Minimized;
}

bool IsMaximized(const Session& session) {
    return session.block().header.windowState == WindowState::Maximized;
}

void Repaint(Session& session) {
    if (HWND window = WindowOf(session); window && session.updatesAllowed())
        InvalidateRect(window, nullptr, TRUE);
}

// The face that a font really got.
std::string FaceOf(HFONT font) {
    const WindowDc dc(nullptr);
    const SelectedObject selected(dc.get(), font);
    char face[LF_FACESIZE] = {};
    GetTextFace(dc.get(), LF_FACESIZE, face);
    return face;
}

// A font of the face, or nothing with the trace line when the system gave another face.
OwnedFont CreateFaceFont(const Session& session, LOGFONT font, const char* face, const char* failure) {
    StoreText(font.lfFaceName, face);
    OwnedFont created(CreateFontIndirect(&font));
    if (created && EqualsIgnoringCase(FaceOf(created.get()), face)) return created;
    tprintf(failure, session.number());
    return {};
}

void PublishFonts(Session& session) {
    SessionFonts& fonts = FontsOf(session);
    ScbFonts& published = session.block().fonts;
    published.derivedFonts = {ToHandle32(fonts.italic.get()), ToHandle32(fonts.vt.get()),
                              ToHandle32(fonts.apl.get()), ToHandle32(fonts.ala.get()), 0};
    published.overhang = fonts.italicOverhang;
    session.block().windowInfo.screenFont = ToHandle32(fonts.screen.get());
}

LOGFONT SessionDescription(Session& session) {
    LOGFONT font = DefaultScreenFont();
    const WinInfoRecord& record = session.block().windowInfo.current;
    StoreText(font.lfFaceName, FieldText(record.face));
    font.lfHeight = record.live.cellHeight;
    font.lfWidth = record.live.cellWidth;
    font.lfWeight = record.fontWeight ? record.fontWeight : FW_NORMAL;
    font.lfItalic = record.italic != 0;
    font.lfCharSet = SessionFontCharset(session);
    return font;
}

int CALLBACK NoteTrueType(const LOGFONT*, const TEXTMETRIC*, DWORD type, LPARAM data) {
    if (type & TRUETYPE_FONTTYPE) *reinterpret_cast<bool*>(data) = true;
    return 1;
}

struct CollectedSizes {
    std::vector<FontSize> sizes;
    bool trueType = false;
};

int CALLBACK CollectSize(const LOGFONT*, const TEXTMETRIC* metrics, DWORD type, LPARAM data) {
    auto& into = *reinterpret_cast<CollectedSizes*>(data);
    if (type & TRUETYPE_FONTTYPE) {
        into.trueType = true;
        return 0;
    }
    const FontSize size{metrics->tmAveCharWidth, metrics->tmHeight};
    if (std::find(into.sizes.begin(), into.sizes.end(), size) == into.sizes.end()) into.sizes.push_back(size);
    return into.sizes.size() < kMaxListedSizes;
}

bool IsTrueTypeFace(std::string_view face) {
    const WindowDc dc(nullptr);
    LOGFONT wanted{};
    StoreText(wanted.lfFaceName, face);
    wanted.lfCharSet = DEFAULT_CHARSET;
    bool trueType = false;
    EnumFontFamiliesEx(dc.get(), &wanted, NoteTrueType, reinterpret_cast<LPARAM>(&trueType), 0);
    return trueType;
}

void SizeToGridWhenAllowed(Session& session) {
    if (!IsMaximized(session) || session.profile.forceExactWindowSize) SizeWindowToScreen(session, true);
}

}  // namespace

int RegisterProgramFonts(const std::string& folder) {
    std::array<int, kFontFiles.size()> added{};
    for (std::size_t i = 0; i < kFontFiles.size(); ++i)
        added[i] = AddFontResourceEx((folder + kFontFiles[i]).c_str(), FR_PRIVATE, nullptr);
    tprintf("Bitmap fonts loaded. Base %i, VT Special %i, APL %i\r\n", added[kBaseFile], added[kVtFile],
            added[kAplFile]);
    return added[kBaseFile];
}

void UnregisterProgramFonts(const std::string& folder) {
    for (const char* file : kFontFiles) RemoveFontResourceEx((folder + file).c_str(), FR_PRIVATE, nullptr);
}

LOGFONT& DefaultScreenFont() {
    static LOGFONT font = MakeLogFont(12, 8, FW_NORMAL, FIXED_PITCH | FF_MODERN, PROOF_QUALITY, kOwnFontFace);
    return font;
}

LOGFONT& DefaultPrintFont() {
    static LOGFONT font =
        MakeLogFont(15, 0, FW_NORMAL, VARIABLE_PITCH | FF_ROMAN, DRAFT_QUALITY, "Times New Roman");
    return font;
}

int PointsToHeight(int points, int pixelsPerInch) {
    return -(points * pixelsPerInch / 72);
}

void InitDefaultFontHeight() {
    LOGFONT& font = DefaultScreenFont();
    {
        const WindowDc dc(nullptr);
        font.lfHeight = PointsToHeight(10, GetDeviceCaps(dc.get(), LOGPIXELSY));
    }
    // A bitmap face asked for a width other than its own is stretched, so take the width of the strike that
    // the height selects.
    LOGFONT byHeight = font;
    byHeight.lfWidth = 0;
    const OwnedFont probe(CreateFontIndirect(&byHeight));
    const std::optional<FontMetrics> metrics = GetFontMetrics(probe.get());
    if (metrics && !metrics->trueType && EqualsIgnoringCase(metrics->face, font.lfFaceName))
        font.lfWidth = metrics->cellWidth;
}

SessionFonts& FontsOf(Session& session) {
    return session.state<SessionFonts>();
}

HFONT ScreenFontOf(Session& session) {
    return FontsOf(session).screen.get();
}

bool HasAplFont(const Session& session) {
    return session.state<SessionFonts>().apl.get() != nullptr;
}

BYTE SessionFontCharset(const Session& session) {
    return session.isVt() && session.profile.vtTerminalType == VtTerminalType::Ansi ? OEM_CHARSET
                                                                                    : ANSI_CHARSET;
}

int MeasureCellWidth(HDC dc, HFONT font) {
    const SelectedObject selected(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SIZE size{};
    GetTextExtentPoint32(dc, "A", 1, &size);
    const int width = size.cx - metrics.tmOverhang;
    return width > 0 ? width : metrics.tmAveCharWidth;
}

std::optional<FontMetrics> GetFontMetrics(HFONT font) {
    if (!font) return std::nullopt;
    const WindowDc dc(nullptr);
    const SelectedObject selected(dc.get(), font);
    TEXTMETRIC metrics{};
    if (!GetTextMetrics(dc.get(), &metrics)) return std::nullopt;
    char face[LF_FACESIZE] = {};
    GetTextFace(dc.get(), LF_FACESIZE, face);
    FontMetrics result{.cellWidth = metrics.tmAveCharWidth,
                       .cellHeight = metrics.tmHeight,
                       .ascent = metrics.tmAscent,
                       .overhang = metrics.tmOverhang,
                       .weight = metrics.tmWeight,
                       .italic = metrics.tmItalic != 0,
                       .trueType = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0,
                       .face = face};
    // Only Windows NT reports the average width of a fixed-pitch font as its cell.
    const bool windowsNt = (GetVersion() & 0x80000000) == 0;
    if (!windowsNt) {
        const int measured = MeasureCellWidth(dc.get(), font);
        if (measured != result.cellWidth) result.cellWidth = measured;
    }
    return result;
}

bool SetSessionFont(Session& session, const LOGFONT& description) {
    OwnedFont font(CreateFontIndirect(&description));
    const std::optional<FontMetrics> metrics = GetFontMetrics(font.get());
    if (!font || !metrics) {
        ShowMessage(&session, UiStringId::FontNotCreated, MessageIcon::Warning);
        return false;
    }
    SessionFonts& fonts = FontsOf(session);
    WinInfoRecord& record = session.block().windowInfo.current;
    StoreText(record.face, metrics->face);
    record.fontWeight = metrics->weight;
    record.italic = metrics->italic;
    fonts.ownFont = EqualsIgnoringCase(metrics->face, kOwnFontFace);
    SetHasStatusFont(session, fonts.ownFont);
    fonts.ascent = metrics->ascent;

    record.live.cellWidth = metrics->cellWidth;
    record.live.cellHeight = metrics->cellHeight;
    session.block().options.statusLineOffset = session.rows() * metrics->cellHeight + kStatusGap;

    if (HDC dc = SessionDc(session)) SelectObject(dc, font.get());
    fonts.screen = std::move(font);
    ComputeScreenOrigin(session);
    CreateDerivedFonts(session);
    if (session.block().paint.hasFocus) {
        DestroyCaret();
        CreateSessionCaret(session);
    }
    PublishFonts(session);
    return true;
}

void CreateDerivedFonts(Session& session) {
    SessionFonts& fonts = FontsOf(session);
    const std::optional<FontMetrics> metrics = GetFontMetrics(fonts.screen.get());
    if (!metrics) return;
    LOGFONT base{};
    base.lfHeight = metrics->cellHeight;
    base.lfWidth = metrics->cellWidth;
    base.lfWeight = metrics->weight;
    base.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    base.lfCharSet = SessionFontCharset(session);
    StoreText(base.lfFaceName, metrics->face);

    LOGFONT italic = base;
    italic.lfItalic = TRUE;
    fonts.italic.reset(CreateFontIndirect(&italic));
    const std::optional<FontMetrics> italicMetrics = GetFontMetrics(fonts.italic.get());
    fonts.italicOverhang = italicMetrics ? italicMetrics->overhang : 0;

    fonts.ala.reset();
    fonts.alaAvailable = false;
    fonts.apl.reset();
    if (session.is3270()) {
        if (session.profile.alaSupport) {
            LOGFONT ala = base;
            ala.lfCharSet = ANSI_CHARSET;
            const char* face =
                EqualsIgnoringCase(metrics->face, kCourierFace) ? kAlaCourierFace : kAlaTypewriterFace;
            fonts.ala = CreateFaceFont(session, ala, face, "[%i] Unable to create ALA font!\r\n");
            fonts.alaAvailable = static_cast<bool>(fonts.ala);
        }
        fonts.apl = CreateFaceFont(session, base, kAplFontFace, "[%i] Unable to create APL font!\r\n");
    }
    if (session.isVt()) {
        // The VT font's codes are the line-drawing mapping's, whatever the session's character set.
        LOGFONT vt = base;
        vt.lfCharSet = ANSI_CHARSET;
        if (OwnedFont font = CreateFaceFont(session, vt, kVtFontFace, "[%i] Unable to create VT font!\r\n"))
            fonts.vt = std::move(font);
    }
    PublishFonts(session);
}

void SetSessionFontByName(Session& session, int width, int height, int weight, std::string_view face) {
    LOGFONT font = DefaultScreenFont();
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = weight;
    font.lfCharSet = SessionFontCharset(session);
    StoreText(font.lfFaceName, face);
    SetSessionFont(session, font);
    if (session.profile.forceExactWindowSize) SizeWindowToScreen(session, true);
    Repaint(session);
}

std::vector<FontSize> ListFontSizes(std::string_view face, SizeOrder order) {
    CollectedSizes collected;
    const WindowDc dc(nullptr);
    LOGFONT wanted{};
    StoreText(wanted.lfFaceName, face);
    wanted.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesEx(dc.get(), &wanted, CollectSize, reinterpret_cast<LPARAM>(&collected), 0);
    if (collected.trueType) return {};
    std::vector<FontSize>& sizes = collected.sizes;
    if (order == SizeOrder::ByArea) {
        std::stable_sort(sizes.begin(), sizes.end(),
                         [](FontSize a, FontSize b) { return a.area() < b.area(); });
    } else {
        std::sort(sizes.begin(), sizes.end(), [](FontSize a, FontSize b) {
            return a.width != b.width ? a.width < b.width : a.height < b.height;
        });
    }
    return sizes;
}

std::optional<FontSize> StepInSizeList(const std::vector<FontSize>& sizes, FontSize current, int step) {
    const auto found = std::find(sizes.begin(), sizes.end(), current);
    if (found == sizes.end()) return std::nullopt;
    const int index = static_cast<int>(found - sizes.begin());
    const int count = static_cast<int>(sizes.size());
    const int direction = step < 0 ? -1 : 1;
    const auto beyond = [&](int a, int b) { return direction < 0 ? a < b : a > b; };

    int widthStep = -1;
    for (int i = index + direction; i >= 0 && i < count; i += direction) {
        if (beyond(sizes[i].width, current.width)) {
            widthStep = i;
            break;
        }
    }
    if (widthStep < 0) return direction < 0 ? current : sizes.back();
    for (int i = widthStep; i >= 0 && i < count; i += direction) {
        if (beyond(sizes[i].height, current.height)) return sizes[i];
    }
    return sizes[widthStep];
}

FontSize FindFittingFontSize(const std::vector<FontSize>& sizes, FontSize target) {
    if (sizes.empty()) return target;
    std::optional<FontSize> best;
    for (const FontSize& size : sizes) {
        if (size.area() <= target.area() && size.width <= target.width && size.height <= target.height)
            best = size;
    }
    return best ? *best : sizes.front();
}

FontSize CellForClientArea(int clientWidth, int clientHeight, int rows, int columns, int toolbarHeight) {
    return {std::max(1, clientWidth / std::max(1, columns)),
            std::max(1, (clientHeight - toolbarHeight - kStatusGap) / (rows + 1))};
}

SIZE ClientSizeForGrid(int rows, int columns, FontSize cell, int toolbarHeight) {
    return {columns * cell.width, (rows + 1) * cell.height + toolbarHeight + kStatusGap};
}

namespace {

// False when the face has no other size, or the font came back in another face.
bool StepFont(Session& session, int step) {
    LOGFONT font = SessionDescription(session);
    const std::string face = font.lfFaceName;
    const FontSize current{font.lfWidth, font.lfHeight};
    const bool trueType = IsTrueTypeFace(face);
    if (trueType) {
        font.lfWidth = 0;
        font.lfHeight = current.height + step;
    } else {
        const std::optional<FontSize> next =
            StepInSizeList(ListFontSizes(face, SizeOrder::ByWidthThenHeight), current, step);
        if (!next) return false;
        font.lfWidth = next->width;
        font.lfHeight = next->height;
    }
    for (int tries = 0; tries < kMaxSizeTries; ++tries) {
        OwnedFont probe(CreateFontIndirect(&font));
        const std::optional<FontMetrics> metrics = GetFontMetrics(probe.get());
        if (!metrics || !EqualsIgnoringCase(metrics->face, face)) return false;
        const bool sameCell = FontSize{metrics->cellWidth, metrics->cellHeight} == current;
        if (!trueType || !sameCell || font.lfHeight + step < 1) break;
        font.lfHeight += step;
    }
    return SetSessionFont(session, font);
}

}  // namespace

void StepFontSize(Session& session, int step) {
    bool changed = false;
    {
        const ScopedValue holdUpdates(session.block().paint.updatesAllowed, Flag{0});
        changed = StepFont(session, step);
    }
    if (!changed) return;
    SizeToGridWhenAllowed(session);
    Repaint(session);
}

void FitFontToWindow(Session& session, int clientWidth, int clientHeight) {
    LOGFONT font = SessionDescription(session);
    const FontSize target = CellForClientArea(clientWidth, clientHeight, session.rows(), session.columns(),
                                              ToolbarHeight(session));
    const FontSize cell = FindFittingFontSize(ListFontSizes(font.lfFaceName, SizeOrder::ByArea), target);
    font.lfWidth = cell.width;
    font.lfHeight = cell.height;
    SetSessionFont(session, font);
    if (session.profile.forceExactWindowSize) SizeWindowToScreen(session, true);
    Repaint(session);
}

void SizeWindowToScreen(Session& session, bool resize) {
    WindowMetrics& live = Live(session);
    const SIZE client = ClientSizeForGrid(session.rows(), session.columns(),
                                          {live.cellWidth, live.cellHeight}, ToolbarHeight(session));
    HWND window = WindowOf(session);
    RECT frame{0, 0, client.cx, client.cy};
    // The window is planned before its session gives it the menu bar that the program shows.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, Settings().displayMenu);
    live.width = frame.right - frame.left;
    live.height = frame.bottom - frame.top;
    if (resize && window && !IsMinimized(session)) {
        SizingOf(session).programSized = true;
        SetWindowPos(window, nullptr, 0, 0, live.width, live.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void GrowWindowToGrid(Session& session) {
    ComputeScreenOrigin(session);
    WindowMetrics& live = Live(session);
    const SIZE needed = ClientSizeForGrid(session.rows(), session.columns(),
                                          {live.cellWidth, live.cellHeight}, ToolbarHeight(session));
    HWND window = WindowOf(session);
    if (window && live.clientHeight < needed.cy) {
        RECT bounds{};
        GetWindowRect(window, &bounds);
        SizingOf(session).programSized = true;
        SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left,
                     bounds.bottom - bounds.top + needed.cy - live.clientHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SizingOf(session).programSized = false;
    }
}

void ComputeScreenOrigin(Session& session) {
    WindowMetrics& live = Live(session);
    if (session.profile.forceExactWindowSize || !WindowOf(session)) {
        live.originX = live.originY = 0;
        return;
    }
    const SIZE grid = ClientSizeForGrid(session.rows(), session.columns(), {live.cellWidth, live.cellHeight},
                                        ToolbarHeight(session));
    live.originX = std::max(0, (live.clientWidth - static_cast<int>(grid.cx)) / 2);
    live.originY = std::max(0, (live.clientHeight - static_cast<int>(grid.cy)) / 2);
}

void StoreWindowInfo(Session& session, bool takeWindowRectangle) {
    WinInfoRecord& record = session.block().windowInfo.current;
    if (takeWindowRectangle) {
        if (HWND window = WindowOf(session)) {
            RECT bounds{};
            GetWindowRect(window, &bounds);
            record.live.left = bounds.left;
            record.live.top = bounds.top;
            record.live.width = bounds.right - bounds.left;
            record.live.height = bounds.bottom - bounds.top;
        }
    }
    (IsMaximized(session) ? record.maximized : record.restored) = record.live;
}

void OnSessionSize(Session& session, int sizeType, int clientWidth, int clientHeight) {
    WindowSizing& sizing = SizingOf(session);
    if (std::exchange(sizing.ignoreNextSize, false)) return;
    SessionControlBlock& block = session.block();
    WinInfoRecord& record = block.windowInfo.current;
    const WindowState before = block.header.windowState;
    if (before != WindowState::Minimized) StoreWindowInfo(session, true);

    WindowMetrics& live = record.live;
    live.clientWidth = clientWidth;
    live.clientHeight = clientHeight;
    if (sizeType == kSizeMinimized) {
        block.header.windowState = WindowState::Minimized;
        block.paint.updatesAllowed = false;
        return;
    }
    block.paint.updatesAllowed = true;
    const auto takeMetrics = [&](const WindowMetrics& stored) {
        if (stored.cellHeight == 0) return;
        live = stored;
        live.clientWidth = clientWidth;
        live.clientHeight = clientHeight;
    };
    const std::string face = FieldText(record.face);
    if (sizeType == kSizeMaximized) {
        block.header.windowState = WindowState::Maximized;
        takeMetrics(record.maximized);
        if (sizing.programSized) {
            if (live.cellHeight)
                GrowWindowToGrid(session);
            else
                FitFontToWindow(session, clientWidth, clientHeight);
        } else if (before == WindowState::Maximized) {
            const int x = live.originX, y = live.originY;
            GrowWindowToGrid(session);
            if (x != live.originX || y != live.originY) Repaint(session);
        } else if (record.maximized.cellHeight) {
            SetSessionFontByName(session, record.maximized.cellWidth, record.maximized.cellHeight,
                                 record.fontWeight, face);
        } else {
            FitFontToWindow(session, clientWidth, clientHeight);
        }
    } else if (sizeType == kSizeRestored) {
        block.header.windowState = WindowState::Restored;
        takeMetrics(record.restored);
        if (sizing.programSized) {
            GrowWindowToGrid(session);
        } else if (before != WindowState::Restored && live.cellHeight) {
            SetSessionFontByName(session, live.cellWidth, live.cellHeight, record.fontWeight, face);
        } else {
            FitFontToWindow(session, clientWidth, clientHeight);
        }
    }
    live.clientWidth = clientWidth;
    live.clientHeight = clientHeight;
    ComputeScreenOrigin(session);
    ReattachGraphics(session);
}

int CreatePointFont(Session& session, HDC dc, std::string_view face, int points, OwnedFont& font, bool italic,
                    bool bold) {
    LOGFONT description = DefaultScreenFont();
    description.lfHeight = PointsToHeight(points, GetDeviceCaps(dc, LOGPIXELSY));
    description.lfWidth = 0;
    description.lfCharSet = SessionFontCharset(session);
    description.lfQuality = DRAFT_QUALITY;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfItalic = italic;
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    StoreText(description.lfFaceName, face);
    font.reset(CreateFontIndirect(&description));
    return font ? 0 : 1;
}

int CreateWeightedFont(HDC dc, int points, int weight, std::string_view face, OwnedFont& font) {
    LOGFONT description = DefaultPrintFont();
    description.lfHeight = PointsToHeight(points, GetDeviceCaps(dc, LOGPIXELSY));
    description.lfWeight = weight;
    StoreText(description.lfFaceName, face);
    font.reset(CreateFontIndirect(&description));
    return font ? 0 : 1;
}

namespace {

bool HasFont(const WinInfoRecord& record) {
    return record.fontWeight != 0 && record.face[0] != 0;
}

// Each screen size keeps a window and font of its own: the record of the size left is kept, the one of the
// size taken becomes current.
void SwapWindowInfo(Session& session) {
    ScbWindowInfo& info = session.block().windowInfo;
    StoreWindowInfo(session, true);
    const bool toDefault = session.rows() == kDefaultRows && session.columns() == kDefaultColumns;
    WinInfoRecord& target = toDefault ? info.defaultSize : info.alternateSize;
    (toDefault ? info.alternateSize : info.defaultSize) = info.current;
    if (HasFont(target)) {
        info.current = target;
    } else if (!toDefault) {
        SizeWindowToScreen(session, false);
    }
    WinInfoRecord& current = info.current;
    const WindowMetrics& live = current.live;
    const std::string face = FieldText(current.face);
    if (HasFont(target)) {
        tprintf("[%i] Def/Alt Switch. New Font %s, %ix%i, Weight %i\r\n", session.number(), face.c_str(),
                live.cellWidth, live.cellHeight, current.fontWeight);
        const WindowMetrics wanted = live;
        SetSessionFontByName(session, wanted.cellWidth, wanted.cellHeight, current.fontWeight, face);
        const bool keepWindow =
            (IsMaximized(session) && !session.profile.forceExactWindowSize) || IsMinimized(session);
        if (!keepWindow && wanted.width > 0 && wanted.height > 0) {
            SizingOf(session).programSized = true;
            MoveWindow(WindowOf(session), wanted.left, wanted.top, wanted.width, wanted.height, TRUE);
        }
    } else if (!IsMinimized(session)) {
        FitFontToWindow(session, live.clientWidth + 1, live.clientHeight + 1);
    }
}

}  // namespace

void FitWindowToScreenSize(Session& session) {
    HWND window = WindowOf(session);
    if (!window) return;
    WindowMetrics& live = Live(session);
    session.block().options.statusLineOffset = session.rows() * live.cellHeight + kStatusGap;
    const Profile& profile = session.profile;
    if (profile.switchingType == SwitchingType::ResizeWindow || profile.forceExactWindowSize) {
        if (!IsMaximized(session) || profile.forceExactWindowSize) {
            live.originX = live.originY = 0;
            SizeWindowToScreen(session, true);
        } else {
            ComputeScreenOrigin(session);
        }
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    if (profile.switchingType == SwitchingType::KeepEachSize)
        SwapWindowInfo(session);
    else if (!IsMinimized(session))
        FitFontToWindow(session, live.clientWidth + 1, live.clientHeight + 1);

    if (IsMinimized(session)) return;
    const SIZE needed = ClientSizeForGrid(session.rows(), session.columns(),
                                          {live.cellWidth, live.cellHeight}, ToolbarHeight(session));
    if (live.clientWidth + 1 < needed.cx || live.clientHeight + 1 < needed.cy)
        SizeWindowToScreen(session, true);
}

}  // namespace vantro
