#include "config/dde/dde_client.h"

#include <map>

#include "config/dde/dde_strings.h"
#include "engine/trace.h"

namespace vantro {
namespace {

constexpr DWORD kTransactionLimit = 1'000;

struct DdeClient {
    DWORD instance = 0;
    bool registered = false;
    HCONV conversation = nullptr;
    DdeString service;
    DdeString topic;
    // Kept for the conversation: a handle freed at once may be gone before the server has read its name.
    std::map<std::string, DdeString, std::less<>> items;
};

DdeClient client;

void TraceFailure(const char* what, UINT code) {
    if (IsTracing()) tprintf("DDE Client %s Error. Rc: %X\r\n", what, code);
}

// The client answers nothing that a server sends.
HDDEDATA CALLBACK DdeClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

HSZ ItemHandle(std::string_view item) {
    auto found = client.items.find(item);
    if (found == client.items.end()) {
        DdeString handle(client.instance, item);
        if (!handle) return nullptr;
        found = client.items.emplace(std::string(item), std::move(handle)).first;
    }
    return found->second.get();
}

// A poke or an execute that DDEML took without an error.
bool SendData(UINT type, const char* what, HSZ item, ByteView data) {
    HDDEDATA handle = DdeCreateDataHandle(client.instance, const_cast<LPBYTE>(data.data()),
                                          static_cast<DWORD>(data.size()), 0, item, CF_TEXT, 0);
    if (!handle) {
        TraceFailure(what, DdeGetLastError(client.instance));
        return false;
    }
    DWORD result = 0;
    // The transaction takes the data handle over.
    const HDDEDATA done =
        DdeClientTransaction(reinterpret_cast<LPBYTE>(handle), static_cast<DWORD>(-1), client.conversation,
                             item, CF_TEXT, type, kTransactionLimit, &result);
    const UINT error = DdeGetLastError(client.instance);
    if (!done || error != DMLERR_NO_ERROR) {
        TraceFailure(what, error);
        return false;
    }
    return true;
}

}  // namespace

bool DdeClientInitialize(HINSTANCE) {
    DWORD instance = 0;
    const UINT result = DdeInitializeA(&instance, DdeClientCallback, APPCMD_CLIENTONLY, 0);
    if (result != DMLERR_NO_ERROR) {
        TraceFailure("Initialize", result);
        return false;
    }
    client.instance = instance;
    client.registered = true;
    return true;
}

void DdeClientUninitialize() {
    if (!client.registered) return;
    DdeClientDisconnect();
    DdeUninitialize(client.instance);
    client.instance = 0;
    client.registered = false;
}

bool DdeClientConnect(std::string_view service, std::string_view topic) {
    DdeClientDisconnect();
    client.service = DdeString(client.instance, service);
    client.topic = DdeString(client.instance, topic);
    client.conversation = DdeConnect(client.instance, client.service.get(), client.topic.get(), nullptr);
    if (!client.conversation) {
        TraceFailure("Connect", DdeGetLastError(client.instance));
        client.service.reset();
        client.topic.reset();
        return false;
    }
    return true;
}

bool DdeClientDisconnect() {
    if (client.conversation && !DdeDisconnect(client.conversation))
        TraceFailure("Disconnect", DdeGetLastError(client.instance));
    client.conversation = nullptr;
    client.items.clear();
    client.service.reset();
    client.topic.reset();
    return true;
}

std::optional<std::string> DdeClientRequest(std::string_view item, std::size_t size) {
    if (!client.conversation) return std::nullopt;
    HSZ name = ItemHandle(item);
    if (!name) return std::nullopt;
    DWORD result = 0;
    HDDEDATA data = DdeClientTransaction(nullptr, 0, client.conversation, name, CF_TEXT, XTYP_REQUEST,
                                         kTransactionLimit, &result);
    if (!data) {
        TraceFailure("Request", DdeGetLastError(client.instance));
        return std::nullopt;
    }
    std::string text(std::min<std::size_t>(DdeGetData(data, nullptr, 0, 0), size), '\0');
    DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
    DdeFreeDataHandle(data);
    return text.substr(0, text.find('\0'));
}

bool DdeClientPoke(std::string_view item, ByteView data) {
    if (!client.conversation) return false;
    HSZ name = ItemHandle(item);
    if (!name) return false;
    return SendData(XTYP_POKE, "Poke", name, data);
}

bool DdeClientExecute(std::string_view text) {
    if (!client.conversation) return false;
    const std::string command(text);
    const ByteView bytes(reinterpret_cast<const Byte*>(command.c_str()), command.size() + 1);
    return SendData(XTYP_EXECUTE, "Execute", nullptr, bytes);
}

}  // namespace vantro
