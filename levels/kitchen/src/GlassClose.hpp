// The glass cabinet close-up (stage 3): a cracked, dirty glass pane. The towel wipes its two
// dirts; the glue is drawn along the crack, then the polish over the glued crack, each on the
// erase canvas: the tool's first pick bakes what lies over the crack into the canvas, its strokes
// erase the canvas and show what lies beneath (the glue line, then the clean glass), and 97
// hidden checkpoints along the crack's lines count the strokes (90 for the glue, 80 for the
// polish). The polish's end gives the room's glasses their clean pictures and closes the
// close-up; the toaster is tappable 2 s later.
#pragma once

#include <array>
#include <span>

#include "Detail.hpp"
#include "view_frame/EraseTask.hpp"

class KitchenClean;

namespace kitchen {

// The glass cabinet's nodes and pieces: the close-up's own, read by the tests through parts().
struct GlassParts {
    vel::Sprite* crackGlue = nullptr;
    vel::Sprite* glass = nullptr;
    vel::Sprite* crack = nullptr;
    std::array<vel::Sprite*, 2> dirts{};
    view::PanelTools panel;
    view::EraseTask canvas;  // the crack's canvas and its checkpoints
};

class GlassClose : public common::CloseUp, private GlassParts {
public:
    enum Tool : int { kTowel = 1, kGlue, kPolish };

    explicit GlassClose(KitchenClean& level) : level_(level) {}

    // `Popup_Glass`: builds the close-up and starts its opening.
    void build();
    // `CrackVisit`: bakes the crack as the tool in play sees it into the canvas, once per tool.
    void CrackVisit();

    // The 97 checkpoints along the crack's lines (design points of the close-up).
    static std::span<const vel::Vec2> checkpoints();

    const GlassParts& parts() const { return *this; }

private:
    void buildNodes(vel::Node* popup);
    void setUpTools(vel::Node* popup);
    void picked(int t);
    bool stroked(int t, const common::Finger& finger);
    void released(int t);
    void exited(int t);
    void handOver() override;

    KitchenClean& level_;
};

}  // namespace kitchen
