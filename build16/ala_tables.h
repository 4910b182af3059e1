// The library (ALA) character set in 3270 sessions: the translate tables of the host system that the
// settings name, and a cache that turns a host character with the marks around it into what is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// The language library's "XLAT" resource named after the host system: glyph code to display byte, then
// host byte to glyph code.
struct AlaTables {
    std::array<Byte, 256> toDisplay{};
    std::array<Byte, 256> toGlyph{};
};

// False when the resource is missing; the tables stay as they were.
bool LoadAlaTables();
void FreeAlaTables();
bool AlaTablesLoaded();
// For tests, and for a session that brings its own.
void SetAlaTables(const AlaTables& tables);

// 0 for a null, a blank or a byte that is no glyph; 2 for a combining mark; else 1.
int AlaCharClass(Byte host);

// A character as the display combines it.
struct AlaCombination {
    Byte character = 0;                   // glyph code
    std::array<Byte, 3> neighbours = {};  // glyph codes of the marks that go with it
    Byte untranslated = 0;
    Byte partner = 0;
    Byte charClass = 0;
    Byte display = 0;
};

inline constexpr int kAlaCacheSize = 256;

// Fills in the record from its untranslated character and its host neighbours and gives the index of
// the cache entry that holds it; a full cache gives up its oldest entry.
int AlaCacheGlyph(Byte classHigh, AlaCombination& combination, const Session& session);
// The entry's marks through the display table (none for 0), then its display byte. The number written,
// at most four.
std::size_t AlaGlyphBytes(int index, std::span<Byte, 4> output);

// What the cache holds, for tests.
int AlaCacheCount();
const AlaCombination& AlaCacheEntry(int index);
void ClearAlaCache();

}  // namespace vantro
