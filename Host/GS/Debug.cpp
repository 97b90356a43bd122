/*
 * Formats printf-style messages and passes each to one process-wide sink, or to standard error
 * while none is set.
 */
#include "Debug.hpp"

#include "TextHelpers.hpp"

#include <cstdarg>
#include <cstdio>

namespace {
GS::DebugSink& Sink()
{
    // Built on first use, so output from other static constructors works too.
    static GS::DebugSink sink;
    return sink;
}
}  // namespace

namespace GS {
DebugSink SetDebugSink(DebugSink sink)
{
    DebugSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}
}  // namespace GS

void DBPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = GS::VFormatText(format, args);
    va_end(args);
    if (Sink()) Sink()(text);
    else std::fputs(text.c_str(), stderr);
}
