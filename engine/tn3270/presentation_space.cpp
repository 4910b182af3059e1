/*
 * Clears the unprotected positions of a screen range to nulls, sets or resets the modified tag of
 * the unprotected fields it meets, and returns the first position cleared, or 0 when there was
 * none.
 */
#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/fields.h"
#include "engine/tn3270/interpreter.h"

namespace vantro {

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
    // The field that holds the start may begin before the range, so its attribute decides whether
    // erasing starts on. With no governing attribute everything up to the first attribute is
    // cleared.
    if (const std::optional<int> governing = GoverningAttribute(session, from)) {
        Byte& attribute = planes.fieldAttributes[*governing];
        erasing = !(attribute & attr::kProtected);
        if (erasing) ApplyMdt(attribute, mdt);
    }
    // The end is exclusive and the range may wrap: on 1920 positions, 1900 to 20 gives 40 steps.
    // Equal ends give 0, which means the whole screen.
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

}  // namespace vantro
