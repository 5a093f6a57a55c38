/*
 * Measures the process's CPU time from the making of a RunStats to the call of line, and sets it
 * against the number of frames run.
 */
#include "RunStats.hpp"

#include <sys/resource.h>

#include <cstdio>

namespace app {

namespace {

// The rate at which frames count as played time: 600 frames are 10 s, so 1.86 s of CPU gives "5x".
constexpr double kFramesPerSecond = 60.0;

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// User and system time of the whole process.
double cpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

RunStats::RunStats() : cpuStart_(cpuSeconds()) {}

std::string RunStats::line(std::uint64_t frames) const {
    const double cpu = cpuSeconds() - cpuStart_;
    // Without frames the cost is shown as 0 rather than dividing by zero; the speed below is
    // guarded the same way.
    const double perFrame = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
    const double played = static_cast<double>(frames) / kFramesPerSecond;
    char text[160];
    std::snprintf(text, sizeof text,
                  "stats: %llu frames, %.3f ms CPU a frame (%.3f s), %.0fx real time, peak memory "
                  "%.1f MB",
                  static_cast<unsigned long long>(frames), perFrame, cpu,
                  cpu > 0.0 ? played / cpu : 0.0, peakMegabytes());
    return text;
}

}  // namespace app
