// What a host application's requests ask of Windows: the user's consent and a started command line.
#include <windows.h>

#include <string>

#include "engine/frontend.h"
#include "engine/session.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/programs.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/session_windows.h"

namespace vantro {

bool ConfirmHostRequest(Session& session, UiStringId question, std::string_view subject) {
    if (session.isClosed()) return false;
    const std::string text = Format(GetUiString(question).c_str(), std::string(subject).c_str());
    return AskYesNo(WindowOf(session), text, kApplicationTitle, DefaultAnswer::No);
}

bool RunHostCommandLine(Session&, std::string_view commandLine) {
    return StartProgram(commandLine);
}

}  // namespace vantro
