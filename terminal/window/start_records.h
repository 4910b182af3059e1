// The records of a request to start profiles, as they travel between instances of the program.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/session_control_block.h"

namespace vantro {

// A block of these travels to other instances over DDE, so its layout is fixed.
struct SessionStartRecord {
    char profileName[32];  // upper case
    char quickKey[128];    // empty for the profile's own
    char host[256];        // empty for the profile's own
    std::uint16_t port;    // 0 for the profile's own
    Reserved<2> reserved;
    std::int32_t showCommand;
    std::int32_t sessionType;  // 0 for the profile's own
    Flag silentConnect;
};

static_assert(sizeof(SessionStartRecord) == 432);
static_assert(offsetof(SessionStartRecord, quickKey) == 32);
static_assert(offsetof(SessionStartRecord, host) == 160);
static_assert(offsetof(SessionStartRecord, port) == 416);
static_assert(offsetof(SessionStartRecord, showCommand) == 420);
static_assert(offsetof(SessionStartRecord, sessionType) == 424);
static_assert(offsetof(SessionStartRecord, silentConnect) == 428);

// What every record of one request shares.
struct StartRequest {
    std::string_view host;
    std::string_view quickKey;
    bool silentConnect = false;
    int showCommand = SW_SHOWNORMAL;
    std::optional<SessionType> type;
};

// The profiles of a "Profile Names" list that start by themselves. "Default" never does.
std::vector<std::string> AutoConnectProfiles(std::string_view profileNames,
                                             const std::function<bool(const std::string&)>& autoConnects);

// One record for each name, at most `maximum`. A port in the host text moves to the record's port.
std::vector<SessionStartRecord> MakeStartRecords(std::span<const std::string> names,
                                                 const StartRequest& request, int maximum);

// The records of a block of them, up to the first without a profile name and at most `maximum`.
std::vector<SessionStartRecord> ReadStartRecordBlock(ByteView block, int maximum);

}  // namespace vantro
