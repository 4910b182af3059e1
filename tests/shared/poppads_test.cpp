/*
 * Checks how pop-up keypads are saved to a settings section, read back and fitted to the screen.
 * The tests write through a SettingsSection over a MemoryStore, then look at the raw keys or read
 * the entries again. Limits on labels and placement are checked by direct calls without a store.
 */
#include "shared/poppads.h"

#include <gtest/gtest.h>

#include "tests/shared/memory_store.h"

namespace vantro {
namespace {

using enum FunctionCode;

TEST(Poppads, SavedEntriesReadBackAndTheWindowKeepsItsPlace) {
    test::MemoryStore store;
    const SettingsSection section(store, PoppadSectionName("KEYS"));
    // The placement goes in before the entries, so reading it back below also proves that
    // WritePoppad leaves those keys alone.
    WritePoppadPlacement(section, {4, 300, 200});
    const std::vector<PoppadEntry> entries{{Enter, "Send"}, {static_cast<FunctionCode>(','), "Comma"}};
    WritePoppad(section, entries);

    // The function text may itself hold a comma, so the label ends at the first one. Splitting at
    // the last would give the label "Comma,'".
    EXPECT_EQ(section.text("Entry-1"), "Comma,','");
    EXPECT_EQ(ReadPoppadEntries(section), entries);
    EXPECT_EQ(ReadPoppadPlacement(section), (PoppadPlacement{4, 300, 200}));
}

TEST(Poppads, SavingReplacesEveryOldEntry) {
    test::MemoryStore store;
    const SettingsSection section(store, "OLD.Poppad");
    WritePoppad(section, DefaultPoppadEntries());
    WritePoppad(section, std::vector<PoppadEntry>{{Pa1, "One"}});
    EXPECT_EQ(section.number("Entries", 0), 1);
    // The old key must be gone from the section, not just lie beyond the new count.
    EXPECT_FALSE(section.has("Entry-1"));
    EXPECT_EQ(ReadPoppadPlacement(section), PoppadPlacement{});
}

TEST(Poppads, EntriesThatNameNothingAreLeftOut) {
    test::MemoryStore store;
    const SettingsSection section(store, "X.Poppad");
    // Of the four counted entries only Entry-2 survives: Entry-0 has no label, Entry-1 names an
    // unknown function and Entry-3 has no comma. Its label is cut to 31 characters.
    section.write("Entries", 4);
    section.write("Entry-0", ",Enter");
    section.write("Entry-1", "Bad,No-Such-Function");
    section.write("Entry-2", "A label much longer than thirty-one characters,Pf3");
    section.write("Entry-3", "NoComma");
    const std::vector<PoppadEntry> entries = ReadPoppadEntries(section);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].label, "A label much longer than thirty");
    EXPECT_EQ(entries[0].code, Pf3);
}

TEST(Poppads, LabelsThatWouldNotSurviveAreNamed) {
    EXPECT_EQ(CheckPoppadLabel("PF1, PF2"), PoppadLabelProblem::HasComma);
    EXPECT_EQ(CheckPoppadLabel("  "), PoppadLabelProblem::Empty);
    EXPECT_EQ(CheckPoppadLabel("Send"), PoppadLabelProblem::None);
}

TEST(Poppads, PlacementStaysOnTheScreenAndWithinTheEntries) {
    // 20 is cut to the 16 entries, and 2000 lies beyond the width of 1024 and becomes 0. In the
    // next case 900 would fit the width but not the height of 768, so it becomes 0.
    EXPECT_EQ(FitPoppadPlacement({20, 2000, 50}, 16, 1024, 768), (PoppadPlacement{16, 0, 50}));
    EXPECT_EQ(FitPoppadPlacement({8, 10, 900}, 16, 1024, 768), (PoppadPlacement{8, 10, 0}));
    EXPECT_EQ(PoppadRows(16, 16), 1);
    // Rows round up: three rows of 5 hold 15 entries, and the sixteenth needs a fourth.
    EXPECT_EQ(PoppadRows(16, 5), 4);
}

}  // namespace
}  // namespace vantro
