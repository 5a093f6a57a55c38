// The screwdriver: the one piece that takes screws out of a thing into a holder and back in, used
// by the room's cabinet (four screws, the screw dish) and the hard disk's close-up (six cover and
// five inner screws, the screw plate). Its tag is its phase, one pair of tags for each way of each
// kind of screw:
//
//   out  (10, 30): picked, its rings over the screws still in; touching a screw turns it out
//                  (a 3 s input lock, "ScrooDriveSound.mp3" four times, its frames 2 to 6 at the
//                  screw's driver point), after which it waits there pulsing with the screw on it;
//   carry (20, 40): picked again, the holder slides in with the arrow over it; onto the arrow the
//                  screw spins into its own slot of the holder, and the driver is out again;
//   back (30, 50, 70): picked, the holder slides in; touching a screw that lies in the holder
//                  takes it, a ring marks its hole;
//   hold (40, 60, 80): touching that hole turns the screw in (its frames 6 down to 2), and the
//                  driver is back again.
//
// The last screw of a way ends it: the driver gets tag 0 and the kind's hook runs. Every release
// lets the hand go: short of a screw it goes home (or, with a screw on it, back to that screw's
// driver point, where a touch on it brings the holder again); a screw taken from the holder and not
// turned in lies in the holder again. The screws lying in the holder are met where they stand in
// the level layer's space, as the hit node is.
#pragma once

#include <functional>
#include <vector>

#include "common/HitNode.hpp"
#include "common/Touch.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace view {
class ViewFrame;
}

namespace office {

// The tags of a screw lying in the holder: brought out by the driver, taken back by it, and turned
// back into its hole (never taken again).
inline constexpr int kStoredOut = 10;
inline constexpr int kStoredTaken = 20;
inline constexpr int kStoredBack = 30;

// The driver's pictures: at rest, in hand with nothing on it, and its turning frames (a format of
// one number, 2 to 6; frame 6 also while it holds a screw taken from the holder).
struct DriverPictures {
    const char* rest = nullptr;
    const char* inHand = nullptr;
    const char* frames = nullptr;
};

// Where the screws wait while they are out. Points are design points of the holder's parent
// (`at`, `away`) or of the holder itself (`dropAt`); the arrow's is a level point.
struct Holder {
    vel::Sprite* sprite = nullptr;
    vel::Vec2 at{};             // where it stands while the driver brings or takes a screw
    vel::Vec2 away{};           // where it waits
    float bringSeconds = 0.2f;  // its way in for a screw brought (the arrow shows once it is in)
    float takeSeconds = 0.2f;   // its way in for a screw to take back
    float awaySeconds = 0.1f;
    vel::Vec2 arrowAt{};
    vel::Vec2 dropAt{};  // where a brought screw starts its spin into its slot
};

// One kind of screw: the screws in their holes, where the driver stands to turn each, their
// stand-ins in the holder and the holder's slot of each (screw k lies in slot k), the driver's
// tags for its four phases, and the kind's hooks at the end of each way.
struct ScrewKind {
    std::vector<vel::Sprite*> screws{};
    std::vector<vel::Vec2> driverPoints{};  // design points of the driver's space
    std::vector<vel::Sprite*> stored{};     // children of the holder
    std::vector<vel::Vec2> slots{};         // design points of the holder
    int outTag = 10;
    int carryTag = 20;
    int backTag = 30;
    int holdTag = 40;
    const char* setPicture = nullptr;  // a screw turned back in shows this (null: its own)
    // After the last screw lies in the holder (the praise played, the driver at tag 0), and after
    // the last one is back in its hole (the driver at tag 0).
    std::function<void()> allOut{};
    std::function<void()> allIn{};
};

struct DriverSpec {
    vel::Sprite* driver = nullptr;
    const vel::Node* space = nullptr;  // where the driver and the screws stand (null: the level)
    vel::Vec2 rest{};                  // a design point of that space
    DriverPictures pictures{};
    common::ToolGrip grip{};  // the driver from the finger, the hit node from the driver
    float fingerFloor = 150.0f;
    // A pick of a driver with a screw on it stops its pulse (or lets it pulse on while it is
    // carried to the arrow).
    bool stopsPulseWithScrew = true;
    Holder holder{};
    std::vector<ScrewKind> kinds{};
    vel::Sprite* hintHand = nullptr;  // stopped and parked at a pick (null: none)
};

class Screwdriver : public common::TouchPiece {
public:
    void setup(view::ViewFrame& frame, DriverSpec spec);

    bool began(const common::Finger& finger) override;
    void moved(const common::Finger& finger) override;
    void ended(const common::Finger& finger) override;
    bool holding() const override { return held_; }

    // The screw being worked on, 1-based within its kind (0: none), and that kind.
    int screwIndex() const { return screwIndex_; }
    const DriverSpec& spec() const { return spec_; }
    // Whether the holder's screw k of kind `kind` passes the test of a touch with the hit node
    // where it stands now.
    bool meetsStored(int kind, int k) const;

private:
    enum class Phase : unsigned char { None, Out, Carry, Back, Hold };
    Phase phaseOf(int tag, int* kind) const;
    vel::Vec2 restPoint() const;
    vel::Vec2 driverPoint(int kind, int k) const;
    bool hitMeets(const vel::Node* node) const;
    void pick(Phase phase, int kind);
    void pulse() const;
    void holderIn(float seconds, bool withArrow) const;
    void holderAway(bool hidesArrow) const;
    void turnOut(int kind, int k);
    void store(int kind);
    void stored(int kind, int k);
    void take(int kind, int k);
    void turnIn(int kind, int k);
    void set(int kind, int k);
    void home(int kind);
    void turnSounds() const;

    view::ViewFrame* frame_ = nullptr;
    DriverSpec spec_;
    bool held_ = false;
    int screwIndex_ = 0;
};

}  // namespace office
