// The block of a session that other processes map. Its offsets are an interface and are the same in
// 32-bit and 64-bit builds. It holds no pointer and owns nothing.
//
// Ranges of the type Published hold copies of the profile's settings for outside readers, at the offsets
// that shared/profile_keys.h gives. The program itself reads Session::profile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shared/bytes.h"
#include "shared/function_code.h"
#include "shared/session_type.h"

namespace vantro {

using Flag = std::int32_t;
// Windows guarantees that window, GDI and kernel handles fit.
using Handle32 = std::int32_t;
template <std::size_t Size>
using Reserved = std::array<Byte, Size>;
template <std::size_t Size>
using Published = std::array<Byte, Size>;

inline constexpr int kDefaultRows = 24;
inline constexpr int kDefaultColumns = 80;
inline constexpr int kStandardPlaneSize = 27 * 132;
inline constexpr int kLargePlaneSize = 50 * 150;
// VT and line-mode screens keep this many positions per row, whatever their width.
inline constexpr int kVtRowLength = 132;
inline constexpr int kMaxVtLines = 144;
inline constexpr int kMaxFields = 768;
inline constexpr int kTypeAheadSlots = 128;

enum class ChangeBits : std::uint16_t {
    None = 0,
    Ps = 1,
    Oia = 2,
    Cursor = 4,
    Alarm = 8,
    BaseColor = 16,
    Model = 32,
    Power = 64,
    Keystroke = 128,
    FileTransfer = 256,
};

template <>
inline constexpr bool kIsBitSet<ChangeBits> = true;

// Why input is inhibited. Each is also the number of the status indicator that says so.
enum class KeyboardLock : std::int32_t {
    Free = 0,
    System = 1,
    Numeric = 2,
    ProgramCheck = 3,
    Program505 = 4,
    WaitingForHost = 5,
    OperatorError = 6,
    Wait = 18,
};

enum class DataStreamError : std::int32_t {
    None = 0,
    BadCommand = 750,
    BadAddress = 752,
    BadAttribute = 753,
    TruncatedOrder = 754,
    UnsupportedField = 756,
    BadFieldLength = 759,
    BadPartition = 761,
    // A record beyond the bound of what is collected for one record; it was dropped.
    RecordTooLong = 762,
};

enum class WindowState : std::int32_t { Restored, Minimized, Maximized };
enum class TransferDirection : std::int32_t { None, Receive, Send };
enum class InterceptMode : std::uint16_t { None, HostKeys, AllKeys };

struct ScbHeader {
    std::uint32_t planeAreaOffset;
    Handle32 mapping;
    std::int32_t sessionNumber;
    Flag taken;  // a session was started in this block
    Handle32 window;
    Handle32 deviceContext;
    Flag rawPrintJobOpen;
    Flag painting;
    Reserved<4> reserved;
    WindowState windowState;
};

struct WindowMetrics {
    std::int32_t cellWidth, cellHeight;
    std::int32_t left, top, width, height;
    std::int32_t clientWidth, clientHeight;
    std::int32_t originX, originY;  // of the grid, below the toolbar
};

struct WinInfoRecord {
    WindowMetrics live;
    WindowMetrics restored;
    WindowMetrics maximized;
    std::int32_t fontWeight;  // 0 when the record holds nothing
    Flag italic;
    char face[32];
};

struct ScbWindowInfo {
    WinInfoRecord current;
    WinInfoRecord defaultSize;
    WinInfoRecord alternateSize;
    Handle32 screenFont;
    std::int32_t lastMenuItem;
};

struct ScbFonts {
    std::array<Handle32, 5> derivedFonts;
    Reserved<4> reserved;
    std::int32_t overhang;
    Flag resizeNeeded;
    Published<20> settings;
};

struct ScbTransfer {
    TransferDirection direction;
    Reserved<12> reserved1;
    Handle32 progressDialog;
    Reserved<12> reserved2;
    std::uint32_t startTime;
    Published<32> settings1;
    char pcFileName[88];
    char hostFileName[128];
    char options[64];
    Published<88> settings2;
};

struct ScbToolbar {
    Handle32 window;
    Published<4> shown;
    std::int32_t height;  // 0 while hidden
    Published<484> layout;
};

struct ScbAla {
    Published<16> settings;
    Flag fontActive;
};

struct ScbPlanes {
    Reserved<24> pointers;
    std::array<std::uint32_t, 6> offsets;
};

struct ScbScreenState {
    std::int32_t size;  // rows x columns
    std::int32_t bufferAddress;
    std::int32_t cursor;
    std::int32_t previousCursor;
    std::int32_t insertCursor;  // 5250: where the host wants the cursor, -1 when it has not said
    Flag messageWaiting;        // 5250
    KeyboardLock keyboardLock;
    Flag insertMode;
    Flag hostDataReceived;
    Flag connecting;
    Flag autoQuickKeyDone;
    Flag extendedColorInUse;
    Flag showAttributes;
    Flag aplKeyboard;
    Flag sscpLuMode;
    Published<4> tn3270e;
    Flag inNumericField;
    Flag inSelectorPenField;
    std::int32_t lastAttributePosition;
    Byte aid;
    Reserved<7> reserved1;
    Published<4> profileModel;
    std::int32_t model;
    Published<4> profile3279;
    Flag is3279;
    Published<4> profileExtendedAttributes;
    Flag extendedAttributes;
    Published<4> forceAlternateSize;
    std::int32_t rows;
    std::int32_t columns;
    Reserved<4> reserved2;
    Published<4> openToAlternateSize;
    std::int32_t alternateSize;
    std::int32_t alternateRows;
    std::int32_t alternateColumns;
    Published<12> customSize;
    Reserved<20> reserved3;
    DataStreamError error;
};

struct ScbKeyboard {
    Published<316> settings;
    Flag suppressCharacter;
};

struct ScbTypeAhead {
    Published<4> enabled;
    Flag waiting;  // keys typed now are queued
    Flag draining;
    std::array<FunctionCode, kTypeAheadSlots> ring;
    std::int32_t readIndex;
    std::int32_t writeIndex;
};

struct ScbOptions {
    Published<108> settings1;
    // The place of the stored encryption password stays empty: any program can read the block.
    Reserved<16> noEncryptionPassword;
    Flag blockMode;
    Published<40> settings2;
    Flag capturing;
    Published<36> settings3;
    std::int32_t statusLineOffset;
};

struct ScbPaint {
    Reserved<1> reserved1;
    std::array<Byte, 143> changedRows;
    Flag repaintPending;
    Flag updatesAllowed;
    Published<4> reverseVideoSelect;
    Flag hasFocus;
    Reserved<4> reserved2;
};

struct ScbMouse {
    Published<64> actions;
    Flag marked;
    std::int32_t lastX, lastY;  // in pixels of the grid
    Reserved<56> reserved1;
    Published<8> settings;
    Flag helpPointer;
    Flag crosshair;
    Reserved<12> reserved2;
};

struct ScbVt {
    Reserved<16> reserved;
    VtTerminalType terminalType;
    Published<100> settings1;
    std::int32_t cursorColumn;
    std::int32_t cursorRow;
    std::int32_t inputLineLength;
    std::int32_t cursorPage;
    Flag localEcho;
    Flag online;
    Published<48> settings2;
    Flag scrollbackShown;
    Flag negotiationSeen;
    Published<476> settings3;
};

struct ScbGraphics {
    Handle32 bitmap;
    std::int32_t left, top, width, height;  // the terminal area inside the bitmap
    Flag imageValid;
    Flag replyPending;
    Flag ginEnabled;
    Flag ginCursorShown;
    Flag skipMouseMove;
    std::int16_t ginX, ginY;
};

// The next two groups meet at an odd offset.
#pragma pack(push, 1)

// Written by an outside EHLLAPI library.
struct ScbApiClient {
    Handle32 updateWindow;
    Handle32 interceptWindow;
    Handle32 transferWindow;
    Handle32 asyncWindow;
    Handle32 asyncTransferWindow;
    Flag notificationsHeld;
    ChangeBits advised;
    Reserved<2> reserved1;
    std::uint32_t watched;
    ChangeBits pending;
    ChangeBits accumulated;
    InterceptMode interceptMode;
    Reserved<2> reserved2;
    Flag psReserved;
    Flag busy;  // closing is put off
    Flag closeRequested;
    Flag intercepting;
    Flag suppressConnectFailed;
    Flag silentConnect;
    char escapeCharacter;
};

struct ScbIdentity {
    char shortName[8];
    Published<64> names;
    char deviceName[16];  // padded with blanks, not terminated
    char hostAddress[32];
    char hostList[128];
    Published<160> gatewayAndProfileName;
    // The place of the profile password stays empty: any program can read the block.
    Reserved<32> noPassword;
    Published<259> settings1;
    FunctionCode lastFunction;
    Published<4> port;
    std::int32_t connectionNumber;  // session number + 1 while connected, else 0
    Published<28> settings2;
};

#pragma pack(pop)

// An input field. For 3270 the format word is the attribute byte and the control word the outline byte.
struct FieldEntry {
    std::int32_t first;
    std::int32_t length;
    std::uint16_t formatWord;
    std::uint16_t controlWord;
    Byte extendedAttribute;  // 5250: the attribute byte
    Byte characterSet;
    Reserved<2> spare;
};

struct FieldList {
    std::int32_t count;
    std::array<FieldEntry, kMaxFields> entries;
};

struct ScbRecorder {
    Flag recording;
    Reserved<16> reserved;
};

struct SessionControlBlock {
    ScbHeader header;
    ScbWindowInfo windowInfo;
    ScbFonts fonts;
    ScbTransfer transfer;
    ScbToolbar toolbar;
    Published<568> print;
    ScbAla ala;
    Published<292> colors;
    ScbPlanes planes;
    ScbScreenState screen;
    ScbKeyboard keyboard;
    ScbTypeAhead typeAhead;
    Published<624> entryAssist;
    ScbOptions options;
    ScbPaint paint;
    ScbMouse mouse;
    Published<4> sessionType;
    ScbVt vt;
    Published<652> translate;
    ScbGraphics graphics;
    ScbApiClient api;
    ScbIdentity identity;
    FieldList fields;
    Published<24> settings5250;
    Published<528> programs;
    ScbRecorder recorder;
    std::array<Byte, kMaxVtLines * kVtRowLength> planeArea;
};

}  // namespace vantro
