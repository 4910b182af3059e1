#include "installer/progman_client.h"

#include <ddeml.h>

#include <algorithm>

#include "shared/text.h"
#include "shared/win32/handles.h"

namespace vantro::installer {
namespace {

constexpr DWORD kTimeout = 1'000;
constexpr char kGroupsItem[] = "Groups";

DWORD clientInstance = 0;
std::string clientService = kProgmanService;

HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

class DdeName : Unmovable {
public:
    DdeName(DWORD instance, std::string_view text)
        : instance_(instance),
          name_(DdeCreateStringHandle(instance, std::string(text).c_str(), CP_WINANSI)) {}
    ~DdeName() {
        if (name_) DdeFreeStringHandle(instance_, name_);
    }
    HSZ get() const { return name_; }

private:
    DWORD instance_;
    HSZ name_;
};

// A conversation with Program Manager, on its own topic.
class ProgmanConversation : Unmovable {
public:
    ProgmanConversation(DWORD instance, std::string_view service)
        : name_(instance, service), conversation_(DdeConnect(instance, name_.get(), name_.get(), nullptr)) {}
    ~ProgmanConversation() {
        if (conversation_) DdeDisconnect(conversation_);
    }
    HCONV get() const { return conversation_; }

private:
    DdeName name_;
    HCONV conversation_;
};

DWORD StartClient() {
    DWORD instance = 0;
    if (DdeInitialize(&instance, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 0;
    return instance;
}

}  // namespace

bool IsQuotable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        return c == '"' || c == '[' || c == ']' || static_cast<unsigned char>(c) < ' ';
    });
}

std::string ItemCommandLine(std::string_view folder, std::string_view program) {
    if (program.find('\\') != std::string_view::npos) return std::string(program);
    std::string line(folder);
    const bool bothSlashes = line.find('/') != std::string::npos && line.find('\\') != std::string::npos;
    if (!bothSlashes) line += '\\';
    return line + std::string(program);
}

std::optional<std::vector<std::string>> ItemCommands(std::string_view title, std::string_view folder,
                                                     std::string_view program, std::string_view icon) {
    const std::string commandLine = ItemCommandLine(folder, program);
    const std::string name(title.empty() ? program : title);
    const std::string first(icon.empty() ? std::string_view(commandLine) : icon);
    const std::string workingFolder(folder);
    if (!IsQuotable(name) || !IsQuotable(first) || !IsQuotable(workingFolder)) return std::nullopt;
    return std::vector<std::string>{
        Format("[DeleteItem(\"%s\")]", name.c_str()),
        Format("[AddItem(\"%s\",\"%s\",,,,,\"%s\")]", first.c_str(), name.c_str(), workingFolder.c_str()),
    };
}

std::optional<std::string> CreateGroupCommand(std::string_view group) {
    if (!IsQuotable(group)) return std::nullopt;
    return Format("[CreateGroup(\"%s\")]", std::string(group).c_str());
}

bool ProgmanExecute(DWORD instance, std::string_view command) {
    const ProgmanConversation conversation(instance, clientService);
    if (!conversation.get()) return false;
    std::string text(command);
    DWORD result = 0;
    const HDDEDATA answer =
        DdeClientTransaction(reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size() + 1),
                             conversation.get(), nullptr, CF_TEXT, XTYP_EXECUTE, kTimeout, &result);
    return answer != nullptr;
}

bool ProgmanCreateGroup(std::string_view group, std::string_view service) {
    ProgmanClose();
    clientService = service;
    clientInstance = StartClient();
    if (!clientInstance) return false;
    if (const std::optional<std::string> command = CreateGroupCommand(group))
        ProgmanExecute(clientInstance, *command);
    return true;
}

bool ProgmanAddItem(std::string_view title, std::string_view folder, std::string_view program,
                    std::string_view icon) {
    std::string itemFolder(folder);
    if (itemFolder.empty()) {
        char current[MAX_PATH] = {};
        const DWORD length = GetCurrentDirectory(sizeof current, current);
        if (length < sizeof current) itemFolder.assign(current, length);
    }
    const std::optional<std::vector<std::string>> commands = ItemCommands(title, itemFolder, program, icon);
    if (!commands || !clientInstance) return false;
    for (const std::string& command : *commands) ProgmanExecute(clientInstance, command);
    return true;
}

void ProgmanClose() {
    if (clientInstance) DdeUninitialize(clientInstance);
    clientInstance = 0;
}

std::vector<std::string> ProgmanGroups(std::string_view service) {
    const DWORD instance = StartClient();
    if (!instance) return {};
    std::vector<std::string> groups;
    {
        const ProgmanConversation conversation(instance, service);
        const DdeName item(instance, kGroupsItem);
        if (conversation.get()) {
            if (const HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation.get(), item.get(),
                                                           CF_TEXT, XTYP_REQUEST, kTimeout, nullptr)) {
                std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
                DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
                DdeFreeDataHandle(data);
                groups = SplitWords(text.substr(0, text.find('\0')), "\r\n");
            }
        }
    }
    DdeUninitialize(instance);
    return groups;
}

void ProgmanListGroups(HWND comboBox, std::string_view service) {
    for (const std::string& group : ProgmanGroups(service))
        SendMessage(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(group.c_str()));
}

}  // namespace vantro::installer
