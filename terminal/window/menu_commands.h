// The commands of the session window's menus: one table of what each is, what can refuse it and what it does.
#pragma once

#include <windows.h>

#include <optional>
#include <span>

#include "engine/session.h"
#include "shared/features.h"
#include "shared/menu_command_id.h"

namespace vantro {

// `extra` is what came with the command: the session type to preselect for a new session.
using MenuCommandHandler = void (*)(Session& session, LPARAM extra);

struct MenuCommandRow {
    MenuCommandId first;
    MenuCommandId last;  // the same as first but for a range of commands
    std::optional<Feature> feature;
    // None where the work belongs to a part of the program that does not exist yet: the command does nothing.
    MenuCommandHandler handler;
};

std::span<const MenuCommandRow> MenuCommandTable();
// None for an id that is no command.
const MenuCommandRow* FindMenuCommand(int id);

// Runs a menu command or, below the command codes, a key function.
void RunMenuCommand(Session& session, int command, LPARAM extra);

}  // namespace vantro
