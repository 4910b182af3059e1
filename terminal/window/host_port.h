// The host texts that users type and that start requests carry: a host, optionally followed by a port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantro {

struct HostAndPort {
    std::string host;
    // None when the text names no port, or one that is 0 or beyond the range of ports.
    std::optional<std::uint16_t> port;
};

// The host is the first word, ended by a blank, comma, colon or tab; the port is the number after it.
HostAndPort ParseHostPort(std::string_view text);

}  // namespace vantro
