// The program as an automation application: registered at start-up, so that macros and outside
// clients ("VANTRO.Application") reach its objects, and ended at shut-down.
#pragma once

#include <string_view>

namespace vantro {

// 0 registered, 1 failed. Macros still work when only the class object could not be registered.
int RegisterAutomation(std::string_view commandLine);
void ShutdownAutomation();

}  // namespace vantro
