// The trace file. TraceWrite (engine/frontend.h) opens it at the first write and appends to it.
#pragma once

namespace vantro {

// The next write opens it again and appends.
void CloseTraceFile();

}  // namespace vantro
