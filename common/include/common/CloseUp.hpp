// Close-ups: a popup over the level with a layer, a state and touch pieces of its own. While it is
// up it takes every touch that begins (it is modal) and routes it, by its own phase, to its
// pieces. One CloseUpSpec tells how each close-up's layer comes (dropped from above, standing in
// place, or built up front and parked), whether a dimmer lies under it and how it fades in, how its
// nodes grow in, how it closes, whether it has a close button and whether it raises
// `isPlayAreaPopupOpen`; the close-up itself builds only its own nodes and steps.
//
// A close-up ends one of two ways, never both: abandoned by its close button (what it did to the
// room is put back, and the arrows it showed are hidden again), or finished by its last task.
// Once an abandon is under way the finish no longer stands, and once the finish has begun the
// close button does nothing.
//
//   class MirrorJigsaw : public common::CloseUp {
//       void build() {
//           vel::Layer* popup = open(&level, {.dimmer = {.picture = common::asset::kDimmer}});
//           ... its own nodes, the close button among them ...
//           setCloseButton(close);
//           routes.otherwise({&jigsaw, closeButtonPiece()});
//       }
//       void abandoned() override { ... }                    // the close button's undoing
//       void completed() { if (!finish()) return; ...; close(); }
//   };
//
//   class Toaster : public common::CloseUp {                 // a view level's close-up
//       void build() {
//           open(&level, kToasterSpec);                      // in place, the dimmer first
//           addFramePicture(); addSidePanel(); ... its own nodes ...
//           startOpening();                                  // scale 0, the fade, the pop-in
//       }
//       void handOver() override { ... }                     // after the close: the room's turn
//   };
//
//   A parked close-up: park(&level, spec) at the level's creation; bringIn(its own move, which
//   ends in opened()) when the level calls it; close() (or close(another closing)) when it goes.
#pragma once

#include <set>

#include "common/AssetNames.hpp"
#include "common/Touch.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Action.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace common {

class ArrowPool;

// How the layer comes, on the parent it is opened on, at `z`.
struct Arrival {
    enum class Kind : unsigned char {
        // Made at the opening, raised by `rise` and dropped back in `seconds` (0: in place from
        // the next frame) under an ease-out of `easeRate`, with `sound` in its first step; x
        // scale `CustomScaleX` when `scaleX` (a popup inside a popup has none).
        Dropped,
        // Made at the opening where the level's own nodes stand: not moved, not scaled.
        InPlace,
        // Made up front (`park`) at `parkedAt`; it comes in (`bringIn`) as the close-up moves it.
        Parked,
    };
    Kind kind = Kind::Dropped;
    int z = 100;
    float rise = 5000.0f;
    float seconds = 0.1f;
    float easeRate = 0.4f;
    const char* sound = asset::kPopupOpenSound;  // null: none
    bool scaleX = true;
    vel::Vec2 parkedAt{};
    // A layer kept from an earlier opening (shrunk or slid away) is removed with cleanup before
    // the new one is made (a close-up opened again and again, one popup after another).
    bool replacesLayer = false;
};

// The dimmer under the close-up's nodes: the layer's first child, at the window centre.
struct DimmerSpec {
    const char* picture = nullptr;  // null: none; `asset::kDimmer`, or a picture of the level's own
    layout::ScaleForm scale = layout::byUniform();
    int z = 0;
    int opacity = 255;  // as built
    // Its fade to 255 as the opening starts (`startOpening`, or `bringIn`); 0: none.
    float fadeSeconds = 0.0f;
};

// How the close-up's nodes grow in, from `startOpening` on.
struct PopIn {
    enum class Kind : unsigned char {
        None,       // shown as built
        Elastic,    // once the dimmer has faded in: every child but the dimmer from 0 to 1 in 1 s
                    // under an elastic ease in-out (period 0.3); hidden ones too
        BackOut,    // the same in 0.5 s under an ease back-out
        GrowLayer,  // the layer itself from 0 to the design scale in 0.3 s, at once
    };
    Kind kind = Kind::None;
    const char* sound = asset::kToolEntrySound;  // as the growth starts (null: none)
};

// The shrink of a close-up that shrinks away: its layer stays in the level at scale 0, where every
// touch converted into it reaches nothing (`vel::kUnreachablePoint`).
struct ShrinkSpec {
    // The layer, or every child but the dimmer.
    enum class Part : unsigned char { Layer, Children };
    enum class Order : unsigned char {
        // After `delay`, step A: `sound`, the dimmer at opacity 0 at once when `dimmerAtOnce`,
        // the shrink; then the dimmer's fade (only a pause once it is at 0); then step B.
        ShrinkFirst,
        // The dimmer's fade at once; every child but the dimmer stopped and shrunk after
        // `delay`, with `sound`; step B once `delay` and the fade have passed.
        FadeFirst,
        // After `delay`, the dimmer's fade; then step A (`sound`, the shrink) and at once step B:
        // the close-up hands over while it shrinks.
        FadeThenShrink,
    };
    Part part = Part::Layer;
    Order order = Order::ShrinkFirst;
    float delay = 1.0f;
    float seconds = 0.5f;
    bool eased = true;                           // under an ease back-in, or plain
    const char* sound = asset::kToolEntrySound;  // null: none
    bool dimmerAtOnce = false;
    float fadeSeconds = 1.0f;  // the dimmer's fade to 0
    // Without, the dimmer stays as it is (it shrinks with the layer): `fadeSeconds` is then only
    // the pause before step B.
    bool dimmerFades = true;
};

// The slide of a close-up that slides away: `sound` at once and a move to x `toX` in `seconds`
// under an ease back-in; the dimmer fades to 0 in `fadeSeconds` meanwhile (0: it stays). Its
// layer stays where it went.
struct SlideSpec {
    float toX = -2000.0f;
    float seconds = 0.5f;
    const char* sound = asset::kPanelExit;  // null: none
    float fadeSeconds = 0.0f;
};

// How it closes.
struct Closing {
    enum class Kind : unsigned char {
        FlyAway,    // the drop's way back up with `sound` (null: none), then removed
        AtOnce,     // the flag down at once, removed at the next frame, without a sound
        Shrink,     // as `shrink` says, then `handOver`
        SlideAway,  // as `slide` says
    };
    Kind kind = Kind::FlyAway;
    const char* sound = asset::kPopupCloseSound;
    ShrinkSpec shrink{};
    SlideSpec slide{};
};

// The close button, a sprite the close-up builds among its nodes and hands over
// (`setCloseButton`). A tap on it (its box, no action running, at 255 when `needsTakeable`)
// while the close-up is open: `closeTapped`, "bubble pop.mp3", an input lock of `lockSeconds` on
// the guard (0: none), the bounce (0.95 x the uniform design scale and back, 0.15 s each); then
// the abandon: the arrows the close-up showed hidden, `abandoned`, and the close.
struct CloseButton {
    bool present = true;  // false: none (the close-up ends itself)
    float lockSeconds = 0.0f;
    bool needsTakeable = false;
    bool tapGoesOn = false;  // the routes' later pieces see the tap too
};
inline constexpr CloseButton kNoCloseButton{.present = false};

struct CloseUpSpec {
    Arrival arrival{};
    DimmerSpec dimmer{};
    PopIn popIn{};
    Closing closing{};
    CloseButton closeButton{};
    // Sets `isPlayAreaPopupOpen` while open (through `raisePlayAreaFlag` on the parent, so that
    // it comes down with the level's scene should the close-up never close).
    bool raisesFlag = true;
};

// The view levels' frame pictures and where they stand (design points).
inline constexpr const char* kFramePicture = "Draw_Common_Popup.png";
inline constexpr const char* kSidePanelPicture = "Draw_Common_SidePanle.png";
inline constexpr vel::Vec2 kFramePlace{433.0f, 348.0f};
inline constexpr vel::Vec2 kSidePanelPlace{941.0f, 348.0f};

class CloseUp : public TouchPiece {
public:
    enum class State : unsigned char {
        Shut,        // no layer: never opened, or its layer is gone
        Opening,     // up; its pop-in (or a parked layer's coming in) under way
        Open,        // up and standing
        Abandoning,  // the close button was tapped: its bounce, then the close
        Finishing,   // the last task has begun the close: the close button does nothing
        Closing,     // the close under way: up until it ends
        Away,        // its layer kept out of sight (parked, slid away, or shrunk to 0)
    };

    CloseUp() = default;
    ~CloseUp() override = default;
    CloseUp(const CloseUp&) = delete;
    CloseUp& operator=(const CloseUp&) = delete;

    State state() const { return state_; }
    // From the opening until the close has ended.
    bool isOpen() const;
    // Open and its layer still there.
    bool up() const { return isOpen() && layer_; }
    bool opening() const { return state_ == State::Opening; }
    bool closing() const { return state_ == State::Closing; }
    // Its layer kept out of sight: it takes no touch.
    bool closed() const { return state_ == State::Away; }

    vel::Layer* layer() const { return layer_; }
    vel::Sprite* dimmer() const { return dimmer_; }
    vel::Sprite* closeButton() const { return closeButton_; }
    vel::Sprite* framePicture() const { return frame_; }
    vel::Sprite* sidePanel() const { return sidePanel_; }

    // While it takes touches (a built close-up from its opening to the end of its close, a
    // parked one while it stands), every began is taken and offered to its pieces of its phase.
    bool began(const Finger& finger) override;
    void moved(const Finger& finger) override;
    void ended(const Finger& finger) override;
    bool holding() const override;

    // The last task begins to close the close-up: from now on the close button does nothing.
    // False (and nothing changes) when an abandon is under way or the close-up is not open, so
    // that the finish does not stand.
    bool finish();
    // Closes the close-up as its CloseUpSpec asks. False when it is not open or a close is under
    // way.
    bool close();
    // The same, this once, as `how` says (a parked close-up that goes away to come again).
    bool close(const Closing& how);

    // The close-up's own stage: it chooses the route its touches take (0 at the opening).
    int phase() const { return phase_; }
    void setPhase(int phase) { phase_ = phase; }
    // Its layer went with the layer it was opened on (a popup inside a closed popup): it is shut
    // and forgets its nodes.
    void lost();

protected:
    // Opens a layer on `parent` as `spec` says, the dimmer its first child: the state Open (or
    // Opening, for a pop-in), the play-area flag raised. The close-up then adds its nodes.
    vel::Layer* open(vel::Node* parent, const CloseUpSpec& spec);
    // Builds a parked layer on `parent` (at `spec.arrival.parkedAt`), the dimmer its first
    // child, out of sight: the state Away.
    vel::Layer* park(vel::Node* parent, const CloseUpSpec& spec);
    // A parked close-up comes in: the layer runs `entrance` (the close-up's own move) and the
    // dimmer fades in; it takes touches once the close-up says it stands (`opened`).
    void bringIn(vel::ActionPtr entrance);
    // The close-up stands: its pop-in is over, or its parked layer has come in.
    void opened();
    // The pop-in, once every node that grows in is built: the children but the dimmer at scale 0
    // (hidden ones too) and the dimmer's fade, then their growth and `poppedIn`; or the layer at
    // scale 0 and its growth.
    void startOpening();
    // The frame pictures, at z 0, added where the close-up's order puts them.
    vel::Sprite* addFramePicture();
    vel::Sprite* addSidePanel();

    // The close button, a sprite of the layer, as the spec's `closeButton` says; `guard` is the
    // node of its input lock.
    void setCloseButton(vel::Sprite* button, vel::Node* guard = nullptr);
    // The close button as a piece of the close-up's routes (it takes the tap).
    TouchPiece* closeButtonPiece() { return &closer_; }

    // The level's arrows that the close-up shows over its own nodes.
    void lendArrows(ArrowPool* arrows) { arrows_ = arrows; }
    void showArrow(int k, vel::Vec2 at);
    void hideArrow(int k);

    virtual void closeTapped() {}
    virtual void abandoned() {}
    // The layer is gone: its nodes are forgotten.
    virtual void forget() {}
    // The pop-in has started (its sound played, its growth begun).
    virtual void poppedIn() {}
    // Whether `child` grows in with the pop-in (a node that grows at a stage of its own does
    // not; it stays at scale 0).
    virtual bool popsIn(const vel::Node* /*child*/) const { return true; }
    // A shrink's step A, before its sound and the shrink (the room part shown repaired, say).
    virtual void shrinking() {}
    // A shrink's step B: the close-up is closed; its hand-over to the room.
    virtual void handOver() {}

    // The close-up's pieces, by its phase.
    TouchRoutes routes;

private:
    class Closer : public TouchPiece {
    public:
        explicit Closer(CloseUp& owner) : owner_(owner) {}
        bool began(const Finger& finger) override;

    private:
        CloseUp& owner_;
    };
    vel::Layer* makeLayer(vel::Node* parent, const CloseUpSpec& spec);
    void addDimmer();
    bool takesTouches() const;
    bool standing() const { return state_ == State::Opening || state_ == State::Open; }
    void growLayer();
    void fadeDimmerIn();
    void popIn();
    void shrinkAway(const ShrinkSpec& s);
    void stepA(const ShrinkSpec& s);
    void slideAway(const SlideSpec& s);
    void abandon();
    void away();
    void raiseFlag();
    void lowerFlag();
    void gone();

    CloseUpSpec spec_;
    State state_ = State::Shut;
    int phase_ = 0;
    vel::Layer* layer_ = nullptr;
    vel::Sprite* dimmer_ = nullptr;
    vel::Sprite* frame_ = nullptr;
    vel::Sprite* sidePanel_ = nullptr;
    vel::Sprite* closeButton_ = nullptr;
    vel::Node* guard_ = nullptr;
    ArrowPool* arrows_ = nullptr;
    std::set<int> shown_;
    Closer closer_{*this};
};

}  // namespace common
