/*
 * Converts between profile names and the fixed-size records that carry a start request.
 * MakeStartRecords fills them from names and shared request data, and ReadStartRecordBlock
 * recovers them from raw bytes that may end early or hold unterminated texts.
 */
#include "terminal/window/start_records.h"

#include <cstring>

#include "shared/text.h"
#include "terminal/window/host_port.h"

namespace vantro {

std::vector<std::string> AutoConnectProfiles(std::string_view profileNames,
                                             const std::function<bool(const std::string&)>& autoConnects) {
    std::vector<std::string> names = SplitWords(profileNames, kListDelimiters);
    std::erase_if(names, [&](const std::string& name) { return IsDefaultName(name) || !autoConnects(name); });
    return names;
}

std::vector<SessionStartRecord> MakeStartRecords(std::span<const std::string> names,
                                                 const StartRequest& request, int maximum) {
    std::vector<SessionStartRecord> records;
    // Parsed once, as every record gets the same host and port. Without a port the record holds 0,
    // which leaves the profile's own in force.
    const HostAndPort host = ParseHostPort(request.host);
    for (const std::string& name : names) {
        if (static_cast<int>(records.size()) >= maximum) break;
        SessionStartRecord& record = records.emplace_back(SessionStartRecord{});
        record.showCommand = request.showCommand;
        record.sessionType = request.type ? ToInt(*request.type) : 0;
        record.silentConnect = request.silentConnect;
        StoreText(record.profileName, ToUpper(name));
        StoreText(record.host, host.host);
        StoreText(record.quickKey, request.quickKey);
        record.port = host.port.value_or(0);
    }
    return records;
}

std::vector<SessionStartRecord> ReadStartRecordBlock(ByteView block, int maximum) {
    std::vector<SessionStartRecord> records;
    // Only whole records are read: a block of 1,000 bytes yields two of 432, and the 136 bytes
    // left over are ignored.
    for (std::size_t offset = 0;
         offset + sizeof(SessionStartRecord) <= block.size() && static_cast<int>(records.size()) < maximum;
         offset += sizeof(SessionStartRecord)) {
        SessionStartRecord record;
        // Copied out rather than read in place, since the bytes need not be aligned for the
        // record.
        std::memcpy(&record, block.data() + offset, sizeof record);
        // The block may come from another program, so every text is terminated here.
        StoreText(record.profileName, FieldText(record.profileName));
        StoreText(record.quickKey, FieldText(record.quickKey));
        StoreText(record.host, FieldText(record.host));
        // An empty name marks the zero-filled rest, so nothing behind it is looked at.
        if (record.profileName[0] == 0) break;
        records.push_back(record);
    }
    return records;
}

}  // namespace vantro
