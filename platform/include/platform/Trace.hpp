// One line per call that crosses to the host, the ad and analytics plug-ins and the audio engine,
// and per scene switch. The desktop program prints them with --trace; tests read them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

class Trace {
public:
    static Trace& instance();
    void add(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Also called for each line (printing); empty to stop.
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace plat
