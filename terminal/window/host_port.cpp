#include "terminal/window/host_port.h"

#include <limits>

#include "shared/text.h"

namespace vantro {

HostAndPort ParseHostPort(std::string_view text) {
    HostAndPort result;
    result.host = std::string(NextToken(text, kWordDelimiters));
    // A port that does not fit 16 bits would otherwise be cut to some other port.
    const int port = ParseInt(NextToken(text, kWordDelimiters));
    if (port > 0 && port <= std::numeric_limits<std::uint16_t>::max())
        result.port = static_cast<std::uint16_t>(port);
    return result;
}

}  // namespace vantro
