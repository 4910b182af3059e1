#include "config/dde/api_settings_dialog.h"

#include <array>
#include <string>

#include "language/ids/api_settings.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/ini_section.h"
#include "terminal/ui/dialog.h"

namespace vantro {
namespace {

constexpr int kHelpContext = 31480;
constexpr char kSection[] = "EHLLAPI.Settings";
constexpr char kTraceFileKey[] = "Trace Filename";
constexpr char kDefaultTraceFile[] = "C:\\EHLLAPI.TRC";
constexpr std::size_t kTraceFileTyped = 37;
constexpr std::size_t kTraceFileWritten = 36;
constexpr char kCompatibilityKey[] = "Compatibility";
constexpr std::array<std::string_view, 2> kCompatibility{"Attachmate", "Irma"};
constexpr std::size_t kLongestServiceName = 30;

struct ApiSwitch {
    int control;
    const char* key;
    bool standard;
};

constexpr ApiSwitch kSwitches[] = {
    {IDC_API_TRACE, "Trace", false},
    {IDC_API_START_MINIMIZED, "Start Minimized", true},
    {IDC_API_UPDATE_AFTER_COPY, "Update Screen After Copy", false},
    {IDC_API_AUTO_SYNC, "Auto Sync", false},
    {IDC_API_AUTO_UNLOAD, "Auto Unload", false},
};

constexpr int kCompatibilityButtons[] = {IDC_API_COMPATIBLE_FIRST, IDC_API_COMPATIBLE_SECOND};

class ApiSettingsDialog : public Dialog {
public:
    ApiSettingsDialog() : Dialog("APISETTING", kHelpContext), section_(Settings().settingsFile, kSection) {}

private:
    void onInit() override {
        for (const ApiSwitch& each : kSwitches)
            control(each.control).setChecked(section_.onOff(each.key, each.standard));
        control(IDC_API_TRACE_FILE).limitText(kTraceFileTyped);
        control(IDC_API_TRACE_FILE).setText(section_.text(kTraceFileKey, kDefaultTraceFile));
        const bool second = EqualsIgnoringCase(section_.text(kCompatibilityKey), kCompatibility[1]);
        CheckRadioGroup(window(), kCompatibilityButtons, kCompatibilityButtons[second ? 1 : 0]);
        control(IDC_API_DDE_SERVER).setChecked(Settings().ddeServer);
        control(IDC_API_DDE_NAME).limitText(kLongestServiceName);
        control(IDC_API_DDE_NAME).setText(Settings().ddeServerName);
    }

    void onOk() override {
        for (const ApiSwitch& each : kSwitches)
            section_.writeOnOffUnlessDefault(each.key, control(each.control).isChecked(), each.standard);
        section_.write(kTraceFileKey, control(IDC_API_TRACE_FILE).text().substr(0, kTraceFileWritten));
        const bool second = control(IDC_API_COMPATIBLE_SECOND).isChecked();
        section_.write(kCompatibilityKey, kCompatibility[second ? 1 : 0]);
        // The settings writer stores these at the end of the program.
        Settings().ddeServerName = control(IDC_API_DDE_NAME).text().substr(0, kLongestServiceName);
        Settings().ddeServer = control(IDC_API_DDE_SERVER).isChecked();
        end(IDOK);
    }

    IniSection section_;
};

}  // namespace

void ShowApiSettingsDialog(HWND owner) {
    ApiSettingsDialog dialog;
    dialog.runModal(owner);
}

}  // namespace vantro
