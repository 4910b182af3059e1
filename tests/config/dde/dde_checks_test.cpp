// Pokes and executes come from other programs, so the server reads only what it can trust.
#include <gtest/gtest.h>

#include <cstring>

#include "config/dde/dde_handlers.h"
#include "terminal/window/start_records.h"

namespace vantro {
namespace {

SessionStartRecord Record(const char* profile) {
    // The braces zero the whole record, so each text that is not set is empty and ended, and each
    // test changes just the field it is about.
    SessionStartRecord record{};
    std::strcpy(record.profileName, profile);
    record.showCommand = SW_SHOWNORMAL;
    return record;
}

// Lays the records end to end as raw bytes, the form in which a poke delivers them.
Bytes Block(std::initializer_list<SessionStartRecord> records) {
    Bytes bytes(records.size() * sizeof(SessionStartRecord));
    std::memcpy(bytes.data(), std::data(records), bytes.size());
    return bytes;
}

TEST(DdeChecks, OnlySoundStartRecordBlocksAreTaken) {
    SessionStartRecord typed = Record("PAYROLL");
    typed.sessionType = ToInt(SessionType::Terminal5250);
    typed.silentConnect = 1;
    // A block may hold several named records, and records without a name may fill its end.
    EXPECT_TRUE(IsSoundStartRecordBlock(Block({Record("A"), typed, Record(""), Record("")})));
    // What lies behind the first record without a name is not read.
    SessionStartRecord unused = Record("");
    // The type 99 would spoil a named record; here the empty name ends the reading first.
    unused.sessionType = 99;
    EXPECT_TRUE(IsSoundStartRecordBlock(Block({Record("A"), unused})));

    SessionStartRecord unterminated = Record("A");
    // The fill covers the whole field and leaves no zero to end the text.
    std::memset(unterminated.host, 'h', sizeof unterminated.host);
    SessionStartRecord longName = Record("");
    std::memset(longName.profileName, 'P', sizeof longName.profileName);
    SessionStartRecord badType = Record("A");
    badType.sessionType = 3;
    SessionStartRecord badShow = Record("A");
    badShow.showCommand = -1;
    SessionStartRecord badSwitch = Record("A");
    badSwitch.silentConnect = 2;
    // The last entry is sound in every field but has no name, so as the first record it leaves the
    // block with nothing to start.
    for (const SessionStartRecord& bad : {unterminated, longName, badType, badShow, badSwitch, Record("")})
        EXPECT_FALSE(IsSoundStartRecordBlock(Block({bad}))) << bad.profileName;

    Bytes cut = Block({Record("A")});
    // One byte less and the size is no longer a whole number of records.
    cut.pop_back();
    EXPECT_FALSE(IsSoundStartRecordBlock(cut));
    EXPECT_FALSE(IsSoundStartRecordBlock({}));
}

TEST(DdeChecks, AnExecuteTextEndsWithItsZero) {
    // The length of 15 is given because a view made from the literal alone would stop at the zero
    // inside it.
    EXPECT_EQ(ExecuteText(AsBytes(std::string_view("[Pause(1)]\0junk", 15))), "[Pause(1)]");
    EXPECT_EQ(ExecuteText(AsBytes(std::string_view("\0", 1))), "");
    // Without a zero in the data the result is no text at all, not the text as far as it goes.
    EXPECT_EQ(ExecuteText(AsBytes("[Pause(1)]")), std::nullopt);
}

}  // namespace
}  // namespace vantro
