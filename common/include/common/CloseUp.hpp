// Close-ups: a popup over the room with its own state and its own touch pieces. While it is up it
// takes every touch that begins (it is modal) and routes it, by its own phase, to its pieces; its
// close button abandons it. A close-up ends one of two ways, never both: abandoned by its close
// button (what it did to the room is put back, and the arrows it showed are hidden again), or
// finished by its last task. Once an abandon is under way the finish no longer stands, and once
// the finish has begun the close button does nothing.
//
//   class MirrorJigsaw : public common::CloseUp {
//       void build() {
//           vel::Layer* popup = open(level, {});            // dropped in from 5000 above
//           setCloseButton(addNode({..."ClosePopupButton.png"...}), guard, 0.0f);
//           routes.otherwise({&jigsaw, closeButtonPiece()});
//       }
//       void abandoned() override { ... }                    // the close button's undoing
//       void completed() { if (!finish()) return; ...; close(); }
//   };
#pragma once

#include <set>

#include "common/Touch.hpp"
#include "vel/Math.hpp"

namespace vel {
class Layer;
class Node;
class Sprite;
}  // namespace vel

namespace common {

class ArrowPool;

// How a close-up's layer comes and goes: added to its parent at `z`, raised by `rise` and dropped
// back in `seconds` under an ease-out of `easeRate` with "pop up Window open.mp3"; it flies away
// the same way with "pop up Window close.mp3" (or, without `flies`, is gone at the next frame
// without a sound).
struct PopupSpec {
    int z = 100;
    float rise = 5000.0f;
    float seconds = 0.1f;  // 0: in place from the next frame
    float easeRate = 0.4f;
    bool layoutScaleX = true;  // x scale `CustomScaleX` (a popup inside a popup has none)
    // Sets and clears `isPlayAreaPopupOpen` (an inner popup does not); a level whose scene goes
    // while the close-up is up takes the flag down with it.
    bool playAreaFlag = true;
    bool flies = true;         // the close flies away; else the layer is removed at once
    const char* openSound = "pop up Window open.mp3";    // null: none
    const char* closeSound = "pop up Window close.mp3";  // null: none
};

class CloseUp : public TouchPiece {
public:
    enum class State : unsigned char { Shut, Open, Finishing, Abandoning };

    CloseUp() = default;
    ~CloseUp() override = default;
    CloseUp(const CloseUp&) = delete;
    CloseUp& operator=(const CloseUp&) = delete;

    // The open flag: from the opening until the close has ended.
    bool isOpen() const { return open_; }
    // Open and its layer still there.
    bool up() const { return open_ && layer_; }
    bool closing() const { return closing_; }
    State state() const { return state_; }
    vel::Layer* layer() const { return layer_; }
    vel::Sprite* closeButton() const { return closeButton_; }

    // While up, every began is taken and offered to the close-up's pieces of its phase.
    bool began(const Finger& finger) override;
    void moved(const Finger& finger) override;
    void ended(const Finger& finger) override;
    bool holding() const override;

    // The last task begins to close the close-up: from now on the close button does nothing.
    // False (and nothing changes) when an abandon is under way or the close-up is not open, so
    // that the finish does not stand.
    bool finish();
    // Closes the layer as its `PopupSpec` says (flies away with the close sound, or is removed at
    // once), then forgets its nodes. False when there is nothing to close or a close is under way.
    bool close();

    // The close-up's own stage: it chooses the route its touches take (0 at the opening).
    int phase = 0;
    // The close-up closed its own way and keeps its layer (a close-up that shrinks away and stays
    // at scale 0): the open flag (and `isPlayAreaPopupOpen`) clear, and it takes no more touches.
    void shut();
    // Its layer went with the layer it was opened on (a popup inside a closed popup): it is shut
    // and forgets its nodes.
    void lost();

protected:
    // Opens the layer on `parent`: the open flag (and `isPlayAreaPopupOpen`) set, state Open.
    vel::Layer* open(vel::Node* parent, const PopupSpec& spec = {});
    // The close button, a sprite of the layer. A tap on it (its box, no action running, at 255
    // when `needsTakeable`) while the close-up is open: `closeTapped`, "bubble pop.mp3", an input
    // lock of `lockSeconds` on `guard` (0: none), the bounce (0.95 x the uniform design scale and
    // back, 0.15 s each); then the abandon: the arrows the close-up showed hidden, `abandoned`,
    // and the close.
    void setCloseButton(vel::Sprite* button, vel::Node* guard = nullptr, float lockSeconds = 0.0f,
                        bool needsTakeable = false);
    // A tap on the close button lets the routes' later pieces see the touch too.
    void letCloseTapGoOn() { closeTapGoesOn_ = true; }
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
    void abandon();
    void lowerFlag();
    void gone();

    PopupSpec spec_;
    State state_ = State::Shut;
    bool open_ = false;
    bool closing_ = false;
    vel::Layer* layer_ = nullptr;
    vel::Sprite* closeButton_ = nullptr;
    vel::Node* guard_ = nullptr;
    float lockSeconds_ = 0.0f;
    bool needsTakeable_ = false;
    bool closeTapGoesOn_ = false;
    ArrowPool* arrows_ = nullptr;
    std::set<int> shown_;
    Closer closer_{*this};
};

}  // namespace common
