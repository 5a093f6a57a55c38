// The trowel and the tub of mortar: the trowel comes in with the tub, dips into the tub (its hit
// node onto the arrow over the tub) and comes back loaded, then fills one open crack under its
// hit node and comes back empty, and so on until both cracks are filled; then the tub and the
// trowel leave. While a dip or a fill plays the trowel is out of the child's hand and busy
// (opacity 254). One dip fills one crack, even where the hit node meets both.
//
//   trowel.setup({.frame = &frame, .trowel = tools[7], .tub = tub, .cracks = {...}, ...});
//   trowel.onDone = [this] { frame.stages.nextStage(1.0f); };
#pragma once

#include <functional>
#include <vector>

#include "PoolTool.hpp"
#include "vel/Math.hpp"

namespace vel {
class Sprite;
}

namespace view {
class ViewFrame;
}

namespace swimming_pool {

struct TrowelSetup {
    view::ViewFrame* frame = nullptr;
    vel::Sprite* trowel = nullptr;
    vel::Sprite* tub = nullptr;
    std::vector<vel::Sprite*> cracks{};  // 255 open, 254 filled
    vel::Vec2 rest{};                    // the trowel's rest place (a design point)
    vel::Vec2 tubAt{};                   // the tub's place in play (a design point)
};

class Trowel : public PoolTool {
public:
    void setup(const TrowelSetup& setup);
    // The trowel and the tub slide in; the trowel may be taken from now on.
    void enter();

    // Both cracks are filled and the trowel is back from the last: the tub and the trowel have
    // started to leave.
    std::function<void()> onDone;

    bool loaded() const { return loaded_; }
    int filled() const;
    // Dips and fills begun (a fill counts when it starts).
    int dips() const { return dips_; }
    int fills() const { return fills_; }

private:
    void picked() override;
    void dragged() override;
    void released() override;
    void dip();
    void fill(int c);
    void backFromFill();

    TrowelSetup setup_;
    bool loaded_ = false;
    int dips_ = 0;
    int fills_ = 0;
};

}  // namespace swimming_pool
