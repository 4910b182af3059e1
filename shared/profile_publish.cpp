#include "shared/profile_publish.h"

#include <cstddef>
#include <cstring>

#include "shared/profile_keys.h"
#include "shared/text.h"

namespace vantro {
namespace {

// The places of the settings that have no key of their own in the table.
constexpr std::size_t kToolbarCount = 1028;
constexpr std::size_t kToolbarButtons = 1032;
constexpr std::size_t kForegroundColors = 2108;
constexpr std::size_t kBackgroundColors = 2244;
constexpr std::size_t kTabStops = 3492;
constexpr std::size_t kEncryption = 4148;
constexpr std::size_t kMouseActions = 4468;
constexpr std::size_t kSessionType = 4628;
constexpr std::size_t kVtForegroundColors = 4864;
constexpr std::size_t kVtBackgroundColors = 4932;
constexpr std::size_t kPrivateLanguage = 5416;
constexpr std::size_t kPrivateTable = 5448;
constexpr std::size_t kProfileName = 6445;
constexpr std::size_t kNameField = 32;

#define VANTRO_RANGE(member) \
    { offsetof(SessionControlBlock, member), sizeof(SessionControlBlock::member) }

// Writes only inside the published ranges, so that no setting lands on live state.
class Publisher {
public:
    explicit Publisher(SessionControlBlock& block)
        : bytes_(reinterpret_cast<Byte*>(&block)), ranges_(PublishedRanges()) {}

    void put(std::size_t offset, const void* data, std::size_t size) {
        for (const auto& [start, length] : ranges_) {
            if (offset >= start && offset + size <= start + length) {
                std::memcpy(bytes_ + offset, data, size);
                return;
            }
        }
    }
    void number(std::size_t offset, std::int32_t value, int width = 4) {
        if (width == 2) {
            const auto narrow = static_cast<std::uint16_t>(value);
            put(offset, &narrow, sizeof narrow);
        } else {
            put(offset, &value, sizeof value);
        }
    }
    void text(std::size_t offset, std::string_view value, std::size_t field) {
        std::vector<char> stored(field);
        StoreText(stored, value);
        put(offset, stored.data(), stored.size());
    }
    template <class Item, std::size_t Size>
    void array(std::size_t offset, const std::array<Item, Size>& items) {
        std::array<std::int32_t, Size> numbers;
        for (std::size_t n = 0; n < Size; ++n) numbers[n] = static_cast<std::int32_t>(items[n]);
        put(offset, numbers.data(), sizeof numbers);
    }

private:
    Byte* bytes_;
    std::vector<std::pair<std::size_t, std::size_t>> ranges_;
};

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> PublishedRanges() {
    return {
        VANTRO_RANGE(fonts.settings),
        VANTRO_RANGE(transfer.settings1),
        VANTRO_RANGE(transfer.settings2),
        VANTRO_RANGE(toolbar.shown),
        VANTRO_RANGE(toolbar.layout),
        VANTRO_RANGE(print),
        VANTRO_RANGE(ala.settings),
        VANTRO_RANGE(colors),
        VANTRO_RANGE(screen.tn3270e),
        VANTRO_RANGE(screen.profileModel),
        VANTRO_RANGE(screen.profile3279),
        VANTRO_RANGE(screen.profileExtendedAttributes),
        VANTRO_RANGE(screen.forceAlternateSize),
        VANTRO_RANGE(screen.openToAlternateSize),
        VANTRO_RANGE(screen.customSize),
        VANTRO_RANGE(keyboard.settings),
        VANTRO_RANGE(typeAhead.enabled),
        VANTRO_RANGE(entryAssist),
        VANTRO_RANGE(options.settings1),
        VANTRO_RANGE(options.settings2),
        VANTRO_RANGE(options.settings3),
        VANTRO_RANGE(paint.reverseVideoSelect),
        VANTRO_RANGE(mouse.actions),
        VANTRO_RANGE(mouse.settings),
        VANTRO_RANGE(sessionType),
        VANTRO_RANGE(vt.settings1),
        VANTRO_RANGE(vt.settings2),
        VANTRO_RANGE(vt.settings3),
        VANTRO_RANGE(translate),
        VANTRO_RANGE(identity.names),
        VANTRO_RANGE(identity.gatewayAndProfileName),
        VANTRO_RANGE(identity.settings1),
        VANTRO_RANGE(identity.port),
        VANTRO_RANGE(identity.settings2),
        VANTRO_RANGE(settings5250),
        VANTRO_RANGE(programs),
    };
}

void PublishProfile(const Profile& profile, SessionControlBlock& block) {
    Publisher publish(block);
    for (const ProfileSetting& setting : ProfileSettingTable()) {
        if (setting.published == 0) continue;
        if (setting.kind == SettingKind::Text) {
            publish.text(setting.published, setting.text(profile), setting.maximum + 1);
        } else {
            publish.number(setting.published, setting.number(profile), setting.publishedWidth);
        }
    }
    publish.number(kSessionType, ToInt(profile.type));
    publish.number(kEncryption, ToInt(profile.encryption));
    publish.text(kProfileName, profile.name, kNameField);
    publish.array(kForegroundColors, profile.foregroundColors);
    publish.array(kBackgroundColors, profile.backgroundColors);
    publish.array(kVtForegroundColors, profile.vtForegroundColors);
    publish.array(kVtBackgroundColors, profile.vtBackgroundColors);
    publish.array(kTabStops, profile.tabStops);
    publish.array(kMouseActions, profile.mouseActions);
    publish.number(kToolbarCount, TrimToolbarLayout(profile.toolbar));
    publish.put(kToolbarButtons, profile.toolbar.data(), sizeof profile.toolbar);
    publish.text(kPrivateLanguage, profile.privateLanguage, kNameField);
    publish.put(kPrivateTable, &profile.privateTable, sizeof profile.privateTable);
}

}  // namespace vantro
