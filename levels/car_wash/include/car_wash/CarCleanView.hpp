// Level 13, the car wash: the child carries sixteen pieces of junk to the dustbin, blows seventeen
// dust bits off the car, and then works through the car with one tool after another: the tool
// plate's brush and soap, the shower that rinses the foam, the towel that wipes the water drops,
// the plate's sponge, the welder that erases the crack, the plate's punch tool for eight dents,
// the water machine for the puddles, the floor tool, and the polish towel that erases the dull
// polish (the drops its checkpoints). A tap on the hint hand raises the tyre panel; a tyre tapped
// flies onto the car, and Done ends the level.
//
// The whole layer is 0.8 across on the wide layout, under a panel left at scale 1, with the black
// band hung below it. The layer builds every node at creation and keeps them for the visit: what
// waits for its stage is off-screen, hidden or at opacity 254. The view frame (`frame`) runs the
// stage switch, the rings, the hit node, the praise, the bursts and the end; the stage says which
// piece a touch goes to (src/Build.cpp). Its nodes, pieces and counters are its own
// (car_wash::Parts), read by its tests through parts().
#pragma once

#include <array>
#include <span>

#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/ChoicePanel.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/EraseTask.hpp"
#include "view_frame/PanelTools.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace car_wash {

// Stage values, in the order of the stage switch's blocks (the plate's stage comes four times).
enum Stage : int {
    kJunk = 0,       // sixteen pieces of junk into the dustbin
    kBlowing = 1,    // the blower and the dust bits
    kPlate = 2,      // the tool plate with its tool in play (the switch's tool index)
    kRinsing = 3,    // the shower and the foams
    kWiping = 4,     // the towel and the water drops
    kWelding = 5,    // the welder and the crack canvas
    kDrying = 6,     // the water machine and the puddles
    kSweeping = 7,   // the floor tool and the floor dusts
    kPolishing = 8,  // the polish towel and the polish canvas
    kTyres = 9,      // the hint hand, the tyre panel and Done
};
// The tray's tools, by number.
enum TrayTool : int {
    kBlower = 1,
    kShower,
    kTowel,
    kWelder,
    kWaterMachine,
    kFloorTool,
    kPolishTowel
};
// The plate's tools, by the switch's tool index in the plate's stage.
enum PlateTool : int { kBrush = 1, kSoap, kSponge, kPunch };

// How many of each the car holds.
inline constexpr int kJunkCount = 16;  // each with its copy inside the dustbin
inline constexpr int kDustBitCount = 17;
inline constexpr int kBrushDirtCount = 8;
inline constexpr int kDentCount = 8;
inline constexpr int kFloorDustCount = 3;
inline constexpr int kPuddleCount = 5;
inline constexpr int kDropCount = 83;   // wiped by the towel, then the polish's checkpoints
inline constexpr int kFoamCount = 112;  // shown by the soap, rinsed by the shower
inline constexpr int kCrackPointCount = 42;
inline constexpr int kTyreCount = 10;

// The car wash's nodes, pieces and counters: the level's own, read by its tests through parts().
struct Parts {
    // ---- the car and its dirt (the frame's nodes are the level's `frame`) ----------------------
    vel::Sprite* doneButton = nullptr;
    vel::Sprite* car = nullptr;
    vel::Sprite* tyreOverlay = nullptr;    // the car's tyres: "CarClean_Tyre_0.png" until chosen
    vel::Sprite* polishOverlay = nullptr;  // baked into the polish canvas at its first pick
    std::array<vel::Sprite*, kDentCount> dents{};
    vel::Sprite* crackPicture = nullptr;  // baked into the crack canvas at the welder's first pick
    vel::Sprite* soapDirt = nullptr;
    vel::Sprite* spongeDirt = nullptr;
    std::array<vel::Sprite*, kBrushDirtCount> brushDirts{};
    std::array<vel::Sprite*, kDustBitCount> dustBits{};
    std::array<vel::Sprite*, kFloorDustCount> floorDusts{};
    std::array<vel::Sprite*, kPuddleCount> puddles{};
    std::array<vel::Sprite*, kJunkCount> junk{};
    std::array<vel::Sprite*, kDropCount> drops{};
    std::array<vel::Sprite*, kFoamCount> foams{};
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, kJunkCount> binCopies{};
    vel::Sprite* binFront = nullptr;
    vel::ParticleSystem* blowerSpray = nullptr;  // a child of the blower
    vel::ParticleSystem* waterSpray = nullptr;   // a child of the water machine, tag 1 while on
    vel::Sprite* plate = nullptr;                // the tool plate
    vel::ParticleSystem* tyreBurst = nullptr;    // the second burst at a tyre's landing
    vel::Sprite* hintHand = nullptr;
    std::array<vel::Sprite*, kTyreCount> thumbs{};  // on the tyre panel

    // ---- pieces ------------------------------------------------------------------------------
    view::BinTrip bin;            // stage kJunk
    view::ToolTray tray;          // the blower, shower, towel, welder, water machine, floor tool
                                  // and polish towel, each at its stage
    view::PanelTools plateTools;  // stage kPlate: brush, soap, sponge, punch tool
    view::EraseTask crack;        // the welder's canvas and its 42 checkpoints
    view::EraseTask polish;       // the polish towel's canvas, the drops its checkpoints
    view::ChoicePanel tyres;      // stage kTyres: the tyre panel and Done
    common::TapTarget handTap;    // stage kTyres: the hint hand raises the panel
    // The sound throttles, both on the background (they share its gate), and the dust puff.
    common::Throttle webClean;   // "Web_Clean.mp3", 0.42 s
    common::Throttle bubblePop;  // "bubble pop.mp3", 0.79 s
    view::DustPuff dustPuff;     // at the brush's and the floor tool's rubs, 1.5 s

    // ---- counters ----------------------------------------------------------------------------
    int blownOff = 0;    // dust bits blown off the car
    int foamsShown = 0;  // by the soap
    int rinsed = 0;      // foams rinsed by the shower
    int punched = 0;     // dents punched out
    int tyre = 0;        // the tyre on the car (0: its own)
};

}  // namespace car_wash

class CarCleanView : public view::ViewLevel, private car_wash::Parts {
public:
    using enum car_wash::Stage;
    using enum car_wash::TrayTool;
    using enum car_wash::PlateTool;

    static vel::Scene* createScene();

    bool init() override;
    // Builds the tyre panel below the window (once, at creation).
    void WheelPanel();

    const car_wash::Parts& parts() const { return *this; }

private:
    // Scene build.
    void buildCar();
    void buildDirt();
    void buildJunk();
    void buildDustbin();
    void buildTools();
    void buildPlate();
    void addParticles();
    void routeTouches();
    // Stages.
    void setUpStages();
    void setUpBin();
    // The tray's tools, made in the car's order of creation (`made`, by tool number).
    void setUpTray(std::span<vel::Sprite* const> made);
    void trayPicked(int t);
    void trayMoved(int t, const common::Finger& finger);
    void trayDone(int t);
    void blowerMoved();
    void showerMoved();
    // The erase canvases: the welder's crack and the polish towel's polish.
    void setUpCanvases();
    void canvasPicked(int t);
    void welderMoved(const common::Finger& finger);
    void polishMoved(const common::Finger& finger);
    // The tool plate.
    void setUpPlate();
    void plateComes(int t);
    void plateMoved(int t, const common::Finger& finger);
    void punchMoved();
    void punchDent(int n);
    void dentPunched(int n);
    void plateLeaves(int t);
    // The tyres.
    void setUpTyres();
    void flyTyre(int n);
};
