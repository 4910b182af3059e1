#include <gmock/gmock.h>

#include "engine/dde/advise_loops.h"
#include "engine/dde/dde_syntax.h"
#include "engine/dde/session_items.h"
#include "engine/dde/short_name.h"
#include "shared/text.h"
#include "tests/engine/tn5250/host.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/screens.h"

namespace vantro::test {
namespace {

using testing::ElementsAre;
using testing::Optional;

// "Name" protected, an input field, a protected gap, a non-display input field and a protected rest.
Session& FormScreen() {
    Session& session = StartSession(SessionType::Terminal3270);
    WriteScreen(session,
                {{0, host::kProtected, "Name"},
                 {10, host::kInput, "Smith"},
                 {30, host::kProtected},
                 {40, host::kHiddenInput, "secret"},
                 {60, host::kProtected}},
                11);
    return session;
}

// An input field over rows 2 and 3 and the start of row 4.
Session& WideInputScreen() {
    Session& session = StartSession(SessionType::Terminal3270);
    WriteScreen(session, {{79, host::kInput}, {200, host::kProtected}}, 80);
    return session;
}

TEST(DdeSyntax, CommandsNeedTheirBracketsAndABalancedArgumentList) {
    struct Case {
        std::string_view text;
        std::optional<std::string_view> name;
        std::optional<std::string_view> argument;
    };
    const Case cases[] = {
        {"[Start Session(A,,,,3)]", "Start Session", "A,,,,3"},
        {"[Inst Start Dlg]", "Inst Start Dlg", std::nullopt},
        {"[Pause()]", "Pause", ""},
        {"[Pause 4)]", "Pause 4)", std::nullopt},  // no "(": the name takes the parenthesis
        {"Pause(4)", std::nullopt, std::nullopt},
        {"[Pause(4]", std::nullopt, std::nullopt},
        {"[]", std::nullopt, std::nullopt},
    };
    for (const Case& each : cases) {
        const std::optional<DdeCommand> command = ParseDdeCommand(each.text);
        ASSERT_EQ(command.has_value(), each.name.has_value()) << each.text;
        if (!command) continue;
        EXPECT_EQ(command->name, *each.name) << each.text;
        EXPECT_EQ(command->argument, each.argument) << each.text;
    }
}

TEST(DdeSyntax, StartSessionArgumentsAreUpperCasedFieldsWithEmptyOnesAbsent) {
    const DdeStartArguments two = ParseStartSessionArguments("a b,,,m,3").value();
    EXPECT_THAT(two.profiles, ElementsAre("A", "B"));
    EXPECT_FALSE(two.host);
    EXPECT_FALSE(two.port);
    EXPECT_EQ(two.show, DdeShowMode::Maximized);
    EXPECT_EQ(two.type, SessionType::Terminal3270);

    const DdeStartArguments other = ParseStartSessionArguments("payroll,host.example,0,x,v").value();
    EXPECT_EQ(other.host, "HOST.EXAMPLE");
    EXPECT_FALSE(other.port);  // a port of 0 keeps the profile's
    EXPECT_EQ(other.show, DdeShowMode::Normal);
    EXPECT_EQ(other.type, SessionType::TerminalTelnet);
    EXPECT_EQ(ParseStartSessionArguments("p,,992,i,5")->port, 992);
    EXPECT_EQ(ParseStartSessionArguments("p,,992,i,5")->show, DdeShowMode::Minimized);
    // A port that is no number, or too large for one, makes the whole request unreadable.
    for (const char* bad : {"p,,23x,,3", "p,,-1", "p,,65536", "p,,99999999999"})
        EXPECT_EQ(ParseStartSessionArguments(bad), std::nullopt) << bad;

    EXPECT_EQ(ParseDdeNumber(" 12 "), 12);
    EXPECT_EQ(ParseDdeNumber("0"), 0);
    for (const char* bad : {"", "  ", "4x", "x4", "-3", "+3", "1 2", "2147483648"})
        EXPECT_EQ(ParseDdeNumber(bad), std::nullopt) << bad;

    EXPECT_EQ(ParseStartDialogType("vt"), SessionType::TerminalTelnet);
    EXPECT_EQ(ParseStartDialogType("5250,x"), SessionType::Terminal5250);
    EXPECT_EQ(ParseStartDialogType("X"), std::nullopt);
    EXPECT_EQ(FormatProfileList("one, Two\tthree"), "ONE\rTWO\rTHREE\r");
    EXPECT_EQ(FormatProfileList(""), "");
}

TEST(DdeSyntax, TheTopicListHoldsFortyTopicsAndMatchesPrefixes) {
    DdeTopicList topics;
    EXPECT_TRUE(topics.add("S"));
    EXPECT_TRUE(topics.add("A"));
    EXPECT_THAT(topics.matching("s"), ElementsAre("System", "S"));
    EXPECT_THAT(topics.matching(""), ElementsAre("System", "S", "A"));
    EXPECT_EQ(topics.joined(), "System\rS\rA");
    EXPECT_FALSE(topics.remove("B"));
    EXPECT_TRUE(topics.remove("s"));
    EXPECT_FALSE(topics.contains("S"));
    // A session that connects again is still listed once.
    EXPECT_TRUE(topics.add("A"));
    EXPECT_TRUE(topics.add("a"));
    EXPECT_EQ(topics.joined(), "System\rA");
    EXPECT_TRUE(topics.remove("A"));
    EXPECT_FALSE(topics.contains("A"));
    for (int name = 0; topics.count() < kMaxDdeTopics; ++name) ASSERT_TRUE(topics.add(Format("T%i", name)));
    EXPECT_FALSE(topics.add("Y"));
    EXPECT_TRUE(topics.add("T0"));
    EXPECT_LE(topics.joined().size(), 199u);
    EXPECT_TRUE(WildServiceMatches("", "VANTRO"));
    EXPECT_TRUE(WildServiceMatches("van", "VANTRO"));
    EXPECT_FALSE(WildServiceMatches("VANTROX", "VANTRO"));
}

TEST(DdeItems, AddressFormsSelectPositionsRowsAndFields) {
    Session& session = FormScreen();
    struct Case {
        std::string_view item;
        std::optional<ScreenRange> range;
    };
    const Case cases[] = {
        {"P1L80", ScreenRange{0, 80}},  {"p1900l50", ScreenRange{1899, 21}},  // cut at the end of the screen
        {"P12", ScreenRange{11, 19}},                                         // to the next attribute
        {"P13f", ScreenRange{11, 19}},                                        // the whole field that holds it
        {"R24", ScreenRange{1840, 80}}, {"R25", std::nullopt},
        {"P0L5", std::nullopt},         {"P1921L1", std::nullopt},
        {"PL5", std::nullopt},          {"F1", ScreenRange{1, 9}},
        {"F1U", ScreenRange{11, 19}},   {"f2u", ScreenRange{41, 19}},
        {"F2P", ScreenRange{31, 9}},    {"F0", std::nullopt},
        {"F99", std::nullopt},          {"F1X", std::nullopt},
    };
    for (const Case& each : cases) {
        std::optional<ScreenRange> range;
        switch (each.item.front()) {
            case 'P':
            case 'p': range = DdeParsePositionSpec(session, each.item); break;
            case 'R': range = DdeParseRowSpec(session, each.item); break;
            default: range = DdeParseFieldSpec(session, each.item); break;
        }
        EXPECT_EQ(range, each.range) << each.item;
    }
    EXPECT_THAT(DdeSessionRequest(session, "F1U"), Optional(std::string("Smith") + std::string(14, ' ')));

    Session& vt = StartSession(SessionType::TerminalTelnet);
    EXPECT_EQ(DdeParseFieldSpec(vt, "F1"), std::nullopt);
    EXPECT_EQ(DdeParsePositionSpec(vt, "P1"), std::nullopt);
    EXPECT_EQ(DdeParsePositionSpec(vt, "P1L5"), (ScreenRange{0, 5}));
}

TEST(DdeItems, FieldFormsOfA5250ScreenCountItsFormatTable) {
    // A title in its display attribute, then an input field, a bypass field and another input field.
    Session& session = StartSession(SessionType::Terminal5250);
    Screen(session,
           "11 01 02 22 'Title' 20 "
           "11 02 06 1D 40 00 24 00 05 "
           "11 03 06 1D 60 00 24 00 04 "
           "11 04 06 1D 40 00 24 00 03");
    const struct {
        std::string_view form;
        std::optional<ScreenRange> range;
    } cases[] = {
        {"F1", ScreenRange{86, 5}},  {"F2", ScreenRange{166, 4}},  {"F3", ScreenRange{246, 3}},
        {"F1U", ScreenRange{86, 5}}, {"F2U", ScreenRange{246, 3}}, {"F1P", ScreenRange{166, 4}},
        {"F2P", std::nullopt},       {"F4", std::nullopt},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(DdeParseFieldSpec(session, each.form), each.range) << each.form;
    }
}

TEST(DdeItems, RequestsAnswerTheSessionsState) {
    Session& session = FormScreen();
    EXPECT_THAT(DdeSessionRequest(session, "rows"), Optional(std::string("24")));
    EXPECT_THAT(DdeSessionRequest(session, "Cursor"), Optional(std::string("12")));
    EXPECT_THAT(DdeSessionRequest(session, "Keyboard"), Optional(std::string("Clear")));
    EXPECT_THAT(DdeSessionRequest(session, "Power"), Optional(std::string("On")));
    EXPECT_EQ(DdeSessionRequest(session, "Keystroke"), std::nullopt);
    EXPECT_EQ(DdeSessionRequest(session, "Nonsense"), std::nullopt);
    const std::optional<std::string> screen = DdeSessionRequest(session, "PS");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->size(), 1920u);
    EXPECT_EQ(screen->substr(0, 16), " Name      Smith");
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    EXPECT_THAT(DdeSessionRequest(session, "Keyboard"), Optional(std::string("Locked")));
}

TEST(DdeItems, SearchIsCaseBlindSharedByAllSessionsAndFindsTextThatEndsTheScreen) {
    SetDdeSearchText(std::nullopt);
    Session& session = FormScreen();
    EXPECT_THAT(DdeSessionRequest(session, "Search"), Optional(std::string("0")));
    EXPECT_TRUE(DdeSessionPoke(session, "Search", "smith"));
    EXPECT_THAT(DdeSessionRequest(session, "Search"), Optional(std::string("12")));
    EXPECT_TRUE(DdeSessionPoke(session, "Search", "absent"));
    EXPECT_THAT(DdeSessionRequest(session, "Search"), Optional(std::string("0")));

    Session& other = WideInputScreen();  // the search text outlives the session that set it
    EXPECT_TRUE(DdeSessionPoke(other, "P1911", "lastword"));
    EXPECT_TRUE(DdeSessionPoke(other, "Search", "LASTWORD"));
    EXPECT_THAT(DdeSessionRequest(other, "Search"), Optional(std::string("0")));  // a protected end
    WriteScreen(other, {{1900, host::kInput}}, 0);
    EXPECT_TRUE(DdeSessionPoke(other, "P1913", "lastword"));
    EXPECT_THAT(DdeSessionRequest(other, "Search"), Optional(std::string("1913")));
    SetDdeSearchText(std::nullopt);
}

TEST(DdeItems, PokedTextIsLostOnAttributesAndProtectedPositions) {
    Session& session = FormScreen();
    EXPECT_TRUE(DdeSessionPoke(session, "PS", "abcdefghijklmnop"));
    EXPECT_EQ(TextAt(session, 1, 15), "Name      lmnop");
    EXPECT_THAT(Recorded().notifications, testing::Contains(ChangeBits::Ps));

    Session& wide = WideInputScreen();
    EXPECT_TRUE(DdeSessionPoke(wide, "R2", std::string(100, 'x')));
    EXPECT_EQ(TextAt(wide, 80, 80), std::string(80, 'x'));
    EXPECT_EQ(TextAt(wide, 160, 1), " ");
    EXPECT_TRUE(DdeSessionPoke(wide, "P161L5", std::string(20, 'y')));  // the length of the form is not used
    EXPECT_EQ(TextAt(wide, 160, 21), std::string(20, 'y') + " ");
    EXPECT_FALSE(DdeSessionPoke(wide, "R99", "z"));
    EXPECT_FALSE(DdeSessionPoke(wide, "Rows", "z"));

    Session& vt = StartSession(SessionType::TerminalTelnet);
    EXPECT_TRUE(DdeSessionPoke(vt, "PS", "abc"));
    EXPECT_EQ(DdeScreenText(vt, {0, 3}), "   ");
}

TEST(DdeItems, CursorPokesTakeAPositionOrAFieldAndIgnoreWhatIsOffTheScreen) {
    Session& session = FormScreen();
    EXPECT_TRUE(DdeSessionPoke(session, "Cursor", "F2U"));
    EXPECT_EQ(session.screen().cursor, 41);
    EXPECT_TRUE(DdeSessionPoke(session, "cursor", "100"));
    EXPECT_EQ(session.screen().cursor, 99);
    for (const char* outside : {"0", "1921", "F9U", ""}) {
        EXPECT_TRUE(DdeSessionPoke(session, "Cursor", outside));
        EXPECT_EQ(session.screen().cursor, 99) << outside;
    }
}

TEST(DdeItems, TheEscapeCharacterOfKeystrokePokesIsTheSessions) {
    Session& session = FormScreen();
    const auto typed = [] {
        std::string keys;
        for (const FunctionCode code : Recorded().functions) keys += static_cast<char>(code);
        Recorded().functions.clear();
        return keys;
    };
    typed();
    EXPECT_TRUE(DdeSessionPoke(session, "Keystroke", "a##"));
    EXPECT_EQ(typed(), "a##");
    EXPECT_TRUE(DdeSessionPoke(session, "EscChar", "#"));
    EXPECT_TRUE(DdeSessionPoke(session, "Keystroke", "b##"));
    EXPECT_EQ(typed(), "b#");
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;  // refused typing is still taken
    EXPECT_TRUE(DdeSessionPoke(session, "Keystroke", "c"));
    EXPECT_EQ(typed(), "");
}

TEST(DdeItems, EachConversationHasItsOwnAdviseLoops) {
    EXPECT_EQ(DdeAdviseBits("ps"), ChangeBits::Ps);
    EXPECT_EQ(DdeAdviseBits("File Transfer"), ChangeBits::FileTransfer);
    EXPECT_EQ(DdeAdviseBits("BaseColor"), std::nullopt);
    EXPECT_EQ(DdeAdviseBits("P1L5"), std::nullopt);

    DdeAdviseLoops loops;
    loops.start(1, "A", ChangeBits::Ps);
    loops.start(1, "A", ChangeBits::Alarm);
    loops.start(2, "a", ChangeBits::Ps);
    loops.start(2, "B", ChangeBits::Oia);
    EXPECT_EQ(loops.advised("A"), ChangeBits::Ps | ChangeBits::Alarm);
    // One client's stop leaves another's loop on the same item running.
    loops.stop(1, "A", ChangeBits::Ps);
    EXPECT_EQ(loops.advised("A"), ChangeBits::Ps | ChangeBits::Alarm);
    loops.stop(2, "A", ChangeBits::Ps);
    EXPECT_EQ(loops.advised("A"), ChangeBits::Alarm);
    // A conversation that ends takes only its own loops along.
    loops.start(3, "B", ChangeBits::Cursor);
    EXPECT_THAT(loops.end(2), ElementsAre("B"));
    EXPECT_EQ(loops.advised("B"), ChangeBits::Cursor);
    EXPECT_EQ(loops.advised("A"), ChangeBits::Alarm);
    EXPECT_TRUE(loops.end(4).empty());
    EXPECT_EQ(DdeAdviseItemName(ChangeBits::Oia), "Oia");
    EXPECT_EQ(DdeAdviseItemName(ChangeBits::BaseColor), std::nullopt);
}

TEST(ShortNames, LettersOfTheSettingsGoToOneSessionOfTheirProfile) {
    const auto letters = [](char letter) -> std::string {
        if (letter == 'P') return "payroll";
        if (letter == 'C') return "CICS";
        return "";
    };
    const std::vector<ShortNameHolder> none;
    EXPECT_EQ(ChooseShortName(0, "PAYROLL", none, letters, 26), 'P');
    const std::vector<ShortNameHolder> payroll{{'p', "Payroll"}};
    EXPECT_EQ(ChooseShortName(1, "PAYROLL", payroll, letters, 26), '2');
    EXPECT_EQ(ChooseShortName(9, "OTHER", none, letters, 26), 'A');
    const std::vector<ShortNameHolder> taken{{'C', "OTHER"}, {'A', "X"}};
    EXPECT_EQ(ChooseShortName(3, "cics", taken, letters, 26), '4');
    EXPECT_EQ(ChooseShortName(12, "cics", taken, letters, 26), 'B');
    EXPECT_EQ(ChooseShortName(12, "cics", taken, letters, 1), '#');
    EXPECT_EQ(ChooseShortName(12, "", none, letters, 0), '#');
}

}  // namespace
}  // namespace vantro::test
