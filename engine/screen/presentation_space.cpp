#include "engine/screen/presentation_space.h"

namespace vantro {

int BufferPosToScreenPos(const Session& session, int position) {
    if (!session.isVt()) return position;
    return position / kVtRowLength * session.columns() + position % kVtRowLength;
}

int ScreenPosToBufferPos(const Session& session, int position) {
    if (!session.isVt() || session.columns() <= 0) return position;
    return position / session.columns() * kVtRowLength + position % session.columns();
}

KeyboardLock GetKeyboardLockCode(const Session& session) {
    return session.screen().keyboardLock;
}

}  // namespace vantro
