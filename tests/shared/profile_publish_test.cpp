/*
 * Checks that PublishProfile copies settings to fixed byte offsets in the SessionControlBlock and
 * leaves the other bytes alone. One test compares the setting table with PublishedRanges(); the
 * other publishes a profile into a pre-filled block and examines the bytes.
 */
#include "shared/profile_publish.h"

#include <gmock/gmock.h>

#include <cstring>
#include <memory>

#include "shared/profile_keys.h"

namespace vantro {
namespace {

bool InPublishedRange(std::size_t offset, std::size_t size) {
    for (const auto& [start, length] : PublishedRanges()) {
        // The whole field must fit in a single range; one that runs across two neighbouring ranges
        // is refused.
        if (offset >= start && offset + size <= start + length) return true;
    }
    return false;
}

TEST(PublishProfile, EveryCopyLiesInAPublishedRange) {
    for (const ProfileSetting& setting : ProfileSettingTable()) {
        // An offset of 0 marks a setting that is not published.
        if (setting.published == 0) continue;
        // A text needs one byte more than its maximum length for the closing zero.
        const int size = setting.kind == SettingKind::Text ? setting.maximum + 1 : setting.publishedWidth;
        EXPECT_TRUE(InPublishedRange(setting.published, size)) << setting.key;
    }
}

TEST(PublishProfile, SettingsLandAtTheirOffsetsAndNothingElseChanges) {
    auto block = std::make_unique<SessionControlBlock>();
    Byte* bytes = reinterpret_cast<Byte*>(block.get());
    // The fill marks untouched bytes, so the scan at the end can find writes outside the ranges.
    std::memset(bytes, 0xEE, sizeof *block);

    Profile profile = DefaultProfile(SessionType::Terminal5250);
    profile.gatewayName = "host.example";
    profile.model = 5;
    profile.ipPort = 992;
    profile.ftpProgram = "FTP32.EXE";
    profile.password = "do-not-publish";
    PublishProfile(profile, *block);

    auto number = [&](std::size_t offset) {
        std::int32_t value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    auto text = [&](std::size_t offset) {
        return std::string(reinterpret_cast<const char*>(bytes + offset));
    };
    EXPECT_EQ(text(6317), "host.example");
    EXPECT_EQ(number(2524), 5);
    EXPECT_EQ(number(4628), 4);
    // The port takes two bytes, so the upper half is masked off and the byte after it must still
    // hold the fill.
    EXPECT_EQ(number(6772) & 0xFFFF, 992);
    EXPECT_EQ(bytes[6774], 0xEE);
    EXPECT_EQ(text(19124), "FTP32.EXE");
    EXPECT_EQ(number(4128), 0);  // no automatic unlock for 5250
    // std::search returns the end of the block when the password is found nowhere.
    EXPECT_EQ(std::search(bytes, bytes + sizeof *block, profile.password.begin(), profile.password.end()),
              bytes + sizeof *block);

    for (std::size_t offset = 0; offset < sizeof *block; ++offset) {
        if (bytes[offset] != 0xEE) ASSERT_TRUE(InPublishedRange(offset, 1)) << offset;
    }
}

}  // namespace
}  // namespace vantro
