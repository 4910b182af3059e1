// The operator's side of a 5250 session: typing under the field format word, the key functions and the
// AID keys.
#pragma once

#include "engine/session.h"
#include "shared/function_code.h"

namespace vantro {

enum class TypeResult { Typed = 0, Refused = 1 };

// A code from 0 up is an ASCII character; a negative one is the EBCDIC byte -code.
TypeResult Type5250Character(Session& session, int code);

KeyResult Run5250Function(Session& session, FunctionCode code, AfterAid afterAid);

// Field Exit, Field Plus and Field Minus.
KeyResult Run5250FieldExit(Session& session, FunctionCode code);

// Whether the cursor may leave a mandatory-fill field with the code; a refusal is reported.
bool Check5250MandatoryFill(Session& session, FunctionCode code);

}  // namespace vantro
