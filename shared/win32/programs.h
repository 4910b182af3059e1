// Starting another program on a command line.
#pragma once

#include <string_view>

namespace vantro {

// Starts the command line in a normal window and lets it run by itself; false when it could not start.
bool StartProgram(std::string_view commandLine);

}  // namespace vantro
