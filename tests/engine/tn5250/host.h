// Feeding 5250 records to a session and reading back what it sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/session.h"
#include "engine/tn5250/interpreter.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {

// The record as the host writes it: the header with the opcode, then the data.
inline Bytes Record5250(Byte opcode, std::string_view data) {
    Bytes record = Wire("00 00 12 A0 00 00 04 00 00");
    record.push_back(opcode);
    Append(record, Wire(data));
    StoreWord(record, 0, static_cast<unsigned>(record.size()));
    return record;
}

inline void Feed(Session& session, Byte opcode, std::string_view data) {
    Process5250Record(session, Record5250(opcode, data));
}

inline constexpr Byte kPutGet = 3;

// A cleared unit with an unlocked keyboard and the orders of one Write To Display.
inline void Screen(Session& session, std::string_view orders) {
    Feed(session, kPutGet, "04 40 04 11 00 08 " + std::string(orders));
}

inline std::string ScreenText(const Session& session, int from, int count) {
    return FromEbcdic(session.planes().characters.subspan(from, count));
}

inline int At(const Session& session, int row, int column) {
    return row * session.columns() + column;
}

// The records sent since the last call, each in hexadecimal.
inline std::vector<std::string> Sent() {
    std::vector<std::string> records;
    for (const Bytes& record : TakeSentRecords()) records.push_back(Hex(record));
    return records;
}

inline std::string NegativeResponse(std::string_view categoryAndDetail) {
    return "00 0E 12 A0 00 00 04 01 00 00 " + std::string(categoryAndDetail);
}

}  // namespace vantro::test
