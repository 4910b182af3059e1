#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/fields.h"
#include "engine/tn3270/interpreter.h"

namespace vantro {

void ClearPresentationSpace(Session& session, bool invalidate, bool resetColor) {
    const ScreenPlanes& planes = session.planes();
    if (!session.isVt()) {
        std::ranges::fill(planes.characters, session.inBlockMode() ? Byte{0} : Byte{' '});
        std::ranges::fill(planes.extendedAttributes, Byte{0});
        std::ranges::fill(planes.fieldAttributes, Byte{0});
        std::ranges::fill(planes.characterSets, Byte{0});
        std::ranges::fill(planes.outlines, Byte{0});
    }
    FieldList& fields = session.fields();
    fields.entries.fill({});
    fields.count = 1;
    fields.entries[0].length = session.screenSize();

    ScbScreenState& screen = session.screen();
    screen.cursor = 0;
    screen.bufferAddress = 0;
    screen.lastAttributePosition = 0;
    session.block().vt.cursorRow = 0;
    session.block().vt.cursorColumn = 0;
    NotifySessionChange(session, ChangeBits::Ps);
    if (invalidate && session.updatesAllowed()) InvalidateSession(session);
    if (resetColor) screen.extendedColorInUse = false;
}

namespace {

void ApplyMdt(Byte& attribute, MdtAction mdt) {
    if (mdt == MdtAction::Reset) attribute &= ~attr::kModified;
    if (mdt == MdtAction::Set) attribute |= attr::kModified;
}

}  // namespace

int EraseUnprotectedRange(Session& session, int from, int to, MdtAction mdt, bool clearExtended) {
    const ScreenPlanes& planes = session.planes();
    const int size = session.screenSize();
    if (size <= 0 || from < 0 || from >= size || to < 0 || to >= size) return 0;

    bool erasing = true;
    if (const std::optional<int> governing = GoverningAttribute(session, from)) {
        Byte& attribute = planes.fieldAttributes[*governing];
        erasing = !(attribute & attr::kProtected);
        if (erasing) ApplyMdt(attribute, mdt);
    }
    int count = (to - from + size) % size;
    if (count == 0) count = size;

    std::optional<int> first;
    for (int step = 0; step < count; ++step) {
        const int at = StepPosition(session, from, step);
        Byte& attribute = planes.fieldAttributes[at];
        if (attribute & attr::kAttribute) {
            // The start position's own attribute was handled as the governing one.
            if (step > 0) {
                erasing = !(attribute & attr::kProtected);
                if (erasing) ApplyMdt(attribute, mdt);
            }
            continue;
        }
        if (!erasing) continue;
        planes.characters[at] = 0;
        attribute &= ~attr::kAlaMark;
        if (clearExtended) planes.extendedAttributes[at] = 0;
        MarkChanged(session, at);
        if (!first) first = at;
    }
    if (first) NotifySessionChange(session, ChangeBits::Ps);
    return first.value_or(0);
}

void SwitchScreenSize(Session& session, bool defaultSize) {
    ScbScreenState& screen = session.screen();
    int rows = defaultSize ? kDefaultRows : screen.alternateRows;
    int columns = defaultSize ? kDefaultColumns : screen.alternateColumns;
    // A size that the planes cannot hold is never taken into use.
    const auto planeSize = static_cast<int>(session.planes().characters.size());
    if (rows <= 0 || columns <= 0 || rows * columns > planeSize) {
        rows = kDefaultRows;
        columns = kDefaultColumns;
    }
    if (rows == screen.rows && columns == screen.columns) return;
    screen.rows = rows;
    screen.columns = columns;
    screen.size = rows * columns;
    screen.cursor = std::min(screen.cursor, screen.size - 1);
    screen.bufferAddress = std::min(screen.bufferAddress, screen.size - 1);
    NotifySessionChange(session, ChangeBits::Model);
    FitWindowToScreenSize(session);
}

}  // namespace vantro
