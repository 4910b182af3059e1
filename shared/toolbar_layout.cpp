#include "shared/toolbar_layout.h"

#include <algorithm>
#include <initializer_list>

namespace vantro {
namespace {

using enum FunctionCode;
using Buttons = std::initializer_list<ToolbarButton>;

constexpr ToolbarButton kSeparator;

constexpr ToolbarButton Button(int image, FunctionCode command) {
    return {image, command, ButtonState::Enabled, ButtonStyle::Push};
}

constexpr ToolbarButton Button(int image, MenuCommandId command) {
    return Button(image, CommandCode(command));
}

// The groups of buttons, with a separator behind each.
ToolbarLayout Arrange(std::initializer_list<Buttons> groups) {
    ToolbarLayout layout;
    auto slot = layout.begin();
    for (const Buttons& group : groups) {
        slot = std::copy(group.begin(), group.end(), slot);
        *slot++ = kSeparator;
    }
    return layout;
}

}  // namespace

ToolbarLayout DefaultToolbarLayout(SessionType type) {
    const ToolbarButton copy = Button(4, MenuCommandId::Copy);
    const ToolbarButton paste = Button(5, MenuCommandId::Paste);
    const ToolbarButton print = Button(9, PrintScreen);
    const ToolbarButton help = Button(67, WhatsThis);
    const ToolbarButton options = Button(13, MenuCommandId::Options);
    const Buttons sessions = {Button(0, MenuCommandId::NewSession), Button(1, MenuCommandId::CloseSession),
                              Button(2, SaveScreen)};
    const Buttons fonts = {Button(6, MenuCommandId::FontSelect), Button(7, MenuCommandId::FontLarger),
                           Button(8, MenuCommandId::FontSmaller)};

    if (type == SessionType::TerminalTelnet) {
        return Arrange({sessions,
                        {copy, paste},
                        fonts,
                        {print, help, options},
                        {Button(49, Pf1), Button(50, Pf2), Button(51, Pf3), Button(52, Pf4)},
                        {Button(38, Delete), Button(18, ClearDisplay)},
                        {Button(36, ToggleScrollback)}});
    }
    const Buttons attentionKeys = {Button(14, Pa1), Button(15, Pa2), Button(16, Pa3)};
    const Buttons fieldKeys = {Button(62, FieldPlus), Button(63, FieldMinus), Button(64, FieldExit)};
    return Arrange({sessions,
                    {Button(3, MenuCommandId::Cut), copy, paste},
                    fonts,
                    {print, Button(22, MenuCommandId::SendFile), Button(21, MenuCommandId::ReceiveFile)},
                    {help, options},
                    type == SessionType::Terminal5250 ? fieldKeys : attentionKeys,
                    {Button(17, Enter), Button(18, Clear)}});
}

int TrimToolbarLayout(const ToolbarLayout& layout) {
    int count = static_cast<int>(layout.size());
    while (count > 0 && layout[count - 1].isSeparator()) --count;
    return count;
}

}  // namespace vantro
