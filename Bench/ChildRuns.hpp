// A measurement run in a fresh process (the benchmark run again as a child), whose
// figures come back as one line "seconds peakKb status [elements]"; the fastest of
// several such runs.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

struct ChildMeasure {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;      // 0: the step did what it was asked
    size_t elements = 0;  // in the host afterwards, where the child says
};

inline void PrintChildMeasure(const ChildMeasure& m)
{
    std::printf("%f %ld %d %zu\n", m.seconds, m.peakKb, m.status, m.elements);
}

// The children's error and debug output go to logFile, not to the terminal.
inline ChildMeasure InChild(const std::string& self, const std::string& arguments, const std::string& logFile)
{
    ChildMeasure m;
    FILE* child = popen((self + " " + arguments + " 2>>" + logFile).c_str(), "r");
    if (child == nullptr) return m;
    if (std::fscanf(child, "%lf %ld %d %zu", &m.seconds, &m.peakKb, &m.status, &m.elements) < 3) m.status = -1;
    pclose(child);
    return m;
}

// The fastest of repeat runs; the peak memory is the largest seen; a failed run is
// answered as it is.
inline ChildMeasure Fastest(int repeat, const std::string& self, const std::string& arguments,
                            const std::string& logFile)
{
    ChildMeasure best = InChild(self, arguments, logFile);
    for (int i = 1; i < repeat && best.status == 0; ++i) {
        const ChildMeasure m = InChild(self, arguments, logFile);
        if (m.status != 0) return m;
        best.seconds = std::min(best.seconds, m.seconds);
        best.peakKb = std::max(best.peakKb, m.peakKb);
    }
    return best;
}
