// What the server does with the transactions of its topics, apart from DDEML itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// The reply to a request of the System topic; nothing when there is none to give.
std::optional<std::string> DdeSystemRequest(std::string_view item);
// The data as it came, without the zero that ends it.
bool DdeSystemPoke(std::string_view item, ByteView data);
bool DdeSystemExecute(std::string_view text);

bool DdeSessionExecute(Session& session, std::string_view text);

// Whether a poked block of start records can be read: whole records, at least one with a profile name,
// and up to the first without one, texts that end within their fields and known types, show commands and
// switches.
bool IsSoundStartRecordBlock(ByteView block);

// The text of an execute, which ends with its zero within the data; nothing when it does not.
std::optional<std::string_view> ExecuteText(ByteView data);

}  // namespace vantro
