// The operator's keys, with entry assist and the keyboard options in any state, mixed with host records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/host/keys.h"
#include "engine/screen/presentation_space.h"
#include "engine/screen/type_ahead.h"
#include "engine/tn3270/interpreter.h"
#include "tests/support/recording_frontend.h"

namespace vantro {
namespace {

Profile ChooseProfile(ByteReader& input) {
    const Byte choice = input.readByte().value_or(0);
    const Byte margins = input.readByte().value_or(0);
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    // The low two bits give models 2 to 5, and each higher bit switches one option. An input too
    // short for these bytes counts as zeros.
    profile.model = 2 + choice % 4;
    profile.customSize = choice & 0x04;
    profile.customRows = 50;
    profile.customColumns = 150;
    profile.entryAssist = choice & 0x08;
    profile.wordWrap = choice & 0x10;
    profile.convertNulls = choice & 0x20;
    profile.multiLineInsert = choice & 0x40;
    profile.autoKeyboardUnlock = choice & 0x80;
    profile.multiLineDelete = margins & 0x01;
    profile.alwaysAutoSkip = margins & 0x02;
    profile.respectNumeric = margins & 0x04;
    profile.alaSupport = margins & 0x08;
    // Margins anywhere, also beyond the screen's columns.
    profile.leftMargin = margins & 0x10 ? (margins >> 5) * 10 : kNoMargin;
    // The top three bits give 0 to 7. With 7 the left margin is 70 and the right one 70 + 5 + 140
    // = 215, past even the 150 custom columns.
    profile.rightMargin = margins & 0x10 ? profile.leftMargin + 5 + (margins >> 5) * 20 : kNoMargin;
    profile.bellMargin = 40;
    // Stops begin at column 0 and are 7 to 11 columns apart.
    for (std::size_t column = 0; column < profile.tabStops.size(); column += 7 + choice % 5) {
        profile.tabStops[column] = true;
    }
    return profile;
}

void Check(bool condition) {
    // Aborting stops the run in any build, where an assert could be compiled out.
    if (!condition) std::abort();
}

void CheckSession(Session& session) {
    const ScbScreenState& screen = session.screen();
    // The cursor must name a cell of the screen after every key and every record, whatever came
    // before.
    Check(screen.cursor >= 0 && screen.cursor < screen.size);
    Check(TypeAheadCount(session) < kTypeAheadSlots);
}

// Reading the text scans the fields of every row, so it is checked once for the screen that is left.
void CheckScreenText(Session& session) {
    const ScbScreenState& screen = session.screen();
    // Rows have no separators, and each one adds the same width, cut to kMaxRowText on wide
    // screens.
    Check(static_cast<int>(GetScreenText(session).size()) ==
          screen.rows * std::min(screen.columns, kMaxRowText));
}

void PressKey(Session& session, Byte key, Byte argument) {
    // The key byte's range chooses the action, so functions and typed characters come up more
    // often than the single values at the end.
    if (key < 0xF4) {
        // Codes from Pf1 up to Left-Tab, which also reach the functions that are not the keyboard's.
        const int code = ToInt(FunctionCode::Pf1) + (key - 0xF0) * 256 + argument;
        // Four key values with 256 arguments reach offsets up to 1023; those past the last
        // function are dropped.
        if (code <= ToInt(FunctionCode::LeftTab)) {
            RunTerminalFunction(session, static_cast<FunctionCode>(code), AfterAid::Return);
        }
    } else if (key < 0xF8) {
        TypeCharacter(session, CharacterCode(argument));
    } else if (key < 0xFA) {
        TypeEbcdicCharacter(session, argument);
    } else if (key < 0xFC) {
        RunTerminalFunction(session, static_cast<FunctionCode>(kFirstAplCode + argument), AfterAid::Return);
    } else if (key == 0xFC) {
        session.screen().insertMode = !session.screen().insertMode;
    } else if (key == 0xFD) {
        // Lifts a lock without waiting for a host record, so that later keys can act again.
        session.screen().keyboardLock = KeyboardLock::Free;
    } else if (key == 0xFE) {
        PutFieldText(session, argument % 8, "fuzzed text");
    } else {
        // Scaling keeps the cursor on the screen: 255 on 1920 cells gives 1912.
        session.screen().cursor = argument * session.screenSize() / 256;
    }
}

}  // namespace
}  // namespace vantro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantro;
    ByteReader input(ByteView(data, size));
    Session& session = test::StartSession(ChooseProfile(input));
    while (!input.atEnd()) {
        const Byte item = *input.readByte();
        // From 0xF0 up the byte is a key and the next one its argument. Below that it is the
        // length of a host record, 0 to 239 bytes.
        if (item >= 0xF0) {
            PressKey(session, item, input.readByte().value_or(0));
        } else {
            Bytes record = {kRecordType3270};
            // Takes what is left if the input is shorter than the length asked for; a record may
            // hold its type byte alone.
            Append(record, input.readAtMost(item));
            Process3270Record(session, record);
        }
        CheckSession(session);
        // The sent bytes are not checked, so they are dropped after each item and do not pile up
        // over a long input.
        test::Recorded().wire.clear();
    }
    CheckScreenText(session);
    return 0;
}
