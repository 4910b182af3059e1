// Plays the practice host's side of IND$FILE on a loopback connection that the test holds.
#pragma once

#include <functional>

#include "tests/support/practice_transfer.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {

// Passes records between the program and the host's transfer until the host has finished one; false when
// the connection ended or the transfer did not end in time. The stream keeps what came after the last
// whole record. The step, when given, runs after each record that the host answered, with their number.
bool ServeHostTransfer(LoopbackHost& host, Bytes& stream, test::HostTransfer& transfer,
                       const std::function<void(int)>& step = {});

}  // namespace vantro::system_test
