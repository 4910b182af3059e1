#include <gmock/gmock.h>

#include "shared/text.h"
#include "terminal/window/host_port.h"
#include "terminal/window/model_choices.h"
#include "terminal/window/start_records.h"
#include "terminal/window/window_placement.h"

namespace vantro {
namespace {

using testing::ElementsAre;

TEST(HostPort, TheFirstWordIsTheHostAndTheNextOneThePort) {
    struct Case {
        const char* text;
        const char* host;
        std::optional<std::uint16_t> port;
    };
    const Case cases[] = {
        {"mainframe,2023", "mainframe", 2023},         {"  mainframe:992 rest", "mainframe", 992},
        {"mainframe\t0", "mainframe", std::nullopt},   {"mainframe 70000", "mainframe", std::nullopt},
        {"mainframe port", "mainframe", std::nullopt}, {"", "", std::nullopt},
    };
    for (const Case& each : cases) {
        const HostAndPort parsed = ParseHostPort(each.text);
        EXPECT_EQ(parsed.host, each.host) << each.text;
        EXPECT_EQ(parsed.port, each.port) << each.text;
    }
}

TEST(StartRecords, AutoConnectTakesTheMarkedProfilesButNeverDefault) {
    const auto marked = [](const std::string& name) { return name != "TEST"; };
    EXPECT_THAT(AutoConnectProfiles("PROD,Default TEST\tDEV", marked), ElementsAre("PROD", "DEV"));
}

TEST(StartRecords, EachNameGetsARecordWithTheHostSplitFromItsPort) {
    const std::vector<std::string> names = {"prod", "dev", "test"};
    const StartRequest request{.host = "mainframe,2023",
                               .quickKey = "LOGON",
                               .silentConnect = true,
                               .showCommand = SW_SHOWMINIMIZED,
                               .type = SessionType::Terminal5250};
    const std::vector<SessionStartRecord> records = MakeStartRecords(names, request, 2);

    ASSERT_EQ(records.size(), 2u);
    const SessionStartRecord& first = records[0];
    EXPECT_EQ(FieldText(first.profileName), "PROD");
    EXPECT_EQ(FieldText(first.host), "mainframe");
    EXPECT_EQ(first.port, 2023);
    EXPECT_EQ(FieldText(first.quickKey), "LOGON");
    EXPECT_EQ(first.showCommand, SW_SHOWMINIMIZED);
    EXPECT_EQ(first.sessionType, 4);
    EXPECT_EQ(first.silentConnect, 1);
    EXPECT_EQ(FieldText(records[1].profileName), "DEV");
}

TEST(StartRecords, ABlockEndsAtTheFirstRecordWithoutANameAndItsTextsAreTerminated) {
    std::vector<SessionStartRecord> records(3, SessionStartRecord{});
    StoreText(records[0].profileName, "PROD");
    records[0].host[0] = 'h';
    std::fill(std::begin(records[0].host) + 1, std::end(records[0].host), 'x');  // no terminator
    StoreText(records[2].profileName, "BEYOND");
    const ByteView bytes(reinterpret_cast<const Byte*>(records.data()), records.size() * sizeof records[0]);

    const std::vector<SessionStartRecord> read = ReadStartRecordBlock(bytes, 26);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(FieldText(read[0].profileName), "PROD");
    EXPECT_EQ(FieldText(read[0].host).size(), sizeof records[0].host - 1);
    EXPECT_TRUE(ReadStartRecordBlock(bytes.first(100), 26).empty());
    StoreText(records[1].profileName, "DEV");
    EXPECT_EQ(ReadStartRecordBlock(bytes, 2).size(), 2u);
}

TEST(ModelChoices, EachEntryGivesItsModelAndComesBackFromIt) {
    Profile profile;
    const std::span<const char* const> models = ModelChoices(SessionType::Terminal3270);
    ASSERT_EQ(models.size(), 12u);
    EXPECT_STREQ(models[10], "3279 Model 4 (43x80) ExtAttr");
    ApplyModelChoice(profile, 10);
    EXPECT_EQ(profile.model, 4);
    EXPECT_TRUE(profile.terminal3279);
    EXPECT_TRUE(profile.extendedAttributes);
    ApplyModelChoice(profile, 1);
    EXPECT_EQ(profile.model, 3);
    EXPECT_FALSE(profile.terminal3279);

    for (const SessionType type :
         {SessionType::Terminal3270, SessionType::Terminal5250, SessionType::TerminalTelnet}) {
        profile.type = type;
        for (int index = 0; index < static_cast<int>(ModelChoices(type).size()); ++index) {
            ApplyModelChoice(profile, index);
            EXPECT_EQ(ModelChoiceIndex(profile), index) << ToInt(type);
        }
    }
    profile.type = SessionType::Terminal5250;
    ApplyModelChoice(profile, 1);
    EXPECT_EQ(profile.model, 5);
}

TEST(WindowPlacement, AWindowAsLargeAsTheScreenAllowsOpensMaximised) {
    WinInfoRecord info{};
    info.live = {.left = 0, .top = 0, .width = 1024, .height = 740};
    info.restored = {.left = 30, .top = 40, .width = 600, .height = 400};
    info.maximized = {.left = -4, .top = -4, .width = 1032, .height = 748};

    const PlacementPlan largest = PlanPlacement(info, {1024, 740}, SW_SHOWNORMAL);
    EXPECT_EQ(largest.showCommand, SW_SHOWMAXIMIZED);
    EXPECT_EQ(largest.live.width, 1032);
    ASSERT_TRUE(largest.normal);
    EXPECT_EQ(largest.normal->right, 630);
    ASSERT_TRUE(largest.maximizedAt);
    EXPECT_EQ(largest.maximizedAt->x, -4);

    const PlacementPlan minimized = PlanPlacement(info, {1024, 740}, SW_SHOWMINIMIZED);
    EXPECT_EQ(minimized.showCommand, SW_SHOWMINIMIZED);
    EXPECT_EQ(minimized.live.width, 600);

    const PlacementPlan smaller =
        PlanPlacement(WinInfoRecord{.live = {.left = 5, .top = 6, .width = 300, .height = 200}}, {1024, 740},
                      SW_SHOWNORMAL);
    EXPECT_EQ(smaller.showCommand, SW_SHOWNORMAL);
    ASSERT_TRUE(smaller.normal);
    EXPECT_EQ(smaller.normal->left, 5);
    EXPECT_EQ(smaller.normal->bottom, 206);
    EXPECT_FALSE(smaller.maximizedAt);

    // A profile that has never been shown leaves the window where Windows puts it.
    EXPECT_FALSE(PlanPlacement(WinInfoRecord{}, {1024, 740}, SW_SHOWNORMAL).normal);
}

}  // namespace
}  // namespace vantro
