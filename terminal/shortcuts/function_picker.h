// The function picker that every dialog binding a function embeds: a combo of groups, the group's
// functions, a macro file field, and a description of the choice.
#pragma once

#include <windows.h>

#include <string>

#include "engine/session.h"
#include "shared/key_functions.h"
#include "shared/text_list_id.h"

namespace vantro {

// Fills the group combo and shows the first group. Without quick-keys also leaves out macros.
FunctionGroup FillFunctionGroups(const Session* session, HWND dialog, bool withoutQuickKeys);
void ShowFunctionList(const Session* session, HWND dialog, FunctionGroup group);
// After the group combo changed: the group now shown (the old one when nothing is chosen).
FunctionGroup SwitchFunctionGroup(const Session* session, HWND dialog, FunctionGroup group);

struct PickedFunction {
    FunctionCode code = FunctionCode::None;
    std::string text;
};
PickedFunction GetPickedFunction(const Session* session, HWND dialog, FunctionGroup group);
// Shows the code in the picker; gives the group it belongs to.
FunctionGroup SelectPickedFunction(const Session* session, HWND dialog, FunctionGroup group,
                                   FunctionCode code);
void ClearFunctionPick(HWND dialog, FunctionGroup group);
// The browse button of the macro group: the chosen macro file goes into the macro file field.
void BrowseMacroFile(HWND dialog);
void ShowFunctionDescription(const Session* session, HWND dialog, FunctionGroup group, int textControl);

// Inserts a decimal number into a list box or combo kept in numeric order, unless it is there.
void InsertSortedNumber(HWND dialog, int controlId, int number);
// Fills a list box or combo from a text list of the language library and selects the first entry.
void FillControlFromTexts(TextListId list, HWND dialog, int controlId);

// The description of a code as the picker shows it.
std::string DescribeFunction(const Session* session, FunctionCode code);

}  // namespace vantro
