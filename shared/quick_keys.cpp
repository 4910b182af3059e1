#include "shared/quick_keys.h"

#include <array>
#include <charconv>

#include "shared/key_map.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr std::string_view kSeparators = " \r\n";
constexpr std::string_view kEscapedCharacters = "abefnrtv'\"\\x";

bool IsSeparator(char c) {
    return kSeparators.find(c) != std::string_view::npos;
}

// The text of a token that starts at the opening quote; `at` moves behind the closing one.
std::optional<std::string_view> ReadTextToken(std::string_view source, std::size_t& at) {
    const std::size_t start = ++at;
    while (at < source.size()) {
        const char c = source[at];
        if (c == '\0') return std::nullopt;
        if (c == '"') {
            const std::string_view text = source.substr(start, at - start);
            ++at;
            if (at < source.size() && !IsSeparator(source[at])) return std::nullopt;
            return text;
        }
        if (c == '\\') {
            if (at + 1 >= source.size() || kEscapedCharacters.find(source[at + 1]) == std::string_view::npos)
                return std::nullopt;
            ++at;
        }
        ++at;
    }
    return std::nullopt;
}

// A name of the key-function table, or the decimal code that the writer gives a function without one.
FunctionCode FunctionOfToken(std::string_view token) {
    if (token.size() > kMaxQuickKeyName) return FunctionCode::None;
    const FunctionCode code = LookupFunctionName(std::nullopt, token);
    if (code != FunctionCode::None) return code;
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return FunctionCode::None;
    if (value < kFirstKeyFunctionCode || value > 0x7FFF) return FunctionCode::None;
    return static_cast<FunctionCode>(value);
}

std::string FunctionText(FunctionCode code) {
    std::string name = FormatFunctionCode(std::nullopt, code, ActionTextForm::Short);
    return name.empty() ? Format("%i", ToInt(code)) : name;
}

}  // namespace

CompiledQuickKey CompileQuickKeySource(std::string_view source) {
    CompiledQuickKey compiled;
    Bytes& items = compiled.items;
    std::size_t at = 0;
    while (at < source.size()) {
        if (IsSeparator(source[at])) {
            ++at;
            continue;
        }
        if (source[at] == '"') {
            const std::optional<std::string_view> text = ReadTextToken(source, at);
            if (!text) return {CompileResult::BadText, {}};
            items.push_back(static_cast<Byte>(QuickKeyItemKind::Text));
            items.insert(items.end(), text->begin(), text->end());
            items.push_back(0);
        } else {
            const std::size_t start = at;
            while (at < source.size() && !IsSeparator(source[at])) ++at;
            const FunctionCode code = FunctionOfToken(source.substr(start, at - start));
            if (code == FunctionCode::None) return {CompileResult::UnknownFunction, {}};
            const auto value = static_cast<std::uint16_t>(ToInt(code));
            items.push_back(static_cast<Byte>(QuickKeyItemKind::Function));
            items.push_back(static_cast<Byte>(value & 0xFF));
            items.push_back(static_cast<Byte>(value >> 8));
        }
        if (items.size() >= kMaxCompiledQuickKey) return {CompileResult::TooLong, {}};
    }
    items.push_back(0);
    return compiled;
}

std::vector<QuickKeyItem> QuickKeyItems(ByteView items) {
    std::vector<QuickKeyItem> result;
    std::size_t at = 0;
    while (at < items.size()) {
        const auto kind = static_cast<QuickKeyItemKind>(items[at++]);
        if (kind == QuickKeyItemKind::Text) {
            std::size_t end = at;
            while (end < items.size() && items[end] != 0) ++end;
            if (end == items.size()) break;
            result.push_back({kind,
                              std::string(items.begin() + static_cast<std::ptrdiff_t>(at),
                                          items.begin() + static_cast<std::ptrdiff_t>(end)),
                              FunctionCode::None});
            at = end + 1;
        } else if (kind == QuickKeyItemKind::Function) {
            if (at + 2 > items.size()) break;
            const auto value = static_cast<std::int16_t>(items[at] | (items[at + 1] << 8));
            result.push_back({kind, {}, static_cast<FunctionCode>(value)});
            at += 2;
        } else {
            break;
        }
    }
    return result;
}

std::string QuickKeyToText(ByteView items, std::size_t lineLength) {
    std::string text;
    std::size_t onLine = 0;
    for (const QuickKeyItem& item : QuickKeyItems(items)) {
        if (item.kind == QuickKeyItemKind::Text) {
            text += '"' + item.text + "\" ";
            onLine += item.text.size() + 2;
        } else {
            const std::string name = FunctionText(item.code);
            text += name + ' ';
            onLine += name.size();
        }
        if (lineLength != 0 && onLine >= lineLength) {
            text += "\r\n";
            onLine = 0;
        }
    }
    return text;
}

const QuickKeyDefinition* QuickKeyList::find(std::string_view name) const {
    for (const QuickKeyDefinition& definition : definitions_) {
        if (EqualsIgnoringCase(definition.name, name)) return &definition;
    }
    return nullptr;
}

CompileResult QuickKeyList::compile(std::string_view name, std::string_view source) {
    CompiledQuickKey compiled = CompileQuickKeySource(source);
    if (compiled.result != CompileResult::Compiled) return compiled.result;
    definitions_.push_back({std::string(name.substr(0, kMaxQuickKeyName)), std::move(compiled.items)});
    ProgramQuickKeyNames().add(definitions_.back().name, QuickKeyKind::QuickKey);
    return CompileResult::Compiled;
}

bool QuickKeyList::remove(std::string_view name) {
    return std::erase_if(definitions_, [&](const QuickKeyDefinition& definition) {
               return EqualsIgnoringCase(definition.name, name);
           }) != 0;
}

QuickKeyList& ProgramQuickKeys(TerminalClass terminal) {
    static std::array<QuickKeyList, 3> lists;
    if (terminal == SessionType::Terminal5250) return lists[2];
    if (terminal == SessionType::TerminalTelnet) return lists[1];
    return lists[0];
}

std::string QuickKeySectionName(std::string_view profile, TerminalClass terminal) {
    return std::string(profile) + '.' + TerminalClassWord(terminal) + "Mac";
}

std::vector<std::pair<std::string, std::string>> FormatQuickKeySection(const QuickKeyList& list) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const QuickKeyDefinition& definition : list.definitions())
        keys.emplace_back(definition.name, '-' + QuickKeyToText(definition.items));
    return keys;
}

void ParseQuickKeySection(QuickKeyList& list, const std::vector<std::pair<std::string, std::string>>& keys) {
    for (const auto& [name, value] : keys) {
        if (name.empty() || !value.starts_with('-')) continue;
        list.compile(name, std::string_view(value).substr(1, kMaxQuickKeySource - 1));
    }
}

std::string AppendToQuickKeySource(std::string_view source, FunctionCode picked) {
    std::string text = TrimTrailingBlanks(source);
    if (!IsCharacter(picked)) {
        if (!text.empty()) text += ' ';
        return text + FunctionText(picked);
    }
    // Inside quotes the character is written so that playback types it as it is.
    const auto c = static_cast<char>(ToInt(picked));
    std::string character(1, c);
    if (c == '"' || c == '\\') character = std::string{'\\', c};
    if (c == '^') character = "^^";
    if (static_cast<unsigned char>(c) < ' ') character = std::string{'^', static_cast<char>(c + 64)};
    if (text.ends_with('"')) {
        text.insert(text.size() - 1, character);
        return text;
    }
    if (!text.empty()) text += ' ';
    return text + '"' + character + '"';
}

QuickKeyKind AutoStartNameKind(std::string_view name) {
    return name.find_first_of(".\\:") != std::string_view::npos ? QuickKeyKind::Macro
                                                                : QuickKeyKind::QuickKey;
}

}  // namespace vantro
