// What the pool's own tools (the skimmer jar and the trowel) share: one tool on the kit's rub
// tools, taken where it is shown while it is not busy (opacity 254) once its turn has come, in
// the child's hand marked by tag 1, 30 left of the finger at the pick, under the pool's finger
// floor, and back at its rest place at once at a release, pulsing again. A tool whose step takes
// it out of the child's hand (a dip, a fill, its last dust) leaves the finger: the finger's later
// moves and release do nothing.
#pragma once

#include <vector>

#include "common/RubTools.hpp"
#include "common/Touch.hpp"
#include "vel/Math.hpp"

namespace vel {
class Sprite;
}

namespace view {
class ViewFrame;
}

namespace swimming_pool {

class PoolTool : public common::TouchPiece {
public:
    bool began(const common::Finger& finger) override { return tool_.began(finger); }
    void moved(const common::Finger& finger) override { tool_.moved(finger); }
    void ended(const common::Finger& finger) override { tool_.ended(finger); }
    bool holding() const override { return tool_.holding(); }

    bool held() const { return tool_.drag().held(); }
    // Its turn has come (and is not over).
    bool armed() const { return armed_; }
    vel::Sprite* sprite() const { return sprite_; }

protected:
    // The tool `sprite` with its rest place (a design point) and its spec (`spec.grip`,
    // `spec.pickOffset`, what it rubs), and its spots. The pick, the drag and the release run the
    // hooks below.
    void setUpTool(view::ViewFrame& frame, vel::Sprite* sprite, vel::Vec2 rest,
                   common::RubToolSpec spec, std::vector<common::DirtSpot> spots = {});
    // Its turn: it may be taken from now on; and its turn is over.
    void arm();
    void disarm();
    // Out of the child's hand at once, and busy (254) unless `busy` is false.
    void leaveTheFinger(bool busy = true);

    // What the finger takes (default: the tool itself).
    virtual vel::Sprite* shown() const { return sprite_; }
    // After the pick's common steps (the sound, the pulse stopped, the tool at the finger).
    virtual void picked() {}
    // Each move, after the tool and the hit node followed the finger (default: the rub).
    virtual void dragged() { tool_.rubSpots(1); }
    // At a release, before the tool is back at its rest place pulsing.
    virtual void released() {}

    view::ViewFrame* frame_ = nullptr;
    common::RubTools tool_;

private:
    vel::Sprite* sprite_ = nullptr;
    vel::Vec2 rest_{};
    bool armed_ = false;
};

}  // namespace swimming_pool
