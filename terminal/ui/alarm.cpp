#include "engine/frontend.h"
#include "engine/session.h"

namespace vantro {

void SoundAlarm(Session& session) {
    NotifySessionChange(session, ChangeBits::Alarm);
    if (session.updatesAllowed() && session.profile.sound) PlayBeep();
}

}  // namespace vantro
