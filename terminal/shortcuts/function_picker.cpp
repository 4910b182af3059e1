#include "terminal/shortcuts/function_picker.h"

#include <array>
#include <cstdlib>

#include "engine/translation.h"
#include "language/ids/shortcuts.h"
#include "shared/quick_keys.h"
#include "shared/text.h"
#include "shared/text_list_id.h"
#include "shared/win32/controls.h"
#include "terminal/ui/file_dialog.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

using G = FunctionGroup;

constexpr std::array kGroupOrder = {G::Command,   G::HostKey, G::EditingKey,  G::QuickKey,
                                    G::Character, G::Macro,   G::AplCharacter};
constexpr std::size_t kMaxMacroFile = 127;

std::optional<TerminalClass> ClassOf(const Session* session) {
    return session ? std::optional<TerminalClass>(session->type()) : std::nullopt;
}

TerminalClass ListClass(const Session* session) {
    return session ? session->type() : SessionType::Terminal3270;
}

std::string GroupName(G group) {
    const std::vector<std::string> names = LoadTextList(TextListId::FunctionGroups);
    const auto index = static_cast<std::size_t>(ToInt(group) - ToInt(G::Command));
    return index < names.size() ? names[index] : std::string();
}

std::vector<std::string> GroupItems(const Session* session, G group) {
    std::vector<std::string> items;
    if (group == G::QuickKey) {
        for (const QuickKeyDefinition& definition : ProgramQuickKeys(ListClass(session)).definitions())
            items.push_back(definition.name);
    } else if (group == G::Character) {
        if (!session || session->isVt()) {
            for (int c = 1; c <= 27; ++c) items.push_back(Format("'^%c'\t(%i, 0x%2.2X)", c + 64, c, c));
        }
        for (int c = 32; c <= 255; ++c) {
            if (c > 126 && c < 160) continue;
            items.push_back(Format("'%c'\t(%i, 0x%2.2X)", c, c, c));
        }
    } else {
        const std::optional<TerminalClass> terminal = ClassOf(session);
        for (const KeyFunctionRow& row : KeyFunctionTable()) {
            if (row.group == group && FindFunctionRow(terminal, row.code) == &row)
                items.emplace_back(row.name);
        }
    }
    return items;
}

G GroupOfCode(FunctionCode code) {
    if (IsMacro(code)) return G::Macro;
    if (IsQuickKey(code)) return G::QuickKey;
    if (IsCharacter(code)) return G::Character;
    const KeyFunctionRow* row = FindFunctionRow(std::nullopt, code);
    return row ? row->group : G::Command;
}

// The library describes each key function under the number of its code.
std::string KeyFunctionDescription(FunctionCode code) {
    std::array<char, 256> text{};
    if (LoadStringA(LanguageModule(), static_cast<UINT>(ToInt(code)), text.data(),
                    static_cast<int>(text.size())) > 0)
        return text.data();
    return FormatFunctionCode(std::nullopt, code, ActionTextForm::Long);
}

}  // namespace

FunctionGroup FillFunctionGroups(const Session* session, HWND dialog, bool withoutQuickKeys) {
    const Control combo(dialog, IDC_PICK_GROUP);
    combo.clearItems();
    for (const G group : kGroupOrder) {
        if (withoutQuickKeys && (group == G::QuickKey || group == G::Macro)) continue;
        if (group == G::AplCharacter && session && !session->is3270()) continue;
        combo.addItem(GroupName(group));
    }
    combo.select(0);
    Control(dialog, IDC_PICK_MACRO_FILE).limitText(kMaxMacroFile);
    ShowFunctionList(session, dialog, G::Command);
    return G::Command;
}

void ShowFunctionList(const Session* session, HWND dialog, FunctionGroup group) {
    const bool macro = group == G::Macro;
    const Control list(dialog, IDC_PICK_LIST);
    list.show(!macro);
    Control(dialog, IDC_PICK_MACRO_FILE).show(macro);
    Control(dialog, IDC_PICK_BROWSE).show(macro);
    if (macro) return;
    const std::vector<std::string> items = GroupItems(session, group);
    list.send(WM_SETREDRAW, FALSE);
    list.setItems(items);
    list.select(-1);
    list.send(WM_SETREDRAW, TRUE);
    InvalidateRect(list.window(), nullptr, TRUE);
}

FunctionGroup SwitchFunctionGroup(const Session* session, HWND dialog, FunctionGroup group) {
    const std::optional<std::string> chosen = Control(dialog, IDC_PICK_GROUP).selectedText();
    if (!chosen) return group;
    for (const G each : kGroupOrder) {
        if (GroupName(each) == *chosen) {
            ShowFunctionList(session, dialog, each);
            return each;
        }
    }
    return group;
}

PickedFunction GetPickedFunction(const Session* session, HWND dialog, FunctionGroup group) {
    PickedFunction picked;
    if (group == G::Macro) {
        picked.text = Control(dialog, IDC_PICK_MACRO_FILE).text();
    } else if (const std::optional<std::string> text = Control(dialog, IDC_PICK_LIST).selectedText()) {
        picked.text = *text;
    }
    if (!picked.text.empty()) picked.code = ParsePickedFunction(ClassOf(session), group, picked.text);
    return picked;
}

FunctionGroup SelectPickedFunction(const Session* session, HWND dialog, FunctionGroup group,
                                   FunctionCode code) {
    const G wanted = GroupOfCode(code);
    if (wanted != group) ShowFunctionList(session, dialog, wanted);
    const Control combo(dialog, IDC_PICK_GROUP);
    if (const std::optional<int> index = combo.findItem(GroupName(wanted))) combo.select(*index);
    if (wanted == G::Macro) {
        Control(dialog, IDC_PICK_MACRO_FILE).setText(ProgramQuickKeyNames().name(code).value_or(""));
        return wanted;
    }
    const Control list(dialog, IDC_PICK_LIST);
    std::string text;
    if (wanted == G::QuickKey) {
        text = ProgramQuickKeyNames().name(code).value_or("");
    } else if (IsCharacter(code)) {
        const int c = ToInt(code);
        text =
            c < ' ' ? Format("'^%c'\t(%i, 0x%2.2X)", c + 64, c, c) : Format("'%c'\t(%i, 0x%2.2X)", c, c, c);
    } else {
        text = FormatFunctionCode(ClassOf(session), code, ActionTextForm::Long);
    }
    list.select(list.findItem(text).value_or(-1));
    return wanted;
}

void ClearFunctionPick(HWND dialog, FunctionGroup group) {
    if (group == G::Macro) {
        Control(dialog, IDC_PICK_MACRO_FILE).setText("");
    } else {
        Control(dialog, IDC_PICK_LIST).select(-1);
    }
}

void BrowseMacroFile(HWND dialog) {
    const Control file(dialog, IDC_PICK_MACRO_FILE);
    const std::string chosen = ChooseMacroFile(dialog, file.text());
    if (!chosen.empty()) file.setText(chosen);
}

void InsertSortedNumber(HWND dialog, int controlId, int number) {
    const Control list(dialog, controlId);
    const std::string text = Format("%i", number);
    int index = 0;
    for (const int count = list.itemCount(); index < count; ++index) {
        const int present = std::atoi(list.itemText(index).c_str());
        if (present == number) return;
        if (present > number) break;
    }
    list.insertItem(index, text);
}

void FillControlFromTexts(TextListId textList, HWND dialog, int controlId) {
    const Control control(dialog, controlId);
    control.setItems(LoadTextList(textList));
    control.select(0);
}

std::string DescribeFunction(const Session* session, FunctionCode code) {
    if (code == FunctionCode::None) return GetUiString(UiStringId::NoFunctionChosen);
    if (IsMacro(code)) {
        const std::string file = ProgramQuickKeyNames().name(code).value_or("");
        const std::size_t slash = file.find_last_of("\\/:");
        return slash == std::string::npos ? file : file.substr(slash + 1);
    }
    if (IsQuickKey(code)) {
        const std::string name = ProgramQuickKeyNames().name(code).value_or("");
        const QuickKeyDefinition* definition = ProgramQuickKeys(ListClass(session)).find(name);
        if (!definition) return GetUiString(UiStringId::QuickKeyUndefined);
        return FormatUiString(UiStringId::QuickKeyDescription, name, QuickKeyToText(definition->items));
    }
    if (IsCharacter(code)) {
        const int c = ToInt(code);
        if (!session || session->isVt()) return FormatUiString(UiStringId::VtCharacterDescription, c, c);
        return FormatUiString(UiStringId::HostCharacterDescription, c, c,
                              static_cast<int>(AsciiToEbcdic(*session, static_cast<Byte>(c))));
    }
    return KeyFunctionDescription(code);
}

void ShowFunctionDescription(const Session* session, HWND dialog, FunctionGroup group, int textControl) {
    Control(dialog, textControl)
        .setText(DescribeFunction(session, GetPickedFunction(session, dialog, group).code));
}

}  // namespace vantro
