// Asks for a demo file and shows it in the session.
#pragma once

namespace vantro {

class Session;

void PlayDemoFile(Session& session);

}  // namespace vantro
