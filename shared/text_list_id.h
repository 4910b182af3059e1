// The text lists of the language library. Resource scripts write TextListId_Name.
#pragma once

namespace vantro {

enum class TextListId {
    FontStyles = 149,
    Basic3270Colors = 159,
    All3270Colors = 160,
    Basic5250Colors = 161,
    All5250Colors = 162,
    MouseEvents = 163,
    FunctionGroups = 164,
    OptionsCaptions = 165,
    VtColors = 166,
    NationalSets = 167,
};

}  // namespace vantro
