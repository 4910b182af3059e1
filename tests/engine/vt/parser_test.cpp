/*
 * Feeds raw bytes to VtParser and compares the command codes, parameters and text that it hands to
 * its callback. Each string given to Parse is a separate read, so sequences can be cut at any
 * byte. The parser lives as long as the fixture, so a VT52 switch or an open sequence carries over
 * from one Parse call to the next, while the recorded commands start afresh. The last test runs
 * two parsers over the same bytes, one of them with a text sink, and expects the same commands
 * from both.
 */
#include "engine/vt/vt_parser.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/vt/vt_tables.h"

namespace vantro {
namespace {

struct Command {
    int code;
    std::vector<int> params;
    std::string text;

    // Only the parameters that both name are compared.
    bool operator==(const Command& other) const {
        // An expectation that names no parameters, such as C(680), therefore matches whatever the
        // parser passed. Where a later parameter matters, name it or look it up in full.
        const std::size_t count = std::min(params.size(), other.params.size());
        return code == other.code && text == other.text &&
               std::equal(params.begin(), params.begin() + count, other.params.begin());
    }
};

// GoogleTest calls this for failure messages. The text is cut to 40 characters because some tests
// feed strings of many thousands.
void PrintTo(const Command& command, std::ostream* out) {
    *out << command.code << " [";
    for (const int param : command.params) *out << param << " ";
    *out << "] \"" << command.text.substr(0, 40) << "\"";
}

Command C(int code, std::vector<int> params = {}, std::string text = {}) {
    return {code, params, text};
}

// Goes through Byte so that a character above 127 does not become a negative code where char is
// signed.
Command Char(char character) {
    return C(static_cast<Byte>(character));
}

class Parser : public ::testing::Test {
protected:
    std::vector<Command> commands;
    std::vector<VtParams> full;
    // The text arrives as a view, so it is copied into a string that can still be read after the
    // callback returns.
    VtParser parser{[this](int code, const VtParams& params, ByteView text) {
        commands.push_back({code, {params.begin(), params.end()}, std::string(AsText(text))});
        full.push_back(params);
    }};

    std::vector<Command> Parse(std::initializer_list<std::string_view> reads) {
        commands.clear();
        full.clear();
        for (const std::string_view read : reads) parser.feed(AsBytes(read));
        return commands;
    }
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Parser, ASequenceSplitAcrossReadsGivesOneCommand) {
    EXPECT_THAT(Parse({"\x1b", "[1;", "2H"}), ElementsAre(C(654, {1, 2})));
    EXPECT_THAT(Parse({"\x9b", "7;9f"}), ElementsAre(C(654, {7, 9})));
}

TEST_F(Parser, SelectorRowsPassOnACommandForEachParameter) {
    EXPECT_THAT(Parse({"\x1b[?1;7h"}), ElementsAre(C(619, {1}), C(624, {1})));
    // 500 names no mode and is passed over without stopping the ones after it. The final letter
    // gives the value: 1 for h, 0 for l.
    EXPECT_THAT(Parse({"\x1b[?1;500;7l"}), ElementsAre(C(619, {0}), C(624, {0})));
    EXPECT_THAT(Parse({"\x1b[1;4;22m"}), ElementsAre(C(687, {1}), C(687, {2}), C(687, {129})));
    // The checksum request takes its identifier from the parameter after it.
    EXPECT_THAT(Parse({"\x1b[?63;9n"}), ElementsAre(C(750, {9})));
}

TEST_F(Parser, CountRowsFillDefaultsAndRefuseTooManyParameters) {
    // A missing or zero count becomes 1, and a count that is too large is held at 16383.
    EXPECT_THAT(Parse({"\x1b[A\x1b[0B\x1b[99999C"}), ElementsAre(C(650, {1}), C(651, {1}), C(652, {16383})));
    EXPECT_THAT(Parse({"\x1b[1;2A"}), IsEmpty());
    EXPECT_THAT(Parse({"\x1b[;5r"}), ElementsAre(C(720, {1, 5})));
    // A digit after a marker that followed digits ends the sequence.
    EXPECT_THAT(Parse({"\x1b[1?2hX"}), ElementsAre(Char('h'), Char('X')));
}

TEST_F(Parser, AControlInsideASequenceIsCarriedOutAndTheSequenceGoesOn) {
    EXPECT_THAT(Parse({"\x1b[2\nJ"}), ElementsAre(C(10), C(713, {1})));
    // Unlike the line feed, CAN drops the sequence, so the J that follows is plain text.
    EXPECT_THAT(Parse({"\x1b[2\x18J"}), ElementsAre(Char('J')));
}

// What looks like another sequence comes out as characters in this state: ESC [ 4 x gives 27, [, 4
// and x. Only the sequence that undoes the one that began it ends the state, in the 7-bit or the
// 8-bit form.
TEST_F(Parser, PassThroughEndsOnlyAtItsOwnTerminator) {
    EXPECT_THAT(Parse({"\x1b[5iab\x1b[4i"}), ElementsAre(C(731, {1}), Char('a'), Char('b'), C(731, {0})));
    // The byte that breaks a match is not tried as the start of another.
    EXPECT_THAT(Parse({"\x1b[3h\x1b[4x\x1b[3l"}),
                ElementsAre(C(632, {1}), C(27), Char('['), Char('4'), Char('x'), C(632, {0})));
    EXPECT_THAT(Parse({"\x1b[3h\x9b", "3l"}), ElementsAre(C(632, {1}), C(632, {0})));
}

TEST_F(Parser, DesignationsCarryTheSetSizeFinalAndIntermediates) {
    // The parameters are the set's number, 1 for a 94-character set or 0 for a 96-character one,
    // the final byte and the packed intermediates. For % (0x25) these pack to 256 + 16 * 5 = 336.
    EXPECT_THAT(Parse({"\x1b(0"}), ElementsAre(C(612, {0, 1, '0', 0})));
    EXPECT_THAT(Parse({"\x1b)%5"}), ElementsAre(C(612, {1, 1, '5', 336})));
    EXPECT_THAT(Parse({"\x1b-A"}), ElementsAre(C(612, {1, 0, 'A', 0})));
    // A third intermediate ends the designation; what follows is text.
    EXPECT_THAT(Parse({"\x1b( !\"#B"}), ElementsAre(Char('#'), Char('B')));
}

TEST_F(Parser, EscapeTablesDifferBetweenVt52AndAnsi) {
    EXPECT_THAT(Parse({"\x1b"
                       "D\x1b"
                       "E"}),
                ElementsAre(C(655, {1}), C(657, {1})));
    parser.useVt52Escapes(true);
    // Row and column are each one byte with 31 taken off: a space (32) gives 1, ! (33) gives 2 and
    // the quotation mark (34) gives 3.
    EXPECT_THAT(Parse({"\x1bY  \x1bY", "!",
                       "\"\x1b"
                       "D"}),
                ElementsAre(C(654, {1, 1}), C(654, {2, 3}), C(661, {1})));
    // Entering ANSI mode from VT52 switches the table.
    EXPECT_THAT(Parse({"\x1b<\x1b"
                       "D"}),
                ElementsAre(C(800, {11}), C(655, {1})));
    // These counts pin the size of the tables, so that a row lost or added by accident shows up.
    // Change them together with the tables.
    EXPECT_EQ(VtEscapeRowCount(true), 48u);
    EXPECT_EQ(VtEscapeRowCount(false), 47u);
    EXPECT_EQ(VtCommandRowCount(), 246u);
}

TEST_F(Parser, Vt52PrinterControllerEndsAtEscX) {
    parser.useVt52Escapes(true);
    // The ESC at the end of the first read may begin the terminator, so it cannot be passed on
    // until the next byte is known. The b shows that it did not, and both come out.
    EXPECT_THAT(Parse({"\x1bWa\x1b", "b\x1bX"}),
                ElementsAre(C(731, {1}), Char('a'), C(27), Char('b'), C(731, {0})));
}

TEST_F(Parser, UserDefinedKeysAreDecodedItemByItem) {
    // An opening command is followed by one for each key, marked -1, and a closing one marked -1,
    // -1. Key 17 becomes 6 and its digits 414 and 243 join across the reads to 41 42 43, "ABC". In
    // 4G4 the G is skipped, which leaves 44, "D". Key 99 is unknown and gives no command.
    EXPECT_THAT(Parse({"\x1bP1;1|17/414", "243;18/4G4;99/41\x1b\\"}),
                ElementsAre(C(900, {1, 1, 2}), C(900, {-1, 6, 0, 0}, "ABC"), C(900, {-1, 7, 0, 0}, "D"),
                            C(900, {-1, -1, 1})));
    EXPECT_EQ(full[2][4], 0) << "a character that is not a hexadecimal digit marks the key invalid";
    EXPECT_EQ(full[1][4], 1);
    EXPECT_THAT(Parse({"\x1bP2|17/41"}), IsEmpty());
}

TEST_F(Parser, CancelAndSubstituteEndAString) {
    // The item read so far is still delivered; the closing command then carries 0 in place of 1,
    // which tells a cancelled string from a finished one.
    EXPECT_THAT(Parse({"\x1bP|17/41\x18Z"}), ElementsAre(C(900, {0, 0, 2}), C(900, {-1, 1 + 5, 0, 0}, "A"),
                                                         C(900, {-1, -1, 0}), Char('Z')));
    EXPECT_THAT(Parse({"\x1bP|\x1a"}),
                ElementsAre(C(900, {0, 0, 2}), C(900, {-1, -1, 0}), C(VtParser::kSubstitute)));
    // Another escape sequence cancels the string and then is carried out.
    EXPECT_THAT(Parse({"\x1bP|\x1b"
                       "7"}),
                ElementsAre(C(900, {0, 0, 2}), C(900, {-1, -1, 0}), C(680)));
}

TEST_F(Parser, StatusRequestsNameTheCommandAndKeepTheirBytes) {
    // The first parameter is the code of the command that the request names, here 700 for the
    // quotation mark and q. The request's bytes follow, up to a closing -1.
    EXPECT_THAT(Parse({"\x1bP$q\"q\x1b\\"}), ElementsAre(C(902, {700, '"', 'q', -1})));
    EXPECT_THAT(Parse({"\x90$qm\x9c"}), ElementsAre(C(902, {687, 'm', -1})));
    // A control among the request's bytes is reported and left out of them.
    EXPECT_THAT(Parse({"\x1bP$q\x7fm\x1b\\"}), ElementsAre(C(600, {0x7F}), C(902, {687, 'm', -1})));
    EXPECT_THAT(Parse({"\x1bP$q1m\x1b\\"}), IsEmpty());
    // A request that names no known command still comes through, with 600 as its code, while one
    // with a digit in it is dropped.
    EXPECT_THAT(Parse({"\x1bP$q$Q\x1b\\"}), ElementsAre(C(902, {600, '$', 'Q', -1})));
}

// The parser must go on looking for the terminator after giving up a string. Otherwise its
// remaining bytes would appear on the screen as text; here only the X and the Y do.
TEST_F(Parser, AStringLongerThanTheBufferIsAbandoned) {
    const std::string markers(4095, '$');
    EXPECT_THAT(Parse({"\x1bP$q", markers, "m\x1b\\X"}), ElementsAre(Char('X')));
    const std::string text(40000, 'x');
    EXPECT_THAT(Parse({"\x1bP1$p", text, "\x1b\\Y"}), ElementsAre(Char('Y')));
}

TEST_F(Parser, MacroRepeatGroupsAreExpandedWithinTheLargeBuffer) {
    // 41 is A, !3;4243; repeats BC three times and 44 is D.
    EXPECT_THAT(Parse({"\x1bP1;0;1!z41!3;4243;44\x1b\\"}), ElementsAre(C(903, {1, 0, 0, 0}, "ABCBCBCD")));
    EXPECT_EQ(full[0][5], 1);
    // Forty digits make 20 bytes, and 16383 repeats of them would be 327660 bytes. That is more
    // than the buffer takes, so 600 with 513 is reported and no macro is passed on.
    EXPECT_THAT(Parse({"\x1bP1;0;1!z!16383;", std::string(40, 'A'), ";\x1b\\Z"}),
                ElementsAre(C(600, {513}), Char('Z')));
}

TEST_F(Parser, RestoredPresentationStateComesFieldByField) {
    EXPECT_THAT(Parse({"\x1bP2$t9/17\x1b\\"}), ElementsAre(C(908, {1, 0, 9}), C(908, {-1, 1})));
    EXPECT_THAT(Parse({"\x1bP2$t9;17\x1b\\"}),
                ElementsAre(C(908, {1, 1, 9}), C(908, {2, 1, 17}), C(908, {-1, 1})));
    // Ten fields give ten commands and a closing one. The last field lists character sets as pairs
    // of final byte and packed intermediates: B, 0 and %5 fill three pairs and the absent fourth
    // stays -1, -1.
    Parse({"\x1bP1$t1;2;1;@;@;@;0;2;@;B0%5\x1b\\"});
    ASSERT_EQ(commands.size(), 11u);
    EXPECT_EQ(commands[3], C(907, {4, 1, '@'}));
    EXPECT_THAT(std::vector<int>(full[9].begin() + 2, full[9].begin() + 10),
                ElementsAre('B', 0, '0', 0, '5', 256 + 16 * 5, -1, -1));
    EXPECT_EQ(commands[10], C(907, {-1, 1, 1, 10}));
}

TEST_F(Parser, SoftFontsCheckTheirParametersAndPassOnEachGroup) {
    // The starting character 1 becomes code 33, one after the space. Each group between semicolons
    // is numbered from 1 and carries the set's name, a space and @; the closing command counts the
    // groups, here 2.
    EXPECT_THAT(Parse({"\x1bP0;1;1;0;0;1;0;0{ @??~~;~~\x1b\\"}),
                ElementsAre(C(901, {0, 33, 1, 8}), C(901, {-1, 1, 0, '@'}, "??~~"),
                            C(901, {-1, 2, 0, '@'}, "~~"), C(901, {-1, -1, 1, 2})));
    EXPECT_THAT(Parse({"\x1bP0;1;1;9;0{ @??\x1b\\"}), IsEmpty());
}

TEST_F(Parser, RectangleRenditionsBecomeMasks) {
    Parse({"\x1b[1;1;5;5;1;4;24;7$r"});
    ASSERT_EQ(commands.size(), 1u);
    // Parameter 4 collects what to set and parameter 5 what to clear. The 4 asks for underline
    // (2), but the later 24 takes it back, so 2 ends up only in the clear mask and bold (1) and
    // reverse (8) remain to be set.
    EXPECT_EQ(full[0][4], 1 | 8);
    EXPECT_EQ(full[0][5], 2);
    // A missing number arrives as -1, which keeps it apart from any number that the host gives.
    Parse({"\x1b[+p"});
    EXPECT_EQ(commands, std::vector{C(772, {-1})});
}

// With a text sink, plain text comes in runs; each character of a run stands for the command that the
// parser gives for it without one.
TEST(ParserTextRuns, StandForTheCommandsOfTheirCharacters) {
    // The reads form one stream, cut in the middle of a word and right after an ESC. They mix text
    // with controls, 8-bit characters, strings and the states in which escape sequences or VT52
    // codes change what counts as text.
    const std::vector<std::string_view> reads = {
        "plain text\r\n",
        "\x1b[1;31mred\x1b[0m and \x9b"
        "2Jeight-bit \x85 caf\xe9\x84\x90",
        "0;1|17/414243\x1b\\after\x1bPq#0;2;0;0;0#1~~\x1b\\",
        "\x1b[3h\x01\x02shown\x1b[3l back\x1b[?2l\x1bY%&vt52 text\x1b<ansi",
        "sp",
        "lit\x1b",
        "[Atail\x1b]0;title\x07x\x1b[5i printed \x1b[4i\x18"
        "can\x1a\x7f\xa0\xff",
    };
    std::vector<Command> alone, inRuns;
    int runs = 0;
    // The returned callback keeps a reference, so the vector must outlive the parser that uses it.
    const auto record = [](std::vector<Command>& into) {
        return [&into](int code, const VtParams& params, ByteView text) {
            into.push_back({code, {params.begin(), params.end()}, std::string(AsText(text))});
        };
    };
    VtParser plain(record(alone));
    VtParser batching(record(inRuns), [&](ByteView characters, const VtParams& params) {
        ++runs;
        // A run carries one set of parameters, which holds for each of its characters.
        for (const Byte character : characters)
            inRuns.push_back({character, {params.begin(), params.end()}, {}});
    });
    for (const std::string_view read : reads) {
        plain.feed(AsBytes(read));
        batching.feed(AsBytes(read));
    }
    EXPECT_EQ(inRuns, alone);
    // Without this check, a parser that hardly used the sink would pass as well.
    EXPECT_GT(runs, 5);
}

}  // namespace
}  // namespace vantro
