// The close-up popup frame of the view levels, the kit's close-up in the view levels' form: a
// layer of its own over the room, a dimmer that fades in (always the layer's first child), the
// common frame picture and side panel, and the close-up's own pictures; everything but the dimmer
// grows in from scale 0 (the pop-in) once the dimmer has faded in. Its last task closes it in two
// steps on the dimmer: after a delay the layer (or every child but the dimmer) shrinks to 0 (step
// A); a pause later the open flag clears (step B). The layer is never removed: it stays in the
// level at scale 0, where every touch converted into it reaches nothing
// (`vel::kUnreachablePoint`).
//
// A close-up derives it (it is a kit `common::CloseUp`: modal while open, routed by its phase),
// builds its nodes on the layer in its own order, and keeps its pieces (panel tools, a dustbin
// trip, taps) in `routes`:
//
//   class Toaster : public view::PopupFrame {
//       void build() {
//           vel::Layer* popup = openFrame(&level, kKitchenPopup);  // open flag, layer, dimmer
//           addFramePicture(); addSidePanel();                     // z 0, in the close-up's order
//           ... its own node tables; panel.add(...); panel.makeCopies(); panel.bring(1, 0.5f);
//           routes.otherwise({&panel, &switchTap, ...});
//           startOpening();                                        // scale 0, fade, pop-in
//       }
//       void poppedIn() override { ... }   // after the pop-in started (a hint hand, a delay...)
//       void stepB() override { ... }      // the room's picture bounces, the next tap armed
//   };
//   ... the last task: closeFrame();
#pragma once

#include "common/CloseUp.hpp"
#include "vel/Math.hpp"

namespace vel {
class Layer;
class Node;
class Sprite;
}  // namespace vel

namespace view {

// How the close-up grows in: the dimmer fades to 255 in `dimmerSeconds`; then `sound` (null:
// none) and every child but the dimmer scales from 0 to 1 in `seconds` under `ease`.
struct PopIn {
    enum class Ease : unsigned char { ElasticInOut, BackOut };
    float dimmerSeconds = 0.5f;
    const char* sound = "Tool Entry & Exit 1.mp3";
    float seconds = 1.0f;
    Ease ease = Ease::ElasticInOut;
    float period = 0.3f;  // of the elastic ease
};

// How it closes, on the dimmer: a delay of `delay`; step A: `sound` (null: none), the dimmer at
// opacity 0 at once when `dimmerAtOnce`, and the shrink (the layer, or every child but the
// dimmer) to scale 0 in `shrinkSeconds` under an ease back-in; the dimmer's fade to 0 in
// `fadeSeconds` (only a pause when it is already at 0); step B.
struct Closing {
    enum class Shrink : unsigned char { Layer, Children };
    float delay = 1.0f;
    const char* sound = "Tool Entry & Exit 1.mp3";
    bool dimmerAtOnce = true;
    Shrink shrink = Shrink::Layer;
    float shrinkSeconds = 0.5f;
    float fadeSeconds = 1.0f;
};

struct PopupFrameSpec {
    int z = 0;  // the layer's z on the level (0: over the room's nodes of z 0 added before it)
    PopIn popIn{};
    Closing closing{};
};

class PopupFrame : public common::CloseUp {
public:
    // From `closeFrame` to step B.
    bool closingFrame() const { return closing(); }

protected:
    // The opening's first steps: the open flag, a plain layer added to `level` at `spec.z`
    // (not scaled, not moved), and the dimmer at the window centre at opacity 0, the layer's
    // first child. The close-up then adds its nodes, and starts the pop-in (`startOpening`).
    vel::Layer* openFrame(vel::Node* level, const PopupFrameSpec& spec);
    // The last task closes the close-up (once; false when it is not open or already closing).
    bool closeFrame() { return close(); }

    // Step B, after the open flag cleared: the close-up's hand-over to the room.
    virtual void stepB() {}

private:
    void handOver() override { stepB(); }
};

}  // namespace view
