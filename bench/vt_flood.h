// The VT flood of the benchmark: a host on loopback sends 20 MB of scrolling text in pieces and then asks
// for the cursor position, whose answer shows that the terminal has taken it all. Meanwhile a watcher
// sends the emulator's window a message, opens its first menu's popup and types a key, and follows its
// memory.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

namespace vantro::bench {

inline constexpr std::size_t kFloodBytes = 20u << 20;
inline constexpr std::size_t kFloodPiece = 4096;
// True display draws every character and every scroll as it comes, which takes minutes for the whole
// flood; it gets the first part only.
inline constexpr std::size_t kTrueDisplayFloodBytes = 2u << 20;

struct FloodResult {
    double seconds = 0;
    // What the watcher saw of the emulator's window during the flood; nothing for the bare loop.
    double slowestMessageMs = 0;
    double slowestMenuMs = 0;
    int unansweredMenus = 0;
    bool keyArrivedDuringFlood = false;
    std::size_t memoryBefore = 0, memoryPeak = 0, memoryAfter = 0;  // the working set
};

// The bare Win32 loop on the same flood: it reads each piece, keeps 24 rows of 80 and draws them all
// after every read.
std::optional<FloodResult> MeasureBareFlood();

// The emulator as a VT220, with "VT True Display Mode" on or off, on the first bytes of the flood.
std::optional<FloodResult> MeasureEmulatorFlood(const char* programPath, bool trueDisplay, std::size_t bytes);

}  // namespace vantro::bench
