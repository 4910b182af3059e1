#include "tests/terminal/window/test_program.h"

#include <windows.h>

#include "engine/win32/app_resources.h"
#include "shared/system_settings.h"
#include "terminal/ui/language.h"

namespace vantro::test {

bool PrepareProgram() {
    static const bool prepared = [] {
        // The language library of the build lies beside the programs that ship.
        WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH", "VANTRO.INI");
        return LoadNlsLibrary() && RegisterAppResources(GetModuleHandle(nullptr));
    }();
    return prepared;
}

}  // namespace vantro::test
