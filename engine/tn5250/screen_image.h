// Replies that carry the whole screen: Read Screen, Save Screen and its image, which the host hands back
// with Restore Screen, and the answer to the device query.
#pragma once

#include <optional>

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

void Send5250ReadScreen(Session& session);
void Send5250ReadScreenExtended(Session& session);
void Send5250SaveScreen(Session& session);

// The image as the Save Screen reply wrote it, from its rows byte on. Nothing is changed and nothing
// consumed when the image is bad; a short image that holds the planes but ends inside the state fields is
// read as far as it goes.
enum class RestoreResult { Done, Short, Bad };
RestoreResult Restore5250Screen(Session& session, ByteReader& reader);

// Run-length coding of one plane; runs of equal bytes become 0x01, count, value.
void Encode5250Plane(ByteView plane, Bytes& out);
// Fills the plane from the coded bytes and gives the coded length; nothing when the bytes are short.
std::optional<std::size_t> Decode5250Plane(ByteView coded, std::span<Byte> plane);

// A structured field with its 2-byte length first; a query is answered.
void Answer5250StructuredField(Session& session, ByteView field);

}  // namespace vantro
