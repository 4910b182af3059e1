/*
 * Pumps bytes from the host's connection into the caller's stream, cuts whole telnet records from
 * it, hands each to the transfer and sends back its answers until the transfer stops running.
 */
#include "tests/system/harness/host_transfer_link.h"

#include <gmock/gmock.h>

#include "tests/support/test_data.h"

namespace vantro::system_test {

bool ServeHostTransfer(LoopbackHost& host, Bytes& stream, test::HostTransfer& transfer,
                       const std::function<void(int)>& step) {
    int answered = 0;
    const auto deadline = Clock::now() + 60s;
    while (Clock::now() < deadline) {
        const Bytes got = host.receive();
        if (got.empty()) return false;
        Append(stream, got);
        for (const Bytes& record : test::TakeTelnetRecords(stream)) {
            const std::optional<std::vector<Bytes>> answers = transfer.receive(record);
            if (!answers) continue;
            for (const Bytes& answer : *answers) host.send(test::TelnetRecord(answer));
            if (step) step(++answered);
            // Tested before the end of the transfer, so a connection that is gone after the last
            // answer gives false even when the transfer has finished.
            if (!host.isConnected()) return false;
            if (!transfer.running()) return true;
        }
    }
    ADD_FAILURE() << "the transfer did not end";
    return false;
}

}  // namespace vantro::system_test
