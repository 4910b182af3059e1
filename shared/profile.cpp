#include "shared/profile.h"

#include <algorithm>

#include "shared/text.h"

namespace vantro {
namespace {

constexpr ColorTable k3270Foreground = {10, 10, 12, 10, 10, 10, 12, 10, 11, 11, 15, 11, 11, 11, 15, 11, 10,
                                        11, 12, 13, 10, 11, 14, 15, 0,  9,  12, 13, 10, 11, 8,  15, 15, 15};
constexpr ColorTable k5250Foreground = {10, 10, 15, 15, 10, 10, 15, 15, 12, 12, 12, 12, 12, 12, 12, 12, 11,
                                        11, 14, 14, 11, 11, 14, 15, 13, 13, 9,  9,  13, 13, 9,  15, 15, 15};
constexpr ColorTable kVtForeground = {10, 12, 11, 14, 10, 12, 11, 14, 0, 9, 10, 11, 12, 13, 14, 15, 15};

constexpr int kBlue = 1;
constexpr int kStatusLineEntry = 32;
constexpr int kVtStatusLineEntry = 16;
constexpr int kVtTabWidth = 8;
constexpr int kLastVtTabStop = 128;

}  // namespace

void ResetSessionColors(Profile& profile) {
    const bool isVt = profile.type == SessionType::TerminalTelnet;
    const bool is5250 = profile.type == SessionType::Terminal5250;
    profile.foregroundColors = isVt ? kVtForeground : is5250 ? k5250Foreground : k3270Foreground;
    profile.backgroundColors = {};
    profile.backgroundColors[isVt ? kVtStatusLineEntry : kStatusLineEntry] = kBlue;

    const std::size_t count = profile.vtForegroundColors.size();
    std::copy_n(profile.foregroundColors.begin(), count, profile.vtForegroundColors.begin());
    std::copy_n(profile.backgroundColors.begin(), count, profile.vtBackgroundColors.begin());
}

MouseActions DefaultMouseActions(SessionType type) {
    using enum FunctionCode;
    if (type == SessionType::TerminalTelnet) return {};
    MouseActions actions = {MouseToCursor, MoveCursorEnter, SelectExtend,  SelectLine, Pa1,
                            Pa2,           ShowTrackMenu,   ShowTrackMenu, SelectWord};
    std::replace(actions.begin(), actions.end(), None, CheckHotspot);
    return actions;
}

Profile DefaultProfile(SessionType type, int sessionNumber) {
    Profile profile;
    profile.name = kDefaultSection;
    profile.type = type;
    profile.sessionName = Format("Sess-%i", sessionNumber + 1);
    profile.saveFilename = Format("C:\\%s.SAV", kProgramWord);
    profile.autoKeyboardUnlock = type == SessionType::Terminal3270;
    profile.toolbar = DefaultToolbarLayout(type);
    profile.mouseActions = DefaultMouseActions(type);
    ResetSessionColors(profile);
    if (type == SessionType::TerminalTelnet) {
        for (int column = kVtTabWidth; column <= kLastVtTabStop; column += kVtTabWidth) {
            profile.tabStops[column] = true;
        }
    }
    return profile;
}

}  // namespace vantro
