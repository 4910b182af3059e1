#include "config/automation/automation_objects.h"
#include "config/automation/automation_registration.h"
#include "engine/trace.h"
#include "macro/automation/application.h"
#include "object_model.h"
#include "shared/text.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr char kApplicationName[] = "TN3270 and TN5250 Application";
constexpr char kProgId[] = "VANTRO.Application";

AutomationAppRecord record;

// A client that starts the program passes "/Automation" first; the engine sees the line only then.
std::string_view LineForEngine(std::string_view commandLine) {
    const std::size_t first = commandLine.find_first_not_of(" \t");
    if (first != std::string_view::npos && commandLine[first] != '/') return {};
    return commandLine;
}

}  // namespace

int RegisterAutomation(std::string_view commandLine) {
    record.size = sizeof record;
    record.classId = "*" + std::string(automation::kApplicationClassGuid);
    record.name = kApplicationName;
    record.progId = kProgId;
    record.create = AppDataCreate;
    record.destroy = AppDataDestroy;
    if (!OA_InitializeApplication(record, LineForEngine(commandLine))) {
        record.size = 0;
        return 1;
    }
    if (!record.classObject) {
        const ComPtr<ITypeInfo> type = OA_GetType(record);
        record.classObject = OA_CreateClass(type.get(), OA_AppCreateDispatch, 0, record);
        if (!OA_RegisterClassObjectA(record.classObject.get(), record.name, 1, record.registration)) {
            tprintf("The automation class object could not be registered\r\n");
            record.classObject = ComPtr<IClassFactory>();
        }
    }
    return 0;
}

void ShutdownAutomation() {
    if (record.size == 0) return;
    automation::ReleaseTypeLibrary();
    OA_UninitializeApplication(record);
    record.size = 0;
}

}  // namespace vantro
