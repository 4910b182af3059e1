// Quick-keys: named sequences of typed texts and key functions, their source syntax, the compiled
// form that playback walks, and their settings sections.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/bytes.h"
#include "shared/key_functions.h"

namespace vantro {

// The compiled form: items ended by a 0 byte. A text item is 1, the text as written between the quotes
// (escapes still in it) and 0; a function item is 2 and the code in 16 bits, low byte first.
enum class QuickKeyItemKind : Byte { End = 0, Text = 1, Function = 2 };

inline constexpr std::size_t kMaxQuickKeyName = 127;
inline constexpr std::size_t kMaxCompiledQuickKey = 1024;
inline constexpr std::size_t kMaxQuickKeySource = 1023;

enum class CompileResult {
    Compiled = 0,
    BadText = 2,
    UnknownFunction = 3,
    TooLong = 4,  // the compiled items would not fit their block
};

struct CompiledQuickKey {
    CompileResult result = CompileResult::Compiled;
    Bytes items;  // with the closing 0 byte
};

// Compiles source text. Function names of every terminal class are accepted.
CompiledQuickKey CompileQuickKeySource(std::string_view source);

struct QuickKeyItem {
    QuickKeyItemKind kind = QuickKeyItemKind::End;
    std::string text;  // as written, for a text item
    FunctionCode code = FunctionCode::None;
};

// The items in order; stops at the end byte or at the first item that does not hold together.
std::vector<QuickKeyItem> QuickKeyItems(ByteView items);

// The source text of compiled items. With a line length, a CR LF follows the item that brings the
// characters of the current line up to it.
std::string QuickKeyToText(ByteView items, std::size_t lineLength = 0);

struct QuickKeyDefinition {
    std::string name;
    Bytes items;
};

// The definitions of one terminal class, in the order they were added. Names ignore case.
class QuickKeyList {
public:
    const QuickKeyDefinition* find(std::string_view name) const;
    // Compiles and appends the definition, and gives its name a code in the program's name table.
    CompileResult compile(std::string_view name, std::string_view source);
    bool remove(std::string_view name);
    void clear() { definitions_.clear(); }
    const std::vector<QuickKeyDefinition>& definitions() const { return definitions_; }

private:
    std::vector<QuickKeyDefinition> definitions_;
};

// The program's three lists: 3270, VT (and line mode), 5250.
QuickKeyList& ProgramQuickKeys(TerminalClass terminal);

// "%s.%sMac" of the profile.
std::string QuickKeySectionName(std::string_view profile, TerminalClass terminal);

// The key and value of each definition, as the settings file stores them.
std::vector<std::pair<std::string, std::string>> FormatQuickKeySection(const QuickKeyList& list);
// Compiles each value that begins with "-" into the list; the others and those that fail are skipped.
void ParseQuickKeySection(QuickKeyList& list, const std::vector<std::pair<std::string, std::string>>& keys);

// The source with a picked character or function added: a character joins the text token that the
// source ends with, or starts one of its own.
std::string AppendToQuickKeySource(std::string_view source, FunctionCode picked);

// The kind that an auto-start name stands for: a file name for the macro engine, else a quick-key.
QuickKeyKind AutoStartNameKind(std::string_view name);

}  // namespace vantro
