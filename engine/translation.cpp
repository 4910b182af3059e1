/*
 * Supplies the translate table used by sessions without private tables, and picks a session's
 * national table by its own language or the one in the settings.
 */
#include "engine/translation.h"

#include "shared/system_settings.h"

namespace vantro {

TranslateTable& GlobalTranslateTable() {
    // Created once, at the first call; if shared memory can't be had, private memory of the same
    // size takes its place.
    static const std::unique_ptr<SharedMemory> memory = [] {
        auto shared = CreateSharedMemory("Translate", sizeof(TranslateTable));
        return shared ? std::move(shared) : CreatePrivateMemory(sizeof(TranslateTable));
    }();
    static TranslateTable& table = *static_cast<TranslateTable*>(memory->data());
    return table;
}

const NationalTable& SessionNationalTable(const Session& session) {
    const Profile& profile = session.profile;
    return FindNationalTable(profile.privateTranslateTables ? profile.privateLanguage : Settings().language);
}

}  // namespace vantro
