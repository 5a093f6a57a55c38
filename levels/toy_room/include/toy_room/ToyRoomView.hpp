// Level 11, the toy room: the child puts seven toys into the toy box that slides in, sets four
// floor toys onto their ghosts on the shelf (the fourth, a helicopter, flies with its sound while
// it is held), repairs a robot, a car and a joker in three close-ups that come one after another,
// each opened by a tap on its toy in the room, and puts eleven balls that jump out of the cupboard
// back into their slots; the eleventh ends the level.
//
// The layer builds every node of the room at creation and keeps them for the whole visit: what
// waits for its stage is parked, hidden or at opacity 254 (a ball already put back: 253). The
// whole layer is 0.8 across on the wide layout, and every drag keeps the finger at or above y 150.
// The view frame (`frame`) runs the stage switch, the rings, the hit node, the praise, the bursts
// and the end; the stage says which pieces a touch goes to (the routing table in src/Build.cpp).
// The close-ups build their own layers when they open and keep them, shrunk to nothing, after
// they end. Its nodes, pieces and counters are its own (toy_room::Parts), read by its tests
// through parts().
#pragma once

#include <array>
#include <memory>

#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "vel/Math.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/GhostCarry.hpp"
#include "view_frame/ViewLevel.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace toy_room {

class RobotClose;
class CarClose;
class JokerClose;

// Stage values, in the order of play.
enum Stage : int {
    kToyBox = 0,   // seven toys into the toy box
    kShelf = 1,    // four floor toys onto their ghosts on the shelf
    kRepairs = 2,  // the robot, the car and the joker, each in its close-up
    kBalls = 3,    // the cupboard's side door, then eleven balls back into their slots
};

// How many of each the room holds.
inline constexpr int kBoxToyCount = 7;    // each with its copy inside the toy box
inline constexpr int kShelfToyCount = 4;  // each with its ghost on the shelf
inline constexpr int kHelicopter = 4;     // the shelf toy that flies while it is held
inline constexpr int kBallCount = 11;     // each with its slot in the cupboard
inline constexpr int kClothCount = 6;     // the joker's clothing layers, one per category
// The popup bin's hidden copies: the car's damaged wheels, the robot's broken pieces and chips.
inline constexpr int kWheelCount = 3;
inline constexpr int kRobotPartCount = 3;
inline constexpr int kChipCount = 6;

// The toy room's nodes, pieces and counters: the level's own, read by its tests through parts().
struct Parts {
    // ---- the room's nodes (the frame's are the level's `frame`) -------------------------------
    std::array<vel::Sprite*, kShelfToyCount> shelfGhosts{};
    vel::Sprite* roomCar = nullptr;
    vel::Sprite* roomRobot = nullptr;
    vel::Sprite* jokerFace = nullptr;
    std::array<vel::Sprite*, kClothCount> jokerClothes{};  // children of the joker's face
    vel::Sprite* jokerClothFront = nullptr;
    std::array<vel::Sprite*, kBallCount> ballGhosts{};  // the balls' slots in the cupboard
    std::array<vel::Sprite*, kBallCount> balls{};
    vel::Sprite* sideDoor = nullptr;
    std::array<vel::Sprite*, kBoxToyCount> boxItems{};
    std::array<vel::Sprite*, kShelfToyCount> floorToys{};
    vel::Sprite* toyBox = nullptr;
    std::array<vel::Sprite*, kBoxToyCount> boxItemsInBox{};  // the toys' copies inside the box
    vel::Sprite* toyBoxFront = nullptr;
    vel::Sprite* hintHand = nullptr;
    // The close-ups' dustbin, a node of the room over every close-up, and its hidden copies.
    vel::Sprite* popupBin = nullptr;
    std::array<vel::Sprite*, kWheelCount> binWheels{};
    std::array<vel::Sprite*, kRobotPartCount> binRobotParts{};
    std::array<vel::Sprite*, kChipCount> binChips{};
    vel::Sprite* popupBinFront = nullptr;
    vel::ParticleSystem* burst2 = nullptr;  // a second item burst (the joker's dress-up)

    // ---- pieces ------------------------------------------------------------------------------
    view::BinTrip toyBoxTrip;    // stage kToyBox
    view::GhostCarry shelf;      // stage kShelf
    common::TapTarget robotTap;  // stage kRepairs: the toys, each at its turn
    common::TapTarget carTap;
    common::TapTarget jokerTap;  // the joker answers in a rectangle of its own
    common::TapTarget doorTap;   // stage kBalls: the side door, once
    view::GhostCarry ballCarry;
    // The popup bin's trips: the robot's broken pieces, then its dirty chips; the car's wheels.
    view::BinTrip popupBinTrip;
    std::unique_ptr<RobotClose> robotPopup;
    std::unique_ptr<CarClose> carPopup;
    std::unique_ptr<JokerClose> jokerPopup;
    common::Throttle rubSound;  // "towel rub.mp3" on the background, for every rub
    view::DustPuff dustPuff;    // at the robot's rubs

    // ---- counters ----------------------------------------------------------------------------
    // Ball k lands on spot ballOrder[k - 1]: a shuffle of 0 to 10 made at creation.
    std::array<int, kBallCount> ballOrder{};
    unsigned helicopterLoop = 0;  // the helicopter's sound while it is held (0: none)
};

}  // namespace toy_room

class ToyRoomView : public view::ViewLevel, private toy_room::Parts {
public:
    using enum toy_room::Stage;

    static vel::Scene* createScene();

    ToyRoomView();
    ~ToyRoomView() override;
    bool init() override;

    // The three close-ups, each opened 1 s after its toy in the room is tapped.
    void Robotpopup();
    void CarPopup();
    void JokerPopup();

    // Where ball k lands when the door opens (a point of the level layer).
    vel::Vec2 ballSpot(int k) const;

    const toy_room::Parts& parts() const { return *this; }

private:
    // The close-ups work on the room's parts and hand the room over at their ends.
    friend class toy_room::RobotClose;
    friend class toy_room::CarClose;
    friend class toy_room::JokerClose;

    // Scene build.
    void buildRoom();
    void buildToyBox();
    void buildPopupBin();
    void addHintHand();
    void routeTouches();
    // Stages and the repairs' hand-overs.
    void setUpStages();
    void setUpTaps();
    void tapRepair(vel::Sprite* toy, void (ToyRoomView::*open)(), const char* key);
    void showHint(vel::Vec2 at);
    view::BinTrip& popupBinFor(view::BinTripSpec spec);
    void robotRepaired();
    void carRepaired();
    void jokerDressed();
    // The floor tasks.
    void setUpToyBox();
    void setUpShelf();
    void shelfPicked(int k);
    void shelfPlaced(int k);
    void shelfHome(int k);
    void startIdle(int k);
    void silenceHelicopter();
    void shelfRingsBack();
    void setUpBalls();
    void startJiggle(int k);
    void releaseBalls();
    void ballPlaced(int k);
    void ballRingsBack();
    void levelEnd();
};
