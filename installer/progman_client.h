// Program Manager's DDE interface as the installer uses it: a group with an item for each launcher.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::installer {

inline constexpr char kProgmanService[] = "PROGMAN";

// A text that travels in double quotes, which nothing in it may close.
bool IsQuotable(std::string_view text);

// The command line of an item: the folder (the current one when empty) with a backslash unless it holds
// both kinds of slash, then the program; a program with a backslash is the whole command line.
std::string ItemCommandLine(std::string_view folder, std::string_view program);
// "[DeleteItem(...)]" and "[AddItem(...)]" for an item; nothing when a name cannot be quoted.
std::optional<std::vector<std::string>> ItemCommands(std::string_view title, std::string_view folder,
                                                     std::string_view program, std::string_view icon);
std::optional<std::string> CreateGroupCommand(std::string_view group);

// False when DDE cannot be started; the group is then not made either.
bool ProgmanCreateGroup(std::string_view group, std::string_view service = kProgmanService);
bool ProgmanAddItem(std::string_view title, std::string_view folder, std::string_view program,
                    std::string_view icon);
// True when Program Manager took the command.
bool ProgmanExecute(DWORD instance, std::string_view command);
void ProgmanClose();

// Program Manager's groups; none when it does not answer.
std::vector<std::string> ProgmanGroups(std::string_view service = kProgmanService);
void ProgmanListGroups(HWND comboBox, std::string_view service = kProgmanService);

}  // namespace vantro::installer
