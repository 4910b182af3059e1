#include "engine/dde/dde_syntax.h"

#include <charconv>

#include "shared/text.h"

namespace vantro {

std::optional<DdeCommand> ParseDdeCommand(std::string_view text) {
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') return std::nullopt;
    const std::string_view inner = text.substr(1, text.size() - 2);
    const std::size_t open = inner.find('(');
    if (open == std::string_view::npos) return DdeCommand{inner, std::nullopt};
    if (inner.back() != ')') return std::nullopt;
    return DdeCommand{inner.substr(0, open), inner.substr(open + 1, inner.size() - open - 2)};
}

std::optional<int> ParseDdeNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<DdeStartArguments> ParseStartSessionArguments(std::string_view argument) {
    const std::vector<std::string> fields = SplitCommaList(ToUpper(argument), 5);
    const auto field = [&](std::size_t index) -> std::optional<std::string> {
        if (index >= fields.size() || fields[index].empty()) return std::nullopt;
        return fields[index];
    };
    DdeStartArguments start;
    if (const auto profiles = field(0)) start.profiles = SplitWords(*profiles, " ");
    start.host = field(1);
    if (const auto port = field(2)) {
        const std::optional<int> number = ParseDdeNumber(*port);
        if (!number || *number > 65535) return std::nullopt;
        if (*number != 0) start.port = *number;
    }
    if (const auto show = field(3)) {
        switch (show->front()) {
            case 'I': start.show = DdeShowMode::Minimized; break;
            case 'M': start.show = DdeShowMode::Maximized; break;
            case 'H': start.show = DdeShowMode::Hidden; break;
            default: break;
        }
    }
    if (const auto type = field(4)) {
        switch (type->front()) {
            case '3': start.type = SessionType::Terminal3270; break;
            case '5': start.type = SessionType::Terminal5250; break;
            default: start.type = SessionType::TerminalTelnet; break;
        }
    }
    return start;
}

std::optional<SessionType> ParseStartDialogType(std::optional<std::string_view> argument) {
    if (!argument) return std::nullopt;
    const std::string first = SplitCommaList(ToUpper(*argument), 2).front();
    if (first == "VT") return SessionType::TerminalTelnet;
    if (first == "3270") return SessionType::Terminal3270;
    if (first == "5250") return SessionType::Terminal5250;
    return std::nullopt;
}

std::string FormatProfileList(std::string_view profileNames) {
    std::string reply;
    for (const std::string& name : SplitWords(profileNames, kListDelimiters)) reply += ToUpper(name) + "\r";
    return reply;
}

DdeTopicList::DdeTopicList() : topics_{kSystemTopic} {}

bool DdeTopicList::add(std::string_view name) {
    // A session that connects again keeps its one entry.
    if (contains(CutDdeName(name))) return true;
    if (count() >= kMaxDdeTopics) return false;
    topics_.push_back(CutDdeName(name));
    return true;
}

bool DdeTopicList::remove(std::string_view name) {
    for (auto topic = topics_.begin(); topic != topics_.end(); ++topic) {
        if (EqualsIgnoringCase(*topic, name)) {
            topics_.erase(topic);
            return true;
        }
    }
    return false;
}

bool DdeTopicList::contains(std::string_view name) const {
    for (const std::string& topic : topics_) {
        if (EqualsIgnoringCase(topic, name)) return true;
    }
    return false;
}

std::vector<std::string> DdeTopicList::matching(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& topic : topics_) {
        if (StartsWithIgnoringCase(topic, prefix)) found.push_back(topic);
    }
    return found;
}

std::string DdeTopicList::joined() const {
    return Join(topics_, "\r").substr(0, 199);
}

bool WildServiceMatches(std::string_view asked, std::string_view service) {
    return StartsWithIgnoringCase(service, asked);
}

std::string CutDdeName(std::string_view name) {
    return std::string(name.substr(0, kMaxDdeNameLength));
}

}  // namespace vantro
