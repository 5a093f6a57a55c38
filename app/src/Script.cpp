/*
 * Turns the text of a play script into typed commands and provides the quoting helpers that
 * messages use. parseScript reads line by line: tokenize splits a line, the first token picks an
 * entry in the builders table, and that entry checks the remaining tokens through Args and returns
 * a Command. A bad argument throws Malformed, which parseScript catches and pairs with the line
 * number, so callers receive a ParseError instead of an exception. Parsing runs nothing and ends
 * at the first bad line. Input quoted in an error passes through excerpt, and so through
 * printable.
 */
#include "Script.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "Numbers.hpp"

namespace app {

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
// One day, the limit for waits, drags and relative clock moves. At 60 frames a second it comes to
// 5184000 frames.
constexpr double kMaxSeconds = 86400.0;

// Thrown inside the parser only, turned into a ParseError for the line.
struct Malformed {
    std::string message;
};

// The arguments of one command, without the command word, which is kept in name_ to start each
// message. The accessors index tokens_ without a bounds check, so a builder must call expectCount
// before reading any argument; index() alone accepts a position past the end.
class Args {
public:
    Args(std::string name, std::vector<std::string> tokens)
        : name_(std::move(name)), tokens_(std::move(tokens)) {}

    std::size_t size() const { return tokens_.size(); }
    const std::string& operator[](std::size_t i) const { return tokens_[i]; }

    // Both bounds are inclusive. An empty usage adds no blank, so "back 1" is answered with "back
    // wants: back".
    void expectCount(std::size_t lo, std::size_t hi, const char* usage) const {
        if (tokens_.size() < lo || tokens_.size() > hi) {
            throw Malformed{name_ + " wants: " + name_ + (*usage ? " " : "") + usage};
        }
    }
    double real(std::size_t i, const char* what) const {
        const auto v = parseReal(tokens_[i]);
        if (!v) {
            throw Malformed{name_ + ": " + what + " is not a number: '" + excerpt(tokens_[i]) +
                            "'"};
        }
        return *v;
    }
    double seconds(std::size_t i) const {
        const double s = real(i, "the duration");
        if (s < 0 || s > kMaxSeconds) {
            throw Malformed{name_ + ": the duration must be from 0 to 86400 seconds"};
        }
        return s;
    }
    // Reads two tokens, i and i + 1, so the next argument after a point is at i + 2. The frame's
    // edges count as inside: 1024 768 is accepted, 1025 0 is not.
    vel::Vec2 point(std::size_t i) const {
        const double x = real(i, "x");
        const double y = real(i + 1, "y");
        if (x < 0 || x > kDesignWidth || y < 0 || y > kDesignHeight) {
            throw Malformed{name_ + ": (" + excerpt(tokens_[i]) + ", " + excerpt(tokens_[i + 1]) +
                            ") is outside the 1024x768 design frame"};
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // For a trailing optional N: when the token is absent the answer is 1, the first node. A
    // result is therefore at least 1, which ScriptRunner::nodeCentre needs before it subtracts 1.
    int index(std::size_t i) const {
        if (i >= tokens_.size()) return 1;
        const auto n = parseInteger<int>(tokens_[i]);
        if (!n || *n < 1)
            throw Malformed{name_ + ": N must be 1 or more, got '" + excerpt(tokens_[i]) + "'"};
        return *n;
    }
    // Returns the token itself, not the matching entry of `allowed`. Callers pass temporary lists
    // that are gone after the call's full expression, while the token lives as long as this Args.
    const std::string& oneOf(std::size_t i, const std::vector<std::string>& allowed,
                             const char* what) const {
        if (std::find(allowed.begin(), allowed.end(), tokens_[i]) != allowed.end()) {
            return tokens_[i];
        }
        std::string list;
        for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
        throw Malformed{name_ + ": unknown " + what + " '" + excerpt(tokens_[i]) + "' (one of " +
                        list + ")"};
    }
    // Joins the remaining tokens with single blanks, so unquoted runs of blanks shrink: the value
    // in "expect-key k two   words" becomes "two words". Quotes in the script keep the spacing.
    std::string rest(std::size_t from) const {
        std::string out;
        for (std::size_t i = from; i < tokens_.size(); ++i)
            out += (i > from ? " " : "") + tokens_[i];
        return out;
    }

private:
    std::string name_;
    std::vector<std::string> tokens_;
};

using Builder = std::function<Command(const Args&)>;

// The length of the well-formed UTF-8 sequence of two or more bytes at `i` that a terminal shows
// as a character, or 0 (an ASCII byte, a stray or cut byte, an overlong form, a surrogate, a C1
// control character).
std::size_t shownUtf8At(std::string_view text, std::size_t i) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
    // range checks below.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = at(0);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // 0xC0 and 0xC1 could only begin overlong forms, so two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        if (lead == 0xC2) low = 0xA0;  // U+0080 to U+009F are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above 0x9F
        // would be a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test must come first, since it keeps at(1) and the loop below from reading past
    // the end of a cut sequence. For E2 82 AC, n is 3 and all three bytes must be present.
    if (i + n > text.size() || at(1) < low || at(1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    }
    return n;
}

const std::vector<std::string> kHostMethods = {"NetworkisConnected", "displayAppLovinFullAd",
                                               "allLoadAd", "QuitGame", "ShareGameLink"};
const std::vector<std::string> kPlacements = {"home", "gameover", "rewarded"};

cmd::Touch touch(cmd::TouchPhase phase, const Args& a) {
    a.expectCount(2, 2, "X Y");
    return {phase, a.point(0)};
}

// One entry per command word, built on the first call. Each builder checks the argument count
// first, then reads the values. Values inside braces are evaluated left to right, so the leftmost
// bad argument is the one reported. A new command needs an entry here, an alternative in Command
// and a handler in ScriptRunner::execute.
const std::map<std::string, Builder>& builders() {
    static const std::map<std::string, Builder> table = {
        {"wait",
         [](const Args& a) -> Command {
             a.expectCount(1, 1, "S");
             return cmd::Wait{a.seconds(0)};
         }},
        {"tap",
         [](const Args& a) -> Command {
             a.expectCount(2, 2, "X Y");
             return cmd::Tap{a.point(0)};
         }},
        {"down", [](const Args& a) -> Command { return touch(cmd::TouchPhase::Down, a); }},
        {"move", [](const Args& a) -> Command { return touch(cmd::TouchPhase::Move, a); }},
        {"up", [](const Args& a) -> Command { return touch(cmd::TouchPhase::Up, a); }},
        {"cancel", [](const Args& a) -> Command { return touch(cmd::TouchPhase::Cancel, a); }},
        {"drag",
         [](const Args& a) -> Command {
             a.expectCount(5, 5, "X1 Y1 X2 Y2 S");
             // The points take tokens 0 to 1 and 2 to 3, which leaves the duration at 4.
             return cmd::Drag{a.point(0), a.point(2), a.seconds(4)};
         }},
        {"tap-node",
         [](const Args& a) -> Command {
             a.expectCount(1, 2, "PICTURE [N]");
             return cmd::TapNode{a[0], a.index(1)};
         }},
        {"drag-node",
         [](const Args& a) -> Command {
             a.expectCount(4, 5, "PICTURE X Y S [N]");
             return cmd::DragNode{a[0], a.point(1), a.seconds(3), a.index(4)};
         }},
        {"back",
         [](const Args& a) -> Command {
             a.expectCount(0, 0, "");
             return cmd::Back{};
         }},
        {"host",
         [](const Args& a) -> Command {
             a.expectCount(2, 2, "METHOD true|false|missing");
             const auto& method = a.oneOf(0, kHostMethods, "host method");
             const auto& answer = a.oneOf(1, {"true", "false", "missing"}, "answer");
             return cmd::Host{method, answer == "true"    ? cmd::HostAnswer::True
                                      : answer == "false" ? cmd::HostAnswer::False
                                                          : cmd::HostAnswer::Missing};
         }},
        {"ad",
         [](const Args& a) -> Command {
             a.expectCount(2, 2, "PLACEMENT available|unavailable");
             const auto& placement = a.oneOf(0, kPlacements, "placement");
             return cmd::Ad{placement,
                            a.oneOf(1, {"available", "unavailable"}, "state") == "available"};
         }},
        {"native",
         [](const Args& a) -> Command {
             a.expectCount(1, 2, "NAME [ARG]");
             const auto& name = a.oneOf(0, nativeEntryNames(), "native entry point");
             std::optional<float> arg;
             if (a.size() == 2) {
                 // The host hands a float over: a number beyond its range has none.
                 const double v = a.real(1, "the argument");
                 // The check must precede the cast, because converting a double beyond float's
                 // range is undefined.
                 if (std::fabs(v) > std::numeric_limits<float>::max()) {
                     throw Malformed{"native " + name + ": " + excerpt(a[1]) +
                                     " is out of range (a float holds up to about 3.4e38)"};
                 }
                 arg = static_cast<float>(v);
             }
             // This entry point alone requires an argument, and the next check refuses one for all
             // the others. The runner can therefore replace a missing argument with 0 without
             // hiding a forgotten height.
             if (name == "bannerAdScaleGet" && !arg) {
                 throw Malformed{"native bannerAdScaleGet wants the banner height in pixels"};
             }
             if (name != "bannerAdScaleGet" && arg) {
                 throw Malformed{"native " + name + " takes no argument"};
             }
             return cmd::Native{name, arg};
         }},
        {"clock",
         [](const Args& a) -> Command {
             a.expectCount(1, 1, "+S|EPOCH");
             // A leading plus selects the relative form, which seconds() limits to one day. A bare
             // number is an absolute time with its own, much larger limit.
             if (a[0].starts_with('+')) return cmd::Clock{true, a.seconds(0)};
             const double epoch = a.real(0, "the time");
             if (epoch < 0 || epoch > 4102444800.0) {
                 throw Malformed{"clock: EPOCH must be seconds since 1970 up to the year 2100"};
             }
             return cmd::Clock{false, epoch};
         }},
        {"shot",
         [](const Args& a) -> Command {
             a.expectCount(1, 1, "FILE.png");
             // Only this copy is lowered for the test, so "Shot.PNG" passes and the file keeps its
             // spelling. The minimum of five characters refuses a bare ".png".
             std::string lower = a[0];
             std::transform(lower.begin(), lower.end(), lower.begin(),
                            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
             if (lower.size() < 5 || !lower.ends_with(".png")) {
                 throw Malformed{"shot: the file name must end in .png"};
             }
             return cmd::Shot{a[0]};
         }},
        {"expect-scene",
         [](const Args& a) -> Command {
             a.expectCount(1, 1, "NAME");
             return cmd::ExpectScene{a[0]};
         }},
        {"expect-key",
         [](const Args& a) -> Command {
             a.expectCount(2, 1000, "KEY VALUE");
             return cmd::ExpectKey{a[0], a.rest(1)};
         }},
        {"expect-call",
         [](const Args& a) -> Command {
             a.expectCount(1, 1000, "TEXT");
             return cmd::ExpectCall{a.rest(0)};
         }},
        {"print-tree",
         [](const Args& a) -> Command {
             a.expectCount(0, 0, "");
             return cmd::PrintTree{};
         }},
        {"find",
         [](const Args& a) -> Command {
             a.expectCount(1, 1, "PICTURE");
             return cmd::Find{a[0]};
         }},
        {"start-level",
         [](const Args& a) -> Command {
             a.expectCount(1, 1, "N");
             // The whole token must be an integer in range, so the runner gets a level from 1 to
             // 17.
             const auto n = parseInteger<int>(a[0]);
             if (!n || *n < 1 || *n > 17) {
                 throw Malformed{"start-level: N must be a level from 1 to 17, got '" +
                                 excerpt(a[0]) + "'"};
             }
             return cmd::StartLevel{*n};
         }},
    };
    return table;
}

}  // namespace

// The inverse of tokenize for one token: reading the result back gives the same token. For
// example, a"b is written as "a\"b", and an empty token as a pair of quotes, without which it
// would vanish from the line.
std::string quoteIfNeeded(const std::string& token) {
    if (!token.empty() && token.find_first_of(" \t\r\"#\\") == std::string::npos) return token;
    std::string out = "\"";
    for (const char c : token) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // The index advances by one byte for ASCII or an escape and by the whole sequence for other
    // shown characters. A refused sequence is escaped one byte at a time: C2 85 fails at C2, then
    // again at 85, and comes out as \xc2\x85.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = shownUtf8At(text, i)) {
            out += text.substr(i, n);
            i += n;
        } else {
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
            ++i;
        }
    }
    return out;
}

std::string excerpt(std::string_view text, std::size_t most) {
    if (text.size() <= most) return printable(text);
    // Leaves 24 bytes for the ending with the length. With the default of 80, a text of 100 bytes
    // keeps at most 56 and then gets "... (100 bytes)". The limit applies before escaping, so
    // escapes can make the result longer. text[cut] exists because cut is at most `most`, which is
    // below the size here.
    std::size_t cut = most > 24 ? most - 24 : most;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return printable(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::optional<std::string> monkeyPointLabel(std::string_view line) {
    constexpr std::string_view kMarker = "# @monkey";
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.starts_with(kMarker)) return std::nullopt;
    line.remove_prefix(kMarker.size());
    // The marker must end at a blank or at the end of the line, so "# @monkeys" is an ordinary
    // comment.
    if (!line.empty() && line.front() != ' ' && line.front() != '\t') return std::nullopt;
    const auto first = line.find_first_not_of(" \t");
    const auto last = line.find_last_not_of(" \t\r");
    // A marker followed only by blanks is still a starting point, with an empty label; nullopt is
    // kept for lines that are no marker.
    if (first == std::string_view::npos) return std::string();
    return std::string(line.substr(first, last - first + 1));
}

std::optional<std::string> lineOf(const std::string& text, int number) {
    std::size_t start = 0;
    for (int n = 1; n < number; ++n) {
        start = text.find('\n', start);
        if (start == std::string::npos) return std::nullopt;
        ++start;
    }
    if (number < 1 || start >= text.size()) return std::nullopt;
    // The last line may have no break; find then returns npos and the text's size takes its place.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    return text.substr(start, end - start);
}

const std::vector<std::string>& nativeEntryNames() {
    static const std::vector<std::string> names = {
        "bannerAdScaleGet", "bannerAdScaleFaild", "bannerAdNotShow",   "applovinIdSet",
        "rewardAdShowDone", "rewardAdShowFailed", "fulladCloseAnroid", "soundOn",
        "soundOff"};
    return names;
}

std::variant<std::vector<std::string>, std::string> tokenize(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        // A carriage return counts as a blank, so scripts with Windows line ends parse the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string token;
        bool quoted = false;
        // Quotes switch a mode within the token instead of delimiting it, so "a b"c is the single
        // token a bc. A pair of empty quotes gives an empty token, which is still pushed.
        while (i < n) {
            const char d = line[i];
            if (quoted) {
                // Only an escaped quote or backslash is shortened; before any other character the
                // backslash stays as it is. Outside quotes a backslash has no special meaning.
                if (d == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token += line[i + 1];
                    i += 2;
                    continue;
                }
                if (d == '"') {
                    quoted = false;
                    ++i;
                    continue;
                }
                token += d;
                ++i;
                continue;
            }
            // '#' ends a token even without a blank before it: wait 1#x gives wait and 1, and the
            // outer loop then stops at the '#'.
            if (d == ' ' || d == '\t' || d == '\r' || d == '#') break;
            if (d == '"') {
                quoted = true;
                ++i;
                continue;
            }
            token += d;
            ++i;
        }
        if (quoted) return std::string("unclosed quote");
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::variant<Script, ParseError> parseScript(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so reported numbers match the file as an editor
        // shows it.
        ++number;
        auto tokenized = tokenize(raw);
        if (auto* error = std::get_if<std::string>(&tokenized)) return ParseError{number, *error};
        auto& tokens = std::get<std::vector<std::string>>(tokenized);
        if (tokens.empty()) continue;
        const auto it = builders().find(tokens.front());
        if (it == builders().end()) {
            return ParseError{number, "unknown command '" + excerpt(tokens.front()) + "'"};
        }
        std::string shown;
        // The text is rebuilt from the tokens, so comments and extra blanks are gone, and quotes
        // appear only where a token needs them.
        for (const auto& t : tokens) shown += (shown.empty() ? "" : " ") + quoteIfNeeded(t);
        std::vector<std::string> args(tokens.begin() + 1, tokens.end());
        try {
            // The builder runs here, and its Malformed exception leaves through the catch below.
            // The temporary Args lasts until the end of this statement; the commands hold their
            // own copies of its strings.
            script.lines.push_back({number, shown, it->second(Args(tokens.front(), args))});
        } catch (const Malformed& m) {
            return ParseError{number, m.message};
        }
    }
    return script;
}

}  // namespace app
