#include "config/dde/progman_items.h"

#include <algorithm>

#include "config/dde/dde_client.h"
#include "engine/trace.h"
#include "language/ids/progman_items.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "terminal/ui/dialog.h"

namespace vantro {
namespace {

constexpr int kHelpContext = 31520;
constexpr std::size_t kLongestProfileName = 127;
constexpr std::size_t kLongestGroup = 63;
constexpr std::size_t kGroupListSize = 2'048;

// A group or a profile name travels in double quotes, which nothing inside may close.
bool Quotable(std::string_view text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        return c == '"' || c == '[' || c == ']' || static_cast<unsigned char>(c) < ' ';
    });
}

// The profile name also follows the launcher's -P switch, where a blank or a comma would add a word.
bool PlainName(std::string_view name) {
    return Quotable(name) && name.find_first_of(" ,()") == std::string_view::npos;
}

std::string_view LauncherFile(const Session& session) {
    if (session.is5250()) return "RUN5250.EXE";
    if (session.isVt()) return "RUNVT.EXE";
    return "RUN3270.EXE";
}

// One conversation with Program Manager for the duration of the object.
class ProgmanConversation {
public:
    explicit ProgmanConversation(std::string_view service)
        : open_(DdeClientInitialize(GetModuleHandle(nullptr)) && DdeClientConnect(service, service)) {}
    ~ProgmanConversation() {
        DdeClientDisconnect();
        DdeClientUninitialize();
    }
    ProgmanConversation(const ProgmanConversation&) = delete;
    ProgmanConversation& operator=(const ProgmanConversation&) = delete;

    bool open() const { return open_; }

private:
    bool open_;
};

class CreateIconDialog : public Dialog {
public:
    CreateIconDialog(Session& session, std::string_view profileName)
        : Dialog("CREATEICON", kHelpContext),
          session_(session),
          profileName_(profileName.substr(0, kLongestProfileName)) {}

private:
    void onInit() override {
        ListProgmanGroups(window(), IDC_PROGMAN_GROUP);
        control(IDC_PROGMAN_GROUP).limitText(kLongestGroup);
        updateOk();
    }

    void onCommand(int id, int notification) override {
        if (id != IDC_PROGMAN_GROUP) return;
        if (notification == CBN_EDITCHANGE || notification == CBN_SELCHANGE) updateOk();
        if (notification == CBN_DBLCLK) onOk();
    }

    void onOk() override {
        const std::string group = groupText();
        if (group.empty()) return;
        ProgmanAddProfileItem(session_, profileName_, group);
        end(IDOK);
    }

    std::string groupText() const {
        const Control combo = control(IDC_PROGMAN_GROUP);
        std::string text = combo.text();
        if (text.empty()) text = combo.selectedText().value_or("");
        return text.substr(0, kLongestGroup);
    }

    void updateOk() const { control(IDOK).enable(!groupText().empty()); }

    Session& session_;
    std::string profileName_;
};

}  // namespace

void ShowCreateIconDialog(HWND owner, Session& session, std::string_view profileName) {
    CreateIconDialog dialog(session, profileName);
    dialog.runModal(owner);
}

std::vector<std::string> ProgmanGroupNames(std::string_view service) {
    const ProgmanConversation progman(service);
    if (!progman.open()) return {};
    const std::optional<std::string> list = DdeClientRequest("PROGMAN", kGroupListSize);
    return list ? SplitWords(*list, "\r\n\t") : std::vector<std::string>();
}

void ListProgmanGroups(HWND dialog, int control) {
    const Control combo(dialog, control);
    for (const std::string& group : ProgmanGroupNames()) combo.addItem(group);
}

std::optional<std::vector<std::string>> ProgmanItemCommands(std::string_view launcherPath,
                                                            std::string_view profileName,
                                                            std::string_view group, bool groupExists) {
    if (!Quotable(group) || !PlainName(profileName) || launcherPath.find('"') != std::string_view::npos)
        return std::nullopt;
    const std::string name(profileName);
    const std::string quotedGroup = '"' + std::string(group) + '"';
    std::vector<std::string> commands;
    if (groupExists) {
        commands.push_back(Format("[ShowGroup(%s,6)]", quotedGroup.c_str()));
        commands.push_back(Format("[ShowGroup(%s,1)]", quotedGroup.c_str()));
    } else {
        commands.push_back(Format("[CreateGroup(%s)]", quotedGroup.c_str()));
    }
    // The command line is one quoted text; a path with a blank is quoted by itself instead.
    const std::string path(launcherPath);
    const std::string commandLine = path.find(' ') == std::string::npos
                                        ? Format("\"%s -A -P %s\"", path.c_str(), name.c_str())
                                        : Format("\"%s\" -A -P %s", path.c_str(), name.c_str());
    commands.push_back(Format("[AddItem(%s,\"%s\",,)]", commandLine.c_str(), name.c_str()));
    return commands;
}

bool ProgmanAddProfileItem(Session& session, std::string_view profileName, std::string_view group,
                           std::string_view service) {
    const ProgmanConversation progman(service);
    if (!progman.open()) return false;
    const bool groupExists = DdeClientRequest(group, kGroupListSize).has_value();
    const std::optional<std::vector<std::string>> commands = ProgmanItemCommands(
        ProgramFolder() + std::string(LauncherFile(session)), profileName, group, groupExists);
    if (!commands) {
        tprintf("Program Manager item not made: the group or profile name cannot be sent\r\n");
        return false;
    }
    // A single execute that fails is not reported.
    for (const std::string& command : *commands) DdeClientExecute(command);
    return true;
}

}  // namespace vantro
