// The advise loops of the server's conversations. Each conversation has its own, so one client that
// stops a loop or goes away leaves the loops of the others running.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/session_control_block.h"

namespace vantro {

class DdeAdviseLoops {
public:
    using Conversation = std::uintptr_t;

    void start(Conversation conversation, std::string_view topic, ChangeBits bits);
    void stop(Conversation conversation, std::string_view topic, ChangeBits bits);
    // Ends every loop of the conversation and gives the topics that it had loops on.
    std::vector<std::string> end(Conversation conversation);
    // What all conversations on the topic follow.
    ChangeBits advised(std::string_view topic) const;

private:
    struct Loops {
        Conversation conversation;
        std::string topic;
        ChangeBits bits;
    };
    std::vector<Loops> loops_;
};

}  // namespace vantro
