// The command-line scanner of the emulator and the launchers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantro {

struct Option {
    char letter;
    std::string argument;
};

// The switch behind the next "-" of `rest`, which moves behind it. A letter that is followed by ":" in
// `letters` takes an argument. Nothing at the end of the text or at an unknown letter.
std::optional<Option> ScanOption(std::string_view& rest, std::string_view letters);

// The host and the port that a command line may begin with, before its switches.
struct HostWords {
    std::string host;
    std::string port;  // empty unless the second word is a number other than 0
};
HostWords TakeHostWords(std::string_view& rest);

}  // namespace vantro
