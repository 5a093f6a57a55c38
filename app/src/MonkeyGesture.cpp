#include "MonkeyGesture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "Game.hpp"
#include "Monkey.hpp"
#include "MonkeyScene.hpp"
#include "SceneQuery.hpp"
#include "vel/Scene.hpp"

namespace app {

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
constexpr float kTwoPi = 6.2831853f;

// Short moves right after the finger comes down, so that what it took shows by following it.
constexpr int kPickMoves = 3;
constexpr float kPickStep = 4.0f;
// A marker this near one shown before the pick was there already. Markers that come up within
// the first frames of the touch (looked for every few frames) came with the pick.
constexpr float kSameMark = 12.0f;
constexpr std::size_t kNewMarksMax = 4;
constexpr long kMarkWindow = 40;
constexpr long kMarkEvery = 4;
// Moves without an answer before a rub held in one place scrubs again, and before scrubbing
// moves on to the next target.
constexpr int kHoldPatience = 8;
constexpr int kScrubPatience = 90;
constexpr float kScrubRounds = 4.0f;
// Once the scene answered, the scrub stays this close about where it did for this many moves
// without a further answer.
constexpr float kNearReach = 60.0f;
constexpr int kNearPatience = 60;
// A thing that answered a move and is no larger than this across shows where the part of what
// the finger holds that does the work is.
constexpr float kWorkingSize = 64.0f;
// A held rub jiggles this far each side of where the scene answered (more than an erase
// brush's least move).
constexpr float kJiggle = 3.0f;
// How far the scrubbing reaches about its centre: half the target's box or half the box of what
// is in hand, the larger (so that any part of it passes over any part of the target), within
// these bounds.
constexpr float kReachMin = 15.0f;
constexpr float kReachMax = 260.0f;
// The scrub goes about this far a frame; its period up is this many times its period across
// (no simple ratio: the path covers the box in a few rounds).
constexpr float kScrubSpeed = 10.0f;
constexpr float kScrubPeriodMin = 8.0f;
constexpr float kScrubRatio = 23.0f / 17.0f;
constexpr float kScrubPhaseY = 1.3f;

// The scene's serial (0: no scene).
std::uint64_t serialOf(const vel::Scene* scene) {
    return scene ? scene->serial() : 0;
}

vel::Vec2 inFrame(vel::Vec2 p) {
    return {std::clamp(p.x, 0.0f, kDesignWidth), std::clamp(p.y, 0.0f, kDesignHeight)};
}

// The finger on the game from its coming down to its lifting, with what it reads after every
// move.
class FingerDown {
public:
    // `rubs`: whether the finger will ask if its moves did something.
    FingerDown(Game& game, const std::function<void()>& afterFrame, bool rubs)
        : game_(game),
          afterFrame_(afterFrame),
          scene_(serialOf(game.runningScene())),
          rubs_(rubs) {}

    void down(vel::Vec2 p) {
        at_ = inFrame(p);
        game_.finger(FingerPhase::Began, at_);
        step(vel::Vec2{});
    }
    void moveTo(vel::Vec2 p) {
        const vel::Vec2 to = inFrame(p);
        const vel::Vec2 by = to - at_;
        at_ = to;
        game_.finger(FingerPhase::Moved, at_);
        ++moves_;
        step(by);
    }
    void up() {
        game_.finger(FingerPhase::Ended, at_);
        game_.frame();
        ++frames_;
        afterFrame_();
    }

    vel::Vec2 at() const { return at_; }
    long frames() const { return frames_; }
    // The scene gave way to another, or what the finger held stopped following it: nothing more
    // to do with this touch.
    bool done() const { return gone_ || follow_.lost(); }
    // The last move did something (the moves of the pick aside).
    bool answered() const { return answered_; }
    // Where the finger goes to put on `target` the part of what it holds that did something
    // (where the scene answered, from the finger), else what it holds, else itself.
    vel::Vec2 aimFor(vel::Vec2 target) const {
        const std::optional<vel::Vec2> by = working_ ? working_ : follow_.offset();
        return inFrame(target - by.value_or(vel::Vec2{}));
    }
    // How far scrubbing over `target` reaches about its centre.
    vel::Vec2 reach(const vel::Rect& target) const {
        const vel::Size held = follow_.offset() ? follow_.size() : vel::Size{};
        return {std::clamp(std::max(held.width, target.size.width) * 0.5f, kReachMin, kReachMax),
                std::clamp(std::max(held.height, target.size.height) * 0.5f, kReachMin, kReachMax)};
    }

private:
    void step(vel::Vec2 by) {
        game_.frame();
        ++frames_;
        afterFrame_();
        vel::Scene* scene = game_.runningScene();
        if (serialOf(scene) != scene_) {
            gone_ = true;
            answered_ = false;
            return;
        }
        collectNodes(scene, nodes_);
        follow_.look(nodes_, at_, by);
        answered_ = rubs_ && progress_.look(nodes_) && moves_ > kPickMoves;
        // A small thing that answered (a checkpoint, a drop) shows where the work is done.
        if (const auto where = progress_.where(); answered_ && where &&
                                                  where->size.width <= kWorkingSize &&
                                                  where->size.height <= kWorkingSize) {
            working_ = where->center() - at_;
        }
    }

    Game& game_;
    const std::function<void()>& afterFrame_;
    std::uint64_t scene_;  // the serial of the scene it came down in
    bool rubs_;
    vel::Vec2 at_;
    std::vector<vel::Node*> nodes_;  // the scene's nodes at the last look
    ProgressWatch progress_;
    FollowWatch follow_;
    std::optional<vel::Vec2> working_;  // from the finger to where the scene last answered
    long frames_ = 0;
    int moves_ = 0;
    bool gone_ = false;
    bool answered_ = false;
};

// Rubs on where the scene answered, up to `budget` moves; the moves made.
int holdRub(FingerDown& f, int budget) {
    const vel::Vec2 here = f.at();
    int moves = 0, quiet = 0;
    while (moves < budget && quiet < kHoldPatience && !f.done()) {
        const float side = moves % 2 == 0 ? kJiggle : -kJiggle;
        f.moveTo(here + vel::Vec2{side, 0.0f});
        ++moves;
        quiet = f.answered() ? 0 : quiet + 1;
    }
    return moves;
}

// Scrubs what is in hand back and forth over `target`, up to `budget` moves, holding where the
// scene answers and then scrubbing close about that place (the dirt next to it, the next
// checkpoints), back to the whole target once nothing answers there; stops early when nothing
// answers for a while, or when `turn` says to. The moves made.
int scrub(FingerDown& f, const vel::Rect& target, int budget, const std::function<bool()>& turn) {
    int moves = 0, quiet = 0, round = 0;
    std::optional<vel::Vec2> near;  // where the finger was when the scene last answered
    while (moves < budget && !f.done()) {
        const vel::Vec2 centre = near ? *near : f.aimFor(target.center());
        const vel::Vec2 reach = near ? vel::Vec2{kNearReach, kNearReach} : f.reach(target);
        const float across = std::max(kScrubPeriodMin, kTwoPi * reach.x / kScrubSpeed);
        // A wide target takes a few rounds to go over.
        const int patience =
            std::max(kScrubPatience, static_cast<int>(kScrubRounds * across * kScrubRatio));
        const float t = static_cast<float>(round++);
        f.moveTo(centre +
                 vel::Vec2{reach.x * std::sin(kTwoPi * t / across),
                           reach.y * std::sin(kTwoPi * t / (across * kScrubRatio) + kScrubPhaseY)});
        ++moves;
        if (f.answered()) {
            moves += holdRub(f, budget - moves);
            near = f.at();
            quiet = 0;
        } else if (near && ++quiet >= kNearPatience) {
            near.reset();
            quiet = 0;
        } else if (!near && (++quiet >= patience || turn())) {
            break;
        }
    }
    return moves;
}

// The markers that came up since `before`: the pick's target, or the dirt of the tool taken.
std::vector<vel::Vec2> newMarks(const std::vector<vel::Vec2>& before,
                                const std::vector<vel::Vec2>& now) {
    std::vector<vel::Vec2> out;
    for (const vel::Vec2& m : now) {
        const bool old = std::any_of(before.begin(), before.end(),
                                     [m](vel::Vec2 b) { return b.distance(m) <= kSameMark; });
        if (!old && out.size() < kNewMarksMax) out.push_back(m);
    }
    return out;
}

}  // namespace

long playGesture(Game& game, const Gesture& gesture, const std::function<void()>& afterFrame) {
    const std::vector<vel::Vec2> marksBefore = lookAt(game.runningScene()).marks;
    std::deque<vel::Rect> targets(gesture.targets.begin(), gesture.targets.end());
    FingerDown f(game, afterFrame, gesture.rubFrames > 0);
    // Markers that come up with the pick (at once or a moment later) go first, from the one
    // the gesture picked; how many came now.
    bool lookedUp = false;
    const auto marksCame = [&]() -> std::size_t {
        if (lookedUp || f.frames() > kMarkWindow || f.frames() % kMarkEvery != 0) return 0;
        const std::vector<vel::Vec2> fresh =
            newMarks(marksBefore, lookAt(game.runningScene()).marks);
        if (fresh.empty()) return 0;
        lookedUp = true;
        const std::size_t first = static_cast<std::size_t>(gesture.markPick * fresh.size());
        for (std::size_t k = fresh.size(); k-- > 0;) {
            targets.push_front({fresh[(first + k) % fresh.size()], vel::Size{}});
        }
        return fresh.size();
    };

    f.down(gesture.from);
    // The pick: a few short moves towards the first target.
    const vel::Vec2 toward =
        (targets.empty() ? gesture.from + vel::Vec2{1.0f, 0.0f} : targets.front().center()) -
        gesture.from;
    const float length = toward.length();
    const vel::Vec2 unit = length > 0.0f ? toward / length : vel::Vec2{1.0f, 0.0f};
    for (int k = 0; k < kPickMoves && !f.done(); ++k) {
        f.moveTo(f.at() + unit * kPickStep);
        marksCame();
    }

    int rubLeft = gesture.rubFrames;
    while (!targets.empty() && !f.done()) {
        const vel::Rect target = targets.front();
        targets.pop_front();
        // The leg: straight on, over what lies between; a rub stops where the scene answers.
        const vel::Vec2 start = f.at();
        std::size_t came = 0;
        for (int k = 1; k <= gesture.legFrames && !f.done() && came == 0; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(gesture.legFrames);
            f.moveTo(start + (f.aimFor(target.center()) - start) * t);
            if (rubLeft > 0 && f.answered()) rubLeft -= holdRub(f, rubLeft);
            came = marksCame();
        }
        if (came > 0) {
            // Turned to the markers; this target waits behind them.
            targets.insert(targets.begin() + static_cast<std::ptrdiff_t>(came), target);
            continue;
        }
        if (rubLeft > 0 && !f.done()) {
            rubLeft -= scrub(f, target, rubLeft, [&] { return marksCame() > 0; });
        }
    }
    f.up();
    return f.frames();
}

}  // namespace app
