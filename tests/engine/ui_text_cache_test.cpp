/*
 * Checks which texts UiTextCache keeps, using loaders that log or count their calls, so that a
 * cached answer can be told from a fresh load.
 */
#include "engine/ui_text_cache.h"

#include <gmock/gmock.h>

#include <vector>

namespace vantro {
namespace {

TEST(UiTextCache, KeepsTheLastThreeTexts) {
    std::vector<int> loads;
    UiTextCache cache([&](UiStringId id) -> std::optional<std::string> {
        loads.push_back(static_cast<int>(id));
        return "text " + std::to_string(static_cast<int>(id));
    });
    for (const int id : {1, 2, 3, 1, 2, 3})
        EXPECT_EQ(cache.get(UiStringId(id)), "text " + std::to_string(id));
    EXPECT_THAT(loads, testing::ElementsAre(1, 2, 3));

    // Text 4 pushes out text 1, the least recently asked for, so 1 has to be loaded again.
    cache.get(UiStringId(4));
    cache.get(UiStringId(1));
    EXPECT_THAT(loads, testing::ElementsAre(1, 2, 3, 4, 1));
}

TEST(UiTextCache, AMissingTextNamesItsIdAndIsLookedForAgain) {
    int loads = 0;
    UiTextCache cache([&](UiStringId) -> std::optional<std::string> {
        ++loads;
        return std::nullopt;
    });
    EXPECT_EQ(cache.get(UiStringId(977)), "Unable to find string 977. Internal Error!");
    // The failure is not cached: the loader runs twice.
    cache.get(UiStringId(977));
    EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace vantro
