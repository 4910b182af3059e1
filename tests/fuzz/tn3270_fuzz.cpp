// Host records mixed with the operator's keys, against a 3270 session of any model.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/screen/fields.h"
#include "engine/tn3270/inbound.h"
#include "engine/tn3270/interpreter.h"
#include "engine/tn3270/state.h"
#include "tests/fuzz/painted_cells.h"
#include "tests/support/recording_frontend.h"

namespace vantro {
namespace {

// Each choice has its own bits: the low two give model 2 to 5 and the others switch one option
// each. For example, 0x0D gives model 3 with the custom size and null conversion on.
Profile ChooseProfile(Byte choice) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.model = 2 + choice % 4;
    profile.customSize = choice & 0x04;
    profile.customRows = 50;
    profile.customColumns = 150;
    profile.convertNulls = choice & 0x08;
    profile.alaSupport = choice & 0x10;
    profile.alwaysOutline = choice & 0x20;
    profile.forceAlternateSize = choice & 0x40;
    return profile;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

// Runs after every record and key, so an abort points to the item that broke the state rather than
// to a later one that tripped over it.
void CheckSession(const Session& session) {
    const ScbScreenState& screen = session.screen();
    Check(screen.size == screen.rows * screen.columns);
    Check(screen.size > 0 && screen.size <= static_cast<int>(session.planes().characters.size()));
    // Both addresses index a cell, so they must stay strictly below size. A field's end, checked
    // further down, is exclusive and may equal size.
    Check(screen.cursor >= 0 && screen.cursor < screen.size);
    Check(screen.bufferAddress >= 0 && screen.bufferAddress < screen.size);
    const FieldList& fields = session.fields();
    Check(fields.count >= 0 && fields.count <= kMaxFields);
    for (int index = 0; index < fields.count; ++index) {
        const FieldEntry& entry = fields.entries[index];
        Check(entry.first >= 0 && entry.length >= 0 && entry.first + entry.length <= screen.size);
    }
}

// What the keyboard does with one key; the keyboard checks protection before it types.
void PressKey(Session& session, Byte key, Byte argument) {
    ScbScreenState& screen = session.screen();
    const int cursor = screen.cursor;
    // The argument is taken as signed, so 0xFF steps back one position and 0x7F forward 127. Only
    // the field indicators and the default case use the result.
    const int wanted = StepPosition(session, cursor, static_cast<std::int8_t>(argument));
    switch (key & 0x0F) {
        case 0:
            // Protection is tested first because this stands in for the keyboard, which does so
            // before it types. The cursor moves on only when the character was really stored.
            if (!IsProtectedAt(session, cursor) &&
                PutInputChar(session, argument, cursor) == FieldResult::Done) {
                screen.cursor = StepPosition(session, cursor, 1);
            }
            break;
        case 1: Build3270InboundRecord(session, ReadType::Modified, argument); break;
        // The argument serves twice: 6 gives read type 2 and, with the low bit forced on, the
        // value 7, which is never zero.
        case 2: Build3270InboundRecord(session, static_cast<ReadType>(argument % 4), argument | 1); break;
        case 3:
            // For example, 0x35 asks for 1 + 53 % 4 = 2 positions, with the flag set and -2 as the
            // last argument.
            InsertInField(session, cursor, 1 + argument % 4, argument & 0x10, argument & 0x20 ? -2 : -1);
            break;
        case 4: DeleteInField(session, cursor, 1 + argument % 4, argument & 0x10, argument & 0x20); break;
        case 5: DeleteWord(session, cursor, argument & 0x10, argument & 0x20); break;
        case 6:
            // The mode runs from 597 to 599: argument 5 has remainder 2 and gives 599.
            EraseInputRange(session, cursor, argument, argument & 1,
                            static_cast<CutMode>(597 + argument % 3));
            break;
        case 7: {
            int next = cursor;
            // The new position goes through a local that starts at the cursor, so the cursor stays
            // put if the word search sets nothing.
            if (argument & 1) {
                WordRight(session, cursor, &next);
            } else {
                WordLeft(session, cursor, &next);
            }
            screen.cursor = next;
            break;
        }
        case 8: NextInputField(session, cursor, &screen.cursor); break;
        case 9: PreviousInputField(session, cursor, &screen.cursor); break;
        case 10: screen.cursor = NextRowField(session, cursor); break;
        case 11: screen.cursor = FieldEndPosition(session, cursor); break;
        case 12: FillNullsWithBlanks(session, cursor); break;
        case 13: UpdateFieldIndicators(session, wanted); break;
        case 14:
            if (argument & 0x80) {
                // The mode stays switched for the following items until another such key turns it
                // back, so records and keys are also run in it. The collected text is dropped.
                screen.sscpLuMode = !screen.sscpLuMode;
                Bytes text;
                CollectSscpLuText(session, text);
            } else {
                State3270(session).selectorPenField = FindFieldAttribute(session, cursor, -1);
            }
            break;
        // Only key 15 gets here, since the mask leaves 0 to 15.
        default: screen.cursor = wanted; break;
    }
}

}  // namespace
}  // namespace vantro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantro;
    if (size == 0) return 0;
    ByteReader input(ByteView(data, size));
    // The first byte is spent on the profile. Reading it without a check is sound because an empty
    // input has already returned.
    Session& session = test::StartSession(ChooseProfile(*input.readByte()));
    while (!input.atEnd()) {
        const Byte item = *input.readByte();
        if (item >= 0xF0) {
            PressKey(session, item, input.readByte().value_or(0));
        } else {
            // A record of up to 239 bytes, or a longer one given by the next byte.
            const std::size_t length =
                item < 0xE0 ? item : 0xE0 + 8 * std::size_t{input.readByte().value_or(0)};
            // Items below 0xE0 are the length themselves, 0 to 223. From 0xE0 to 0xEF the next
            // byte n gives 224 + 8n, so 2 gives 240 and 255 gives 2264.
            Bytes record = {kRecordType3270};
            Append(record, input.readAtMost(length));
            Process3270Record(session, record);
        }
        CheckSession(session);
        // Replies are not examined here, and clearing them keeps a long input from piling them up.
        test::Recorded().wire.clear();
    }
    fuzz::PaintBlockScreen(session);
    return 0;
}
