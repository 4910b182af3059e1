// The socket's error numbers that the connection acts on. They are WinSock's, which the socket layer
// passes on unchanged.
#pragma once

namespace vantro {

inline constexpr int kSocketBadFile = 10009;
inline constexpr int kSocketWouldBlock = 10035;
inline constexpr int kSocketTimedOut = 10060;
inline constexpr int kSocketRefused = 10061;

}  // namespace vantro
