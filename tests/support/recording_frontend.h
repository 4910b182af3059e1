// The front end of all core tests and fuzz targets: it draws nothing and notes what the engines ask for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/frontend.h"
#include "engine/session.h"

namespace vantro::test {

struct Recording {
    Bytes wire;                           // all that went to the host, framing included
    std::vector<std::string> messages;    // a text of the language library reads "text 121"
    std::vector<FunctionCode> functions;  // those handed to RunKeyFunction
    std::vector<MenuCommandId> commands;
    std::vector<ChangeBits> notifications;
    std::vector<CloseReason> closes;
    std::vector<Bytes> graphicsFields;
    std::string trace;
    Bytes captured;
    int repaints = 0;
    int positionRepaints = 0;
    int beeps = 0;
    int alarms = 0;
    int announcements = 0;
    int screensCaptured = 0;
    int drainsPosted = 0;
    int interceptsPosted = 0;

    // Stands for the messages that a wait dispatches. A wait that this does not satisfy times out.
    std::function<void()> duringWait;
    // Stands for what a function handed to RunKeyFunction does, and gives its result.
    std::function<KeyResult(Session&, FunctionCode)> duringKeyFunction;

    Bytes outOfBand;  // what went to the host as urgent data
    // The bytes that the socket still takes; beyond them a write is refused with socketError.
    std::size_t socketRoom = SIZE_MAX;
    int socketError = 10035;  // would block
    int startNextSessionPosts = 0;

    // File transfer
    std::map<std::string, Bytes, std::less<>> languageTables;  // the library's "XLAT" resources by name
    std::vector<TransferDirection> transferStarts;
    std::vector<int> transferCompletions;
    TransferView transferView;  // as last shown
    int transferDialogsOpen = 0;
    int transferMenuEnables = 0;
    std::optional<std::string> clipboard;
    bool clipboardWritable = true;

    // Requests of a host application: the questions asked ("text 2101: " and what it is about), the
    // user's answer to each, and the command lines started.
    std::vector<std::string> hostQuestions;
    bool hostRequestAnswer = false;
    std::vector<std::string> commandLinesRun;

    // Printing: what went to a printer or another destination, whether a raw job or a destination can be
    // had, and the jobs and destinations opened and closed.
    Bytes printed;
    bool printerAvailable = true;
    int printJobsOpened = 0;
    int printJobsClosed = 0;
    int printOpens = 0;
    int printCloses = 0;
    bool printDestinationAvailable = true;
    int screensPrinted = 0;

    // The functions that went to the scrollback view.
    std::vector<FunctionCode> scrollbackFunctions;
};

Recording& Recorded();

// Forgets all sessions, settings and recordings, and gives a connected session with code page 037.
// A 3270 or 5250 session is in block mode, with a clear screen and a free keyboard.
Session& StartSession(const Profile& profile);
Session& StartSession(SessionType type);

// The records sent since the last call, without their telnet framing.
std::vector<Bytes> TakeSentRecords();

}  // namespace vantro::test
