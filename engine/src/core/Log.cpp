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
    writeToStandardError(LogLine{level, tag, text});
}

namespace {

// Appends `text` (up to a nul) with its control bytes shown as "\xNN": a line that quotes input
// (a file name, a path) never retitles or clears the terminal it is written to.
void appendPrintable(std::string& out, const char* text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char* c = text; *c != '\0'; ++c) {
        const auto b = static_cast<unsigned char>(*c);
        if (b >= 0x20 && b != 0x7f) {
            out += *c;
            continue;
        }
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xf];
    }
}

}  // namespace

void writeToStandardError(const LogLine& line) {
    // As "%c/%s: %s\n" prints it (the strings up to a nul), without the formatting machinery.
    std::string out;
    out.reserve(line.tag.size() + line.text.size() + 5);
    out += levelLetter(line.level);
    out += '/';
    appendPrintable(out, line.tag.c_str());
    out += ": ";
    appendPrintable(out, line.text.c_str());
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
}

void logf(LogLevel level, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Formatted once into a buffer of the stack; again into one of its size only when longer.
    char line[512];
    const int n = std::vsnprintf(line, sizeof line, fmt, copy);
    va_end(copy);
    std::string text;
    if (n > 0 && static_cast<std::size_t>(n) < sizeof line) {
        text.assign(line, static_cast<std::size_t>(n));
    } else if (n > 0) {
        text.resize(static_cast<std::size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, fmt, args);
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
