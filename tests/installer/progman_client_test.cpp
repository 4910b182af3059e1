// The Program Manager group and items of an installation, as exact command texts.
#include "installer/progman_client.h"

#include <gmock/gmock.h>

#include "tests/support/test_progman.h"

namespace vantro::installer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

TEST(ProgmanClient, TheGroupAndItsItemsReachProgramManager) {
    const test::TestProgman progman("TESTPROGMAN");
    ASSERT_TRUE(progman.registered());
    EXPECT_THAT(ProgmanGroups("TESTPROGMAN"), ElementsAre("Accessories", "VANTRO"));

    ASSERT_TRUE(ProgmanCreateGroup("Host Sessions", "TESTPROGMAN"));
    EXPECT_TRUE(ProgmanAddItem("", "C:\\VANTRO", "RUN3270.EXE", ""));
    EXPECT_TRUE(ProgmanAddItem("5250", "C:\\VANTRO", "RUN5250.EXE", "C:\\VANTRO\\RUN5250.EXE"));
    ProgmanClose();
    EXPECT_THAT(progman.executed(),
                ElementsAre("[CreateGroup(\"Host Sessions\")]", "[DeleteItem(\"RUN3270.EXE\")]",
                            "[AddItem(\"C:\\VANTRO\\RUN3270.EXE\",\"RUN3270.EXE\",,,,,\"C:\\VANTRO\")]",
                            "[DeleteItem(\"5250\")]",
                            "[AddItem(\"C:\\VANTRO\\RUN5250.EXE\",\"5250\",,,,,\"C:\\VANTRO\")]"));
}

TEST(ProgmanClient, WithoutProgramManagerThereAreNoGroups) {
    EXPECT_THAT(ProgmanGroups("NOPROGMAN"), IsEmpty());
}

TEST(ProgmanClient, ItemCommandLinesAndNamesThatCannotBeSent) {
    struct Case {
        const char* folder;
        const char* program;
        const char* commandLine;
    };
    const Case cases[] = {
        {"C:\\VANTRO", "RUN3270.EXE", "C:\\VANTRO\\RUN3270.EXE"},
        // A destination typed with its backslash; Program Manager takes the doubled one.
        {"C:\\VANTRO\\", "RUN3270.EXE", "C:\\VANTRO\\\\RUN3270.EXE"},
        {"C:\\VANTRO/bin/", "RUN3270.EXE", "C:\\VANTRO/bin/RUN3270.EXE"},
        {"C:\\VANTRO", "D:\\OTHER\\RUN5250.EXE", "D:\\OTHER\\RUN5250.EXE"},
    };
    for (const Case& each : cases) EXPECT_EQ(ItemCommandLine(each.folder, each.program), each.commandLine);

    // A folder with the characters that end an unquoted argument stays one argument.
    EXPECT_THAT(
        ItemCommands("", "C:\\Host (old), new", "RUN3270.EXE", ""),
        Optional(ElementsAre("[DeleteItem(\"RUN3270.EXE\")]",
                             "[AddItem(\"C:\\Host (old), new\\RUN3270.EXE\",\"RUN3270.EXE\",,,,,\"C:\\Host "
                             "(old), new\")]")));
    EXPECT_EQ(ItemCommands("A\"B", "C:\\VANTRO", "RUN3270.EXE", ""), std::nullopt);
    EXPECT_EQ(ItemCommands("", "C:\\VANTRO]", "RUN3270.EXE", ""), std::nullopt);
    EXPECT_EQ(CreateGroupCommand("G\")][DeleteGroup(\"Main"), std::nullopt);
    EXPECT_THAT(CreateGroupCommand("Host (old)"), Optional(std::string("[CreateGroup(\"Host (old)\")]")));
}

}  // namespace
}  // namespace vantro::installer
