#include "engine/print/control_string.h"

#include <gtest/gtest.h>

#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

TEST(ControlString, DecodesCaretsAndEscapes) {
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"^[", "1B"},
        {"\\x1b", "1B"},
        {"\\x1B2", "1B 32"},
        {"\\xa", "0A"},
        {"^A^Z^^", "01 1A 5E"},
        {"\\e\\f\\n\\r\\t\\v\\a\\b", "1B 0C 0A 0D 09 0B 07 08"},
        {"\\\"\\'\\\\", "22 27 5C"},
        {"E&l1O", "45 26 6C 31 4F"},
        {"\\x", ""},
        {"ab\\xg", ""},
        {"^1", ""},
        {"ok^", ""},
        {"\\q", ""},
        {"\\", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(DecodeControlString(c.text)), c.bytes) << c.text;
}

}  // namespace
}  // namespace vantro::test
