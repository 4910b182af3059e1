/*
 * Builds a 3270 write record from fields and runs it through the engine's interpreter, so that the
 * planes TextAt reads are filled the way host data fills them.
 */
#include "tests/support/screens.h"

#include "engine/tn3270/interpreter.h"
#include "tests/support/test_data.h"

namespace vantro::test {

Bytes Sba(int position) {
    Bytes order{0x11};
    Encode3270Address(order, position);
    return order;
}

void WriteScreen(Session& session, std::initializer_list<HostField> fields, int cursor) {
    Bytes record = Wire("C4 F5 C3");
    for (const HostField& field : fields) {
        Append(record, Sba(field.position));
        // The attribute takes up the position itself, so the text of a field at 10 starts at 11.
        record.push_back(0x1D);
        record.push_back(field.attribute);
        Append(record, Ebcdic(field.text));
    }
    Append(record, Sba(cursor));
    record.push_back(0x13);
    Process3270Record(session, record);
}

std::string TextAt(const Session& session, int position, int length) {
    return FromEbcdic(ByteView(session.planes().characters).subspan(position, length));
}

}  // namespace vantro::test
