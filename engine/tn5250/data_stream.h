// What the 5250 interpreter and its Write To Display share: the escape, the orders and their codes of
// rejection, and the routines both call.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro::tn5250 {

inline constexpr Byte kEscape = 0x04;
inline constexpr Byte kBlankAttribute = 0x20;
// In the field-attribute plane of a 5250 screen: the byte came as transparent data.
inline constexpr Byte kTransparent = 0x80;

namespace command {
inline constexpr Byte kClearUnit = 0x40, kClearUnitAlternate = 0x20, kClearFormatTable = 0x50;
inline constexpr Byte kWriteToDisplay = 0x11, kWriteErrorCode = 0x21, kSaveScreen = 0x02,
                      kRestoreScreen = 0x12;
inline constexpr Byte kRoll = 0x23, kReadScreen = 0x62, kReadScreenExtended = 0x64;
inline constexpr Byte kReadImmediate = 0x72, kReadModifiedImmediateAlternate = 0x83, kCopyToPrinter = 0x16;
inline constexpr Byte kWriteStructuredField = 0xF3, kWriteSingleStructuredField = 0xF4;
}  // namespace command

namespace order {
inline constexpr Byte kStartOfHeader = 0x01, kRepeatToAddress = 0x02, kEraseToAddress = 0x03;
inline constexpr Byte kTransparentData = 0x10, kSetBufferAddress = 0x11, kWriteExtendedAttribute = 0x12;
inline constexpr Byte kInsertCursor = 0x13, kMoveCursor = 0x14, kStartField = 0x1D;
}  // namespace order

namespace cc2 {
inline constexpr Byte kKeepCursor = 0x40;
inline constexpr Byte kUnlock = 0x08;
inline constexpr Byte kAlarm = 0x04;
inline constexpr Byte kMessageOff = 0x02;
inline constexpr Byte kMessageOn = 0x01;
}  // namespace cc2

// Negative-response categories and details.
inline constexpr unsigned kCommandCategory = 0x1003;
inline constexpr unsigned kDataCategory = 0x1005;
namespace detail {
inline constexpr unsigned kBadCommand = 0x0101;
inline constexpr unsigned kNoEscape = 0x0121;
inline constexpr unsigned kBadPosition = 0x0122;
inline constexpr unsigned kTargetBeforeAddress = 0x0123;
inline constexpr unsigned kZeroFieldLength = 0x0125;
inline constexpr unsigned kFieldBeforePrevious = 0x0126;
inline constexpr unsigned kFieldBeyondScreen = 0x0128;
inline constexpr unsigned kFormatTableFull = 0x0129;
inline constexpr unsigned kBeyondScreen = 0x012A;
inline constexpr unsigned kBadHeaderLength = 0x012B;
inline constexpr unsigned kBadRoll = 0x012C;
inline constexpr unsigned kBadEraseToAddress = 0x012D;
inline constexpr unsigned kBadAttribute = 0x0130;
}  // namespace detail

// Logs the rejected order and reports it to the host as a data error.
void RejectOrder(Session& session, Byte code, unsigned detailCode);

// Runs one Write To Display, from its control characters to the next command or the end of the record;
// false when an order was rejected.
bool WriteToDisplay(Session& session, ByteReader& data);

}  // namespace vantro::tn5250
