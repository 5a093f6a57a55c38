// The calls a stand-in remembers for tests to read back. A test form keeps every call it is
// given; the desktop forms keep only the latest few, so that a long session (the window, a
// monkey of a million events) does not grow without end. Not locked: its owner locks.
#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace plat {

inline constexpr std::size_t kEveryCall = std::numeric_limits<std::size_t>::max();
// How many calls each desktop stand-in keeps (the latest).
inline constexpr std::size_t kDesktopHistory = 64;

template <class Call>
class CallHistory {
public:
    // Keeps at most `limit` calls, the latest (0 keeps none); older ones go at once.
    void setLimit(std::size_t limit) {
        limit_ = limit;
        trim();
    }
    std::size_t limit() const { return limit_; }

    void add(Call call) {
        if (limit_ == 0) return;
        calls_.push_back(std::move(call));
        trim();
    }
    std::vector<Call> all() const { return {calls_.begin(), calls_.end()}; }
    std::size_t size() const { return calls_.size(); }
    void clear() { calls_.clear(); }

private:
    void trim() {
        while (calls_.size() > limit_) calls_.pop_front();
    }

    std::deque<Call> calls_;
    std::size_t limit_ = kEveryCall;
};

}  // namespace plat
