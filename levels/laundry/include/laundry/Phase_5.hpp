// Level 7, the laundry: a washing machine, a basket of dirty clothes and a clothes line. The
// level is played twice, in two scenes: the first pass washes five coloured clothes, the second
// (opened by the panel's next button, which raises `ClothMode`) five white ones. In each pass
// the child opens the door, loads the clothes, closes the door, pours powder into the powder box,
// turns the knob and presses start, waits out the wash countdown, turns both back, opens the
// door, hangs the clean clothes on the line, waits out the drying clock and puts the dry clothes
// into the basket.
//
// The layer builds every node at creation (the pass's pictures and places come from its pass
// table); nodes not yet needed are parked, hidden or at scale 0. On the wide layout (`isIphone5`,
// as the game runs) the whole layer is 0.8 across. The stage says which pieces a touch goes to (the
// routing table in src/Build.cpp). The level's nodes, pieces and counters are its own
// (`laundry::Parts`); its tests read them through parts().
#pragma once

#include <array>

#include "common/ArrowPool.hpp"
#include "common/Carry.hpp"
#include "common/HintHand.hpp"
#include "common/TapTarget.hpp"
#include "phase_frame/PhaseLevel.hpp"
#include "vel/Layer.hpp"
#include "vel/Scene.hpp"

namespace vel {
class Label;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace laundry {

struct PassTable;

// The stages, in the order of play (their numbers are the game's: the steps it gained between
// two stages carry a second digit).
enum Stage : int {
    kOpenDoor = 0,
    kLoading = 1,
    kCloseDoor = 2,
    kOpenPowderBox = 31,
    kPowder = 32,
    kClosePowderBox = 35,
    kKnobOn = 3,
    kStart = 4,
    kWashing = 51,
    kKnobOff = 5,
    kStop = 61,
    kUnloadDoor = 6,
    kHanging = 7,
    kDrying = 81,
    kBasket = 82,
    kDone = 83,
};

// The clothes of a pass.
inline constexpr int kClothes = 5;

// The laundry's nodes, pieces and counters: the level's own, read by its tests through parts().
struct Parts {
    // ---- state -----------------------------------------------------------------------------
    int stage = kOpenDoor;
    int pickedIndex = 0;  // the item of the current family last picked (1 to 5)
    int doneCount = 0;    // items of the current stage already finished
    int countdownValue = 0;
    float clockAngle = 0.0f;
    unsigned washLoopId = 0;

    // ---- nodes -----------------------------------------------------------------------------
    vel::Sprite* background = nullptr;  // the guard node; its opacity marks the wash's first tick
    vel::Sprite* machineBody = nullptr;
    vel::Sprite* drum = nullptr;
    vel::Sprite* door = nullptr;
    vel::Sprite* knob = nullptr;
    vel::Sprite* startButton = nullptr;
    vel::Sprite* displayCover = nullptr;
    vel::Sprite* powderBox = nullptr;
    vel::Sprite* powderHeap = nullptr;
    vel::Sprite* powderCup = nullptr;
    vel::Sprite* movingCup = nullptr;
    vel::Sprite* rope = nullptr;
    common::ArrowPool arrows;  // the one arrow indicator
    common::HintHand hint;
    vel::Layer* basketLayer = nullptr;
    vel::Sprite* basket = nullptr;
    vel::Sprite* basketFront = nullptr;
    std::array<vel::Sprite*, kClothes> basketClothes{};
    std::array<vel::Sprite*, kClothes> drumClothes{};
    std::array<vel::Sprite*, kClothes> carriedClothes{};
    std::array<vel::Sprite*, kClothes> lineShadows{};
    std::array<vel::Sprite*, kClothes> lineClothes{};
    std::array<vel::Sprite*, kClothes> leftClips{};
    std::array<vel::Sprite*, kClothes> rightClips{};
    std::array<vel::Sprite*, kClothes> cleanClothes{};
    vel::Layer* displayLayer = nullptr;
    vel::Label* minutesLabel = nullptr;
    vel::Label* colonLabel = nullptr;
    vel::Label* secondsLabel = nullptr;
    vel::Layer* clockLayer = nullptr;
    vel::Sprite* dimmer = nullptr;
    vel::Sprite* clockFace = nullptr;
    vel::Sprite* clockHand = nullptr;
    vel::ParticleSystem* powderStream = nullptr;
    vel::ParticleSystem* doorSparkle = nullptr;
    vel::ParticleSystem* itemBurst = nullptr;
    vel::ParticleSystem* shower = nullptr;

    // ---- touch pieces ----------------------------------------------------------------------
    common::TapTarget doorTap;       // stages 0, 2 and 6: a fixed place over the door
    common::TapTarget powderBoxTap;  // stages 31 and 35
    common::TapTarget knobTap;       // stages 3 and 5
    common::TapTarget startTap;      // stages 4 and 61
    common::CarriedItems loading;    // stage 1: the basket clothes, carried by their copies
    common::CarriedItems pouring;    // stage 32: the powder cup, carried by the moving cup
    common::CarriedItems hanging;    // stage 7: the clean clothes onto their line places
    common::CarriedItems filling;    // stage 82: the dry clothes into the basket
};

}  // namespace laundry

class Phase_5 : public phase::PhaseLevel, private laundry::Parts {
public:
    // The stages and the number of clothes, under the level's name too.
    using enum laundry::Stage;
    static constexpr int kClothes = laundry::kClothes;
    // The wash countdown's first value, the seconds its display shows at the start tap.
    static constexpr int kCountdownStart = 31;

    static vel::Scene* createScene();

    Phase_5() = default;
    ~Phase_5() override;
    bool init() override;
    // Touches are ignored while the background runs its lock, and while the level layer itself
    // runs an action (the panel's home and next buttons give it one as they leave the level).
    bool onTouchBegan(vel::Touch* touch) override;

    // The praise voice-over (the kit's half-amazing ladder).
    void play_vocal();
    // An item burst ("ToolCompleteParticle.plist" with "particle 1.mp3") at `at`.
    void ToolComplete_Par2(vel::Vec2 at);
    // The wash countdown's tick, every 0.5 s from the start tap until it reaches 0.
    void CallTimer();
    // The drying clock's tick, every 0.35 s once the clock is open, until one full turn.
    void UpdateClockTime();

    // 1 for the coloured clothes (`ClothMode` 0 when the layer was made), 2 for the white ones.
    int pass() const { return pass_; }
    const laundry::PassTable& table() const;
    // The hand of the stage in play (outside the carrying stages, the hanging's).
    const common::DragState& drag() const;
    // The machine offset m = 2.6 x `I5_Width`, added to the machine's x places.
    static float machineOffset();
    // The door's position moved by (dx, dy): where the arrow, the hints and bursts stand.
    vel::Vec2 doorAt(float dx, float dy) const;

    // The level's own state, read-only: what its tests read.
    const laundry::Parts& parts() const { return *this; }

private:
    static constexpr int kLevelNumber = 7;  // in the completion record
    // The knob's and the start button's turn while the machine is off (on: 0).
    static constexpr float kSwitchOff = -40.0f;
    static constexpr const char* kDoorClosed = "ph5_machine_door_close.png";
    // The flight home of a thing let go short of its drop place.
    static constexpr float kFlightHome = 0.4f;

    // Touches are routed by the stage.
    int touchStage() const override { return stage; }

    // Scene build.
    void buildMachine();
    void buildBasketSide();
    void buildLineSide();
    void buildShows();
    void buildEffects();
    void routeTouches();

    // The machine: door, powder box, knob and start button; the wash and the drum's turns.
    void setUpMachine();
    void tapDoor();
    void tapPowderBox();
    void tapKnob();
    void tapStart();
    void startWash();
    void washTurnsEnded();
    void pour();

    // The clothes: loading, hanging, the basket, and the pass's end.
    void setUpClothes();
    void loadCloth(int i);
    void hangCloth(int i);
    void basketCloth(int i);
    void endPass();

    // The shows.
    void openClock();
    void closeClock();

    // A machine place: the design point (x, y) with the machine offset added to its x.
    static vel::Vec2 machinePoint(float x, float y);
    // The basket layer's slide onto the screen and off it again, in 0.3 s with the tool sound.
    static vel::ActionPtr basketSlideIn();
    static vel::ActionPtr basketSlideOut();
    void stopHint();

    int pass_ = 1;
};
