/*
 * Counts the nested scopes and frees the closed sessions when the outermost one ends.
 */
#include "terminal/window/session_use.h"

#include "engine/session_table.h"

namespace vantro {
namespace {

int depth = 0;

}  // namespace

SessionUseScope::SessionUseScope() {
    ++depth;
}

SessionUseScope::~SessionUseScope() {
    if (--depth == 0) FreeClosedSessions();
}

}  // namespace vantro
