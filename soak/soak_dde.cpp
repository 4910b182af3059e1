#include "soak/soak_dde.h"

#include <mutex>
#include <thread>

namespace vantro::soak {
namespace {

// The emulator answers within this, also while it waits for a host on another session.
constexpr DWORD kTransactionLimit = 20'000;

std::mutex turns;

// Holds the soak's one turn for a connect or a short transaction, dispatching while another thread has it.
class Turn {
public:
    explicit Turn(bool take)
        : taken_(take && PumpUntil([] { return turns.try_lock(); }, std::chrono::seconds(60))) {}
    ~Turn() {
        if (taken_) turns.unlock();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    bool taken_;
};

HDDEDATA CALLBACK IgnoreDdeEvents(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
        // A message sent meanwhile, such as a client's connect, is taken at once: a connect goes to one
        // window after another, and waits for each.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

DdeClient::DdeClient(bool waits) : waits_(waits) {
    DdeInitializeA(&instance_, IgnoreDdeEvents, APPCMD_CLIENTONLY, 0);
}

DdeClient::~DdeClient() {
    disconnect();
    DdeUninitialize(instance_);
}

bool DdeClient::connect(const std::string& topic) {
    disconnect();
    const Turn turn(true);
    HSZ service = DdeCreateStringHandleA(instance_, "VANTRO", CP_WINANSI);
    HSZ name = DdeCreateStringHandleA(instance_, topic.c_str(), CP_WINANSI);
    conversation_ = DdeConnect(instance_, service, name, nullptr);
    DdeFreeStringHandle(instance_, service);
    DdeFreeStringHandle(instance_, name);
    return conversation_ != nullptr;
}

void DdeClient::disconnect() {
    if (conversation_) DdeDisconnect(conversation_);
    conversation_ = nullptr;
}

bool DdeClient::transact(UINT type, const char* item, const std::string& text) {
    if (!conversation_) return false;
    const Turn turn(!waits_);
    std::string data = text;
    HSZ name = item ? DdeCreateStringHandleA(instance_, item, CP_WINANSI) : nullptr;
    const bool taken =
        DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()), static_cast<DWORD>(data.size() + 1),
                             conversation_, name, CF_TEXT, type, kTransactionLimit, nullptr) != nullptr;
    if (name) DdeFreeStringHandle(instance_, name);
    return taken;
}

bool DdeClient::execute(const std::string& text) {
    return transact(XTYP_EXECUTE, nullptr, text);
}

bool DdeClient::poke(const char* item, const std::string& text) {
    return transact(XTYP_POKE, item, text);
}

std::optional<std::string> DdeClient::request(const char* item) {
    if (!conversation_) return std::nullopt;
    const Turn turn(!waits_);
    HSZ name = DdeCreateStringHandleA(instance_, item, CP_WINANSI);
    HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation_, name, CF_TEXT, XTYP_REQUEST,
                                         kTransactionLimit, nullptr);
    DdeFreeStringHandle(instance_, name);
    if (!data) return std::nullopt;
    const DWORD size = DdeGetData(data, nullptr, 0, 0);
    std::string text(size, '\0');
    DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), size, 0);
    DdeFreeDataHandle(data);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

}  // namespace vantro::soak
