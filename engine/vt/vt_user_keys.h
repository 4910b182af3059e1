// The texts that a VT host loads onto the function keys F6 to F19, and the lock that keeps them.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

inline constexpr int kFirstUserKey = 6;
inline constexpr int kLastUserKey = 19;

// The start of a definition string. Refused, with a trace line, while the keys are locked.
void UdkBegin(Session& session, bool clearAll, bool lock);
// One key of the string being loaded; an invalid or empty text clears the key. A negative index counts
// as its absolute value.
void UdkStore(Session& session, int keyIndex, ByteView text, bool valid);

// What user-defined key 6-19 (F6 to F19) sends; empty when it holds no text or is no such key.
ByteView VtUserKeyText(Session& session, int keyIndex);

}  // namespace vantro
