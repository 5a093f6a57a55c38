#include "Monkey.hpp"

#include <algorithm>

namespace app {

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;

struct Weight {
    MonkeyKind kind;
    std::uint32_t weight;
};

// How often each blind kind comes, out of the sum.
constexpr Weight kBlindWeights[] = {
    {.kind = MonkeyKind::Tap, .weight = 22},
    {.kind = MonkeyKind::TapNode, .weight = 18},
    {.kind = MonkeyKind::Drag, .weight = 10},
    {.kind = MonkeyKind::DragNode, .weight = 25},
    {.kind = MonkeyKind::Back, .weight = 4},
    {.kind = MonkeyKind::Wait, .weight = 15},
    {.kind = MonkeyKind::BannerShown, .weight = 2},
    {.kind = MonkeyKind::BannerFailed, .weight = 1},
    {.kind = MonkeyKind::InterstitialClosed, .weight = 3},
};

// How often each aimed kind comes, out of the sum: while markers show what to do next, and
// while none do (the taps that matter are mostly marked; an unmarked tap closes a close-up as
// often as it does anything).
constexpr Weight kAimedWeightsMarked[] = {
    {.kind = MonkeyKind::AimedTap, .weight = 35},
    {.kind = MonkeyKind::AimedDrag, .weight = 30},
    {.kind = MonkeyKind::AimedRub, .weight = 35},
};
constexpr Weight kAimedWeightsUnmarked[] = {
    {.kind = MonkeyKind::AimedTap, .weight = 10},
    {.kind = MonkeyKind::AimedDrag, .weight = 40},
    {.kind = MonkeyKind::AimedRub, .weight = 50},
};

template <std::size_t N>
std::vector<std::uint32_t> weightsOf(const Weight (&table)[N]) {
    std::vector<std::uint32_t> out;
    for (const Weight& w : table) out.push_back(w.weight);
    return out;
}

// How many draws a staying monkey makes before it waits instead of leaving.
constexpr int kStayTries = 8;
// The share of aimed taps, and of drag starts and targets, that go to a marker when one shows.
constexpr double kTapMarkShare = 0.6;
constexpr double kDragMarkShare = 0.5;
// A thing's chance of being aimed at, by what the game marks on it.
constexpr std::uint32_t kTakeableBusyWeight = 30;  // a tool pulsing while it waits
constexpr std::uint32_t kTakeableWeight = 3;
constexpr std::uint32_t kBusyWeight = 2;
constexpr std::uint32_t kOtherWeight = 1;
// A takeable thing's chance of being a target, against another's.
constexpr std::uint32_t kTakeableTargetWeight = 2;
// How far from the frame's edges a corner reaches (points).
constexpr float kCorner = 100.0f;
// How far from a marker or a thing's centre an aimed point may lie (points; share of the box).
constexpr double kMarkJitter = 6.0;
constexpr double kThingJitter = 0.25;
// Targets nearer than this to the finger's start are not targets.
constexpr float kNearStart = 20.0f;
// An aimed drag's legs and an aimed rub's scrubbing, in frames.
constexpr int kLegFramesMin = 8, kLegFramesMax = 50;
constexpr int kRubFramesMin = 60, kRubFramesMax = 600;
constexpr int kTargetsMax = 3;

vel::Vec2 inFrame(vel::Vec2 p) {
    return {std::clamp(p.x, 0.0f, kDesignWidth), std::clamp(p.y, 0.0f, kDesignHeight)};
}

// The frame's corners, where the buttons sit (the panel's gear, a close-up's close button).
bool inCorner(vel::Vec2 p) {
    return (p.x < kCorner || p.x > kDesignWidth - kCorner) &&
           (p.y < kCorner || p.y > kDesignHeight - kCorner);
}

// A thing's chance of being where the finger comes down (nothing in a corner: the buttons
// there get the blind share).
std::uint32_t weightOf(const SeenThing& t) {
    if (inCorner(t.centre)) return 0;
    if (t.takeable && t.busy) return kTakeableBusyWeight;
    if (t.takeable) return kTakeableWeight;
    return t.busy ? kBusyWeight : kOtherWeight;
}

// Whether the event leaves the level: the back key, or a touch that comes down on an exit.
bool leaves(const MonkeyEvent& e, const MonkeyView& view) {
    if (e.kind == MonkeyKind::Back) return true;
    if (const auto* t = std::get_if<cmd::Tap>(&e.command)) return leadsOut(view, t->at);
    if (const auto* d = std::get_if<cmd::Drag>(&e.command)) return leadsOut(view, d->from);
    return false;
}

}  // namespace

MonkeyGenerator::MonkeyGenerator(std::uint32_t seed, MonkeySettings settings)
    : random_(seed ^ 0x5eed5eedu), settings_(settings) {}

std::uint32_t MonkeyGenerator::below(std::uint32_t n) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(random_()) * n) >> 32);
}

double MonkeyGenerator::between(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(random_()) / 4294967296.0);
}

vel::Vec2 MonkeyGenerator::anywhere() {
    // Whole design points keep the printed figures short and the runs easy to replay.
    return {static_cast<float>(below(static_cast<std::uint32_t>(kDesignWidth) + 1)),
            static_cast<float>(below(static_cast<std::uint32_t>(kDesignHeight) + 1))};
}

MonkeyEvent MonkeyGenerator::next(const MonkeyView& view) {
    // Without aim no draw decides it, so that such a run is the blind monkey's, draw for draw.
    if (settings_.aim > 0.0 && between(0.0, 1.0) < settings_.aim &&
        (!view.things.empty() || !view.marks.empty())) {
        return aimed(view);
    }
    return settings_.stay ? blindStaying(view) : blind(view.pictures);
}

std::size_t MonkeyGenerator::drawIndex(const std::vector<std::uint32_t>& weights) {
    std::uint32_t total = 0;
    for (const std::uint32_t w : weights) total += w;
    std::uint32_t pick = below(total);
    for (std::size_t k = 0; k < weights.size(); ++k) {
        if (pick < weights[k]) return k;
        pick -= weights[k];
    }
    return weights.size() - 1;
}

MonkeyEvent MonkeyGenerator::blind(const std::vector<vel::Vec2>& nodes) {
    MonkeyKind kind = kBlindWeights[drawIndex(weightsOf(kBlindWeights))].kind;
    if (nodes.empty() && kind == MonkeyKind::TapNode) kind = MonkeyKind::Tap;
    if (nodes.empty() && kind == MonkeyKind::DragNode) kind = MonkeyKind::Drag;
    const auto seconds = [this](int lo, int hi) {
        return static_cast<double>(lo + static_cast<int>(below(hi - lo + 1))) / 60.0;
    };

    switch (kind) {
        case MonkeyKind::Tap:
            return {kind, cmd::Tap{anywhere()}};
        case MonkeyKind::TapNode:
            return {kind, cmd::Tap{nodes[below(nodes.size())]}};
        case MonkeyKind::Drag:
            return {kind, cmd::Drag{anywhere(), anywhere(), seconds(6, 90)}};
        case MonkeyKind::DragNode: {
            const vel::Vec2 from = nodes[below(nodes.size())];
            return {kind, cmd::Drag{from, anywhere(), seconds(6, 90)}};
        }
        case MonkeyKind::Back:
            return {kind, cmd::Back{}};
        case MonkeyKind::Wait:
            return {kind, cmd::Wait{seconds(1, 180)}};
        case MonkeyKind::BannerShown:
            return {kind, cmd::Native{"bannerAdScaleGet", static_cast<float>(32 + below(120))}};
        case MonkeyKind::BannerFailed:
            return {kind, cmd::Native{"bannerAdScaleFaild", {}}};
        case MonkeyKind::InterstitialClosed:
            return {kind, cmd::Native{"fulladCloseAnroid", {}}};
        default:
            break;
    }
    return {MonkeyKind::Wait, cmd::Wait{1.0 / 60.0}};
}

MonkeyEvent MonkeyGenerator::blindStaying(const MonkeyView& view) {
    std::vector<vel::Vec2> nodes;
    for (const vel::Vec2& p : view.pictures) {
        if (!leadsOut(view, p)) nodes.push_back(p);
    }
    for (int tries = 0; tries < kStayTries; ++tries) {
        MonkeyEvent e = blind(nodes);
        if (!leaves(e, view)) return e;
    }
    return {MonkeyKind::Wait, cmd::Wait{1.0 / 60.0}};
}

MonkeyEvent MonkeyGenerator::aimed(const MonkeyView& view) {
    const auto& table = view.marks.empty() ? kAimedWeightsUnmarked : kAimedWeightsMarked;
    const MonkeyKind kind = table[drawIndex(weightsOf(table))].kind;
    const bool tap = kind == MonkeyKind::AimedTap;
    vel::Vec2 from;
    int tries = 0;
    do {
        from = aimPoint(view, tap ? kTapMarkShare : kDragMarkShare);
    } while (settings_.stay && leadsOut(view, from) && ++tries < kStayTries);
    if (settings_.stay && leadsOut(view, from)) return {MonkeyKind::Wait, cmd::Wait{1.0 / 60.0}};
    if (tap) return {kind, cmd::Tap{from}};

    Gesture g;
    g.from = from;
    const std::uint32_t targets = 1 + below(kTargetsMax);
    for (std::uint32_t k = 0; k < targets; ++k) g.targets.push_back(target(view, from));
    g.markPick = between(0.0, 1.0);
    g.legFrames = kLegFramesMin + static_cast<int>(below(kLegFramesMax - kLegFramesMin + 1));
    if (kind == MonkeyKind::AimedRub) {
        g.rubFrames = kRubFramesMin + static_cast<int>(below(kRubFramesMax - kRubFramesMin + 1));
    }
    return {kind, cmd::Wait{0.0}, g};
}

vel::Vec2 MonkeyGenerator::aimPoint(const MonkeyView& view, double markShare) {
    if (!view.marks.empty() && (view.things.empty() || between(0.0, 1.0) < markShare)) {
        const vel::Vec2 mark = view.marks[below(view.marks.size())];
        const auto jitter = [this] {
            return static_cast<float>(between(-kMarkJitter, kMarkJitter));
        };
        return inFrame(mark + vel::Vec2{jitter(), jitter()});
    }
    std::vector<std::uint32_t> weights;
    for (const SeenThing& t : view.things) weights.push_back(weightOf(t));
    if (std::all_of(weights.begin(), weights.end(), [](std::uint32_t w) { return w == 0; })) {
        return anywhere();
    }
    const SeenThing* chosen = &view.things[drawIndex(weights)];
    const float dx = static_cast<float>(between(-kThingJitter, kThingJitter));
    const float dy = static_cast<float>(between(-kThingJitter, kThingJitter));
    return inFrame(chosen->centre + vel::Vec2{dx * chosen->size.width, dy * chosen->size.height});
}

vel::Rect MonkeyGenerator::target(const MonkeyView& view, vel::Vec2 from) {
    std::vector<vel::Vec2> marks;
    for (const vel::Vec2& m : view.marks) {
        if (m.distance(from) > kNearStart) marks.push_back(m);
    }
    std::vector<const SeenThing*> things;
    std::vector<std::uint32_t> weights;
    for (const SeenThing& t : view.things) {
        if (t.centre.distance(from) <= kNearStart) continue;
        things.push_back(&t);
        weights.push_back(t.takeable ? kTakeableTargetWeight : kOtherWeight);
    }
    if (!marks.empty() && (things.empty() || between(0.0, 1.0) < kDragMarkShare)) {
        return {marks[below(marks.size())], vel::Size{}};
    }
    if (things.empty()) return {anywhere(), vel::Size{}};
    const SeenThing* chosen = things[drawIndex(weights)];
    const vel::Size size = chosen->size;
    return {chosen->centre - vel::Vec2{size.width * 0.5f, size.height * 0.5f}, size};
}

}  // namespace app
