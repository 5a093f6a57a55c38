// The scoop trip: a tray tool that carries loads to a cart (the garden's and the dog yard's scoop
// to the poop trolley, the pool's tongs to the small bin). Held, its hit node takes a load from
// the first pile or item still there that it meets ("put sound.mp3"; the target hidden, the
// rings out); a mark shows it loaded (a load sprite shown, or the tool at 253 with a picture of
// its load) and the arrow over the cart shows. A loaded tool is picked again with the arrow
// shown; an empty one with rings over what is left. When its hit node (or its own box) meets the
// arrow, the load drops ("put in dust bin.mp3", the arrow hidden): the tool leaves the finger and
// waits at the drop place, busy (254), and the load's copy inside the cart jumps in. It comes
// back to its rest place, takeable and pulsing, as the copy lands or on its own after a delay.
// The last landing sends it away (the tray's end of a tool: the praise and its exit) and the
// cart after it. A release hides the arrow; the load stays in the tool.
//
//   tray.add({.picture = "GardenView_Tool_1.png", .rest = {...}, .spec = view::toolSpec({...}),
//             .ringDelay = -1.0f, .exit = {0.0f, common::asset::kPanelExit, 0.5f},
//             .exitToX = -500.0f, .task = &scoop}, {});
//   scoop.setup(frame, tray, 1, {.targets = poops, .copies = trolleyPoops, .cart = trolley, ...});
//   stages.on(1, [this] { tray.enter(stages.toolIndex()); if (stages.toolIndex() == 1)
//   scoop.enter(); });
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/RubTools.hpp"
#include "vel/Math.hpp"
#include "view_frame/Motion.hpp"
#include "view_frame/ToolRow.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace view {

class ToolTray;
class ViewFrame;

// Points are design points of the level layer.
struct ScoopSpec {
    std::vector<vel::Sprite*> targets{};  // the piles or items, in order; each taken once
    // The cart's hidden copies: the n-th load's, or (`copyByTarget`) target k's; and a particle
    // of each restarted as it lands (empty: none).
    std::vector<vel::Sprite*> copies{};
    bool copyByTarget = false;
    std::vector<vel::ParticleSystem*> copyEffects{};
    // The cart: where it comes in to and how, and how it leaves once the last load is in (by
    // `cartAwayBy` from where it stands).
    vel::Sprite* cart = nullptr;
    vel::Vec2 cartRest{};
    Entry cartEntry{};
    Leave cartLeave{1.0f, "Panel Exit.mp3", 0.5f};
    vel::Vec2 cartAwayBy{-1500.0f, 0.0f};
    // The load: its sound; what marks the tool loaded (a load sprite shown, and/or by the tray's
    // marks 253, which the tray then takes with its marks' `takesLoaded`); the tool's picture
    // while loaded (a printf format with the target's number; null: its own) and at the drop.
    const char* loadSound = "put sound.mp3";
    vel::Sprite* load = nullptr;
    bool marksLoaded = false;
    const char* loadedPicture = nullptr;
    const char* emptyPicture = nullptr;
    float ringDelay = 0.2f;              // the rings over what is left at an empty pick
    std::optional<vel::Vec2> arrowAt{};  // where the arrow goes when the tool is loaded
    // The drop: what meets the arrow's box, its sound, where the tool waits, and whether the
    // burst at the cart comes at the drop (else as the copy lands).
    common::HitBy dropBy = common::HitBy::HitNode;
    const char* dropSound = "put in dust bin.mp3";
    vel::Vec2 dropAt{};
    bool burstsAtDrop = false;
    // The tool comes back to its rest place at once as its load lands, or (`backOnItsOwn`) after
    // `backDelay` in a plain move of `backSeconds` from its drop.
    bool backOnItsOwn = false;
    float backDelay = 1.0f;
    float backSeconds = 0.5f;
};

class ScoopTrip : public ToolTask {
public:
    // Tray tool `tool` (whose row's task is this trip, with no targets of the tray's) scoops as
    // `spec` says.
    void setup(ViewFrame& frame, ToolTray& tray, int tool, ScoopSpec spec);
    // The cart comes in to its rest place (with the tool's entry, say).
    void enter();

    // Target k was taken into the tool; the n-th load landed (after its burst); the last landed
    // (after the tool's end and the cart's leaving began); the cart is out.
    std::function<void(int k)> onLoad;
    std::function<void(int n)> onLanded;
    std::function<void()> onAllIn;
    std::function<void()> onCartAway;

    int count() const { return static_cast<int>(spec_.targets.size()); }
    // The target in the tool (0: it is empty); the loads dropped and landed so far.
    int loaded() const { return loaded_; }
    int dropped() const { return dropped_; }
    int landed() const { return landed_; }
    const ScoopSpec& spec() const { return spec_; }

    void picked(int t) override;
    void dragged(int t, const common::Finger& finger) override;
    void released(int t) override;

private:
    vel::Sprite* tool() const;
    void take(int k);
    void drop();
    void landedIn(int copy);

    ViewFrame* frame_ = nullptr;
    ToolTray* tray_ = nullptr;
    int tool_ = 0;
    ScoopSpec spec_;
    int loaded_ = 0;
    int dropped_ = 0;
    int landed_ = 0;
};

}  // namespace view
