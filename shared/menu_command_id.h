// The commands of the session window's menus. Resource scripts write MenuCommandId_Name.
#pragma once

#include <cstdint>

namespace vantro {

enum class MenuCommandId : std::int32_t {
    NewSession = 4001,
    CloseSession = 4002,
    PrintScreen = 4003,
    SaveScreen = 4004,
    Capture = 4005,
    RunProgram = 4006,
    Exit = 4007,
    Connect = 4008,
    Disconnect = 4009,

    Insert = 4021,
    Copy = 4022,
    Cut = 4023,
    Paste = 4024,
    PasteContinue = 4025,
    PasteSpecial = 4026,
    Delete = 4027,
    SelectAll = 4028,
    Find = 4029,
    Collapse = 4030,
    Expand = 4031,
    PasteOverlay = 4032,
    CopyAppend = 4033,

    SendFile = 4041,
    ReceiveFile = 4042,
    FtpProgram = 4043,

    FontLarger = 4061,
    FontSmaller = 4062,
    FontSelect = 4063,
    FontMaximize = 4064,

    EhllapiSettings = 4081,
    Hotspots = 4082,
    Keyboard = 4083,
    QuickKeys = 4084,
    Poppads = 4085,
    Options = 4086,
    TranslateTables = 4087,
    AutoSave = 4088,
    SaveProfile = 4089,

    MacroEdit = 4101,
    MacroRun = 4102,
    MacroStop = 4103,
    MacroContinue = 4104,
    MacroRecord = 4105,
    MacroEndRecording = 4106,
    MacroPauseRecording = 4107,
    MacroCancelRecording = 4108,

    DefaultPoppad = 4121,
    CustomPoppad = 4122,
    Toolbar = 4123,

    Cascade = 4141,
    FirstSession = 4142,
    LastSession = 4167,

    UsingHelp = 4180,
    MacroEngineHelp = 4181,
    MacroLanguageHelp = 4182,
    HelpOnHelp = 4183,
    HelpKeys = 4184,
    HelpContents = 4185,
    About = 4186,

    TelnetAreYouThere = 4201,
    TelnetBreak = 4202,
    TelnetAbortOutput = 4203,
    TelnetInterruptProcess = 4204,
};

}  // namespace vantro
