// Feeding host records to a 3270 session and reading its screen back.
#pragma once

#include <string>
#include <string_view>

#include "engine/session.h"
#include "engine/tn3270/interpreter.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {

// The record as the host writes it; the record type comes first, as the telnet layer hands it over.
inline DataStreamError Feed(Session& session, std::string_view wire) {
    Bytes record = {kRecordType3270};
    Append(record, Wire(wire));
    return Process3270Record(session, record);
}

inline std::string ScreenText(const Session& session, int from, int count) {
    return FromEbcdic(session.planes().characters.subspan(from, count));
}

inline int At(const Session& session, int row, int column) {
    return row * session.columns() + column;
}

// A model 5 with a screen of its own size.
inline Profile CustomSizeProfile(int rows, int columns) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.model = 5;
    profile.customSize = true;
    profile.customRows = rows;
    profile.customColumns = columns;
    return profile;
}

// The one record sent since the last call.
inline std::string SentRecord() {
    const std::vector<Bytes> records = TakeSentRecords();
    if (records.size() != 1) return "records sent: " + std::to_string(records.size());
    return Hex(records[0]);
}

}  // namespace vantro::test
