// The interaction protocol: every touch a level takes goes, as a Finger, to small pieces the level
// owns (a carried item, a rub tool, tap targets, a jigsaw, a close-up), each with its own began,
// moved and ended. A level's routing table says which pieces a touch's began goes to in each
// stage; a touch's moves and its release go to the pieces its began left holding something, and a
// cancelled touch is released there the same way.
//
//   touches.attach(this, {room});                        // guard node of the input lock
//   touches.routes.first({&mirror, &bricks});             // close-ups take every touch while up
//   touches.routes.on(kTilted, {&tilted});
//   touches.routes.on(kFloorItems, {&floorItems});
//   (common::LevelBase's handlers hand every touch to `touches`, a began with the level's stage)
#pragma once

#include <initializer_list>
#include <map>
#include <vector>

#include "vel/Fwd.hpp"
#include "vel/Math.hpp"

namespace common {

enum class TouchPhase { Began, Moved, Ended };

// Drags of the phase levels never reach below this y of the finger.
inline constexpr float kTouchFloorY = 150.0f;

// One touch as the pieces read it: its world point, its phase and the level's floor. A piece
// asks for the point in the space its nodes stand in.
class Finger {
public:
    Finger(vel::Vec2 world, TouchPhase phase, const vel::Node* level, float floorY);

    TouchPhase phase() const { return phase_; }
    bool moving() const { return phase_ == TouchPhase::Moved; }
    vel::Vec2 world() const { return world_; }

    // The touch in `space`'s coordinates (nullptr: the level layer); in a move its y is raised
    // to the level's floor.
    vel::Vec2 at(const vel::Node* space = nullptr) const;
    // The same with a floor of the piece's own (a held tool's finger floor) in place of the
    // level's.
    vel::Vec2 at(const vel::Node* space, float floorY) const;
    // The touch in `space`'s coordinates with no floor.
    vel::Vec2 raw(const vel::Node* space = nullptr) const;

private:
    vel::Vec2 world_;
    TouchPhase phase_;
    const vel::Node* level_;
    float floorY_;
};

// A piece a level routes touches to.
class TouchPiece {
public:
    virtual ~TouchPiece() = default;
    // A touch came down. True when the piece took it: the route's later pieces do not see it.
    virtual bool began(const Finger& finger) = 0;
    // The finger moved or lifted; only pieces that hold something get these.
    virtual void moved(const Finger&) {}
    virtual void ended(const Finger&) {}
    // Something of the piece is in the child's hand (or on its way back).
    virtual bool holding() const { return false; }
};

// Which pieces a touch's began goes to, stage by stage.
class TouchRoutes {
public:
    // Pieces offered every began before the stage's own (the close-ups, which take every touch
    // while they are up), and after them (a tap test that closes every touch).
    void first(std::initializer_list<TouchPiece*> pieces);
    void last(std::initializer_list<TouchPiece*> pieces);
    // The pieces of stage `stage`; a stage without a route offers the began to nothing of its own.
    void on(int stage, std::initializer_list<TouchPiece*> pieces);
    // The pieces of every stage that has no route of its own.
    void otherwise(std::initializer_list<TouchPiece*> pieces);

    // Offers the began to the pieces in order until one takes it; whether one did.
    bool began(int stage, const Finger& finger) const;
    // The move or the release to every piece that holds something, once each, in table order.
    void moved(const Finger& finger) const;
    void ended(const Finger& finger) const;
    // The same to those of `owners` that hold something.
    void moved(const Finger& finger, const std::vector<TouchPiece*>& owners) const;
    void ended(const Finger& finger, const std::vector<TouchPiece*>& owners) const;
    bool holding() const;
    // The pieces that hold something, in table order.
    std::vector<TouchPiece*> holders() const;

private:
    struct Route {
        int stage;
        std::vector<TouchPiece*> pieces;
    };
    std::vector<TouchPiece*> every() const;

    std::vector<TouchPiece*> first_;
    std::vector<TouchPiece*> last_;
    std::vector<Route> routes_;
    std::vector<TouchPiece*> otherwise_;
    bool hasOtherwise_ = false;
};

// What a level's handlers do with every touch before its pieces see it.
struct TouchRules {
    // The input lock: while this node runs an action, touch began returns at once (nullptr: no
    // lock).
    vel::Node* guard = nullptr;
    // Moves and releases wait for the lock too (otherwise a drag under way goes on).
    bool lockEveryPhase = false;
    // A move's y is raised to this in every space (0: no floor).
    float floorY = kTouchFloorY;
};

// The level's touch handlers in one: the touch taken into the level's space, the input lock, and
// the routing. The pieces that a touch's began leaves holding something own that touch: its moves
// and its release reach them alone (another finger's moves do not drag what this one holds).
class LevelTouches {
public:
    void attach(vel::Layer* level, const TouchRules& rules);

    // Touch began (returns true: the level claims every touch), moved, ended and cancelled (the
    // window took the touch back: released as at an end, where the finger was last).
    bool began(const vel::Touch& touch, int stage);
    void moved(const vel::Touch& touch);
    void ended(const vel::Touch& touch);
    void cancelled(const vel::Touch& touch);
    // The same from a world point (the tests' and the synthetic release's way in).
    bool beganAt(vel::Vec2 world, int stage, int id = 0);
    void movedAt(vel::Vec2 world, int id = 0);
    void endedAt(vel::Vec2 world, int id = 0);
    void cancelledAt(vel::Vec2 world, int id = 0) { endedAt(world, id); }

    // The last touch in the level layer's space (in a move, after the floor).
    vel::Vec2 point() const { return point_; }
    bool locked() const;

    TouchRoutes routes;

private:
    Finger finger(vel::Vec2 world, TouchPhase phase);

    vel::Layer* level_ = nullptr;
    TouchRules rules_;
    vel::Vec2 point_;
    // The pieces each touch under way owns, by touch id.
    std::map<int, std::vector<TouchPiece*>> owners_;
};

}  // namespace common
