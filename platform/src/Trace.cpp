/*
 * Gathers trace lines from the whole process in one object and passes each to an optional sink.
 * One mutex guards the lines, the recording flag and the sink. Switching recording off stops only
 * the storing; the sink still receives lines.
 */
#include "platform/Trace.hpp"

#include <cstdio>
#include <utility>

namespace plat {

Trace& Trace::instance() {
    static Trace trace;
    return trace;
}

void Trace::add(const std::string& line) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard lock(mutex_);
        if (recording_) lines_.push_back(line);
        // Copied so that the sink runs unlocked and may itself call snapshot() or setSink().
        sink = sink_;
    }
    if (sink) sink(line);
}

std::vector<std::string> Trace::snapshot() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void Trace::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Trace::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void Trace::setRecording(bool on) {
    std::lock_guard lock(mutex_);
    recording_ = on;
}

void trace(const std::string& line) {
    Trace::instance().add(line);
}

std::string traceValue(std::string_view text) {
    // Empty text is not plain, so it prints as a pair of quotes instead of vanishing from the
    // line.
    bool plain = !text.empty();
    // Read as unsigned, so UTF-8 bytes above 0x7f do not compare as control characters and pass
    // through unchanged.
    for (unsigned char c : text) {
        if (c <= ' ' || c == '"' || c == '\\' || c == '=' || c == 0x7f) {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(text);
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < ' ' || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

std::string traceNumber(double value) {
    char buf[32];
    // Six significant digits without trailing zeros: 0.50 gives 0.5, and 1234567 gives
    // 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

}  // namespace plat
