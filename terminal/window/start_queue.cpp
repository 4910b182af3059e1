/*
 * Starts a list of profiles one session at a time. BuildStartRecords turns a request into a memory
 * block, and StartQueuedSession unpacks such a block into the queue and starts the first record.
 * Each later call without a block starts one more. The call that finds the queue empty ends the
 * run: it resets the show command and closes the sessions that did not connect. The queue, its
 * running flag and the show command are shared by the whole program.
 */
#include "terminal/window/start_queue.h"

#include <algorithm>
#include <cstring>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/trace.h"
#include "engine/win32/program.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/ini_section.h"
#include "terminal/window/host_port.h"
#include "terminal/window/session_profiles.h"
#include "terminal/window/session_window.h"

namespace vantro {
namespace {

constexpr std::size_t kMaxProfileNamesLength = 1024;
constexpr std::size_t kMaxGatewayNameLength = 127;

std::vector<SessionStartRecord> queue;
// True from the start, so that a first call without a block and with an empty queue still does the
// closing work once.
bool queueRunning = true;
// None until a start sets it: then the window shows as the program was started.
std::optional<int> programShowCommand;

// When nothing is connected, the first slot's block serves: the hidden first window, or the window of an
// earlier start that did not connect.
Session* BlockForQueuedStart() {
    if (ConnectedSessionCount() == 0) {
        if (Session* first = SessionAt(0)) return first;
    }
    return NewSessionControlBlock();
}

void StartRecord(const SessionStartRecord& record) {
    Session* session = BlockForQueuedStart();
    // The record has already left the queue, so without a block it is skipped.
    if (!session) return;
    const std::string name = FieldText(record.profileName);
    tprintf("Auto starting session \"%s\"\r\n", name.c_str());
    InitSessionControlBlock(*session);
    std::optional<SessionType> type;
    if (record.sessionType != 0) type = static_cast<SessionType>(record.sessionType);
    ReadSessionProfile(*session, name, type);

    // The profile is read first and the record laid over it, so a filled field wins and an empty
    // text or a port of 0 keeps the profile's value.
    Profile& profile = session->profile;
    if (const std::string host = FieldText(record.host); !host.empty())
        profile.gatewayName = host.substr(0, kMaxGatewayNameLength);
    if (const std::string quickKey = FieldText(record.quickKey); !quickKey.empty())
        profile.autoStartQuickKey = quickKey;
    if (record.port != 0) profile.ipPort = record.port;
    session->block().api.silentConnect = record.silentConnect;
    // Set before the start, so that ProgramShowCommand already gives this record's value when the
    // window is created.
    programShowCommand = record.showCommand;
    StartNewSession(*session);
}

void CloseUnconnectedSessions() {
    for (Session* session : AllSessions()) {
        if (!session->isConnected()) CloseSession(*session, CloseReason::User);
    }
}

}  // namespace

GlobalBlock StartRecordBlock(std::span<const SessionStartRecord> records) {
    const std::span<const SessionStartRecord> kept =
        records.first(std::min<std::size_t>(records.size(), MaximumSessions()));
    // The block has full size however few records there are. With a maximum of 8, three records
    // fill 1,296 of 3,456 bytes, and the zeros behind them give the reader an empty profile name
    // to stop at.
    Bytes bytes(MaximumSessions() * sizeof(SessionStartRecord), 0);
    std::memcpy(bytes.data(), kept.data(), kept.size_bytes());
    GlobalBlock block = CopyToGlobalBlock(bytes);
    if (!block) ShowMessage(nullptr, UiStringId::NoMemoryForStartRecords, MessageIcon::Warning);
    return block;
}

GlobalBlock BuildStartRecords(std::optional<std::string_view> profileList, std::string_view host,
                              std::string_view quickKey, bool silentConnect) {
    std::vector<std::string> names;
    if (profileList) {
        // Profiles named in the request are all taken; the "Auto Connect" setting counts only for
        // the list from the settings file.
        names = SplitWords(*profileList, kListDelimiters);
    } else {
        const IniSection system(Settings().settingsFile, kSystemSection);
        const std::string list = system.text(kProfileNamesKey, {}, kMaxProfileNamesLength);
        names = AutoConnectProfiles(list, [](const std::string& name) {
            return IniSection(Settings().settingsFile, name).onOff("Auto Connect", false);
        });
    }
    const StartRequest request{.host = host,
                               .quickKey = quickKey,
                               .silentConnect = silentConnect,
                               .showCommand = ProgramShowCommand(),
                               .type = Settings().requestedType};
    const std::vector<SessionStartRecord> records = MakeStartRecords(names, request, MaximumSessions());
    if (records.empty()) return {};
    return StartRecordBlock(records);
}

void StartQueuedSession(HGLOBAL block) {
    if (block) {
        GlobalBlock owned(block);
        // Declared after the owner, so the block is unlocked before it is freed. The queue holds
        // copies and does not need it afterwards.
        const LockedBlock locked(owned.get());
        queue = ReadStartRecordBlock(locked.bytes(), MaximumSessions());
        queueRunning = true;
    }
    // Once worked off, the queue stays idle until a new block comes.
    if (!queueRunning) return;
    if (!queue.empty()) {
        // Copied, because erasing the front would leave a reference to it invalid. It is removed
        // before the start, so a call that comes in meanwhile finds the next record.
        const SessionStartRecord record = queue.front();
        queue.erase(queue.begin());
        StartRecord(record);
        return;
    }
    queueRunning = false;
    programShowCommand = SW_SHOWNORMAL;
    CloseUnconnectedSessions();
}

bool StartQueueRunning() {
    return queueRunning;
}

// Drops the records still waiting. Unlike the normal end of the queue, it closes no sessions.
void EndStartQueue() {
    queueRunning = false;
    queue.clear();
}

int ProgramShowCommand() {
    return programShowCommand.value_or(StartShowCommand());
}

void SetProgramShowCommand(int showCommand) {
    programShowCommand = showCommand;
}

}  // namespace vantro
