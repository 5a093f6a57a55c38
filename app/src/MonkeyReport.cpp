/*
 * Folds trace lines into one running hash and turns a finished run's figures into the printed
 * text. The digest depends on the order of the lines as well as their content, so two runs compare
 * equal only when they traced the same lines in the same sequence. The summary only reads the
 * report, so its figures must be complete before it is called.
 */
#include <cstdio>
#include <sstream>

#include "Monkey.hpp"

namespace app {

namespace {

// Indexed by MonkeyKind's value, so the order here must match the enum's. A missing name would
// leave a null pointer for the summary to print.
constexpr const char* kKindNames[kMonkeyKinds] = {
    "taps anywhere",       "taps on nodes", "drags anywhere",   "drags from nodes",
    "back keys",           "waits",         "banners reported", "banner failures",
    "interstitial closes", "aimed taps",    "aimed drags",      "aimed rubs",
};

}  // namespace

void TraceDigest::add(const std::string& line) {
    for (const unsigned char c : line) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    // The line end is hashed too, so "ab" then "c" differs from "a" then "bc".
    hash_ ^= '\n';
    hash_ *= 1099511628211ull;
    ++lines_;
}

std::string MonkeyReport::summary() const {
    std::ostringstream out;
    out << "monkey: seed " << seed << ", " << events << " events sent\n";
    if (!start.empty()) {
        out << "  started " << start << "; " << eventsInStartScene
            << " events before it left that scene\n";
    }
    out << "  ";
    for (std::size_t k = 0; k < kMonkeyKinds; ++k) {
        out << (k ? ", " : "") << kKindNames[k] << " " << byKind[k];
    }
    out << "\n";
    char seconds[32];
    // Counts 60 frames to the second: 90 frames print as 1.5.
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(frames) / 60.0);
    out << "  frames " << frames << " (" << seconds << " s of game time)\n";
    out << "  scenes visited (" << scenesVisited.size() << "):";
    for (const auto& s : scenesVisited) out << " " << s;
    out << "\n  levels completed (" << levelsCompleted.size() << "):";
    if (levelsCompleted.empty()) out << " none";
    for (int l : levelsCompleted) out << " " << l;
    out << "\n";
    for (const LevelVisit& v : levelsPlayed) {
        out << "  level " << v.level << " (" << v.name << "): stages";
        for (int stage : v.stages) out << " " << stage;
        out << (v.completed ? ", completed\n" : ", not completed\n");
    }
    out << "  quit requests " << quitRequests << "\n";
    // Sixteen hex digits, zero-padded, and the terminating null.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(traceDigest));
    out << "  trace lines " << traceLines << ", digest " << digest << "\n";
    if (!failure.empty()) out << "  internal check failed: " << failure << "\n";
    return out.str();
}

}  // namespace app
