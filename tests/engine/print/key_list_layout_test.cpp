#include "engine/print/key_list_layout.h"

#include <gtest/gtest.h>

namespace vantro::test {
namespace {

// A letter page at 300 pixels per inch with 50-pixel lines.
KeyListPage Page(int widestFunction, int widestKey) {
    return {2400, 3150, 300, 300, 50, widestFunction, widestKey};
}

TEST(KeyListLayout, FillsSeveralColumnsOfAPage) {
    const KeyListPlan plan = PlanKeyList(Page(300, 200), 300);
    EXPECT_EQ(plan.columnWidth, 600);  // a third of an inch between function and key
    EXPECT_EQ(plan.keyOffset, 400);
    EXPECT_EQ(plan.rowsPerColumn, (3150 - 100 - 300) / 50);
    EXPECT_EQ(plan.columnsPerPage, 3);
    EXPECT_EQ(plan.columnSpacing, 700);
}

TEST(KeyListLayout, SpreadsAShortListEvenlyOverTheColumnsItNeeds) {
    const KeyListPlan plan = PlanKeyList(Page(300, 200), 60);
    EXPECT_EQ(plan.columnsPerPage, 2);
    EXPECT_EQ(plan.rowsPerColumn, 30);
    EXPECT_EQ(plan.columnSpacing, 1050);
}

TEST(KeyListLayout, AColumnWiderThanThePageStillPrints) {
    const KeyListPlan plan = PlanKeyList(Page(3000, 2000), 10);
    EXPECT_EQ(plan.columnsPerPage, 1);
    EXPECT_EQ(plan.rowsPerColumn, (3150 - 100 - 300) / 50);
}

TEST(KeyListLayout, SortsByFunctionWithoutRegardToCase) {
    std::vector<KeyListEntry> entries = {
        {"enter", "Ctrl"}, {"Clear", "Pause"}, {"Enter", "Return"}, {"backtab", "Shift+Tab"}};
    SortKeyList(entries);
    EXPECT_EQ(entries[0].function, "backtab");
    EXPECT_EQ(entries[1].function, "Clear");
    EXPECT_EQ(entries[2].key, "Ctrl");
    EXPECT_EQ(entries[3].key, "Return");
}

}  // namespace
}  // namespace vantro::test
