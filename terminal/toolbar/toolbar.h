// The toolbar along the top of every session window, its bubble help, and the dialog of its options.
#pragma once

#include <windows.h>

#include "engine/session.h"

namespace vantro {

inline constexpr char kToolbarClass[] = "GRANITETB";
inline constexpr char kBubbleClass[] = "GRANITETT";
inline constexpr int kToolbarControlId = 321;

// The messages of the toolbar class. A command names the button that runs it; a state message sets its
// bit when the low word of lParam is not 0, and the query messages answer -1 when no button runs it.
namespace toolbar_message {
inline constexpr UINT kEnable = WM_USER + 1;
inline constexpr UINT kCheck = WM_USER + 2;
inline constexpr UINT kPress = WM_USER + 3;
inline constexpr UINT kHide = WM_USER + 4;
inline constexpr UINT kIndeterminate = WM_USER + 5;
inline constexpr UINT kIsEnabled = WM_USER + 9;
inline constexpr UINT kIsChecked = WM_USER + 10;
inline constexpr UINT kIsPressed = WM_USER + 11;
inline constexpr UINT kIsHidden = WM_USER + 12;
inline constexpr UINT kIsIndeterminate = WM_USER + 13;
inline constexpr UINT kSetState = WM_USER + 17;
inline constexpr UINT kGetState = WM_USER + 18;
inline constexpr UINT kAddImages = WM_USER + 19;   // wParam images, lParam the bitmap's resource id
inline constexpr UINT kAddButtons = WM_USER + 20;  // wParam buttons from the ToolbarButton array in lParam
inline constexpr UINT kInsertButton = WM_USER + 21;
inline constexpr UINT kDeleteButton = WM_USER + 22;
inline constexpr UINT kGetButton = WM_USER + 23;
inline constexpr UINT kButtonCount = WM_USER + 24;
inline constexpr UINT kCommandToIndex = WM_USER + 25;
inline constexpr UINT kSetModule = WM_USER + 26;
}  // namespace toolbar_message

// The sizes that "Large Toolbar" chooses once at start-up.
struct ToolbarMetrics {
    SIZE image;
    SIZE button;
    int barHeight;
    int stripId;  // the bitmap of the language library with all images side by side
};
const ToolbarMetrics& CurrentToolbarMetrics();
// Draws a button's picture in the system's colours with its top left at (x, y), in the image size of
// the metrics; false when the language library has no such picture.
bool DrawToolbarImage(HDC dc, int x, int y, int image);

bool RegisterToolbarClasses(HINSTANCE instance);
void UnregisterToolbarClasses(HINSTANCE instance);

// Creates the session's toolbar hidden; false leaves the session without one.
bool CreateToolbar(Session& session);
// Shows or hides the toolbar as the session's flag says and fits the window to it.
void ApplyToolbarVisibility(Session& session);
void ToggleToolbar(Session& session);
// Does nothing when the toolbar already is as wished.
void SetToolbarVisible(Session& session, bool shown);
// The session window's new client width after a restore or maximise.
void ResizeToolbar(Session& session, int sizeType, int width);
// After the layout or the system colours changed.
void RebuildToolbar(Session& session);

// The large-toolbar and bubble-help switches.
void ShowToolbarOptionsDialog(Session& session);

}  // namespace vantro
