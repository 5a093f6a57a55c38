// Rub tools: a set of tools the child takes one at a time (sharing one hand) and rubs over dirt.
// Each tool has one `RubToolSpec`: how it is gripped (the tool from the finger, the hit node from
// the tool), its finger floor, its rub rule (step, gate, clean threshold; or a fill up to a full
// mark, or spots wiped away or shown at once), its targets, its sound and throttle, its frames and
// spray while held, its bar step, and what happens on each clean and at the end. The hit node's
// box, not the tool's, is tested against the targets; one target takes a rub per move at most, the
// first in the tool's order.
//
//   tools.setup({.hitNode = hitNode, .arrows = &arrows, .bar = &bar, .panel = panel});
//   const int duster = tools.add(dusterSprite, kDusterSpec, cobwebSpots);
//   tools.onDone = [this](int t) { ... };
//   tools.arm(duster);
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/DragState.hpp"
#include "common/HitNode.hpp"
#include "common/Pick.hpp"
#include "common/Rub.hpp"
#include "common/Touch.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Math.hpp"

class SettingPanel;

namespace vel {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace common {

class ArrowPool;
class ProgressBar;
class Throttle;

// A dirt target: the sprite whose opacity is the dirt left, and the arrow that points at it.
struct DirtSpot {
    vel::Sprite* sprite = nullptr;
    int arrow = 0;            // its arrow in the pool (0: none), hidden at its first rub
    vel::Vec2 arrowOffset{};  // where the arrow stands from the spot when the tool is picked
    int family = 0;           // the level's grouping of its dirt
    double barStep = 0.0;  // percent per rub of this spot, in place of the tool's (0: the tool's)
};

// What of the held tool is tested against the spots.
enum class HitBy {
    HitNode,  // the hit node's box
    ToolBox   // the tool's own box
};

struct RubToolSpec {
    ToolGrip grip{};  // the tool at finger + toolOffset, the hit node at tool + hitOffset
    std::optional<vel::Vec2>
        pickOffset{};           // the tool at finger + this at the pick (else the grip's)
    float fingerFloor = -1.0f;  // the finger's floor while held, in place of the level's (<0: its)
    float fingerRaisedTo = -1.0f;  // a finger below that floor is raised to this (<0: the floor)
    RubRule rub{};
    // The hit box: the hit node's or the tool's own box, or (`hitSquare` > 0) a square of that
    // side whose lower-left corner is that box's centre.
    HitBy hitBy = HitBy::HitNode;
    float hitSquare = 0.0f;
    // The spot's target: its box, or a square of side `targetSize` from its centre.
    DirtTarget target = DirtTarget::WholeBox;
    float targetSize = 30.0f;
    // Spots whose state is their visibility (drops, say): a visible spot takes a rub, and the
    // rub wipes it away (hidden) at once, whatever its opacity; `rub` is not used.
    bool wipes = false;
    // The other way (foams, bubbles): a hidden spot takes a rub that shows it.
    bool shows = false;
    // Spots filled up instead of rubbed down (foams, drops of liquid): a rub is a fill of `fill`
    // (in place of `rub`), and a spot is done when it is full (255).
    std::optional<FillRule> fill{};
    // Each move rubs the first spot under the hit node, in the tool's order; or every spot under
    // it (the tool then finishes in the move that cleans its last spot).
    bool everySpot = false;
    double barStep = 0.0;  // percent per rub (0: no bar)
    // The rub sound, through its throttle (which may be shared by several tools).
    const char* rubSound = nullptr;
    Throttle* throttle = nullptr;
    // The pick.
    PickNeeds needs = pick::kStill;
    PickLook look = kBlink;
    bool stopsPulse = false;  // the pick stops the tool's idle pulse and puts back `restScale`
    layout::ScaleForm restScale = layout::byLayout();
    bool hidesPanel = true;  // the panel's buttons hide while the tool is held
    // While held: frames shown for ever (back to `restPicture` at the release), a looped sound,
    // and the level's spray at tool + `sprayOffset`, turned by `sprayRotation`.
    std::vector<std::string> heldFrames{};
    float frameSeconds = 0.0f;
    std::string restPicture{};
    const char* loop = nullptr;
    bool sprays = false;
    vel::Vec2 sprayOffset{};
    float sprayRotation = 0.0f;
    // The release: every sound effect stops, the throttle ends; the spots' arrows hide or stay.
    bool hidesArrows = false;
    float homeSeconds = 0.5f;  // the flight home (0: back at its home at once)
    // The order of the end of the task and the last spot's clean (the phase levels end the task
    // first, so that the burst's sound comes after the end's silence).
    bool doneBeforeClean = true;
    // The release and the finish stop every sound effect and end the throttle (the phase
    // levels); without, only the tool's own loop stops and a praise or a throttle's delay on a
    // shared node (a view level's background) goes on.
    bool silencesAtEnd = true;
};

struct RubToolsSetup {
    const vel::Node* space = nullptr;  // where the tools stand (nullptr: the level layer)
    vel::Node* owner = nullptr;        // the level layer: looped sounds are tied to it
    vel::Sprite* hitNode = nullptr;
    ArrowPool* arrows = nullptr;
    ProgressBar* bar = nullptr;
    SettingPanel* panel = nullptr;
    vel::ParticleSystem* spray = nullptr;
};

class RubTools : public TouchPiece {
public:
    void setup(const RubToolsSetup& setup);
    // Adds tool number count() + 1 and returns its number.
    int add(vel::Sprite* tool, RubToolSpec spec, std::vector<DirtSpot> spots = {});
    // From now on only tool t may be picked; 0: any tool, the first under the finger; -1: none.
    void arm(int t) { armed_ = t; }
    int armed() const { return armed_; }
    // Every tool and its spots gone (a close-up that builds its tools again at each visit).
    void clearTools();
    // Tool t takes a new task: its `RubToolSpec` and its spots are replaced (the same sprite on
    // other dirt). Not while tool t is in hand; a held tool keeps its task (logged).
    void retask(int t, RubToolSpec spec, std::vector<DirtSpot> spots);

    // Where the finger takes tool t (default: the tool's own box, as its `RubToolSpec::needs` say).
    std::function<bool(int t, vel::Vec2 p)> takesAt;
    // Where the tool takes its drag home (default: where it stands).
    std::function<vel::Vec2(int t)> homeOf;
    // Where tool t stands for a finger at `p` while it is dragged (default: p + the grip's tool
    // offset).
    std::function<vel::Vec2(int t, vel::Vec2 p)> placeAt;
    // After the pick's common steps (the sound, the look, the hand, the home, the tool at the
    // finger, the arrows over its dirty spots, the panel, frames, loop and spray).
    std::function<void(int t)> onPick;
    // Each move while held, after the tool, its spray and the hit node followed the finger: in
    // place of the rub over the spots (a tool that rubs something else, an erase canvas say).
    std::function<void(int t, const Finger& finger)> onDrag;
    // A rub of a spot, after its step, the bar and the throttled sound (`sounded`).
    std::function<void(int t, const DirtSpot& spot, bool sounded)> onRub;
    // A spot became clean; every spot of the tool is clean.
    std::function<void(int t, const DirtSpot& spot)> onClean;
    std::function<void(int t)> onDone;
    // At a release, after its common steps; and the way home (default: a flight to the drag
    // home in `homeSeconds`, then the hand settles).
    std::function<void(int t)> onRelease;
    std::function<void(int t)> goHome;
    // The default way home ended: the tool is home and the hand has settled (a pulse restarts).
    std::function<void(int t)> onHome;

    bool began(const Finger& finger) override;
    void moved(const Finger& finger) override;
    void ended(const Finger& finger) override;
    bool holding() const override { return drag_.held(); }

    // The rub of a move: the held tool's spots under the hit node, as its RubToolSpec says (what
    // a move does when `onDrag` is empty; an `onDrag` that handles some tools itself calls it for
    // the others).
    void rubSpots(int t);

    // The release, as if the finger had lifted (a task that ends mid-drag and lets the tool fly
    // home).
    void release();
    // A task that ends mid-drag with the tool leaving: the rub ends (panel shown, throttle ended,
    // sound effects stopped, hit node parked) and the finger's later moves and release do
    // nothing but let the hand go; the hand settles with `settle()`.
    void finish();
    // The tool was put down by the level where it stands (placed into something, say): nothing
    // more of the rub happens, and the finger's release only lets the hand go.
    void putDown() { finished_ = drag_.held(); }
    void settle() {
        drag_.settle();
        finished_ = false;
    }

    const DragState& drag() const { return drag_; }
    int current() const { return current_; }
    int count() const { return static_cast<int>(tools_.size()); }
    vel::Sprite* tool(int t) const { return entry(t).sprite; }
    const RubToolSpec& spec(int t) const { return entry(t).spec; }
    const std::vector<DirtSpot>& spots(int t) const { return entry(t).spots; }
    bool clean(int t) const;
    // Whether spot `spot` of tool t takes a rub now (dirty enough, not yet full, visible for
    // wiped spots or hidden for shown ones), and whether it is clean (or full, wiped, shown).
    bool takesRubNow(int t, const DirtSpot& spot) const;
    bool spotClean(int t, const DirtSpot& spot) const;
    // The box of tool t that meets the spots, and the target of one of its spots.
    vel::Rect hitBox(int t) const;
    vel::Rect targetOf(int t, const DirtSpot& spot) const;
    vel::Vec2 home() const { return home_; }
    // The finger as the held tool reads it (after its floor).
    vel::Vec2 fingerOf(int t, const Finger& finger) const;

private:
    struct Entry {
        vel::Sprite* sprite;
        RubToolSpec spec;
        std::vector<DirtSpot> spots;
    };
    const Entry& entry(int t) const { return tools_.at(static_cast<std::size_t>(t - 1)); }
    Entry& entry(int t) { return tools_.at(static_cast<std::size_t>(t - 1)); }
    bool takes(int t, vel::Vec2 p) const;
    void pick(int t, vel::Vec2 p);
    void follow(int t, vel::Vec2 p);
    bool rubSpot(int t, const DirtSpot& spot);
    void endRub(int t);

    RubToolsSetup setup_;
    std::vector<Entry> tools_;
    DragState drag_;
    int armed_ = 0;
    int current_ = 0;
    bool finished_ = false;
    vel::Vec2 home_;
    unsigned loopId_ = 0;
};

}  // namespace common
