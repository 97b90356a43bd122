#include "Debug.hpp"

#include "TextHelpers.hpp"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>

namespace {
GS::DebugSink& Sink()
{
    static GS::DebugSink sink;
    return sink;
}

// Standard error through a buffer of its own: an import writes two debug lines per
// element, and unbuffered each was a write of its own. Flushed when full and at exit.
std::FILE* BufferedStandardError()
{
    static std::FILE* stream = [] {
        const int fd = ::dup(2);
        std::FILE* s = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
        if (s == nullptr) {
            if (fd >= 0) ::close(fd);
            return stderr;
        }
        std::setvbuf(s, nullptr, _IOFBF, size_t(1) << 16);
        return s;
    }();
    return stream;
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
    else std::fputs(text.c_str(), BufferedStandardError());
}
