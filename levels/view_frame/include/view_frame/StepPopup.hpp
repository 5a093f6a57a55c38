// The step popup: the one close-up of a level whose repairs open in close-ups of one shape, one
// popup type at a time (`OfficePopupOpen(type)`), each run as a table of steps
// (`PopupTooEffect(type, step)`). Opening a type raises `isPlayAreaPopupOpen`, replaces the layer
// the last popup left (removed with cleanup), lays the dimmer (or the type's own picture), the
// frame and the side panel, has the level build the type's content, runs step 1 and grows the
// layer from 0 to the design scale in 0.3 s with "Tool Entry & Exit 1.mp3".
//
// A step is data and a callback: panel tools that go out (shrunk in 0.3 s after their times) or
// are retired at once, panel tools that come in (grown in 0.3 s after their times, with "Panel
// Entry.mp3"), panel tools armed with a tag and their pulse, the step's own code, the popup
// dustbin's coming, and the close. The panel tools are armed by tag (view_frame/PanelTools.hpp):
// a release locks the input on the background, takes the tool home and stops the popup's dust;
// the tool keeps its tag. The popup dustbin is the frame's bin trip, marked by tag, its next step
// 0.8 s after the last copy landed. The close: after its delay, callback A (the room part shown
// repaired), the layer shrunk to 0 in 0.2 s, 0.2 s more, then callback B (the flags down, the item
// burst at the room part, the next stage and `ToolCome`). The layer stays in the level at scale 0
// until the next popup replaces it.
//
//   popup.setup({.frame = &frame, .panel = {.pulseSeconds = 1.0f, .homeSeconds = 0.3f}});
//   popup.define(1, {.build = [this](vel::Layer* layer) { buildMouse(layer); },
//                    .steps = {{1, {.in = view::byNumber({1, 2}), .arm = {{.tool = 1}}}},
//                              {2, {.run = [this] { coverHint(); }}},
//                              ...
//                              {12, {.close = view::PopupClose{.delay = 0.5f, ...}}}}});
//   popup.route(1, {&cover, &popup.panel, &popup.bin});
//   void OfficeView::OfficePopupOpen(int type) { popup.openPopup(type); }
//   void OfficeView::PopupTooEffect(int type, int step) { popup.runStep(type, step); }
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "common/AssetNames.hpp"
#include "common/CloseUp.hpp"
#include "vel/Math.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/PanelTools.hpp"

namespace vel {
class Layer;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace view {

class ViewFrame;

// A panel tool's coming in or going out in a step, `after` seconds from the step's start.
struct ToolTime {
    int tool = 0;
    float after = 0.0f;
};
// The usual times, 0.5 + 0.2 i s: i the tool's own number, or its place in the group (counted
// from `first`, 1 or 0).
std::vector<ToolTime> byNumber(std::initializer_list<int> tools);
std::vector<ToolTime> byPlace(std::initializer_list<int> tools, int first = 1);

// A panel tool armed in a step.
struct ToolArming {
    int tool = 0;
    Arming how{};
};

// The close, the last step: after `delay`, `repaired` (callback A); the layer shrinks to 0 in
// 0.2 s; 0.2 s later callback B: the popup's flag and `isPlayAreaPopupOpen` down, the item burst
// (with "PARTICLE1.mp3") at `part` (the room part, in the level; null: none), the stage + 1 and
// `ToolCome`.
struct PopupClose {
    float delay = 0.5f;
    std::function<void()> repaired{};
    vel::Node* part = nullptr;
};

// One step, done in this order.
struct PopupStep {
    std::vector<ToolTime> out{};  // shrink to 0 in 0.3 s after their times
    std::vector<int> retire{};    // tag 0 and scale 0 at once
    std::vector<ToolTime> in{};   // grow to the design scale in 0.3 s after their times
    std::vector<ToolArming> arm{};
    std::function<void()> run{};  // the step's own: a hint, a target's tag, rings
    // The popup dustbin comes in, its junk armed (tag 10, ring k over item k after 0.5 s); the
    // step after this one follows 0.8 s after the last copy landed.
    bool binComes = false;
    std::optional<PopupClose> close{};
};

// One popup type: what lies under its content, its content and its steps.
struct PopupType {
    // The picture in the dimmer's place (the shared dimmer, or a full-screen picture of its own),
    // and whether the frame picture and the side panel lie over it.
    const char* dimmer = common::asset::kDimmer;
    bool framed = true;
    int toolZ = 10;  // the panel tools' z
    // Builds the content into the new layer after the frame: its nodes, its panel tools
    // (`panel.add`, tool k the k-th), `addDust`, `addBin`, in the level's order.
    std::function<void(vel::Layer* layer)> build{};
    std::map<int, PopupStep> steps{};
};

// The popup dustbin of a type that throws parts away: "NewDustbin_1.png" at z 12 waiting 800 to
// the left of `rest`, copy k of item k inside it (hidden, `copyPicture` with k, at
// `copyPlaces[k - 1]` of the bin's space, `copyScale` x the uniform design scale), its front over
// them. The arrow is placed at `arrowAt` as it comes. A part is carried at the finger +
// `holdOffset` under `fingerFloor`, at z 15, and dropped when its box (or the hit node's, at the
// touch) meets the arrow's; a miss locks the input 0.5 s and flies it home in 0.3 s (at its own z
// again, or `missZ`); the bin leaves 1 s after the last landing and hides the copies (or the
// junk) once out.
struct PopupBin {
    vel::Vec2 rest{};
    vel::Vec2 arrowAt{};
    std::vector<vel::Sprite*> items{};
    const char* copyPicture = nullptr;
    std::vector<vel::Vec2> copyPlaces{};
    float copyScale = 1.0f;
    vel::Vec2 holdOffset{};
    float fingerFloor = 150.0f;
    bool dropByHitNode = false;
    bool lastFirst = false;
    bool leaveHidesItems = false;
    std::optional<int> missZ{};
};

// Where a new part is placed: the hit node's box meets a square of `side` design points (times
// the window factors) centred on the part's place, or the ghost's own box.
struct PartSnap {
    enum class Onto : unsigned char { Square, GhostBox };
    Onto onto = Onto::Square;
    float side = 50.0f;
};

struct StepPopupSetup {
    ViewFrame* frame = nullptr;  // the level, its background (the input lock), rings, arrow, burst
    int z = 100;
    // The panel tools' values (`frame`, `popup`, `z`, `armedByTag`, `releaseLock` and `dust` are
    // the popup's and its type's): their pulse, their way home, the hint hand stopped at a pick.
    PanelSetup panel{};
    float releaseLock = 0.5f;
    float dustSeconds = 1.5f;  // the dust puff's throttle
    bool parksDust = false;    // a release parks the popup's dust as well
};

class StepPopup : public common::CloseUp {
public:
    void setup(const StepPopupSetup& setup);
    // The type's content and steps; the touch pieces of its open popup, in the order they are
    // offered a touch (the popup takes every touch while it is up).
    void define(int type, PopupType popupType);
    void route(int type, std::initializer_list<common::TouchPiece*> pieces);

    // `OfficePopupOpen`: opens the popup of `type` (see the top); a type not defined opens none.
    void openPopup(int type);
    // `PopupTooEffect`: step `step` of the open popup of `type`; anything else does nothing.
    void runStep(int type, int step);
    // Step `step` of the open popup after `seconds`, timed on the background (which locks the
    // input meanwhile).
    void runStepAfter(float seconds, int step);
    // The type whose popup is open, from its opening until callback B (0: none): its flag.
    int type() const { return type_; }

    // For the type's `build`: the popup's own "DustParticle.plist" at z 9, parked, stopped, and
    // the dust puff on it (the towel's, in its row); the popup dustbin, whose trip is `bin`.
    vel::ParticleSystem* addDust();
    DustPuff& dustPuff() { return puff_; }
    vel::Sprite* addBin(const PopupBin& spec);
    vel::Sprite* dustbin() const { return dustbin_; }

    // The new-part snap, for a part's spot (a design point of the popup) or its ghost.
    bool snappedAt(vel::Vec2 spot, float side = 50.0f) const;
    bool snapped(const vel::Node* ghost, const PartSnap& snap = {}) const;

    // The level's hint hand stops and waits at the parking point (a pick of the level's own).
    void stopHint() const;

    PanelTools panel;
    BinTrip bin;

private:
    bool meets(const vel::Rect& inPopup) const;
    void closeWith(const PopupClose& how);
    void shrinking() override;
    void handOver() override;
    void forget() override;

    StepPopupSetup setup_;
    std::map<int, PopupType> types_;
    int type_ = 0;
    int binStep_ = 0;
    DustPuff puff_;
    vel::Sprite* dustbin_ = nullptr;
    PopupClose closing_;
};

}  // namespace view
