#include "terminal/ui/run_dialog.h"

#include <gtest/gtest.h>

namespace vantro {
namespace {

TEST(FitPath, ThePathLosesFoldersFromItsEndUntilItFits) {
    const auto within = [](std::size_t width) {
        return [width](std::string_view text) { return text.size() <= width; };
    };
    const struct {
        std::string_view path;
        std::size_t width;
        std::string_view shown;
    } cases[] = {
        {"C:\\Programs\\Vantro\\Sessions\\work", 80, "C:\\Programs\\Vantro\\Sessions\\work"},
        {"C:\\Programs\\Vantro\\Sessions\\work", 28, "C:\\Programs\\Vantro\\...\\work"},
        {"C:\\Programs\\Vantro\\Sessions\\work", 20, "C:\\Programs\\...\\work"},
        {"C:\\Programs\\Vantro\\Sessions\\work", 10, "C:\\...\\work"},
        // Nothing is left to cut: the shortest text is kept.
        {"C:\\Programs\\Vantro\\Sessions\\work", 4, "C:\\...\\work"},
        {"C:\\a", 1, "C:\\a"},
        {"\\\\server\\share\\folder\\file.txt", 22, "\\\\server\\...\\file.txt"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(FitPath(each.path, within(each.width)), each.shown) << each.width;
}

}  // namespace
}  // namespace vantro
