// The host's debug output. The host application decides where it goes.
#pragma once
#include "Types.hpp"

#include <functional>
#include <string>

TOLVANE_PLATFORM_API void DBPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace GS {
using DebugSink = std::function<void(const std::string& text)>;
// Installs the receiver of debug output (none: standard error, through a buffer flushed when
// full and at exit). Returns the previous one.
TOLVANE_PLATFORM_API DebugSink SetDebugSink(DebugSink sink);
}  // namespace GS
