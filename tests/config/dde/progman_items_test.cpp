// Program Manager items reach a Program Manager of the test's own, as exact command texts.
#include "config/dde/progman_items.h"

#include <gmock/gmock.h>

#include "engine/session_table.h"
#include "shared/win32/files.h"
#include "tests/support/test_progman.h"

namespace vantro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

// What is still on its way to this thread, as Wine's second acknowledgements are.
void Settle() {
    // Every waiting message is dispatched. This runs between one call and the next check or
    // conversation, so that a late message is not taken for part of what follows.
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

TEST(ProgmanItems, AnItemGoesIntoANewGroupOrIntoTheGroupThatIsThere) {
    test::TestProgman progman("TESTPROGMAN");
    // These two groups decide below whether a group is created or shown.
    EXPECT_THAT(ProgmanGroupNames("TESTPROGMAN"), ElementsAre("Accessories", "VANTRO"));
    Settle();

    Session& session = *NewSessionControlBlock();
    session.profile.type = SessionType::Terminal3270;
    const std::string launcher = ProgramFolder() + "RUN3270.EXE";
    // The expected text depends on the folder the test runs in. Without blanks, as in C:\T\, the
    // quotes enclose the launcher and its switches together; with one, as in C:\My T\, they
    // enclose the launcher's path alone.
    const std::string item = launcher.find(' ') == std::string::npos
                                 ? "[AddItem(\"" + launcher + " -A -P PAYROLL\",\"PAYROLL\",,)]"
                                 : "[AddItem(\"" + launcher + "\" -A -P PAYROLL,\"PAYROLL\",,)]";
    // "Host Sessions" is not among the groups, so it is created. AddItem names no group and goes
    // to the active one, so the group command has to come first.
    EXPECT_TRUE(ProgmanAddProfileItem(session, "PAYROLL", "Host Sessions", "TESTPROGMAN"));
    Settle();
    EXPECT_THAT(progman.executed(), ElementsAre("[CreateGroup(\"Host Sessions\")]", item));

    progman.clearExecuted();
    // "VANTRO" is there already, so it is shown and not created again.
    EXPECT_TRUE(ProgmanAddProfileItem(session, "PAYROLL", "VANTRO", "TESTPROGMAN"));
    Settle();
    EXPECT_THAT(progman.executed(),
                ElementsAre("[ShowGroup(\"VANTRO\",6)]", "[ShowGroup(\"VANTRO\",1)]", item));

    // A name that would close its text or add a command sends nothing.
    progman.clearExecuted();
    // The quote in this name would end the item's title, and the bracket would start a Delete
    // command.
    EXPECT_FALSE(ProgmanAddProfileItem(session, "A\",,)][Delete(x)", "VANTRO", "TESTPROGMAN"));
    Settle();
    EXPECT_THAT(progman.executed(), IsEmpty());
    FreeSessionControlBlock(session);
}

TEST(ProgmanItems, NamesThatWouldChangeTheCommandAreRefused) {
    // With the last argument false the group is created. Parentheses are allowed in the group's
    // name, which stands in quotes, while the profile's name also stands outside them.
    EXPECT_THAT(ProgmanItemCommands("C:\\Program Files\\VANTRO\\RUN5250.EXE", "ORDERS", "Host (old)", false),
                Optional(ElementsAre("[CreateGroup(\"Host (old)\")]",
                                     "[AddItem(\"C:\\Program Files\\VANTRO\\RUN5250.EXE\" -A -P "
                                     "ORDERS,\"ORDERS\",,)]")));
    struct Names {
        const char* profile;
        const char* group;
    };
    // Each row has one bad name beside a good one, so a refusal can be traced to that name. A
    // blank is bad in a profile's name because it would end the argument of -P.
    const Names refused[] = {
        {"A\"B", "G"}, {"A B", "G"}, {"A,B", "G"},  {"A)", "G"}, {"A]", "G"},
        {"", "G"},     {"A\r", "G"}, {"A", "G\"x"}, {"A", "G]"}, {"A", ""},
    };
    for (const Names& each : refused) {
        EXPECT_EQ(ProgmanItemCommands("C:\\VANTRO\\RUN3270.EXE", each.profile, each.group, true),
                  std::nullopt)
            << each.profile << " " << each.group;
    }
}

TEST(ProgmanItems, WithoutProgramManagerNothingHappens) {
    // A missing server gives an empty list, not an error.
    EXPECT_THAT(ProgmanGroupNames("NOPROGMAN"), IsEmpty());
    Session& session = *NewSessionControlBlock();
    EXPECT_FALSE(ProgmanAddProfileItem(session, "PAYROLL", "VANTRO", "NOPROGMAN"));
    FreeSessionControlBlock(session);
}

}  // namespace
}  // namespace vantro
