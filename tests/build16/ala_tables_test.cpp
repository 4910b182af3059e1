#include "build16/ala_tables.h"

#include <gmock/gmock.h>

#include "engine/session_table.h"
#include "engine/translation.h"

namespace vantro {
namespace {

constexpr Byte kHostE = 0x85;      // "e" of code page 037
constexpr Byte kHostAcute = 0xB0;  // a mark of this test's host
constexpr Byte kGlyphE = 0xC5;
constexpr Byte kGlyphAcute = 0x62;  // the third mark, ANSEL 0xE2

class AlaCache : public testing::Test {
protected:
    void SetUp() override {
        AlaTables tables;
        tables.toGlyph[kHostE] = kGlyphE;
        tables.toDisplay[kGlyphE] = 'e';
        tables.toGlyph[kHostAcute] = kGlyphAcute;
        tables.toDisplay[kGlyphAcute] = 0xE2;
        for (const Byte mark : {0x60, 0x7B, 0x7E, 0x7F, 0x80}) tables.toGlyph[0xA0 + (mark & 0x1F)] = mark;
        // Glyphs of their own for the cache's fill.
        for (int host = 1; host < 0x40; ++host) {
            tables.toGlyph[host] = static_cast<Byte>(0x80 + host);
            tables.toDisplay[0x80 + host] = static_cast<Byte>(host);
        }
        tables.toGlyph[0x40] = 0x20;
        SetAlaTables(tables);
        GlobalTranslateTable().toAscii[0xC1] = 'A';
        session_ = NewSessionControlBlock();
    }
    void TearDown() override {
        FreeAlaTables();
        FreeSessionControlBlock(*session_);
        FreeClosedSessions();
    }

    int cache(Byte character, std::array<Byte, 3> neighbours = {}) {
        AlaCombination combination{.character = character, .neighbours = neighbours};
        return AlaCacheGlyph(0, combination, *session_);
    }

    Session* session_ = nullptr;
};

TEST_F(AlaCache, ClassifiesNothingBaseCharactersAndMarks) {
    for (const Byte host : {0x00, 0x40, 0xC1}) EXPECT_EQ(AlaCharClass(host), 0) << int{host};
    EXPECT_EQ(AlaCharClass(kHostE), 1);
    EXPECT_EQ(AlaCharClass(0x01), 1);
    for (const Byte mark : {0x60, 0x7B, 0x7E, 0x7F, 0x80}) EXPECT_EQ(AlaCharClass(0xA0 + (mark & 0x1F)), 2);
    EXPECT_EQ(AlaCharClass(kHostAcute), 2);
}

TEST_F(AlaCache, CombinesALetterWithItsMarkIntoThePrecomposedCharacter) {
    const int index = cache(kHostE, {kHostAcute, 0, 0});
    const AlaCombination& entry = AlaCacheEntry(index);
    EXPECT_EQ(entry.character, kGlyphE);
    EXPECT_EQ(entry.untranslated, kHostE);
    EXPECT_EQ(entry.neighbours[0], kGlyphAcute);
    EXPECT_EQ(entry.partner, 0xE9);
    EXPECT_EQ(entry.display, 0xE9);

    std::array<Byte, 4> bytes{};
    ASSERT_EQ(AlaGlyphBytes(index, bytes), 2u);
    EXPECT_EQ(bytes[0], 0xE2) << "the mark, drawn over";
    EXPECT_EQ(bytes[1], 0xE9);

    const int alone = cache(kHostE);
    EXPECT_EQ(AlaCacheEntry(alone).display, 'e');
    ASSERT_EQ(AlaGlyphBytes(alone, bytes), 1u);
    EXPECT_EQ(bytes[0], 'e');
    EXPECT_EQ(AlaGlyphBytes(-1, bytes), 0u);
}

TEST_F(AlaCache, ShowsACharacterWithoutAGlyphAsTheSessionTranslatesIt) {
    const AlaCombination& entry = AlaCacheEntry(cache(0xC1));
    EXPECT_EQ(entry.character, 'A');
    EXPECT_EQ(entry.partner, ' ');
    EXPECT_EQ(entry.display, 'A');
    // These host bytes never take a partner.
    EXPECT_EQ(AlaCacheEntry(cache(0x39)).partner, ' ');
}

TEST_F(AlaCache, FindsWhatItHoldsAndGivesUpTheOldestEntryWhenFull) {
    const int first = cache(kHostE, {kHostAcute, 0, 0});
    EXPECT_EQ(cache(kHostE, {kHostAcute, 0, 0}), first);
    EXPECT_EQ(AlaCacheCount(), 1);

    // Fill the cache with other keys, then use the first entry again.
    for (int n = 1; AlaCacheCount() < kAlaCacheSize; ++n)
        cache(static_cast<Byte>(1 + n % 0x3F), {static_cast<Byte>(1 + n / 0x3F), 0, 0});
    EXPECT_EQ(cache(kHostE, {kHostAcute, 0, 0}), first);
    const AlaCombination second = AlaCacheEntry(1);

    const int replaced = cache(kHostE, {0x01, 0x02, 0x03});
    EXPECT_EQ(replaced, 1) << "the oldest entry is the second one, since the first was used again";
    EXPECT_EQ(AlaCacheCount(), kAlaCacheSize);
    EXPECT_NE(AlaCacheEntry(1).neighbours, second.neighbours);
}

}  // namespace
}  // namespace vantro
