// The names of the key functions, and the one text form of every function code: the action text that
// the settings file stores and the dialogs show.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/function_code.h"
#include "shared/session_type.h"

namespace vantro {

// The groups of the function picker.
enum class FunctionGroup {
    None = 0,
    Command = 311,
    HostKey = 312,
    EditingKey = 313,
    QuickKey = 314,
    Character = 315,
    Macro = 316,
    AplCharacter = 317,
};

struct KeyFunctionRow {
    const char* name;
    FunctionCode code;
    SessionType terminals;
    FunctionGroup group;
};

// The named key functions, then the APL characters, each part in the order the picker lists them.
std::span<const KeyFunctionRow> KeyFunctionTable();

// The class that picks rows of the tables. No session counts as 3270, and line mode as VT.
using TerminalClass = SessionType;

// The code of a key-function name valid for the class, or for any class when none is given; None when
// unknown. Names are compared without regard to case; "Menu-" names the menu command of that name.
FunctionCode LookupFunctionName(std::optional<TerminalClass> terminal, std::string_view name);
// The row of a code valid for the class, or null.
const KeyFunctionRow* FindFunctionRow(std::optional<TerminalClass> terminal, FunctionCode code);

enum class QuickKeyKind { QuickKey = 0, Macro = 1 };

// The names that quick-key and macro codes stand for. An entry keeps its index, and so its code, for the
// life of the program; quick-keys and macros share one space of names.
class QuickKeyNames {
public:
    static constexpr std::size_t kMaxEntries = 4096;

    // The code of a name of either kind; None for an empty or unknown name.
    FunctionCode find(std::string_view name) const;
    // Adds the name when it is new. None for an empty name or a full table.
    FunctionCode add(std::string_view name, QuickKeyKind kind);
    // The name of a quick-key or macro code; nothing when there is no such entry.
    std::optional<std::string> name(FunctionCode code) const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        QuickKeyKind kind;
        std::string name;
    };
    std::vector<Entry> entries_;
};

// The program's one table.
QuickKeyNames& ProgramQuickKeyNames();

enum class ActionTextForm {
    Short,  // as the settings file stores it
    Long,   // as dialogs show it
};

std::string FormatFunctionCode(std::optional<TerminalClass> terminal, FunctionCode code, ActionTextForm form);
// None when the text names nothing. Quick-key and macro names are added to the program's table.
FunctionCode ParseFunctionCode(std::optional<TerminalClass> terminal, std::string_view text);
// The code of a text chosen from one group of the function picker.
FunctionCode ParsePickedFunction(std::optional<TerminalClass> terminal, FunctionGroup group,
                                 std::string_view text);

}  // namespace vantro
