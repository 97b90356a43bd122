#include "Debug.hpp"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
GS::DebugSink& Sink()
{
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
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    if (Sink()) Sink()(std::string(text.data()));
    else std::fputs(text.data(), stderr);
}
