// Level 4, the dishes: five dishes, one after another and always the top one of the dirty
// basket, go into the basin, get soap from the bottle, are rubbed with the sponge, rinsed under
// the tap and carried into the clean basket; then the two dishes left over go into the dustbin.
//
// The layer builds every node at creation; nodes not yet needed wait off the screen (1024 to the
// right, the bin layer 1024 to the left), parked, hidden or at opacity 0. Each kind of item is a
// carried item of its own, every drop and rub is a test between two rectangles, and a touch's
// began, moves and release are all ignored while the background runs an action (the input lock).
// Its nodes, pieces and counters are its own (dishes::Parts); its tests read them through parts().
#pragma once

#include <array>

#include "common/ArrowPool.hpp"
#include "common/Carry.hpp"
#include "common/HintHand.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "phase_frame/PhaseLevel.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace vel {
class ParticleSystem;
}

namespace dishes {

// Where a dish's cycle stands at the tap.
enum WashStep : int {
    kWashIdle = 0,   // no tap action (start of a cycle)
    kTapReady = 1,   // a tap starts the water
    kWaterOn = 2,    // the water runs; the tap takes no tap
    kTapToStop = 3,  // a tap stops the water
    kPlateReady = 4  // the basin plate can be carried (kept after the fifth dish)
};

// The dish-washing level's nodes, pieces and counters: the level's own, read by its tests through
// parts().
struct Parts {
    // ---- state -----------------------------------------------------------------------------
    bool rubBubblesRunning = false;  // from a rub that counts until the rub's end or a miss
    bool dustbinPhase = false;       // from the fifth clean dish until both leftovers are binned
    unsigned workSoundId = 0;        // the looping shower while the water runs, else the last rub
    int dishIndex = 5;               // the dish of the cycle, 5 down to 1
    // What tool_exit does: 1 the dirty basket out and the bottle in, 2 the sponge in, 3 nothing,
    // 4 the clean basket out and the dirty one back with the next dish.
    int exitStep = 1;
    int entryStep = 1;     // what tool_entry does: 1 the dirty basket in, 2 the clean basket in
    int cleanedCount = 0;  // dishes in the clean basket
    WashStep washStep = kWashIdle;
    int leftoverIndex = 6;  // 6, 7, then 8 when both are binned

    // ---- nodes -----------------------------------------------------------------------------
    vel::Sprite* background = nullptr;  // also the guard node of the input lock
    vel::Layer* binLayer = nullptr;
    vel::Sprite* bin = nullptr;
    vel::Sprite* binFront = nullptr;
    vel::ParticleSystem* burst = nullptr;
    vel::ParticleSystem* shower = nullptr;
    vel::ParticleSystem* spongeBubbles = nullptr;
    std::array<vel::ParticleSystem*, 2> rubBubbles{};
    vel::ParticleSystem* tapWater = nullptr;
    std::array<vel::Sprite*, 2> foams{};
    common::ArrowPool arrows;  // the level's single arrow
    common::HintHand hand;
    vel::Sprite* basin = nullptr;
    vel::Sprite* basinWater = nullptr;
    vel::Sprite* tap = nullptr;
    vel::Sprite* bottle = nullptr;
    vel::Sprite* bottleShadow = nullptr;
    vel::Sprite* sponge = nullptr;
    vel::Sprite* dirtyBasket = nullptr;
    vel::Sprite* basketFront = nullptr;
    vel::Sprite* cleanBasketBack = nullptr;
    vel::Sprite* cleanBasketFront = nullptr;
    std::array<vel::Sprite*, 7> dishes{};  // dish n at n - 1; 1 to 5 are washed, 6 and 7 binned
    vel::Sprite* basinPlate = nullptr;
    vel::Sprite* plateDirt = nullptr;
    vel::Sprite* soapPuddle = nullptr;
    std::array<vel::Sprite*, 5> rackSlots{};
    vel::Sprite* drops = nullptr;
    std::array<vel::Sprite*, 5> dirtOverlays{};
    std::array<vel::Sprite*, 2> binDishes{};  // bin dishes 6 and 7

    // Dish n (1 to 7), rack slot n (1 to 5), bin dish n (6 or 7).
    vel::Sprite* dish(int n) const { return dishes.at(static_cast<std::size_t>(n - 1)); }
    vel::Sprite* rackSlot(int n) const { return rackSlots.at(static_cast<std::size_t>(n - 1)); }
    vel::Sprite* binDish(int n) const { return binDishes.at(static_cast<std::size_t>(n - 6)); }
    vel::Sprite* arrow() const { return arrows.at(1); }

    // ---- touch pieces, in the order a touch's began tries them ------------------------------
    common::CarriedItems dishCarry;      // the dish of the cycle into the basin
    common::CarriedItems bottleCarry;    // the soap bottle onto the dish
    common::CarriedItems spongeCarry;    // the sponge, whose moves rub the dish
    common::TapTarget waterOnTap;        // wash step 1
    common::TapTarget waterOffTap;       // wash step 3
    common::CarriedItems plateCarry;     // the rinsed plate into the rack (wash step 4)
    common::CarriedItems leftoverCarry;  // the leftovers into the dustbin (the dustbin phase)
    common::Throttle rubSound;           // "soap rub.mp3", on the plate dirt

    // Whether each kind of item is in the child's hand.
    bool dishHeld() const { return dishCarry.holding(); }
    bool bottleHeld() const { return bottleCarry.holding(); }
    bool spongeHeld() const { return spongeCarry.holding(); }
    bool plateHeld() const { return plateCarry.holding(); }
    bool leftoverHeld() const { return leftoverCarry.holding(); }
};

}  // namespace dishes

class phase_4_plates_cleaning : public phase::PhaseLevel, private dishes::Parts {
public:
    static vel::Scene* createScene();

    phase_4_plates_cleaning() = default;
    bool init() override;
    int currentStage() const override { return 5 * cleanedCount + washStep + leftoverIndex - 6; }

    // Builds the play area (basin to bin front) and brings the dirty basket in.
    void create_playarea();
    // The basket hand-overs, chosen by the entry step and the exit step.
    void tool_entry();
    void tool_exit();
    // The praise voice-over (this level's ladder).
    void play_vocal();

    const dishes::Parts& parts() const { return *this; }

private:
    // Scene build.
    void buildSink();
    void buildBasketsAndDishes();
    void buildBasin();
    void buildBin();
    void buildEffects();

    void routeTouches();

    // Dish and soap.
    void setUpDishAndSoap();
    void dropDish();
    void pour();
    void bottleBack();

    // Baskets.
    void dirtyBasketIn();
    void dirtyBasketOut();
    void cleanBasketIn();
    void cleanBasketOut();
    void dirtyBasketBack();

    // Sponge, tap and clean basket.
    void setUpWash();
    void rubDish();
    bool rubbedClean() const;
    void rubDone();
    void readyTap();
    void waterOn();
    void waterOff();
    void dropPlate();
    void plateInRack();
    void countCleanDish();

    // Leftovers and the end.
    void setUpLeftovers();
    void dropLeftover(int n);
    void binDishFalls(int n);
    void nextLeftover();

    // The hint hand's drag hint between two design points; the one from the dirty basket to the
    // dustbin, for the leftovers; the arrow shown at a design point.
    void hintPath(vel::Vec2 from, vel::Vec2 to);
    void hintToBin();
    void showArrowAt(vel::Vec2 at);
};
