#include "vel/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace vel {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
};

LogState& state() {
    static auto* s = new LogState();
    return *s;
}

char levelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return 'D';
        case LogLevel::Info:
            return 'I';
        case LogLevel::Warn:
            return 'W';
        case LogLevel::Error:
            return 'E';
    }
    return '?';
}

}  // namespace

void logLine(LogLevel level, const std::string& tag, const std::string& text) {
    LogSink sink;
    {
        std::lock_guard lock(state().mutex);
        sink = state().sink;
    }
    if (sink) {
        sink(LogLine{level, tag, text});
        return;
    }
    std::fprintf(stderr, "%c/%s: %s\n", levelLetter(level), tag.c_str(), text.c_str());
}

void logf(LogLevel level, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        text.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    logLine(level, tag ? tag : "", text);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    LogSink old = std::move(state().sink);
    state().sink = std::move(sink);
    return old;
}

}  // namespace vel
