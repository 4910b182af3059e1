// The settings of one session, with their defaults. shared/profile_keys.h gives their keys.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "shared/function_code.h"
#include "shared/session_type.h"
#include "shared/toolbar_layout.h"
#include "shared/translate_table.h"

namespace vantro {

inline constexpr char kProgramWord[] = "VANTRO";

// Choices are stored as these numbers. Those above 100 are also the ids of their radio buttons.
enum class CursorType { Underline, Block, Bar };
enum class DisconnectAction { CloseWindow, KeepWindow, Reconnect, OfferNewSession };
enum class Encryption { None, Standard, Veil };
enum class XferStartAction { None = 200, Home = 201, Enter = 202, Clear = 203 };
enum class XferHostType { Cms = 257, Tso = 258, Cics = 259 };
enum class PasteMode { Block = 387, FieldByField = 388, Separated = 389, Keystrokes = 600, Overlay = 601 };
enum class PasteSeparator { Tab = 390, Comma = 391, CarriageReturn = 392 };
enum class SwitchingType { FitFont = 417, ResizeWindow = 418, KeepEachSize = 451 };
enum class PassthruMode { Escape = 421, Dle = 422 };
enum class PrintDestination { Printer = 425, Lpt1 = 426, Lpt2 = 427, Lpt3 = 428, Clipboard = 429 };
enum class XferMedium { File = 430, Clipboard = 431 };
enum class SaveMode { Ascii = 447, Ansi = 448 };
enum class PageLocation { Centered = 485, UpperLeft = 486 };
enum class VtStatusLine { None = 540, HostWritable = 541, Indicator = 542 };
enum class VtCaptureMode { Raw = 546, Text = 547 };
enum class ColumnSeparators { Dots = 587, Lines = 588 };
enum class CutMode { Blanks = 597, Nulls = 598, DeleteAndShift = 599 };

inline constexpr int kLogicalColorCount = 16;
inline constexpr int kNoMargin = -1;

// Logical colour numbers, by the kind of cell.
using ColorTable = std::array<int, 34>;
using VtColorTable = std::array<int, 17>;

using TabStops = std::array<bool, 150>;
using MouseActions = std::array<FunctionCode, 16>;

struct Profile {
    std::string name;
    SessionType type = SessionType::Terminal3270;
    // Set by a start request that names the type: it wins over the stored type at the next read.
    std::optional<SessionType> requestedType;
    // The profile was stored for another type, so its colours, toolbar, mouse and keys do not apply.
    bool typeChanged = false;

    // Host
    std::string sessionName;
    std::string gatewayName;
    int ipPort = 23;
    int connectTimeout = 30;
    std::string telnetName;
    std::string luName;
    bool tn3270e = true;
    bool autoConnect = false;
    DisconnectAction onDisconnect = DisconnectAction::KeepWindow;
    std::string autoStartQuickKey;
    bool rerunAutoQuickKey = true;
    std::string password;
    bool passwordFromPrompt = false;

    // Stored only: nothing acts on these
    Encryption encryption = Encryption::None;
    std::string encryptionPassword;
    bool kerberosAuthentication = false;
    bool kerberosEncryption = false;
    int kerberosVersion = 4;
    int alaDisplayMode = 107;
    int alaInputMode = 104;

    // 3270 and 5250 terminals
    int model = 2;
    bool terminal3279 = true;
    bool extendedAttributes = true;
    bool customSize = false;
    int customRows = 24;
    int customColumns = 100;
    bool forceAlternateSize = false;
    bool openToAlternateSize = false;
    bool sendOemReply = true;
    bool confirmHostRequests = true;
    ColumnSeparators columnSeparators = ColumnSeparators::Dots;
    bool autoSkip5250 = true;

    // Keyboard
    std::string keyboard = "Default";
    std::string alaKeyboard = "ALA";
    bool typeAhead = false;
    bool autoKeyboardUnlock = true;
    bool insert3278 = true;
    bool convertNulls = false;
    bool alwaysAutoSkip = false;
    bool multiLineDelete = false;
    bool multiLineInsert = true;
    bool respectNumeric = false;
    bool alaSupport = false;

    // Entry assist; columns count from 0
    bool entryAssist = false;
    bool wordWrap = true;
    int leftMargin = kNoMargin;
    int rightMargin = kNoMargin;
    int bellMargin = kNoMargin;
    TabStops tabStops{};

    // Display
    ColorTable foregroundColors{};
    ColorTable backgroundColors{};
    CursorType cursorType = CursorType::Block;
    bool solidCursor = false;
    bool showNulls = false;
    bool blinkToItalic = true;
    bool showHotspots = false;
    bool displayUpperCase = false;
    bool alwaysOutline = false;
    bool displayRowColumn = true;
    bool sound = true;
    bool notify = false;

    // Window
    bool toolbarShown = true;
    ToolbarLayout toolbar;
    bool fontProportional = true;
    bool displayBorder = true;
    bool forceExactWindowSize = false;
    SwitchingType switchingType = SwitchingType::FitFont;
    bool saveFontInfoOnExit = true;
    bool saveProfileOnClose = false;
    bool titleProgramName = false;
    bool titleShortName = true;
    bool titleLongName = false;
    bool titleProfileName = true;
    bool titleDimensions = false;
    bool titleSeparator = true;

    // Mouse and clipboard
    MouseActions mouseActions{};
    bool mouseAutoCopy = false;
    bool reverseVideoSelect = false;
    bool fieldCopyMode = false;
    PasteMode pasteMode = PasteMode::Block;
    PasteSeparator pasteSeparator = PasteSeparator::Tab;
    CutMode cutMode = CutMode::DeleteAndShift;

    // File transfer
    std::string hostTransferProgram = "IND$FILE";
    XferHostType xferHostType = XferHostType::Cms;
    XferStartAction xferStartAction = XferStartAction::None;
    int xferBlockSize = 2000;
    int xferHostCodePage = 0;
    int xferPcCodePage = 0;
    XferMedium downloadTo = XferMedium::File;
    XferMedium uploadFrom = XferMedium::File;
    bool autoClearXferMonitor = false;

    // Printing and saving
    bool printBorder = false;
    bool printOia = true;
    bool printRawFormfeed = true;
    PageLocation printPageLocation = PageLocation::Centered;
    PassthruMode passthruMode = PassthruMode::Escape;
    PrintDestination hostPrintOutput = PrintDestination::Printer;
    std::string printerInit;
    std::string printerDeinit;
    std::string saveFilename;
    bool saveAppend = true;
    bool saveConfirm = false;
    SaveMode saveMode = SaveMode::Ascii;

    // Translation
    bool privateTranslateTables = false;
    std::string privateLanguage;
    TranslateTable privateTable;

    // Outside programs
    std::string ftpProgram = "FTP.EXE";
    std::string webProgram = "NETSCAPE.EXE";

    // VT terminals
    VtTerminalType vtTerminalType = VtTerminalType::Vt220;
    VtColorTable vtForegroundColors{};
    VtColorTable vtBackgroundColors{};
    int vtLines = 24;
    int vtColumns = 80;
    int vtPages = 1;
    VtStatusLine vtStatusLine = VtStatusLine::Indicator;
    int vtSupplementalSet = '{';  // a designator, like the next
    int vtNationalSet = 0;
    bool vtNationalSet7Bit = false;
    VtCaptureMode vtCaptureMode = VtCaptureMode::Text;
    bool vt8BitMode = false;
    bool vtLocalEcho = false;
    bool vtAutoWrap = false;
    bool vtBackspaceIsDelete = false;
    bool vtCrToCrLf = false;
    bool vtSmoothScroll = false;
    int vtSmoothScrollSpeed = 2;
    bool vtTrueDisplay = true;
    std::string vtAnswerback;
    bool vtConcealAnswerback = false;
    bool vtKeypadMode = false;
    bool vtCursorKeyMode = false;
    bool vtResetOnRestart = false;
    int scrollbackSize = 100;
    bool scrollbackNoBlanks = false;
    bool scrollbackScrollBar = true;
    bool scrollbackSaveAttributes = false;
};

// Adds the defaults that depend on the session's type and number.
Profile DefaultProfile(SessionType type, int sessionNumber = 0);

// Puts back the built-in colour tables of the profile's type.
void ResetSessionColors(Profile& profile);

MouseActions DefaultMouseActions(SessionType type);

}  // namespace vantro
