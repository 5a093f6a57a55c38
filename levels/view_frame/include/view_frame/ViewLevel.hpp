// The layer class of a view level: the kit's level base (panel, touches, praise, end) holding the
// level's frame, with the frame's operations under the names the levels share (`ToolCome`,
// `Random_Vocal`, the rings'); a touch's began is routed by the stage. A level derives it, opens
// the frame with its own values and adds its objects, pieces and stage logic:
//
//   class GardenView : public view::ViewLevel { ... };
//   bool GardenView::init() {
//       if (!openFrame(spec())) return false;   // the layer, then the frame up to the background
//       buildRoom(); frame.addIndicators(); setUpPieces();
//       finishFrame();                          // first ToolCome, listeners
//       return true;
//   }
#pragma once

#include "common/LevelBase.hpp"
#include "vel/Math.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

class ViewLevel : public common::LevelBase {
public:
    // The frame's operations under the levels' names.
    void ToolCome() { frame.stages.ToolCome(); }
    void Show_Round_Indication(int index, float delay) { frame.rings.show(index, delay); }
    void Hide_Round_Indication() { frame.rings.hideAll(); }
    void Random_Vocal() { frame.Random_Vocal(); }
    void Tool_Complete_Particle(vel::Vec2 at, bool final, bool /*unused*/ = false) {
        frame.Tool_Complete_Particle(at, final);
    }

    int stage() const { return frame.stages.stage(); }
    int toolIndex() const { return frame.stages.toolIndex(); }

    ViewFrame frame;

protected:
    int touchStage() const override { return frame.stages.stage(); }
    // The level opened (the layer, analytics, purge, scale, panel), then the frame with the
    // level's values. False when the level cannot be opened.
    bool openFrame(const FrameSpec& spec) {
        if (!openLevel(spec.level)) return false;
        frame.open(this, spec);
        return true;
    }
    // Last in the creation: the frame finished, then the listeners.
    void finishFrame() {
        frame.finish();
        listen();
    }
};

}  // namespace view
