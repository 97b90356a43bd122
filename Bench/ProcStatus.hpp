// The memory figures of this process as the kernel counts them, for the benchmarks
// that run each measurement in a process of its own.
#pragma once
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// A field of /proc/self/status in KiB ("VmRSS:" the resident set, "VmHWM:" its
// peak); 0 when the field is missing.
inline long ProcStatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
    return 0;
}
