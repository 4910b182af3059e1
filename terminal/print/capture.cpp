// The capture of what a session shows. Block-mode screens append themselves to the save file after each
// host write; VT and line-mode sessions keep the save file open and add every line or all received bytes.
#include "engine/frontend.h"
#include "engine/print/screen_text.h"
#include "engine/session.h"
#include "shared/menu_command_id.h"
#include "shared/win32/files.h"
#include "terminal/print/port_file.h"
#include "terminal/print/print.h"
#include "terminal/print/save_screen.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

struct CaptureFile {
    OwnedHandle file;
};

OwnedHandle& CaptureFileOf(Session& session) {
    return session.state<CaptureFile>().file;
}

bool KeepsCaptureFileOpen(const Session& session) {
    return session.isVt() || !session.inBlockMode();
}

void StopCapture(Session& session, UiStringId reason) {
    session.block().options.capturing = 0;
    UpdateCaptureState(session);
    ShowMessage(&session, reason, MessageIcon::Information);
}

}  // namespace

void UpdateCaptureState(Session& session) {
    Flag& capturing = session.block().options.capturing;
    OwnedHandle& file = CaptureFileOf(session);
    if (!capturing) {
        file.reset();
    } else if (KeepsCaptureFileOpen(session) && !file) {
        file = OpenSaveFile(session.profile.saveFilename, session.profile.saveAppend);
        if (!file) {
            capturing = 0;
            ShowMessage(&session, UiStringId::SaveFileNotOpened, MessageIcon::Information);
        }
    }
    if (HWND window = WindowOf(session))
        CheckMenuCommand(GetMenu(window), MenuCommandId::Capture, capturing != 0);
    SetToolbarButtonCheck(session, CommandCode(MenuCommandId::Capture), capturing != 0);
}

void ToggleCapture(Session& session) {
    Flag& capturing = session.block().options.capturing;
    capturing = capturing ? 0 : 1;
    UpdateCaptureState(session);
}

// A screen that cannot be appended switches capture off, rather than complaining at every host write.
void CaptureScreen(Session& session) {
    if (!SaveScreenText(session, SaveTarget::SaveFile, {.forceAppend = true, .noPrompt = true})) {
        session.block().options.capturing = 0;
        UpdateCaptureState(session);
    }
}

void CaptureWrite(Session& session, ByteView bytes) {
    const OwnedHandle& file = CaptureFileOf(session);
    if (!file) return;
    if (!WriteAll(file.get(), bytes)) StopCapture(session, UiStringId::CaptureStopped);
}

void CaptureCursorRow(Session& session) {
    const std::string row = CursorRowText(session);
    CaptureWrite(session, {reinterpret_cast<const Byte*>(row.data()), row.size()});
}

}  // namespace vantro
