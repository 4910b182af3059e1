// A DFT receive of a large file: the emulator, with its progress dialog open, against a bare loop that
// exchanges the same blocks with the same host and keeps the file in memory.
#pragma once

#include <optional>
#include <string>

namespace vantro::bench {

inline constexpr std::size_t kTransferBytes = 20 * 1024 * 1024;

// Seconds for the whole transfer; nothing when a side stopped answering.
std::optional<double> MeasureBareTransfer();
std::optional<double> MeasureEmulatorTransfer(const std::string& program);

}  // namespace vantro::bench
