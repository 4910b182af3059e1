/*
 * Checks the text form of VT keystrokes in both directions: AppendVtKeyNotation turns bytes into
 * text and DecodeVtKeyNotation turns text back into bytes. The last test types such text into a
 * session and compares the function codes that the recording frontend collected.
 */
#include <gmock/gmock.h>

#include "engine/vt/vt_key_notation.h"

#include "engine/session.h"
#include "tests/support/recording_frontend.h"

namespace vantro {
namespace {

std::string Encoded(ByteView keys) {
    std::string text;
    for (const Byte key : keys) AppendVtKeyNotation(text, key);
    return text;
}

TEST(VtKeyNotation, EveryCharacterComesBackAsItWasTyped) {
    Bytes all;
    // The counter is an int because a byte-wide one would wrap from 255 to 0 and the loop would
    // not end.
    for (int code = 0; code < 256; ++code) all.push_back(static_cast<Byte>(code));
    EXPECT_EQ(DecodeVtKeyNotation(Encoded(all)), all);
}

TEST(VtKeyNotation, WritesAndReadsTheRecordersForms) {
    struct Case {
        Bytes keys;
        std::string text;
    } const cases[] = {
        {{'l', 's', 13}, "ls^M"},
        {{27, '[', 'A'}, "\\e[A"},
        {{'^', '\\', 3}, "^^\\\\^C"},
        {{'a', '"', 'b'}, "a\"b"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Encoded(each.keys), each.text);
        EXPECT_EQ(DecodeVtKeyNotation(each.text), each.keys) << each.text;
    }
}

TEST(VtKeyNotation, HandWrittenTextMeansWhatItSays) {
    // Lower case counts after a caret, so ^c gives 3. ^[ is no control in this notation and stays
    // two characters; ESC is written \e.
    EXPECT_EQ(DecodeVtKeyNotation("^c^["), (Bytes{3, '^', '['}));
    EXPECT_EQ(DecodeVtKeyNotation("x^"), (Bytes{'x', '^'}));
    EXPECT_EQ(DecodeVtKeyNotation("c:\\dir\\"), (Bytes{'c', ':', '\\', 'd', 'i', 'r', '\\'}));
}

TEST(VtKeyNotation, KeysTypesEachCharacterAsTheKeyboardDoes) {
    Session& session = test::StartSession(SessionType::TerminalTelnet);
    test::Recorded().functions.clear();
    TypeVtKeyNotation(session, "ls^M");
    EXPECT_EQ(test::Recorded().functions,
              (std::vector<FunctionCode>{CharacterCode('l'), CharacterCode('s'), CharacterCode(13)}));
}

}  // namespace
}  // namespace vantro
