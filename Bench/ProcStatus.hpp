// The memory figures of this process as the kernel counts them, for the benchmarks
// that run each measurement in a process of its own.
#pragma once
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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

// Gives freed memory back and restarts the peak counter from the resident size now.
inline void RestartPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The resident size once the peak counter restarts: what a peak is measured above.
inline long Baseline()
{
    RestartPeak();
    return ProcStatusKb("VmRSS:");
}

inline long PeakSince(long baseline) { return ProcStatusKb("VmHWM:") - baseline; }

inline double MiB(long kb) { return static_cast<double>(kb) / 1024.0; }

// Pushes the model out of the processor's caches, as it is when a user asks: a model
// just built would otherwise sit in the last-level cache at the smaller sizes only,
// and the scaling would measure the cache instead of the code.
inline void EvictCaches()
{
    constexpr size_t kBytes = size_t(256) << 20;  // several times any last-level cache
    std::vector<char> sweep(kBytes, 1);
    volatile char sink = 0;
    for (size_t i = 0; i < sweep.size(); i += 64) sink = static_cast<char>(sink + sweep[i]);
}
