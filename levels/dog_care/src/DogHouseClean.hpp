// The dog house, the first scene the yard pushes (its house tap). The child scoops five poop
// piles into the trolley, carries six pieces of junk to the dustbin, sucks five spots up with the
// water machine, wipes six cobwebs with the spider remover, erases the dirt on the wall with the
// wall brush (the dirt baked into an erase canvas at the brush's first pick; 40 of the 50
// checkpoints over it end the wall) and rubs three floor dirts with the floor tool; then the
// decoration panel rises and the child dresses the house with eight decorations, each tap the next
// of five variants, until Done sends the panel away, the stars fall with a cheer and the scene pops
// itself. It sends no analytics, writes no record and never opens its panel; the panel's home
// leaves the whole level.
#pragma once

#include <array>

#include "common/Throttle.hpp"
#include "vel/Fwd.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/ChoicePanel.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/EraseTask.hpp"
#include "view_frame/ScoopTrip.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace dog_care {

// The dog house's stages, in the order of play: the tray's tools come before the dustbin (the
// scoop) and after it (the four others).
enum HouseStage : int {
    kHouseScooping = 0,  // the scoop: five poop piles into the trolley
    kHouseDustbin,       // six pieces of junk into the dustbin
    kHouseTools,         // the water machine, the spider remover, the wall brush, the floor tool
    kHouseDecorations    // the decoration panel, then Done
};
// The tray's tools, by tool index.
enum HouseTool : int {
    kHouseScoop = 1,
    kWaterMachine,
    kSpiderRemover,
    kWallBrush,
    kHouseFloorTool
};
inline constexpr int kHouseToolCount = kHouseFloorTool;

inline constexpr int kHousePoopCount = 5;
inline constexpr int kHouseJunkCount = 6;
inline constexpr int kVacuumSpotCount = 5;
inline constexpr int kCobwebCount = 6;
inline constexpr int kHouseFloorDirtCount = 3;
inline constexpr int kWallDirtCount = 2;
inline constexpr int kWallCheckpointCount = 50;
inline constexpr int kWallDoneCount = 40;  // checkpoints taken that end the wall
inline constexpr int kDecorationCount = 8;
inline constexpr int kVariantCount = 5;  // each decoration's pictures

// The dog house's nodes and pieces: its own, read by the tests through parts().
struct HouseParts {
    vel::Sprite* doneButton = nullptr;
    std::array<vel::Sprite*, kWallDirtCount> wallDirts{};  // baked into the wall canvas
    std::array<vel::Sprite*, kCobwebCount> cobwebs{};
    std::array<vel::Sprite*, kHouseFloorDirtCount> floorDirts{};
    std::array<vel::Sprite*, kVacuumSpotCount> vacuumSpots{};
    std::array<vel::Sprite*, kHouseJunkCount> junk{};
    std::array<vel::Sprite*, kHousePoopCount> poopPiles{};
    vel::Sprite* trolley = nullptr;
    std::array<vel::Sprite*, kHousePoopCount> trolleyLoads{};  // hidden children of the trolley
    std::array<vel::ParticleSystem*, kHousePoopCount> loadParticles{};  // restarted as each lands
    vel::Sprite* trolleyFront = nullptr;
    vel::Sprite* scoopLoad = nullptr;           // a child of the scoop, shown while it is loaded
    vel::ParticleSystem* waterSpray = nullptr;  // a child of the water machine (tag 1 running)
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, kHouseJunkCount> binCopies{};
    vel::Sprite* binFront = nullptr;
    std::array<vel::Sprite*, kDecorationCount> decorations{};
    // The decoration panel's pictures (its layer is the choice panel's).
    vel::Sprite* panelPicture = nullptr;
    std::array<vel::Sprite*, kDecorationCount> icons{};
    vel::Sprite* highlight = nullptr;  // over the icon tapped last

    view::ScoopTrip scoopTrip;  // the scoop's task: the piles into the trolley
    view::BinTrip bin;
    view::ToolTray tray;
    view::EraseTask wall;          // the wall brush's canvas and checkpoints
    view::ChoicePanel decorating;  // `Decorat`'s panel
    common::Throttle webClean;     // the rub sound, on the background
    view::DustPuff dustPuff;       // at the floor tool's rubs
    int variant = 0;               // the decorations' variant counter (1 to 5 once tapped)
};

}  // namespace dog_care

class DogHouseClean : public view::ViewLevel, private dog_care::HouseParts {
public:
    using enum dog_care::HouseStage;
    using enum dog_care::HouseTool;

    static vel::Scene* createScene();

    bool init() override;

    // Builds the decoration panel, parked below the window.
    void Decorat();
    // Bakes the wall dirt into the wall canvas (the wall brush's first pick does it, once).
    void visitWallDirt();

    const dog_care::HouseParts& parts() const { return *this; }

private:
    // Scene build.
    void buildHouse();
    void buildTrolleyAndBin();
    void addWallCheckpoints();
    void addDecorations();
    void routeTouches();
    // Stages.
    void setUpStages();
    void setUpScoop();
    void setUpBin();
    void setUpTools();
    void toolPicked(int t);
    void toolMoved(int t, const common::Finger& finger);
    void toolReleased(int t);
    // A move of the water machine: the first dirty spot under it, its spray while it is over one.
    void vacuum();
    // A move of the wall brush: its stamps erase the canvas, its hit node takes checkpoints.
    void wallBrushMoved(const common::Finger& finger);
    // A decoration icon's tap.
    void decorate(int b);
};
