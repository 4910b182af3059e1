// Settings files as their users and older releases leave them: every reader must take any text.
#include <cstddef>
#include <cstdint>

#include "shared/features.h"
#include "shared/profile_keys.h"
#include "shared/profile_publish.h"
#include "shared/profile_records.h"
#include "shared/profile_scramble.h"
#include "shared/profile_upgrade.h"
#include "shared/translate_table.h"
#include "tests/shared/memory_store.h"

namespace vantro {
namespace {

std::string FormatCode(FunctionCode code) {
    return Format("F%i", ToInt(code));
}

// Reverses FormatCode, so code 12 is written "F12" and read back as 12. The number is cast without
// a range check, so the readers may get a code that stands for no function. Text with no leading F
// gives no code at all.
std::optional<FunctionCode> ParseCode(std::string_view text) {
    if (!text.starts_with("F")) return std::nullopt;
    return static_cast<FunctionCode>(ParseInt(text.substr(1)));
}

// Lines of "[section]" and "key=value", as in the file.
void Load(test::MemoryStore& store, std::string_view text) {
    // Pairs before the first header belong to HOST, so input without any header still reaches the
    // readers below.
    std::string section = "HOST";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // On the last line end is npos, and npos + 1 wraps to 0, which would return the same text
        // and loop for ever. The empty view ends the loop instead.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
            section = std::string(line.substr(1, line.find(']') - 1));
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            // The split is at the first equals sign: "a=b=c" stores "b=c" under "a".
            store.write(section, line.substr(0, equals), line.substr(equals + 1));
        }
    }
}

}  // namespace
}  // namespace vantro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantro;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    test::MemoryStore store;
    Load(store, text);
    ProvideFunctionTexts({FormatCode, ParseCode});

    const SettingsSection host(store, "HOST");
    CurrentRestrictions() = ReadRestrictions(SettingsSection(store, kDisableSection)).restrictions;
    const Profile profile = ReadProfileKeys(host, {.sessionNumber = 3});
    // Static, so the block still holds what the previous input published when this one is written
    // over it.
    static SessionControlBlock block;
    PublishProfile(profile, block);
    WriteProfileKeys(profile, SettingsSection(store, "COPY"), 3);
    const Profile copy = ReadProfileKeys(SettingsSection(store, "COPY"), {.sessionNumber = 3});
    // The password must survive the round trip except for its tail: one longer than kPasswordField
    // - 1 characters comes back cut to that length.
    if (copy.password != profile.password.substr(0, kPasswordField - 1)) __builtin_trap();

    SystemSettings settings;
    ReadProgramWideKeys(settings, store, 800);
    TranslateTable table;
    ApplyTranslateOverrides(table, host);
    ParseWinInfo(host.text("WinInfo Current"), 1024);
    UnscramblePassword(host.text("Password"), "HOST");
    UpdatedNameList(host.text("Profile Names"), "X", true);
    UpgradeSettingsFile(store);
    // The restrictions outlive the local store, so they are cleared here lest the next input in
    // the same process start with them.
    CurrentRestrictions() = {};
    return 0;
}
