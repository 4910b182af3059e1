#include "engine/win32/demo_file.h"

#include "engine/demo/demo.h"
#include "terminal/ui/file_dialog.h"
#include "terminal/ui/session_windows.h"

namespace vantro {

void PlayDemoFile(Session& session) {
    FileDialogRequest request;
    request.owner = WindowOf(session);
    request.title = UiStringId::DemoFileTitle;
    request.filter = UiStringId::DemoFileFilter;
    request.filterNumber = 2;
    request.defaultExtension = "DEM";
    request.flags = OFN_FILEMUSTEXIST;
    if (const std::optional<std::string> path = RunFileDialog(request)) ShowDemoFile(session, *path);
}

}  // namespace vantro
