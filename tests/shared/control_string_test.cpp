#include "shared/control_string.h"

#include <gmock/gmock.h>

namespace vantro {
namespace {

TEST(ControlString, EscapesBecomeTheirBytes) {
    struct Case {
        std::string_view text;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"^[[5i", "\x1b[5i"},
        {"\\x1b", "\x1b"},
        {"\\x1", "\x01"},
        {"a^^b", "a^b"},
        {"^M^J", "\r\n"},
        {"\\e\\r", "\x1b\r"},
        {"\\\"\\'\\\\", "\"'\\"},
        {"plain", "plain"},
        {"\\x1B2",
         "\x1b"
         "2"},
        {"\\f\\n\\t\\v\\a\\b", "\f\n\t\v\a\b"},
        // Any escape that is not one of the above leaves nothing at all.
        {"\\x", ""},
        {"^1", ""},
        {"ab\\q", ""},
        {"end^", ""},
        {"\\", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(AsText(DecodeControlString(test.text)), test.bytes) << test.text;
}

}  // namespace
}  // namespace vantro
