// The choice panel of the view levels: a plain layer that waits below the window, rises into view
// when the level calls it, and holds icons (thumbnails) that the child taps to choose something
// for the room (a tyre, a decoration, a toy). An icon's tap passes only while the guard node (the
// background) runs no action and starts a delay there (the lock for the next tap); what the
// chosen icon does is the level's. A Done button, shown when the level offers it, sends the panel
// away; the panel's leaving ends with the level's end hook. From Done's tap on (or from a leaving
// the level starts itself) neither an icon nor Done takes a tap any more, so the end runs once.
//
//   view::addDoneButton(this, &doneButton, {970, 700});
//   vel::Layer* strip = tyres.create(frame, {.parkedAt = {0, -500}, ..., .done = doneButton});
//   ... the level's pictures on `strip`; tyres.setIcons({thumb1, thumb2, ...});
//   tyres.onChoose = [this](int k) { flyTyre(k); };   // the landing calls tyres.offerDone()
//   tyres.onEnd = [this] { Tool_Complete_Particle(centre, true); Random_Vocal(); };
//   touches.routes.on(kTyres, {&tyres, &hand});        // the hand's tap calls tyres.rise()
#pragma once

#include <functional>
#include <vector>

#include "common/AssetNames.hpp"
#include "common/Pick.hpp"
#include "common/Throttle.hpp"
#include "common/Touch.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace vel {
class Layer;
class Node;
class Sprite;
}  // namespace vel

namespace view {

class ViewFrame;

// The Done button's picture.

// The Done button of a choice: "CommonDoneButton.png" at design point `at`, scale 1, hidden,
// pulsing for ever (to 1.1 in 1 s and back to 1 in 1 s), added to `level` at `z` where the
// level's order of creation puts it, and kept in `into`.
vel::Sprite* addDoneButton(vel::Node* level, vel::Sprite** into, vel::Vec2 at, int z = 50);

// How the panel moves (its rise to (0, 0), its leaving): after `delay`, `sound` (null: none),
// then a move in `seconds` under `ease`.
struct PanelMove {
    enum class Ease : unsigned char { BackOut, BackIn, ElasticInOut };
    float delay = 0.0f;
    const char* sound = nullptr;
    float seconds = 1.0f;
    Ease ease = Ease::ElasticInOut;
    float period = 0.3f;  // of the elastic ease
};

// The move's action to `to`, with its delay and sound, then `then` (may be empty).
vel::ActionPtr panelMove(const PanelMove& how, vel::Vec2 to, std::function<void()> then = {});

struct ChoicePanelSpec {
    int z = 0;                          // the layer's z in the level
    vel::Vec2 parkedAt{0.0f, -500.0f};  // where the layer waits (points of the level, not design)
    PanelMove rise{};                   // to (0, 0)
    // An icon answers when the finger is in its box and it is as these ask (thumbnails that
    // spin for ever are never still).
    common::PickNeeds iconNeeds = common::pick::kInBox;
    const char* tapSound = common::asset::kTapSound;  // on an icon's tap (null: none)
    float lockSeconds = 1.0f;    // the guard's delay after an icon's tap (0: no lock)
    vel::Node* guard = nullptr;  // the lock's node (nullptr: the frame's background)
    // The Done button, a node of the level shown by `offerDone` (nullptr: none; the level then
    // starts the leaving itself).
    vel::Node* done = nullptr;
    const char* doneSound = common::asset::kTapSound;
    PanelMove leave{.delay = 0.5f,
                    .sound = common::asset::kPanelEntry,
                    .seconds = 1.0f,
                    .ease = PanelMove::Ease::BackIn};
    vel::Vec2 leaveTo{0.0f, -500.0f};  // where the leaving takes the layer (points)
    float endDelay = 0.0f;             // from the panel's arrival there to the end hook
};

class ChoicePanel : public common::TouchPiece {
public:
    // The panel's layer, made and added to the frame's level at the spec's z and place. The
    // level then adds its pictures to it.
    vel::Layer* create(ViewFrame& frame, const ChoicePanelSpec& spec);
    // The icons the child chooses from, nodes of the layer tried in order (icon k is the k-th).
    void setIcons(std::vector<vel::Node*> icons);

    // The rise into view (once). The icons answer from the start of its move on: while the panel
    // waits below the window, or waits out the rise's delay, no tap is taken.
    void rise();
    // Done shows (the level says when: the first choice landed, every decoration placed); not
    // once the panel is leaving.
    void offerDone();
    // The leaving (once): the panel takes no tap any more; its move, `onGone` when it has
    // arrived, then `onEnd` after the end delay. Done's tap starts it; a level without Done calls
    // it when its choice is over.
    void leave();

    // An icon's tap (after the lock started and the tap sound): what choosing icon k does.
    std::function<void(int k)> onChoose;
    // The panel has arrived where it leaves to (may be empty).
    std::function<void()> onGone;
    // The end hook: the end delay after `onGone`.
    std::function<void()> onEnd;

    // Done's tap first (in its own parent's space), then the icons (in the layer's).
    bool began(const common::Finger& finger) override;
    // The icon that a tap at `p` (a point of the layer) would choose, lock aside; 0: none.
    int iconAt(vel::Vec2 p) const;

    vel::Layer* layer() const { return layer_; }
    vel::Node* icon(int k) const;
    int iconCount() const { return static_cast<int>(icons_.size()); }
    const ChoicePanelSpec& spec() const { return spec_; }
    // The icons answer (the rise has started to move, the leaving has not begun).
    bool answering() const { return phase_ == Phase::Up; }
    bool leaving() const { return phase_ == Phase::Leaving; }
    // How many icon taps were taken.
    int choices() const { return choices_; }

private:
    enum class Phase : unsigned char { Parked, Called, Up, Leaving };

    bool doneTapped(const common::Finger& finger);
    bool iconTapped(const common::Finger& finger);

    ChoicePanelSpec spec_;
    vel::Layer* layer_ = nullptr;
    std::vector<vel::Node*> icons_;
    common::Throttle lock_;
    Phase phase_ = Phase::Parked;
    int choices_ = 0;
};

}  // namespace view
