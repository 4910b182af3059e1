// Every conversion of screen text goes through the session's translate table.
#pragma once

#include "engine/session.h"

namespace vantro {

// Lives in the shared memory "Translate".
TranslateTable& GlobalTranslateTable();

inline const TranslateTable& SessionTranslateTable(const Session& session) {
    return session.profile.privateTranslateTables ? session.profile.privateTable : GlobalTranslateTable();
}

inline Byte AsciiToEbcdic(const Session& session, Byte code) {
    return SessionTranslateTable(session).toEbcdic[code];
}

inline Byte EbcdicToAscii(const Session& session, Byte code) {
    return SessionTranslateTable(session).toAscii[code];
}

const NationalTable& SessionNationalTable(const Session& session);

}  // namespace vantro
