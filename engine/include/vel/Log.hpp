// The engine's log, in the role of the Android log: a tag, a level and a line of text, written to
// standard error as "<L>/<tag>: <text>". A sink can be installed to capture lines (tests).
#pragma once

#include <functional>
#include <string>

namespace vel {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

// printf-style formatting.
void logf(LogLevel level, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
void logLine(LogLevel level, const std::string& tag, const std::string& text);

// Replaces the sink (empty function: standard error). Returns the previous sink.
LogSink setLogSink(LogSink sink);
// Writes a line to standard error in its form there, whole (one write, though unbuffered).
void writeToStandardError(const LogLine& line);

// The tag the engine itself logs under.
inline constexpr const char* kEngineTag = "engine";

}  // namespace vel
