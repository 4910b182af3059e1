#include "engine/win32/program_globals.h"

#include "config/settings/settings_file.h"
#include "engine/trace.h"
#include "engine/win32/trace_file.h"

namespace vantro {

void InitProgramGlobals() {
    ReadProfileSettings(nullptr, {}, ProfileSettingsMode::ProgramWide);
    UpgradeSettings();
}

void FreeProgramGlobals() {
    tprintf("Stopping program. %s\r\n", FormatCurrentTime().c_str());
    CloseTraceFile();
}

}  // namespace vantro
