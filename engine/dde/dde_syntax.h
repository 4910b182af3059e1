// The texts that DDE clients send to the server, read without touching any session: execute commands,
// the start-session argument list, the topic list and the names that a wild connect matches.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/session_type.h"

namespace vantro {

// "[name]" or "[name(argument)]". The name is not trimmed: "[Pause 4)]" names "Pause 4)".
struct DdeCommand {
    std::string_view name;
    std::optional<std::string_view> argument;
};

std::optional<DdeCommand> ParseDdeCommand(std::string_view text);

// The show letters of the start-session arguments.
enum class DdeShowMode { Normal, Minimized, Maximized, Hidden };

// "profiles,host,port,show,type", upper-cased; an empty field is absent.
struct DdeStartArguments {
    std::vector<std::string> profiles;
    std::optional<std::string> host;
    // Only a port that is not 0.
    std::optional<int> port;
    DdeShowMode show = DdeShowMode::Normal;
    std::optional<SessionType> type;
};

// Nothing when the port is not a number from 0 to 65535.
std::optional<DdeStartArguments> ParseStartSessionArguments(std::string_view argument);

// A count or a port that a client sends: decimal digits, with blanks around them; nothing for any other
// text or for a number too large for an int.
std::optional<int> ParseDdeNumber(std::string_view text);

// The session type that the new-session dialog opens with for the argument of "Inst Start Dlg"; nothing
// for any type.
std::optional<SessionType> ParseStartDialogType(std::optional<std::string_view> argument);

// The reply to "Profiles": each name upper-cased and followed by a carriage return.
std::string FormatProfileList(std::string_view profileNames);

inline constexpr int kMaxDdeTopics = 40;
inline constexpr std::size_t kMaxDdeNameLength = 19;
inline constexpr char kSystemTopic[] = "System";

// The server's topics: "System" first, then the short names of the sessions in the order they came.
class DdeTopicList {
public:
    DdeTopicList();

    // A name that is listed already stays listed once. False when the list is full.
    bool add(std::string_view name);
    // Takes out the first topic of that name; false when there is none.
    bool remove(std::string_view name);
    bool contains(std::string_view name) const;
    // Every topic whose name begins with the prefix, ignoring case.
    std::vector<std::string> matching(std::string_view prefix) const;
    // The reply to "Topics": the names joined by carriage returns, cut to 199 characters.
    std::string joined() const;
    int count() const { return static_cast<int>(topics_.size()); }

private:
    std::vector<std::string> topics_;
};

// A wild connect asks for a service by an empty name or by the beginning of ours.
bool WildServiceMatches(std::string_view asked, std::string_view service);

// Transaction names are kept to 19 characters.
std::string CutDdeName(std::string_view name);

}  // namespace vantro
