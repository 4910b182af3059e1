/*
 * Translates between function codes and their text, in both directions. Two constant tables,
 * sorted once into a single list, serve both the lookup by name and the lookup by code, each of
 * which can be limited to one terminal class. Quick-key and macro names live in a table that grows
 * while the program runs: parsing a text adds its name, and the entry's position determines its
 * code. Formatting looks that code up again in the same program-wide table, so a code keeps its
 * meaning only while the entries before and at its position stay in place. Character codes need no
 * table, since their value is the character itself.
 */
#include "shared/key_functions.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "shared/text.h"

namespace vantro {
namespace {

using F = FunctionCode;
using G = FunctionGroup;
using M = MenuCommandId;

// Short names for the sets in the third column of the rows. A row applies to a class when its set
// and the class have a member in common, so a function that gains support on another terminal
// needs only a wider set, not a second row.
constexpr SessionType kAll = kAllSessionTypes;
constexpr SessionType kBlock = kBlockModeTypes;
constexpr SessionType k3270 = SessionType::Terminal3270;
constexpr SessionType k5250 = SessionType::Terminal5250;
constexpr SessionType kVt = SessionType::TerminalTelnet;
// Used by Page-Up and Page-Down, which exist for VT and 5250; a lookup of either name for the 3270
// class finds no row.
constexpr SessionType kVt5250 = kVt | k5250;

// Gives a menu command its function code, so that menu commands can stand in the same table as the
// key functions. It has to be constexpr because the constant tables below call it.
constexpr F Cmd(M command) {
    return CommandCode(command);
}

// The number given is the function code itself, not an offset: Apl(1200) has the value 1200. A new
// row needs a number that no other function has, because a lookup by code returns the first row
// that matches.
constexpr F Apl(int code) {
    return static_cast<F>(code);
}

// In the order of their codes; the table is sorted for the picker on first use.
constexpr KeyFunctionRow kKeyFunctions[] = {
    {"Pf1", F::Pf1, kAll, G::HostKey},
    {"Pf2", F::Pf2, kAll, G::HostKey},
    {"Pf3", F::Pf3, kAll, G::HostKey},
    {"Pf4", F::Pf4, kAll, G::HostKey},
    {"Pf5", F::Pf5, kBlock, G::HostKey},
    {"Pf6", F::Pf6, kBlock, G::HostKey},
    {"Pf7", F::Pf7, kBlock, G::HostKey},
    {"Pf8", F::Pf8, kBlock, G::HostKey},
    {"Pf9", F::Pf9, kBlock, G::HostKey},
    {"Pf10", F::Pf10, kBlock, G::HostKey},
    {"Pf11", F::Pf11, kBlock, G::HostKey},
    {"Pf12", F::Pf12, kBlock, G::HostKey},
    {"Pf13", F::Pf13, kBlock, G::HostKey},
    {"Pf14", F::Pf14, kBlock, G::HostKey},
    {"Pf15", F::Pf15, kBlock, G::HostKey},
    {"Pf16", F::Pf16, kBlock, G::HostKey},
    {"Pf17", F::Pf17, kBlock, G::HostKey},
    {"Pf18", F::Pf18, kBlock, G::HostKey},
    {"Pf19", F::Pf19, kBlock, G::HostKey},
    {"Pf20", F::Pf20, kBlock, G::HostKey},
    {"Pf21", F::Pf21, kBlock, G::HostKey},
    {"Pf22", F::Pf22, kBlock, G::HostKey},
    {"Pf23", F::Pf23, kBlock, G::HostKey},
    {"Pf24", F::Pf24, kBlock, G::HostKey},
    {"Reset", F::Reset, kBlock, G::EditingKey},
    {"Enter", F::Enter, kAll, G::HostKey},
    {"Pa1", F::Pa1, kBlock, G::HostKey},
    {"Pa2", F::Pa2, kBlock, G::HostKey},
    {"Pa3", F::Pa3, kBlock, G::HostKey},
    {"Clear", F::Clear, kAll, G::HostKey},
    {"Testreq", F::TestRequest, kBlock, G::HostKey},
    {"Cursor-Select", F::CursorSelect, kBlock, G::Command},
    {"Left", F::Left, kAll, G::EditingKey},
    {"Right", F::Right, kAll, G::EditingKey},
    {"Up", F::Up, kAll, G::EditingKey},
    {"Down", F::Down, kAll, G::EditingKey},
    {"Fast-Left", F::FastLeft, kBlock, G::EditingKey},
    {"Fast-Right", F::FastRight, kBlock, G::EditingKey},
    {"Fast-Up", F::FastUp, kBlock, G::EditingKey},
    {"Fast-Down", F::FastDown, kBlock, G::EditingKey},
    {"Move-To-End", F::MoveToEnd, kBlock, G::EditingKey},
    {"Newline", F::Newline, kAll, G::EditingKey},
    {"Home", F::Home, kAll, G::EditingKey},
    {"Word-Right", F::WordRight, kBlock, G::EditingKey},
    {"Word-Left", F::WordLeft, kBlock, G::EditingKey},
    {"Tab", F::Tab, kAll, G::EditingKey},
    {"Back-Tab", F::BackTab, kBlock, G::EditingKey},
    {"Prev-Session", F::PrevSession, kAll, G::Command},
    {"Next-Session", F::NextSession, kAll, G::Command},
    {"Reset-Type-Ahead", F::ResetTypeAhead, kAll, G::Command},
    {"Toggle-Insert", F::ToggleInsert, kBlock, G::EditingKey},
    {"Erase-EOF", F::EraseEof, kBlock, G::EditingKey},
    {"Erase-Input", F::EraseInput, kBlock, G::EditingKey},
    {"Backspace", F::Backspace, kAll, G::EditingKey},
    {"Delete", F::Delete, kAll, G::EditingKey},
    {"Delete-Word", F::DeleteWord, kBlock, G::EditingKey},
    {"Toggle-Attribute", F::ToggleAttribute, kBlock, G::Command},
    {"Duplicate", F::Duplicate, kBlock, G::EditingKey},
    {"Field-Mark", F::FieldMark, kBlock, G::EditingKey},
    {"Substitute", F::Substitute, kBlock, G::EditingKey},
    {"Toggle-Entry-Assist", F::ToggleEntryAssist, kBlock, G::Command},
    {"Toggle-Word-Wrap", F::ToggleWordWrap, kBlock, G::Command},
    {"Pause", F::Pause, kAll, G::Command},
    {"Password", F::Password, kAll, G::Command},
    {"Cancel-Printing", F::CancelPrinting, kBlock, G::Command},
    {"Attention", F::Attention, kBlock, G::HostKey},
    {"Mouse-To-Cursor", F::MouseToCursor, kBlock, G::Command},
    {"Show-Track-Menu", F::ShowTrackMenu, kAll, G::Command},
    {"Move-Cursor-Enter", F::MoveCursorEnter, kBlock, G::Command},
    {"Move-Cursor-Cursor-Select", F::MoveCursorCursorSelect, kBlock, G::Command},
    {"Toggle-Tracing", F::ToggleTracing, kAll, G::Command},
    {"Print-Raw-LPT1", F::PrintRawLpt1, kAll, G::Command},
    {"Print-Raw-LPT2", F::PrintRawLpt2, kAll, G::Command},
    {"Print-Raw-LPT3", F::PrintRawLpt3, kAll, G::Command},
    {"Save-Screen", F::SaveScreen, kAll, G::Command},
    {"Print-Screen", F::PrintScreen, kAll, G::Command},
    {"Run-Program-Dlg", F::RunProgramDlg, kAll, G::Command},
    {"Run", F::Run, kAll, G::Command},
    {"IPause", F::IPause, kAll, G::Command},
    {"Close-Window", F::CloseWindow, kAll, G::Command},
    {"Print-Raw", F::PrintRaw, kAll, G::Command},
    {"Prompt-Demo-File", F::PromptDemoFile, kAll, G::Command},
    {"Show-Demo-File", F::ShowDemoFile, kAll, G::Command},
    {"Prompt-Password", F::PromptPassword, kAll, G::Command},
    {"Run-Macro-Dlg", F::RunMacroDlg, kAll, G::Command},
    {"Run-Script", F::RunScript, kAll, G::Command},
    {"Start-Session", F::StartSession, kAll, G::Command},
    {"Change-Graphics-Cursor", F::ChangeGraphicsCursor, k3270, G::Command},
    {"Escape", F::Escape, kVt, G::Command},
    {"Dead-Key", F::DeadKey, kAll, G::Command},
    {"Find", F::Find, kVt, G::EditingKey},
    {"Insert-Here", F::InsertHere, kVt, G::EditingKey},
    {"Remove", F::Remove, kVt, G::EditingKey},
    {"Select", F::Select, kVt, G::EditingKey},
    {"Prev", F::Prev, kVt, G::EditingKey},
    {"Next", F::Next, kVt, G::EditingKey},
    {"Page-Up", F::PageUp, kVt5250, G::EditingKey},
    {"Page-Down", F::PageDown, kVt5250, G::EditingKey},
    {"End", F::End, kVt, G::EditingKey},
    {"F1", F::F1, kVt, G::HostKey},
    {"F2", F::F2, kVt, G::HostKey},
    {"F3", F::F3, kVt, G::HostKey},
    {"F4", F::F4, kVt, G::HostKey},
    {"F5", F::F5, kVt, G::HostKey},
    {"F6", F::F6, kVt, G::HostKey},
    {"F7", F::F7, kVt, G::HostKey},
    {"F8", F::F8, kVt, G::HostKey},
    {"F9", F::F9, kVt, G::HostKey},
    {"F10", F::F10, kVt, G::HostKey},
    {"F11", F::F11, kVt, G::HostKey},
    {"F12", F::F12, kVt, G::HostKey},
    {"F13", F::F13, kVt, G::HostKey},
    {"F14", F::F14, kVt, G::HostKey},
    {"F15", F::F15, kVt, G::HostKey},
    {"F16", F::F16, kVt, G::HostKey},
    {"F17", F::F17, kVt, G::HostKey},
    {"F18", F::F18, kVt, G::HostKey},
    {"F19", F::F19, kVt, G::HostKey},
    {"F20", F::F20, kVt, G::HostKey},
    {"Shift-F1", F::ShiftF1, kVt, G::HostKey},
    {"Shift-F2", F::ShiftF2, kVt, G::HostKey},
    {"Shift-F3", F::ShiftF3, kVt, G::HostKey},
    {"Shift-F4", F::ShiftF4, kVt, G::HostKey},
    {"Shift-F5", F::ShiftF5, kVt, G::HostKey},
    {"Shift-F6", F::ShiftF6, kVt, G::HostKey},
    {"Shift-F7", F::ShiftF7, kVt, G::HostKey},
    {"Shift-F8", F::ShiftF8, kVt, G::HostKey},
    {"Shift-F9", F::ShiftF9, kVt, G::HostKey},
    {"Shift-F10", F::ShiftF10, kVt, G::HostKey},
    {"Shift-F11", F::ShiftF11, kVt, G::HostKey},
    {"Shift-F12", F::ShiftF12, kVt, G::HostKey},
    {"Shift-F13", F::ShiftF13, kVt, G::HostKey},
    {"Shift-F14", F::ShiftF14, kVt, G::HostKey},
    {"Shift-F15", F::ShiftF15, kVt, G::HostKey},
    {"Shift-F16", F::ShiftF16, kVt, G::HostKey},
    {"Shift-F17", F::ShiftF17, kVt, G::HostKey},
    {"Shift-F18", F::ShiftF18, kVt, G::HostKey},
    {"Shift-F19", F::ShiftF19, kVt, G::HostKey},
    {"Shift-F20", F::ShiftF20, kVt, G::HostKey},
    {"Return", F::Return, kVt, G::EditingKey},
    {"Num-Pad-0", F::NumPad0, kVt, G::Command},
    {"Num-Pad-1", F::NumPad1, kVt, G::Command},
    {"Num-Pad-2", F::NumPad2, kVt, G::Command},
    {"Num-Pad-3", F::NumPad3, kVt, G::Command},
    {"Num-Pad-4", F::NumPad4, kVt, G::Command},
    {"Num-Pad-5", F::NumPad5, kVt, G::Command},
    {"Num-Pad-6", F::NumPad6, kVt, G::Command},
    {"Num-Pad-7", F::NumPad7, kVt, G::Command},
    {"Num-Pad-8", F::NumPad8, kVt, G::Command},
    {"Num-Pad-9", F::NumPad9, kVt, G::Command},
    {"Num-Pad-/", F::NumPadDivide, kVt, G::Command},
    {"Num-Pad-*", F::NumPadMultiply, kVt, G::Command},
    {"Num-Pad-Minus", F::NumPadMinus, kVt, G::Command},
    {"Num-Pad-Plus", F::NumPadPlus, kVt, G::Command},
    {"Num-Pad-Period", F::NumPadPeriod, kVt, G::Command},
    {"Num-Pad-Comma", F::NumPadComma, kVt, G::Command},
    {"Clear-Display", F::ClearDisplay, kVt, G::EditingKey},
    {"Clear-Buffer", F::ClearBuffer, kVt, G::EditingKey},
    {"Hold", F::Hold, kVt, G::Command},
    {"Telnet-Break", F::TelnetBreak, kVt, G::HostKey},
    {"Telnet-Interrupt-Process", F::TelnetInterruptProcess, kVt, G::HostKey},
    {"Telnet-Abort-Output", F::TelnetAbortOutput, kVt, G::HostKey},
    {"Telnet-Are-You-There", F::TelnetAreYouThere, kVt, G::HostKey},
    {"Telnet-Erase-Character", F::TelnetEraseCharacter, kVt, G::HostKey},
    {"Telnet-Erase-Current-Line", F::TelnetEraseCurrentLine, kVt, G::HostKey},
    {"Toggle-Auto-Print", F::ToggleAutoPrint, kVt, G::Command},
    {"Power-On-Reset", F::PowerOnReset, kVt, G::Command},
    {"Send-Answerback-Msg", F::SendAnswerbackMsg, kVt, G::Command},
    {"Toggle-Scrollback", F::ToggleScrollback, kVt, G::Command},
    {"Scroll-Up-1", F::ScrollUp1, kVt, G::Command},
    {"Scroll-Down-1", F::ScrollDown1, kVt, G::Command},
    {"Scroll-Page-Up", F::ScrollPageUp, kVt, G::Command},
    {"Scroll-Page-Down", F::ScrollPageDown, kVt, G::Command},
    {"Scroll-Top", F::ScrollTop, kVt, G::Command},
    {"Scroll-Bottom", F::ScrollBottom, kVt, G::Command},
    {"System-Request", F::SystemRequest, kBlock, G::HostKey},
    {"Help", F::Help, k5250, G::HostKey},
    {"Roll-Down", F::RollDown, k5250, G::HostKey},
    {"Roll-Up", F::RollUp, k5250, G::HostKey},
    {"Print", F::Print, k5250, G::HostKey},
    {"Field-Minus", F::FieldMinus, k5250, G::EditingKey},
    {"Field-Plus", F::FieldPlus, k5250, G::EditingKey},
    {"Field-Exit", F::FieldExit, k5250, G::EditingKey},
    {"Toggle-APL-Keyboard", F::ToggleAplKeyboard, k3270, G::Command},
    {"Whats-This?", F::WhatsThis, kAll, G::Command},
    {"Record-Backspace", F::RecordBackspace, k5250, G::HostKey},
    {"Toggle-VT-KeypadKey-Mode", F::ToggleVtKeypadKeyMode, kVt, G::Command},
    {"Toggle-VT-CursorKey-Mode", F::ToggleVtCursorKeyMode, kVt, G::Command},
    {"VT-Send-Null", F::VtSendNull, kVt, G::Command},
    {"Check-Hotspot", F::CheckHotspot, kAll, G::Command},
    {"Toggle-CrossHair-Cursor", F::ToggleCrossHairCursor, kAll, G::Command},
    {"Select-Line", F::SelectLine, kAll, G::EditingKey},
    {"Select-Word", F::SelectWord, kAll, G::EditingKey},
    {"Select-Extend", F::SelectExtend, kAll, G::EditingKey},
    {"Select-Extend-Down", F::SelectExtendDown, kAll, G::EditingKey},
    {"Select-Extend-Left", F::SelectExtendLeft, kAll, G::EditingKey},
    {"Select-Extend-Right", F::SelectExtendRight, kAll, G::EditingKey},
    {"Select-Extend-Up", F::SelectExtendUp, kAll, G::EditingKey},
    {"Select-Word-Left", F::SelectWordLeft, kAll, G::EditingKey},
    {"Select-Word-Right", F::SelectWordRight, kAll, G::EditingKey},
    {"Left-Tab", F::LeftTab, kBlock, G::EditingKey},
    {"Open-Session", Cmd(M::NewSession), kAll, G::Command},
    {"Close-Session", Cmd(M::CloseSession), kAll, G::Command},
    {"Print-Screen-Dlg", Cmd(M::PrintScreen), kAll, G::Command},
    {"Save-Screen-Dlg", Cmd(M::SaveScreen), kAll, G::Command},
    {"Toggle-Capture", Cmd(M::Capture), kAll, G::Command},
    {"Exit", Cmd(M::Exit), kAll, G::Command},
    {"Edit-Insert", Cmd(M::Insert), kBlock, G::EditingKey},
    {"Edit-Copy", Cmd(M::Copy), kAll, G::EditingKey},
    {"Edit-Cut", Cmd(M::Cut), kBlock, G::EditingKey},
    {"Edit-Paste", Cmd(M::Paste), kAll, G::EditingKey},
    {"Edit-Paste-Continue", Cmd(M::PasteContinue), kBlock, G::EditingKey},
    {"Edit-Paste-Special", Cmd(M::PasteSpecial), kBlock, G::EditingKey},
    {"Edit-Delete", Cmd(M::Delete), kBlock, G::EditingKey},
    {"Edit-SelectAll", Cmd(M::SelectAll), kAll, G::EditingKey},
    {"Find-Dlg", Cmd(M::Find), kVt, G::EditingKey},
    {"Edit-Paste-Overlay", Cmd(M::PasteOverlay), kBlock, G::EditingKey},
    {"Edit-Copy-Append", Cmd(M::CopyAppend), kAll, G::EditingKey},
    {"Upload", Cmd(M::SendFile), kBlock, G::Command},
    {"Download", Cmd(M::ReceiveFile), kBlock, G::Command},
    {"Font-Larger", Cmd(M::FontLarger), kAll, G::Command},
    {"Font-Smaller", Cmd(M::FontSmaller), kAll, G::Command},
    {"Font-Select", Cmd(M::FontSelect), kAll, G::Command},
    {"Maximize-Font", Cmd(M::FontMaximize), kAll, G::Command},
    {"EHLLAPI-Dlg", Cmd(M::EhllapiSettings), kAll, G::Command},
    {"Keyboard-Mapper", Cmd(M::Keyboard), kAll, G::Command},
    {"Quick-Key-Editor", Cmd(M::QuickKeys), kAll, G::Command},
    {"Edit-Session-Profile", Cmd(M::Options), kAll, G::Command},
    {"Translate-Tables", Cmd(M::TranslateTables), kBlock, G::Command},
    {"AutoSave", Cmd(M::AutoSave), kBlock, G::Command},
    {"Save-Profile", Cmd(M::SaveProfile), kAll, G::Command},
    {"Record-Macro", Cmd(M::MacroRecord), kAll, G::Command},
    {"End-Recording", Cmd(M::MacroEndRecording), kAll, G::Command},
    {"Toggle-Recording-Pause", Cmd(M::MacroPauseRecording), kAll, G::Command},
    {"Poppad-Default", Cmd(M::DefaultPoppad), kAll, G::Command},
    {"Poppad-Custom", Cmd(M::CustomPoppad), kAll, G::Command},
    {"Toggle-Toolbar", Cmd(M::Toolbar), kAll, G::Command},
    {"Help-Keys", Cmd(M::HelpKeys), kAll, G::Command},
    {"Help-Index", Cmd(M::HelpContents), kAll, G::Command},
};

// The characters of the APL set that keys can type, by name.
constexpr KeyFunctionRow kAplCharacters[] = {
    {"A-Underbar", Apl(1089), k3270, G::AplCharacter},
    {"Alpha", Apl(1200), k3270, G::AplCharacter},
    {"B-Underbar", Apl(1090), k3270, G::AplCharacter},
    {"C-Underbar", Apl(1091), k3270, G::AplCharacter},
    {"Circle", Apl(1181), k3270, G::AplCharacter},
    {"Circle-Bar", Apl(1261), k3270, G::AplCharacter},
    {"Circle-Slope", Apl(1231), k3270, G::AplCharacter},
    {"Circle-Star", Apl(1277), k3270, G::AplCharacter},
    {"Circle-Stile", Apl(1229), k3270, G::AplCharacter},
    {"D-Underbar", Apl(1092), k3270, G::AplCharacter},
    {"Del", Apl(1210), k3270, G::AplCharacter},
    {"Del-Stile", Apl(1244), k3270, G::AplCharacter},
    {"Del-Tilde", Apl(1275), k3270, G::AplCharacter},
    {"Delta", Apl(1211), k3270, G::AplCharacter},
    {"Delta-Stile", Apl(1245), k3270, G::AplCharacter},
    {"Delta-Underbar", Apl(1276), k3270, G::AplCharacter},
    {"Dieresis", Apl(1138), k3270, G::AplCharacter},
    {"Dieresis-Dot", Apl(1260), k3270, G::AplCharacter},
    {"Divide", Apl(1208), k3270, G::AplCharacter},
    {"Down-Arrow", Apl(1163), k3270, G::AplCharacter},
    {"Down-Caret", Apl(1144), k3270, G::AplCharacter},
    {"Down-Caret-Tilde", Apl(1227), k3270, G::AplCharacter},
    {"Down-Shoe", Apl(1195), k3270, G::AplCharacter},
    {"Down-Stile", Apl(1166), k3270, G::AplCharacter},
    {"Down-Tack", Apl(1196), k3270, G::AplCharacter},
    {"Down-Tack-Jot", Apl(1278), k3270, G::AplCharacter},
    {"Down-Tack-Up-Tack", Apl(1242), k3270, G::AplCharacter},
    {"E-Underbar", Apl(1093), k3270, G::AplCharacter},
    {"Epsilon", Apl(1201), k3270, G::AplCharacter},
    {"Epsilon-Underbar", Apl(1141), k3270, G::AplCharacter},
    {"Equal-Underbar", Apl(1248), k3270, G::AplCharacter},
    {"F-Underbar", Apl(1094), k3270, G::AplCharacter},
    {"G-Underbar", Apl(1095), k3270, G::AplCharacter},
    {"H-Underbar", Apl(1096), k3270, G::AplCharacter},
    {"I-Underbar", Apl(1097), k3270, G::AplCharacter},
    {"Iota", Apl(1202), k3270, G::AplCharacter},
    {"Iota-Underbar", Apl(1140), k3270, G::AplCharacter},
    {"J-Underbar", Apl(1105), k3270, G::AplCharacter},
    {"Jot", Apl(1199), k3270, G::AplCharacter},
    {"K-Underbar", Apl(1106), k3270, G::AplCharacter},
    {"L-Underbar", Apl(1107), k3270, G::AplCharacter},
    {"Left-Arrow", Apl(1183), k3270, G::AplCharacter},
    {"Left-Brace", Apl(1216), k3270, G::AplCharacter},
    {"Left-Bracket", Apl(1197), k3270, G::AplCharacter},
    {"Left-Bracket-Right-Bracket", Apl(1228), k3270, G::AplCharacter},
    {"Left-Paren", Apl(1217), k3270, G::AplCharacter},
    {"Left-Shoe", Apl(1179), k3270, G::AplCharacter},
    {"M-Underbar", Apl(1108), k3270, G::AplCharacter},
    {"N-Underbar", Apl(1109), k3270, G::AplCharacter},
    {"Not-Equal", Apl(1214), k3270, G::AplCharacter},
    {"Not-Greater", Apl(1164), k3270, G::AplCharacter},
    {"Not-Less", Apl(1198), k3270, G::AplCharacter},
    {"O-Underbar", Apl(1110), k3270, G::AplCharacter},
    {"Omega", Apl(1204), k3270, G::AplCharacter},
    {"Overbar", Apl(1184), k3270, G::AplCharacter},
    {"P-Underbar", Apl(1111), k3270, G::AplCharacter},
    {"Q-Underbar", Apl(1112), k3270, G::AplCharacter},
    {"Quad", Apl(1168), k3270, G::AplCharacter},
    {"Quad-Divide", Apl(1262), k3270, G::AplCharacter},
    {"Quad-Jot", Apl(1139), k3270, G::AplCharacter},
    {"Quad-Quote", Apl(1246), k3270, G::AplCharacter},
    {"Quote-Dot", Apl(1243), k3270, G::AplCharacter},
    {"R-Underbar", Apl(1113), k3270, G::AplCharacter},
    {"Rho", Apl(1203), k3270, G::AplCharacter},
    {"Right-Arrow", Apl(1167), k3270, G::AplCharacter},
    {"Right-Brace", Apl(1232), k3270, G::AplCharacter},
    {"Right-Bracket", Apl(1213), k3270, G::AplCharacter},
    {"Right-Paren", Apl(1233), k3270, G::AplCharacter},
    {"Right-Shoe", Apl(1178), k3270, G::AplCharacter},
    {"S-Underbar", Apl(1122), k3270, G::AplCharacter},
    {"Slash-Bar", Apl(1258), k3270, G::AplCharacter},
    {"Slope", Apl(1207), k3270, G::AplCharacter},
    {"Slope-Bar", Apl(1259), k3270, G::AplCharacter},
    {"Stile", Apl(1215), k3270, G::AplCharacter},
    {"Superscript-0", Apl(1264), k3270, G::AplCharacter},
    {"Superscript-1", Apl(1265), k3270, G::AplCharacter},
    {"Superscript-2", Apl(1266), k3270, G::AplCharacter},
    {"Superscript-3", Apl(1267), k3270, G::AplCharacter},
    {"Superscript-4", Apl(1268), k3270, G::AplCharacter},
    {"Superscript-5", Apl(1269), k3270, G::AplCharacter},
    {"Superscript-6", Apl(1270), k3270, G::AplCharacter},
    {"Superscript-7", Apl(1271), k3270, G::AplCharacter},
    {"Superscript-8", Apl(1272), k3270, G::AplCharacter},
    {"Superscript-9", Apl(1273), k3270, G::AplCharacter},
    {"T-Underbar", Apl(1123), k3270, G::AplCharacter},
    {"Tilde", Apl(1152), k3270, G::AplCharacter},
    {"Times", Apl(1206), k3270, G::AplCharacter},
    {"U-Underbar", Apl(1124), k3270, G::AplCharacter},
    {"Up-Arrow", Apl(1162), k3270, G::AplCharacter},
    {"Up-Caret", Apl(1137), k3270, G::AplCharacter},
    {"Up-Caret-Tilde", Apl(1226), k3270, G::AplCharacter},
    {"Up-Shoe", Apl(1194), k3270, G::AplCharacter},
    {"Up-Shoe-Jot", Apl(1247), k3270, G::AplCharacter},
    {"Up-Stile", Apl(1165), k3270, G::AplCharacter},
    {"Up-Tack", Apl(1212), k3270, G::AplCharacter},
    {"Up-Tack-Jot", Apl(1263), k3270, G::AplCharacter},
    {"V-Underbar", Apl(1125), k3270, G::AplCharacter},
    {"W-Underbar", Apl(1126), k3270, G::AplCharacter},
    {"X-Underbar", Apl(1127), k3270, G::AplCharacter},
    {"Y-Underbar", Apl(1128), k3270, G::AplCharacter},
    {"Z-Underbar", Apl(1129), k3270, G::AplCharacter},
};

// A second name under which a function can be read. Aliases take no part in formatting or in the
// picker's list, so a text read as "Insert" is written back as "Toggle-Insert".
struct Alias {
    const char* name;
    FunctionCode code;
};

// Kept apart from the main table so that each of these codes keeps its main name when formatted.
// No alias here equals a name in the tables; one that did would hide that row, because aliases are
// tried first.
constexpr Alias kAliases[] = {
    {"Flip-Attribute", F::ToggleAttribute}, {"Insert", F::ToggleInsert},
    {"Entry-Assist", F::ToggleEntryAssist}, {"Word-Wrap", F::ToggleWordWrap},
    {"Preferences", Cmd(M::Options)},
};

// Alphabetical without regard to case, with the numbers inside names in numeric order (F2 before F10).
bool ComesBefore(std::string_view a, std::string_view b) {
    // Each name has its own index, because equal numbers may be written with different lengths, as
    // in "7" and "07", and the positions then drift apart.
    std::size_t i = 0, j = 0;
    // The cast matters: isdigit and tolower are undefined for negative values other than EOF,
    // which a plain char above 127 can have.
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        // Numbers are compared whole only where both names have a digit. A digit against another
        // character falls through to the comparison of single characters.
        if (digit(a[i]) && digit(b[j])) {
            // For "F2" and "F10" this compares 2 with 10 and puts F2 first, where comparing by
            // character would put '1' before '2' and so F10 first.
            const int x = ParseInt(a.substr(i)), y = ParseInt(b.substr(j));
            if (x != y) return x < y;
            while (i < a.size() && digit(a[i])) ++i;
            while (j < b.size() && digit(b[j])) ++j;
            // The numbers were equal and both indexes now stand behind them, so the comparison
            // goes on with whatever text follows.
            continue;
        }
        // Lower case on both sides makes the order independent of case. A hyphen has a lower value
        // than any letter, so "Select-Word" would come before "Selected".
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[j]));
        if (x != y) return x < y;
        ++i, ++j;
    }
    // Reached when one name is used up without a difference. The one with less text left comes
    // first, so "Del" precedes "Del-Stile". Two equal names give false in both directions, which
    // std::sort requires of its comparison.
    return a.size() - i < b.size() - j;
}

// Builds the list in two independently sorted parts, key functions first and APL characters after
// them. Sorting the whole at once would mix the APL names in among the keys, for example "Alpha"
// before "Attention".
std::vector<KeyFunctionRow> SortedTable() {
    const auto byName = [](const KeyFunctionRow& a, const KeyFunctionRow& b) {
        return ComesBefore(a.name, b.name);
    };
    std::vector<KeyFunctionRow> rows(std::begin(kKeyFunctions), std::end(kKeyFunctions));
    std::sort(rows.begin(), rows.end(), byName);
    // The insertion may move the vector's storage, so the start of the APL part is taken from the
    // iterator that insert returns; one obtained beforehand could be invalid.
    const auto apl = rows.insert(rows.end(), std::begin(kAplCharacters), std::end(kAplCharacters));
    // Sorts from the first APL row onwards only, leaving the order of the key functions as it is.
    std::sort(apl, rows.end(), byName);
    return rows;
}

// Without a class every row qualifies. With one, the row's set must contain it: "Help" is listed
// for 5250 alone, so it passes for 5250 or for no class, but not for 3270.
bool Includes(std::optional<TerminalClass> terminal, const KeyFunctionRow& row) {
    return !terminal || HasAny(row.terminals, *terminal);
}

// Turns a plain number into a function code, for characters and for the negative quick-key and
// macro codes that are calculated rather than listed. No range is checked here; the callers work
// out a valid value first.
constexpr FunctionCode CodeOf(int value) {
    return static_cast<FunctionCode>(value);
}

}  // namespace

// The list is built on the first call and never changed afterwards. The span returned here, and
// the row pointers that FindFunctionRow takes from it, therefore stay valid until the program's
// static objects are destroyed.
std::span<const KeyFunctionRow> KeyFunctionTable() {
    static const std::vector<KeyFunctionRow> table = SortedTable();
    return table;
}

// Tries the "Menu-" prefix, then the aliases, then the table, and returns the first match. The
// name is a view passed by value, so cutting the prefix off does not affect the caller's text.
FunctionCode LookupFunctionName(std::optional<TerminalClass> terminal, std::string_view name) {
    constexpr std::string_view kMenuPrefix = "Menu-";
    // Two names exist both as a key function and as a menu command, and the prefix tells them
    // apart: "Save-Screen" gives F::SaveScreen, while "Menu-Save-Screen" gives the menu's code,
    // which the table lists as "Save-Screen-Dlg". For other names the prefix is simply dropped, so
    // "Menu-Exit" is looked up as "Exit".
    if (StartsWithIgnoringCase(name, kMenuPrefix)) {
        name.remove_prefix(kMenuPrefix.size());
        if (EqualsIgnoringCase(name, "Save-Screen")) return Cmd(M::SaveScreen);
        if (EqualsIgnoringCase(name, "Print-Screen")) return Cmd(M::PrintScreen);
    }
    // The terminal class plays no part in this step; it is applied to the rows of the table below.
    for (const Alias& alias : kAliases) {
        if (EqualsIgnoringCase(name, alias.name)) return alias.code;
    }
    // A linear search that can skip a row with the right name because it belongs to another class.
    // The result is then None, just as for an unknown name.
    for (const KeyFunctionRow& row : KeyFunctionTable()) {
        if (Includes(terminal, row) && EqualsIgnoringCase(name, row.name)) return row.code;
    }
    return F::None;
}

// The reverse of the table search in LookupFunctionName. Should several rows valid for the class
// share a code, the one earliest in the sorted list supplies the name. Callers must allow for
// null, both for an unknown code and for a code that the class does not have.
const KeyFunctionRow* FindFunctionRow(std::optional<TerminalClass> terminal, FunctionCode code) {
    for (const KeyFunctionRow& row : KeyFunctionTable()) {
        if (row.code == code && Includes(terminal, row)) return &row;
    }
    return nullptr;
}

// Codes count downwards from the first code of the entry's kind by the entry's index. With a macro
// at index 2 and a quick-key at index 3, the codes are kFirstMacroCode - 2 and kFirstQuickKeyCode
// - 3. Both kinds share one index, so each kind's codes have gaps where entries of the other kind
// stand.
FunctionCode QuickKeyNames::find(std::string_view name) const {
    if (name.empty()) return F::None;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        // The stored kind picks the base, not anything the caller asks for, so the result can be a
        // code of either kind. Callers that care must test it with IsMacro.
        if (EqualsIgnoringCase(entries_[index].name, name)) {
            const int offset = static_cast<int>(index);
            return CodeOf(entries_[index].kind == QuickKeyKind::Macro ? kFirstMacroCode - offset
                                                                      : kFirstQuickKeyCode - offset);
        }
    }
    return F::None;
}

// Entries are only ever appended, because inserting or removing one in the middle would shift the
// codes of those behind it. A name that is already there keeps its first kind: adding a known
// quick-key name as a macro returns the quick-key's code and changes nothing.
FunctionCode QuickKeyNames::add(std::string_view name, QuickKeyKind kind) {
    // The test for an empty name leaves with the None that find returned for it. Without it an
    // empty entry would be stored that find could never return.
    if (const FunctionCode known = find(name); known != F::None || name.empty()) return known;
    // The limit keeps every index below kMaxEntries, so the codes of each kind reach at most 4095
    // below that kind's first code.
    if (entries_.size() >= kMaxEntries) return F::None;
    // Longer names are cut to this many characters, and the entry holds its own copy, so the
    // caller's text need not outlive the call.
    constexpr std::size_t kLongestName = 127;
    entries_.push_back({kind, std::string(name.substr(0, kLongestName))});
    // Looks up the text as stored rather than the argument, since a name that was cut would not
    // match its own entry in full length.
    return find(entries_.back().name);
}

// Undoes the calculation in find: kFirstMacroCode - 2 leads back to index 2. Codes of zero and
// above belong to characters and named functions and have no entry here.
std::optional<std::string> QuickKeyNames::name(FunctionCode code) const {
    const int value = ToInt(code);
    if (value >= 0) return std::nullopt;
    // The index is unsigned, so a code above its kind's first code would wrap to a huge number,
    // and the size test that follows turns that away along with indexes past the end.
    const std::size_t index = IsMacro(code) ? kFirstMacroCode - value : kFirstQuickKeyCode - value;
    if (index >= entries_.size()) return std::nullopt;
    return entries_[index].name;
}

// Parsing and formatting both go through this one object, created on first use. Codes taken from
// another QuickKeyNames object would be formatted with the names found at the same positions here,
// or with none.
QuickKeyNames& ProgramQuickKeyNames() {
    static QuickKeyNames names;
    return names;
}

// The value alone decides the kind of text: from kFirstKeyFunctionCode up it is a named function,
// below zero a quick-key or macro, and between them a character. The empty string means that the
// code has no text, either because it is zero, its entry is unknown, or the terminal class lacks
// the function.
std::string FormatFunctionCode(std::optional<TerminalClass> terminal, FunctionCode code,
                               ActionTextForm form) {
    const int value = ToInt(code);
    const bool longForm = form == ActionTextForm::Long;
    if (value >= kFirstKeyFunctionCode) {
        const KeyFunctionRow* row = FindFunctionRow(terminal, code);
        return row ? row->name : "";
    }
    if (value < 0) {
        // The short form puts '$' before a macro and '!' before a quick-key, which is how
        // ParseFunctionCode knows the kind when it reads the text back. The long form drops the
        // mark, so the kind must then come from elsewhere, as it does in ParsePickedFunction.
        const std::optional<std::string> name = ProgramQuickKeyNames().name(code);
        if (!name) return "";
        return longForm ? *name : (IsMacro(code) ? "$" : "!") + *name;
    }
    // Zero has to leave here, as the next step would otherwise write it as the control character
    // '^@'.
    if (value == 0) return "";
    // Control characters are shown with a caret and the character 64 places higher: 1 becomes '^A'
    // and 27 becomes '^['. From the blank upwards the character stands for itself, so 65 becomes
    // 'A'.
    const std::string quoted = value < ' ' ? Format("'^%c'", value + 64) : Format("'%c'", value);
    // The long form adds the value in decimal and in hexadecimal with at least two digits, so 9
    // reads '^I'  (9, 0x09). ParseFunctionCode looks no further than the third character of a
    // quoted text and so reads this form too.
    return longForm ? Format("%s  (%i, 0x%2.2X)", quoted.c_str(), value, value) : quoted;
}

// The first character selects the kind of text, matching the short form that FormatFunctionCode
// writes. Reading a '!' or '$' text changes the program's table when the name is new; a mark with
// nothing after it gives None and adds nothing.
FunctionCode ParseFunctionCode(std::optional<TerminalClass> terminal, std::string_view text) {
    if (text.starts_with('!')) return ProgramQuickKeyNames().add(text.substr(1), QuickKeyKind::QuickKey);
    if (text.starts_with('$')) return ProgramQuickKeyNames().add(text.substr(1), QuickKeyKind::Macro);
    if (!text.starts_with('\'')) return LookupFunctionName(terminal, text);
    // Quoted text that cannot be understood becomes a blank rather than None, so a caller cannot
    // recognise a malformed character by testing for None.
    constexpr FunctionCode kBlank = CodeOf(' ');
    if (text.size() < 3) return kBlank;
    // Read as unsigned so that characters above 127 give positive codes. The byte 0xE9 becomes
    // 233; as a signed char it would be -23 and fall among the quick-key and macro codes.
    const auto second = static_cast<unsigned char>(text[1]);
    const auto third = static_cast<unsigned char>(text[2]);
    // A closing quote in third place means one plain character between the quotes. This also
    // covers the two special cases: ''' is the quote itself, and '^' is the caret, not the start
    // of a control character.
    if (third == '\'') return CodeOf(second);
    // The caret form: in '^A' the third character is 65, which gives 65 - 64 = 1. The range from
    // '@' to '_' covers the values 0 to 31, so a lower-case letter such as the one in '^a' falls
    // outside it and gives a blank.
    if (third >= '@' && third <= '_') return CodeOf(third - '@');
    return kBlank;
}

// The picked text carries no '!' or '$', so the group has to say which kind of name it is. As with
// ParseFunctionCode, an unknown quick-key or macro name is added to the program's table, and a
// known one keeps the kind it was first given.
FunctionCode ParsePickedFunction(std::optional<TerminalClass> terminal, FunctionGroup group,
                                 std::string_view text) {
    switch (group) {
        // The check for the opening quote comes first because ParseFunctionCode would take other
        // text for a function name, or for a quick-key or macro to be added.
        case G::Character: return text.starts_with('\'') ? ParseFunctionCode(terminal, text) : F::None;
        case G::QuickKey: return ProgramQuickKeyNames().add(text, QuickKeyKind::QuickKey);
        case G::Macro: return ProgramQuickKeyNames().add(text, QuickKeyKind::Macro);
        // Covers commands, host keys, editing keys and APL characters, which share the one list of
        // names. The row's own group is not compared with the one passed in; the name and the
        // terminal class decide.
        default: return LookupFunctionName(terminal, text);
    }
}

}  // namespace vantro
