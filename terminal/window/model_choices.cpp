#include "terminal/window/model_choices.h"

namespace vantro {
namespace {

constexpr int kModelsPerKind = 4;
constexpr int kFirstModel = 2;

// Four models of the 3278, of the 3279, and of the 3279 with extended attributes.
constexpr const char* k3270Models[] = {
    "3278 Model 2 (24x80)",         "3278 Model 3 (32x80)",         "3278 Model 4 (43x80)",
    "3278 Model 5 (27x132)",        "3279 Model 2 (24x80)",         "3279 Model 3 (32x80)",
    "3279 Model 4 (43x80)",         "3279 Model 5 (27x132)",        "3279 Model 2 (24x80) ExtAttr",
    "3279 Model 3 (32x80) ExtAttr", "3279 Model 4 (43x80) ExtAttr", "3279 Model 5 (27x132) ExtAttr",
};

constexpr const char* k5250Models[] = {"Model 2 (24x80)", "Model 5 (27x132)"};

// In the order of VtTerminalType.
constexpr const char* kVtModels[] = {"VT 52",  "VT 100", "VT 101", "VT 102",
                                     "VT 220", "VT 320", "VT 420", "Ansi"};

}  // namespace

std::span<const char* const> ModelChoices(SessionType type) {
    switch (type) {
        case SessionType::Terminal5250: return k5250Models;
        case SessionType::TerminalTelnet: return kVtModels;
        case SessionType::Terminal3270: break;
    }
    return k3270Models;
}

int ModelChoiceIndex(const Profile& profile) {
    switch (profile.type) {
        case SessionType::Terminal5250: return profile.model == 2 ? 0 : 1;
        case SessionType::TerminalTelnet: return ToInt(profile.vtTerminalType);
        case SessionType::Terminal3270: break;
    }
    const int kind = !profile.terminal3279 ? 0 : profile.extendedAttributes ? 2 : 1;
    return kind * kModelsPerKind + profile.model - kFirstModel;
}

void ApplyModelChoice(Profile& profile, int index) {
    switch (profile.type) {
        case SessionType::Terminal5250: profile.model = index == 0 ? 2 : 5; return;
        case SessionType::TerminalTelnet: profile.vtTerminalType = static_cast<VtTerminalType>(index); return;
        case SessionType::Terminal3270: break;
    }
    profile.model = kFirstModel + index % kModelsPerKind;
    profile.terminal3279 = index >= kModelsPerKind;
    profile.extendedAttributes = index >= 2 * kModelsPerKind;
}

}  // namespace vantro
