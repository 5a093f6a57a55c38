// Level 14, dog care: the yard hub. The child scoops five poop piles into a trolley, carries nine
// pieces of junk to the dustbin, rubs two liquid stains and four floor dusts away, sprays 31
// bubbles of foam onto the dog house and wipes them off with the towel; then a tap on the dog
// house pushes the dog house's own scene (DogHouseClean), and once it has popped itself a tap on
// the dog pushes the dog's bath (DogCleaning); when the bath pops itself the level ends. The yard
// alone writes the completion record.
//
// The layer builds every node at creation and keeps them for the whole visit: what waits for its
// stage is parked, hidden or at opacity 254. The view frame (`frame`) runs the stage switch, the
// rings, the hit node, the praise, the bursts and the end; the stage says which pieces a touch goes
// to. While a pushed scene covers the yard, its actions, timers, idle loops and touches wait and
// then go on where they stopped. Its nodes and pieces are its own (dog_care::YardParts), read by
// its tests through parts().
#pragma once

#include <array>
#include <memory>

#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "vel/Fwd.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/ScoopTrip.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace dog_care {

class DogIdle;

// The yard's stages, in the order of play: the tray's tools come before the dustbin (the scoop)
// and after it (the four others).
enum YardStage : int {
    kYardScooping = 0,  // the scoop: five poop piles into the trolley
    kYardDustbin,       // nine pieces of junk into the dustbin
    kYardTools,         // the liquid cleaner, the floor tool, the spray, the towel
    kYardDogHouse,      // tap the dog house: its scene is pushed
    kYardDog,           // tap the dog: the bath is pushed; the level ends after it
};
// The tray's tools, by tool index.
enum YardTool : int { kScoop = 1, kLiquidCleaner, kYardFloorTool, kSpray, kTowel };
inline constexpr int kYardToolCount = kTowel;

inline constexpr int kYardPoopCount = 5;
inline constexpr int kYardJunkCount = 9;  // each with its copy inside the dustbin
inline constexpr int kFloorDustCount = 4;
inline constexpr int kLiquidDustCount = 2;
inline constexpr int kBubbleCount = 31;  // the foam the spray shows on the dog house

// The dog's nodes, the yard's (at 0.4) and the bath's (at full scale): its three parts with the
// eyes on the face, and the dirt that each part carries (index 0 the tail's, 1 the body's, 2 the
// face's; the overlays are the layer's children, turned with their part by the idle loops).
inline constexpr int kDogParts = 3;
struct DogNodes {
    vel::Sprite* tail = nullptr;
    vel::Sprite* body = nullptr;
    vel::Sprite* face = nullptr;
    vel::Sprite* eyeWhite = nullptr;
    vel::Sprite* eyeball = nullptr;
    vel::Sprite* eyelid = nullptr;
    std::array<vel::Sprite*, kDogParts> shampooDirts{};  // the yard's are cleared after the bath
    std::array<vel::Sprite*, kDogParts> soapDirts{};
};

// The yard's nodes and pieces: the level's own, read by its tests through parts().
struct YardParts {
    // ---- the yard's nodes (the frame's are the level's `frame`) -------------------------------
    vel::Sprite* yardFront = nullptr;
    vel::Sprite* dogHouse = nullptr;   // tapped at 255 (stage kYardDogHouse)
    vel::Sprite* houseDirt = nullptr;  // the towel wipes it with the bubbles
    DogNodes dog;                      // at 0.4: its body is tapped at 255 (stage kYardDog)
    std::array<vel::Sprite*, kFloorDustCount> floorDusts{};
    std::array<vel::Sprite*, kLiquidDustCount> liquidDusts{};
    std::array<vel::Sprite*, kYardPoopCount> poopPiles{};
    std::array<vel::Sprite*, kYardJunkCount> junk{};
    vel::Sprite* trolley = nullptr;
    std::array<vel::Sprite*, kYardPoopCount> trolleyLoads{};  // hidden children of the trolley
    std::array<vel::ParticleSystem*, kYardPoopCount> loadParticles{};  // restarted as each lands
    vel::Sprite* trolleyFront = nullptr;
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, kYardJunkCount> binCopies{};
    vel::Sprite* binFront = nullptr;
    std::array<vel::Sprite*, kBubbleCount> bubbles{};
    vel::Sprite* scoopLoad = nullptr;          // a child of the scoop, shown while it is loaded
    vel::ParticleSystem* sprayMist = nullptr;  // a child of the spray
    vel::Sprite* hintHand = nullptr;           // over the dog house, then the dog

    // ---- pieces ------------------------------------------------------------------------------
    view::ScoopTrip scoopTrip;   // the scoop's task: the piles into the trolley
    view::BinTrip bin;           // stage kYardDustbin
    view::ToolTray tray;         // stages kYardScooping and kYardTools
    common::TapTarget houseTap;  // stage kYardDogHouse
    common::TapTarget dogTap;    // stage kYardDog
    common::Throttle webClean;   // the rub sound of every tool, on the background
    view::DustPuff dustPuff;     // at the floor tool's rubs
    std::unique_ptr<DogIdle> idle;
    int pushes = 0;  // the scenes pushed so far (the dog house, then the bath)
};

}  // namespace dog_care

class DogCleanPlayArea : public view::ViewLevel, private dog_care::YardParts {
public:
    using enum dog_care::YardStage;
    using enum dog_care::YardTool;

    static vel::Scene* createScene();

    DogCleanPlayArea();
    ~DogCleanPlayArea() override;
    bool init() override;

    // The dog's idle loops: the eyes and the face (each re-arms itself).
    void EyeRotat();
    void FaceRotate();

    const dog_care::YardParts& parts() const { return *this; }

private:
    // Scene build.
    void buildYard();
    void buildDog();
    void buildDirt();
    void buildTrolleyAndBin();
    void buildBubbles();
    void routeTouches();
    // Stages.
    void setUpStages();
    void setUpScoop();
    void setUpBin();
    void setUpTools();
    void toolPicked(int t);
    void toolRubbed(int t);
    void setUpTaps();
    // The dog house's tap, and the dog's: the scene pushed, then the yard's own steps.
    void openDogHouse();
    void openBath();
};
