#include "shared/option_scanner.h"

#include <algorithm>

#include "shared/text.h"

namespace vantro {
namespace {

constexpr std::size_t kMaxArgumentLength = 127;

std::string TakeArgument(std::string_view& rest) {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.starts_with('-')) return {};
    const std::string_view argument = rest.substr(0, rest.find(" -"));
    rest.remove_prefix(argument.size());
    return TrimTrailingBlanks(argument.substr(0, kMaxArgumentLength));
}

}  // namespace

std::optional<Option> ScanOption(std::string_view& rest, std::string_view letters) {
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash + 1 == rest.size()) return std::nullopt;
    Option option{rest[dash + 1], {}};
    rest.remove_prefix(dash + 2);

    const std::size_t place = letters.find(option.letter);
    if (place == std::string_view::npos) return std::nullopt;
    if (letters.substr(place + 1).starts_with(':')) option.argument = TakeArgument(rest);
    return option;
}

HostWords TakeHostWords(std::string_view& rest) {
    std::string_view ahead = rest;
    const std::string_view host = NextToken(ahead, kWordDelimiters);
    if (host.empty() || host.starts_with('-')) return {};
    rest = ahead;

    const std::string_view port = NextToken(ahead, kWordDelimiters);
    if (port.starts_with('-') || ParseInt(port) == 0) return {std::string(host), {}};
    rest = ahead;
    return {std::string(host), std::string(port)};
}

}  // namespace vantro
