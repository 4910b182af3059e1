// The one code space for all that a key, button, poppad entry, hotspot, mouse action or menu can do.
#pragma once

#include <cstdint>

#include "shared/bytes.h"
#include "shared/enums.h"
#include "shared/menu_command_id.h"

namespace vantro {

// Only the key functions have names here; the other ranges are told apart by the routines below.
enum class FunctionCode : std::int32_t {
    None = 0,
    Pf1 = 256,
    Pf2 = 257,
    Pf3 = 258,
    Pf4 = 259,
    Pf5 = 260,
    Pf6 = 261,
    Pf7 = 262,
    Pf8 = 263,
    Pf9 = 264,
    Pf10 = 265,
    Pf11 = 266,
    Pf12 = 267,
    Pf13 = 268,
    Pf14 = 269,
    Pf15 = 270,
    Pf16 = 271,
    Pf17 = 272,
    Pf18 = 273,
    Pf19 = 274,
    Pf20 = 275,
    Pf21 = 276,
    Pf22 = 277,
    Pf23 = 278,
    Pf24 = 279,
    Reset = 280,
    Enter = 281,
    Pa1 = 282,
    Pa2 = 283,
    Pa3 = 284,
    Clear = 285,
    TestRequest = 286,
    CursorSelect = 287,
    Left = 288,
    Right = 289,
    Up = 290,
    Down = 291,
    FastLeft = 292,
    FastRight = 293,
    FastUp = 294,
    FastDown = 295,
    MoveToEnd = 296,
    Newline = 297,
    Home = 298,
    WordRight = 299,
    WordLeft = 300,
    Tab = 301,
    BackTab = 302,
    PrevSession = 303,
    NextSession = 304,
    ResetTypeAhead = 305,
    ToggleInsert = 306,
    EraseEof = 307,
    EraseInput = 308,
    Backspace = 309,
    Delete = 310,
    DeleteWord = 311,
    ToggleAttribute = 312,
    AlaPrefix = 313,
    Duplicate = 314,
    FieldMark = 315,
    Substitute = 316,
    ToggleEntryAssist = 317,
    ToggleWordWrap = 318,
    Pause = 319,
    Password = 320,
    CancelPrinting = 321,
    Attention = 322,
    MouseToCursor = 323,
    ShowTrackMenu = 324,
    MoveCursorEnter = 325,
    MoveCursorCursorSelect = 326,
    ToggleTracing = 327,
    PrintRawLpt1 = 328,
    PrintRawLpt2 = 329,
    PrintRawLpt3 = 330,
    SaveScreen = 331,
    PrintScreen = 333,
    RunProgramDlg = 334,
    Run = 335,
    IPause = 336,
    CloseWindow = 337,
    PrintRaw = 338,
    PromptDemoFile = 339,
    ShowDemoFile = 340,
    PromptPassword = 341,
    RunMacroDlg = 342,
    RunScript = 343,
    StartSession = 344,
    ChangeGraphicsCursor = 345,
    Escape = 346,
    DeadKey = 347,
    Find = 348,
    InsertHere = 349,
    Remove = 350,
    Select = 351,
    Prev = 352,
    Next = 353,
    PageUp = 354,
    PageDown = 355,
    End = 356,
    F1 = 357,
    F2 = 358,
    F3 = 359,
    F4 = 360,
    F5 = 361,
    F6 = 362,
    F7 = 363,
    F8 = 364,
    F9 = 365,
    F10 = 366,
    F11 = 367,
    F12 = 368,
    F13 = 369,
    F14 = 370,
    F15 = 371,
    F16 = 372,
    F17 = 373,
    F18 = 374,
    F19 = 375,
    F20 = 376,
    ShiftF1 = 377,
    ShiftF2 = 378,
    ShiftF3 = 379,
    ShiftF4 = 380,
    ShiftF5 = 381,
    ShiftF6 = 382,
    ShiftF7 = 383,
    ShiftF8 = 384,
    ShiftF9 = 385,
    ShiftF10 = 386,
    ShiftF11 = 387,
    ShiftF12 = 388,
    ShiftF13 = 389,
    ShiftF14 = 390,
    ShiftF15 = 391,
    ShiftF16 = 392,
    ShiftF17 = 393,
    ShiftF18 = 394,
    ShiftF19 = 395,
    ShiftF20 = 396,
    Return = 397,
    NumPad0 = 400,
    NumPad1 = 401,
    NumPad2 = 402,
    NumPad3 = 403,
    NumPad4 = 404,
    NumPad5 = 405,
    NumPad6 = 406,
    NumPad7 = 407,
    NumPad8 = 408,
    NumPad9 = 409,
    NumPadDivide = 410,
    NumPadMultiply = 411,
    NumPadMinus = 412,
    NumPadPlus = 413,
    NumPadPeriod = 414,
    NumPadComma = 415,
    ClearDisplay = 416,
    ClearBuffer = 417,
    Hold = 418,
    TelnetBreak = 419,
    TelnetInterruptProcess = 420,
    TelnetAbortOutput = 421,
    TelnetAreYouThere = 422,
    TelnetEraseCharacter = 423,
    TelnetEraseCurrentLine = 424,
    ToggleAutoPrint = 425,
    PowerOnReset = 426,
    SendAnswerbackMsg = 427,
    ToggleScrollback = 428,
    ScrollUp1 = 429,
    ScrollDown1 = 430,
    ScrollPageUp = 431,
    ScrollPageDown = 432,
    ScrollTop = 433,
    ScrollBottom = 434,
    SystemRequest = 436,
    Help = 438,
    RollDown = 439,
    RollUp = 440,
    Print = 441,
    FieldMinus = 442,
    FieldPlus = 443,
    FieldExit = 444,
    ToggleAplKeyboard = 445,
    WhatsThis = 446,
    RecordBackspace = 447,
    OpenWebAddress = 448,
    ToggleVtKeypadKeyMode = 450,
    ToggleVtCursorKeyMode = 451,
    VtSendNull = 452,
    CheckHotspot = 455,
    ToggleCrossHairCursor = 456,
    SelectLine = 458,
    SelectWord = 459,
    SelectExtend = 460,
    SelectExtendDown = 461,
    SelectExtendLeft = 462,
    SelectExtendRight = 463,
    SelectExtendUp = 464,
    SelectWordLeft = 465,
    SelectWordRight = 466,
    LeftTab = 467,
};

inline constexpr int kFirstMacroCode = -4097;  // and downwards
inline constexpr int kFirstQuickKeyCode = -1;  // and downwards
inline constexpr int kFirstKeyFunctionCode = 256;
inline constexpr int kFirstAlaCode = 768;
inline constexpr int kFirstAplCode = 1024;
inline constexpr int kLastAplCode = 1279;
inline constexpr int kFirstCommandCode = 4000;

constexpr FunctionCode CharacterCode(Byte character) {
    return static_cast<FunctionCode>(character);
}

constexpr FunctionCode CommandCode(MenuCommandId command) {
    return static_cast<FunctionCode>(command);
}

constexpr bool IsBetween(FunctionCode code, FunctionCode first, FunctionCode last) {
    return code >= first && code <= last;
}

constexpr bool IsMacro(FunctionCode code) {
    return ToInt(code) <= kFirstMacroCode;
}

constexpr bool IsQuickKey(FunctionCode code) {
    return ToInt(code) <= kFirstQuickKeyCode && !IsMacro(code);
}

constexpr bool IsCharacter(FunctionCode code) {
    return ToInt(code) >= 0 && ToInt(code) < kFirstKeyFunctionCode;
}

constexpr bool IsAlaCharacter(FunctionCode code) {
    return ToInt(code) >= kFirstAlaCode && ToInt(code) < kFirstAplCode;
}

constexpr bool IsAplCharacter(FunctionCode code) {
    return ToInt(code) >= kFirstAplCode && ToInt(code) <= kLastAplCode;
}

constexpr bool IsMenuCommand(FunctionCode code) {
    return ToInt(code) >= kFirstCommandCode;
}

// What came of running a function. Callers outside the program see these numbers.
enum class KeyResult {
    Done = 0,
    SentToHost = 1,
    Refused = 2,
    Pause = 3,
    InteractivePause = 4,
};

// Whether a function that sends an AID goes on to wait for the host to unlock the keyboard.
enum class AfterAid { Return, WaitForUnlock };

}  // namespace vantro
