// The layer class of a view level: it holds the level's frame and gives the level the frame's
// operations under the names the levels share (`ToolCome`, `Random_Vocal`, the rings'), the touch
// handlers that hand every touch to the frame (began by the stage) and a key handler that ignores
// every key. A level derives it, opens the frame with its own values and adds its objects, pieces
// and stage logic:
//
//   class GardenView : public view::ViewLevel { ... };
//   bool GardenView::init() {
//       if (!openFrame(spec())) return false;   // the layer, then the frame up to the background
//       buildRoom(); frame.addIndicators(); setUpPieces();
//       frame.finish(this);                     // listeners -> the handlers below
//       return true;
//   }
#pragma once

#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Math.hpp"
#include "view_frame/Frame.hpp"

namespace view {

class ViewLevel : public vel::Layer {
public:
    bool onTouchBegan(vel::Touch* touch) { return frame.began(*touch); }
    void onTouchMoved(vel::Touch* touch) { frame.moved(*touch); }
    void onTouchEnded(vel::Touch* touch) { frame.ended(*touch); }
    // Levels ignore every key, the back key included.
    void onKeyReleased(vel::KeyCode) {}

    // The frame's operations under the levels' names.
    void ToolCome() { frame.stages.ToolCome(); }
    void Show_Round_Indication(int index, float delay) { frame.rings.show(index, delay); }
    void Hide_Round_Indication() { frame.rings.hideAll(); }
    void Random_Vocal() { frame.Random_Vocal(); }
    void Tool_Complete_Particle(vel::Vec2 at, bool final, bool /*unused*/ = false) {
        frame.Tool_Complete_Particle(at, final);
    }

    int stage() const { return frame.stages.stage; }
    int toolIndex() const { return frame.stages.toolIndex; }

    Frame frame;

protected:
    // The layer's own initialisation, then the frame opened with the level's values. False when
    // either fails.
    bool openFrame(const FrameSpec& spec) { return vel::Layer::init() && frame.open(this, spec); }
};

}  // namespace view
