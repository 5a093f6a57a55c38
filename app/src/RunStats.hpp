// What a run cost, for --stats: engine frames, the process's CPU time per frame, how many times
// faster than real time the frames were played, and the peak resident memory.
#pragma once

#include <cstdint>
#include <string>

namespace app {

class RunStats {
public:
    // Starts counting CPU time from now.
    RunStats();

    // The line printed at exit, e.g. "stats: 600 frames, 3.1 ms CPU a frame (1.86 s),
    // 5.4x real time, peak memory 84.2 MB".
    std::string line(std::uint64_t frames) const;

private:
    double cpuStart_;
};

}  // namespace app
