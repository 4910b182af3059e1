#include "config/dde/dde_server.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/dde/dde_handlers.h"
#include "config/dde/dde_strings.h"
#include "engine/dde/advise_loops.h"
#include "engine/dde/dde_syntax.h"
#include "engine/dde/session_items.h"
#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/trace.h"
#include "engine/win32/version_info.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "shared/win32/handles.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"

namespace vantro {
namespace {

enum class DdeKind {
    Request = 1,
    Poke = 2,
    AdviseStart = 3,
    AdviseStop = 4,
    AdviseRequest = 5,
    Execute = 6,
    Disconnect = 7
};

// One transaction on its way from the callback to a handler. Each callback has its own, so that one that
// arrives while an execute waits leaves the waiting one alone.
struct DdeTransaction {
    HCONV conversation = nullptr;
    std::string topic;
    std::string item;
    DdeKind kind = DdeKind::Request;
    UINT format = CF_TEXT;
    // A poke's or an execute's data.
    Bytes data;
    std::optional<std::string> reply;
};

struct DdeServer {
    DWORD instance = 0;
    bool running = false;
    std::string serviceName;
    DdeString service;
    std::vector<DdeString> names;  // System, Topics, SysItems, Status, Formats, Help, TopicItemList
    DdeTopicList topics;
    DdeAdviseLoops adviseLoops;
    // The topics that the last wild connect named; DDEML uses them after the callback returns.
    std::vector<DdeString> wildTopics;
};

DdeServer server;

constexpr const char* kFixedNames[] = {"System",  "Topics", "SysItems",     "Status",
                                       "Formats", "Help",   "TopicItemList"};

void DdeShowError(std::string text, std::optional<UINT> code = std::nullopt) {
    const UINT error = code.value_or(DdeGetLastError(server.instance));
    if (error == DMLERR_NO_ERROR) return;
    switch (error) {
        case DMLERR_DLL_NOT_INITIALIZED: text += " Wasn't Initialized."; break;
        case DMLERR_DLL_USAGE: text += " DLL Usage Error."; break;
        case DMLERR_INVALIDPARAMETER: text += " Invalid Parameter."; break;
        case DMLERR_SYS_ERROR: text += " DDEML System Error."; break;
        default: text += " Unknown Error."; break;
    }
    MessageBoxA(nullptr, text.c_str(), "KelpDDE Message", MB_OK | MB_ICONEXCLAMATION);
}

Bytes DdeCopyData(HDDEDATA data) {
    // The handle belongs to DDEML; a server must not free it.
    if (!data) return {};
    const DWORD size = DdeGetData(data, nullptr, 0, 0);
    Bytes bytes(size);
    if (size) DdeGetData(data, bytes.data(), size, 0);
    return bytes;
}

std::string_view DataText(const Bytes& data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    return text.substr(0, text.find('\0'));
}

bool IsSystem(std::string_view topic) {
    return EqualsIgnoringCase(topic, kSystemTopic);
}

std::string VersionLine() {
    const std::string program = ProgramPath();
    return Format("%s Version %s", GetVersionString(program, "FileDescription", 64).value_or("").c_str(),
                  GetVersionString(program, "FileVersion", 64).value_or("").c_str());
}

// The advises that a poke sets off go out once the poke has been answered: advise data posted from inside
// the poke's own callback can reach the client before its answer, which then reads as not processed.
class AdvisesAfterThePoke {
public:
    explicit AdvisesAfterThePoke(Session& session)
        : session_(session), wasHeld_(std::exchange(session.block().api.notificationsHeld, true)) {}
    ~AdvisesAfterThePoke() {
        if (wasHeld_) return;
        ScbApiClient& client = session_.block().api;
        client.notificationsHeld = false;
        if (client.pending != ChangeBits::None)
            PostMessage(FromHandle32<HWND>(session_.block().header.window), UM_NOTIFYCHANGES, 0, 0);
    }
    AdvisesAfterThePoke(const AdvisesAfterThePoke&) = delete;
    AdvisesAfterThePoke& operator=(const AdvisesAfterThePoke&) = delete;

private:
    Session& session_;
    bool wasHeld_;
};

bool DispatchToSession(DdeTransaction& transaction) {
    Session* session = FindSessionByLetter(transaction.topic);
    if (!session) return false;
    switch (transaction.kind) {
        case DdeKind::Request:
        case DdeKind::AdviseRequest:
            transaction.reply = DdeSessionRequest(*session, transaction.item);
            return true;
        case DdeKind::Poke: {
            const AdvisesAfterThePoke held(*session);
            return DdeSessionPoke(*session, transaction.item, DataText(transaction.data));
        }
        case DdeKind::AdviseStart:
        case DdeKind::AdviseStop: {
            const std::optional<ChangeBits> bits = DdeAdviseBits(transaction.item);
            if (!bits) return false;
            const auto conversation =
                reinterpret_cast<DdeAdviseLoops::Conversation>(transaction.conversation);
            if (transaction.kind == DdeKind::AdviseStart) {
                server.adviseLoops.start(conversation, transaction.topic, *bits);
            } else {
                server.adviseLoops.stop(conversation, transaction.topic, *bits);
            }
            session->block().api.advised = server.adviseLoops.advised(transaction.topic);
            return true;
        }
        case DdeKind::Execute: {
            const std::optional<std::string_view> text = ExecuteText(transaction.data);
            return text && DdeSessionExecute(*session, *text);
        }
        case DdeKind::Disconnect: return false;
    }
    return false;
}

// A poke or an execute that came without data does nothing, but for the one poke that takes none.
bool LacksData(const DdeTransaction& transaction) {
    if (!transaction.data.empty()) return false;
    if (transaction.kind == DdeKind::Execute) return true;
    return transaction.kind == DdeKind::Poke &&
           !(IsSystem(transaction.topic) && EqualsIgnoringCase(transaction.item, "Force Unload"));
}

bool DdeServerDispatch(DdeTransaction& transaction) {
    if (IsTracing()) {
        tprintf("DDE Server Callback: Type: %i, Topic: %s, Item: %s\r\n", static_cast<int>(transaction.kind),
                transaction.topic.c_str(), transaction.item.c_str());
    }
    if (LacksData(transaction)) return false;
    const bool text = transaction.format == CF_TEXT;
    switch (transaction.kind) {
        case DdeKind::Request:
            if (!text) return false;
            if (IsSystem(transaction.topic)) {
                transaction.reply = DdeSystemRequest(transaction.item);
                return true;
            }
            return DispatchToSession(transaction);
        case DdeKind::AdviseRequest: return DispatchToSession(transaction);
        case DdeKind::Poke:
            if (!text) return false;
            if (IsSystem(transaction.topic)) return DdeSystemPoke(transaction.item, transaction.data);
            return DispatchToSession(transaction);
        case DdeKind::AdviseStart:
        case DdeKind::AdviseStop: return text && DispatchToSession(transaction);
        case DdeKind::Execute:
            if (IsSystem(transaction.topic)) {
                const std::optional<std::string_view> text = ExecuteText(transaction.data);
                return text && DdeSystemExecute(*text);
            }
            return DispatchToSession(transaction);
        case DdeKind::Disconnect:
            // Only the loops of the conversation that ended stop.
            for (const std::string& topic : server.adviseLoops.end(
                     reinterpret_cast<DdeAdviseLoops::Conversation>(transaction.conversation))) {
                if (Session* session = FindSessionByLetter(topic))
                    session->block().api.advised = server.adviseLoops.advised(topic);
            }
            return true;
    }
    return false;
}

HDDEDATA ReplyData(const DdeTransaction& transaction, HSZ item) {
    if (!transaction.reply) return nullptr;
    const std::string& reply = *transaction.reply;
    return DdeCreateDataHandle(server.instance, reinterpret_cast<LPBYTE>(const_cast<char*>(reply.c_str())),
                               static_cast<DWORD>(reply.size() + 1), 0, item, transaction.format, 0);
}

HDDEDATA WildConnect(HSZ topic, HSZ service) {
    if (!WildServiceMatches(DdeStringText(server.instance, service), server.serviceName)) return nullptr;
    server.wildTopics.clear();
    std::vector<HSZPAIR> pairs;
    for (const std::string& name : server.topics.matching(DdeStringText(server.instance, topic))) {
        server.wildTopics.emplace_back(server.instance, name);
        pairs.push_back({server.service.get(), server.wildTopics.back().get()});
    }
    pairs.push_back({nullptr, nullptr});
    return DdeCreateDataHandle(server.instance, reinterpret_cast<LPBYTE>(pairs.data()),
                               static_cast<DWORD>(pairs.size() * sizeof(HSZPAIR)), 0, nullptr, 0, 0);
}

std::optional<std::string> FixedSystemItem(std::string_view item) {
    if (EqualsIgnoringCase(item, "Topics")) return server.topics.joined();
    if (EqualsIgnoringCase(item, "SysItems")) return GetUiString(UiStringId::DdeSystemItems);
    if (EqualsIgnoringCase(item, "Formats")) return GetUiString(UiStringId::DdeFormats);
    if (EqualsIgnoringCase(item, "Help")) return VersionLine();
    return std::nullopt;
}

HDDEDATA CALLBACK DdeServerCallback(UINT type, UINT format, HCONV conversation, HSZ first, HSZ second,
                                    HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    const ClosedSessionsKept inUse;
    // A handler may wait, and the client may give up and go meanwhile; its conversation must outlast the
    // answer.
    const ConversationEndsHeld ended;
    if (type == XTYP_CONNECT) {
        const bool ours = EqualsIgnoringCase(DdeStringText(server.instance, second), server.serviceName);
        return reinterpret_cast<HDDEDATA>(
            static_cast<INT_PTR>(ours && server.topics.contains(DdeStringText(server.instance, first))));
    }
    if (type == XTYP_WILDCONNECT) return WildConnect(first, second);

    DdeTransaction transaction{.conversation = conversation,
                               .topic = CutDdeName(DdeStringText(server.instance, first)),
                               .item = CutDdeName(DdeStringText(server.instance, second)),
                               .format = format ? format : CF_TEXT};
    switch (type) {
        case XTYP_REQUEST:
            if (IsSystem(transaction.topic)) {
                if (format == CF_TEXT || format == 0) {
                    if (std::optional<std::string> fixed = FixedSystemItem(transaction.item)) {
                        transaction.reply = std::move(fixed);
                        return ReplyData(transaction, second);
                    }
                }
            } else if (!server.topics.contains(transaction.topic)) {
                return nullptr;
            }
            transaction.kind = DdeKind::Request;
            return DdeServerDispatch(transaction) ? ReplyData(transaction, second) : nullptr;
        case XTYP_ADVREQ:
            transaction.kind = DdeKind::AdviseRequest;
            return DdeServerDispatch(transaction) ? ReplyData(transaction, second) : nullptr;
        case XTYP_ADVSTART:
            if (!server.topics.contains(transaction.topic)) return nullptr;
            transaction.kind = DdeKind::AdviseStart;
            return reinterpret_cast<HDDEDATA>(static_cast<INT_PTR>(DdeServerDispatch(transaction)));
        case XTYP_ADVSTOP:
            transaction.kind = DdeKind::AdviseStop;
            DdeServerDispatch(transaction);
            return nullptr;
        case XTYP_POKE:
        case XTYP_EXECUTE:
            transaction.kind = type == XTYP_POKE ? DdeKind::Poke : DdeKind::Execute;
            transaction.data = DdeCopyData(data);
            return reinterpret_cast<HDDEDATA>(
                static_cast<INT_PTR>(DdeServerDispatch(transaction) ? DDE_FACK : DDE_FNOTPROCESSED));
        case XTYP_DISCONNECT:
            transaction.kind = DdeKind::Disconnect;
            DdeServerDispatch(transaction);
            return nullptr;
        default: return nullptr;
    }
}

DWORD DdeServerInit(std::string_view serviceName) {
    server.serviceName = std::string(serviceName.substr(0, 31));
    DWORD instance = 0;
    const UINT result = DdeInitializeA(&instance, DdeServerCallback, 0, 0);
    DdeShowError("DDE INITIALIZE :", result);
    server.instance = result == DMLERR_NO_ERROR ? instance : 0;

    server.service = DdeString(server.instance, server.serviceName);
    if (!server.service) DdeShowError("DDE CREATE STRING FOR SERVERNAME :");
    server.names.clear();
    for (const char* name : kFixedNames) {
        server.names.emplace_back(server.instance, name);
        if (!server.names.back()) DdeShowError("DDE CREATE STRING HANDLE :");
    }
    server.topics = DdeTopicList();
    server.adviseLoops = DdeAdviseLoops();
    if (!DdeNameService(server.instance, server.service.get(), nullptr, DNS_REGISTER))
        DdeShowError("DDE REGISTER SERVICE :");
    return server.instance;
}

bool DdeServerUninit(DWORD instance) {
    server.wildTopics.clear();
    server.names.clear();
    server.service.reset();
    DdeNameService(instance, nullptr, nullptr, DNS_UNREGISTER);
    return DdeUninitialize(instance) != 0;
}

}  // namespace

DWORD StartDdeServer(HWND) {
    server.running = false;
    if (!Settings().ddeServer) return 0;
    server.instance = DdeServerInit(Settings().ddeServerName);
    server.running = server.instance != 0;
    return server.instance;
}

void StopDdeServer() {
    if (!server.running) return;
    DdeServerUninit(server.instance);
    server.instance = 0;
    server.running = false;
}

bool AddDdeTopic(std::string_view name) {
    return !server.running || server.topics.add(name);
}

bool RemoveDdeTopic(std::string_view name) {
    return !server.running || server.topics.remove(name);
}

bool DdePostItemAdvise(std::string_view topic, std::string_view item) {
    if (!server.running) return true;
    const DdeString topicName(server.instance, topic);
    const DdeString itemName(server.instance, item);
    return DdePostAdvise(server.instance, topicName.get(), itemName.get()) != 0;
}

Session* FindSessionByLetter(std::string_view topic) {
    for (Session* session : AllSessions()) {
        if (session->shortName() && EqualsIgnoringCase(std::string(1, session->shortName()), topic))
            return session;
    }
    return nullptr;
}

}  // namespace vantro
