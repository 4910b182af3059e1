// The checked state of the toolbar buttons that stand for a switch.
#include <windows.h>

#include <commctrl.h>

#include "engine/frontend.h"
#include "engine/session.h"
#include "shared/win32/handles.h"

namespace vantro {

void SetToolbarButtonCheck(Session& session, FunctionCode command, bool checked) {
    HWND toolbar = FromHandle32<HWND>(session.block().toolbar.window);
    if (!toolbar) return;
    SendMessage(toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(ToInt(command)),
                MAKELPARAM(checked ? TRUE : FALSE, 0));
}

}  // namespace vantro
