#include "engine/win32/instance_handover.h"

#include "config/dde/dde_client.h"
#include "engine/trace.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

bool Request(const CommandLine& line, HGLOBAL startRecords) {
    if (line.unload) return DdeClientPoke("Force Unload", {});
    if (startRecords) {
        const LockedBlock records(startRecords);
        return DdeClientPoke("Inst Start Prof", records.bytes());
    }
    return DdeClientExecute("[Inst Start Dlg]");
}

}  // namespace

bool HandOverToRunningProgram(HINSTANCE instance, const CommandLine& line, HGLOBAL startRecords) {
    if (!DdeClientInitialize(instance)) return false;
    const bool connected = DdeClientConnect(Settings().ddeServerName, "System");
    if (connected) {
        const bool taken = Request(line, startRecords);
        tprintf("Second instance handed its request over: %s\r\n", taken ? "taken" : "refused");
        DdeClientDisconnect();
    }
    DdeClientUninitialize();
    return connected;
}

}  // namespace vantro
