// Level 2, the bathroom to clean: three hotspots (the toilet, the bathtub and the wash basin),
// taken in any order. The toilet is mended in a jigsaw, then cleaned in a close-up: germs, three
// tools that scratch dirt off an erase canvas, and a pump. The bathtub is mended in a second
// jigsaw and filled from its tap. The wash basin is sprayed clean with two tools and rinsed. The
// level ends when all three chains are done.
//
// The room's nodes are built at creation; the four close-ups are built when they open and
// removed when they close. The fields are public so that tests can read the level's state.
#pragma once

#include <array>

#include "common/ArrowPool.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/EraseCanvas.hpp"
#include "common/HintHand.hpp"
#include "common/Jigsaw.hpp"
#include "common/Praise.hpp"
#include "common/ProgressBar.hpp"
#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

class SettingPanel;

namespace vel {
class ParticleSystem;
}  // namespace vel

class Phase_3 : public vel::Layer {
public:
    // The toilet cleaning popup's phases.
    enum ToiletPhase : int { kPhaseGerms = 0, kPhaseGermPanel = 1, kPhaseTools = 2 };
    // The hold state of the tool in hand in the toilet cleaning popup.
    enum Hold : int { kIdle = 0, kHeld = 1, kFlyingHome = 2, kPumpPlaced = 3 };
    // The same field's values in the wash-basin popup.
    enum BasinHold : int {
        kTool1Waiting = 0,
        kTool1Held = 1,
        kTool1Home = 2,
        kTool2Waiting = 3,
        kTool2Held = 4,
        kTool2Home = 5,
        kBasinToolsDone = 7,
    };

    static vel::Scene* createScene();

    Phase_3() = default;
    bool init() override;

    bool onTouchBegan(vel::Touch* touch);
    void onTouchMoved(vel::Touch* touch);
    void onTouchEnded(vel::Touch* touch);
    void onKeyReleased(vel::KeyCode key);

    // The level end, once the toilet, the bathtub and the basin are all done.
    void ViewComplete();
    // Pulses the panel's home button (0.5 s after the level end).
    void MenuButtonAction();
    // Slides a waiting tool in from 1024 to the right of its place, after `delay`.
    void ToolEntry(float delay, vel::Sprite* tool);
    // The praise voice-over (the bathroom's ladder).
    void play_vocal();

    // Toilet jigsaw.
    void create_toilet_puzzle();
    void close_toilet_puzzle();
    // Toilet cleaning popup, its germs and its germ panel.
    void Create_Toilet_Popup();
    void Close_Toilet_Popup();
    void GermsActions();
    void Create_Germs_Popup();
    void PanelGermsActions();
    void Close_Germs_Popup();
    // The erase canvas's snapshot for the tool in hand.
    void Visit_Toilet_Dirt();
    // Bathtub jigsaw and tap.
    void Create_BathTub_Jigsaw();
    void Close_BathTub_Popup();
    // Wash-basin popup.
    void Create_WashBesin_Popup();
    void Close_WashBesin_Popup();

    // ---- state -----------------------------------------------------------------------------
    vel::Vec2 touchPoint;  // the last touch in the level layer's space
    vel::Vec2 dragHome;    // where the picked piece or tool stood
    common::PraiseVoice praise;
    unsigned rubSoundId = 0;
    int holdState = kIdle;
    bool toiletReady = false;
    int toiletDone = 0;
    int bathtubDone = 0;
    int basinDone = 0;
    // The blend of the erase canvas's stamps: every pixel they cover becomes transparent.
    vel::BlendFunc stampBlend{vel::gl::GL_ZERO, vel::gl::GL_ONE_MINUS_DST_ALPHA};
    // The dripping tap's four delays (drip A's pause and run, drip B's), drawn once.
    std::array<double, 4> dripDelays{};

    // ---- room ------------------------------------------------------------------------------
    SettingPanel* panel = nullptr;
    vel::Sprite* room = nullptr;  // the guard node; its opacity is the canvas mark (255 or 254)
    vel::Sprite* toilet = nullptr;
    vel::Sprite* bathtub = nullptr;
    vel::Sprite* washBasin = nullptr;
    vel::Sprite* toiletTapBox = nullptr;   // hidden; its box is the toilet's hotspot
    vel::Sprite* bathtubTapBox = nullptr;  // hidden; its box is the bathtub's hotspot
    vel::Sprite* basinDirt = nullptr;      // the basin's dirt and hotspot
    vel::ParticleSystem* dripA = nullptr;
    vel::ParticleSystem* dripB = nullptr;
    vel::Sprite* waterFall = nullptr;
    common::ArrowPool arrows;  // 1 toilet, 2 bathtub, 3 basin; 4 to 8 lent to the close-ups
    vel::Sprite* hitNode = nullptr;
    common::EraseCanvas canvas;
    vel::ParticleSystem* successStars = nullptr;
    vel::ParticleSystem* spaBurst = nullptr;
    vel::ParticleSystem* colourStars = nullptr;
    vel::ParticleSystem* shower = nullptr;
    common::ProgressBar bar;
    vel::ParticleSystem* toolStar = nullptr;

    // ---- toilet jigsaw ---------------------------------------------------------------------
    struct ToiletJigsaw {
        common::CloseUp popup;
        vel::Sprite* frontPart = nullptr;
        vel::Sprite* sidePanel = nullptr;
        common::Jigsaw jigsaw;
    };
    ToiletJigsaw toiletJigsaw;

    // ---- toilet cleaning popup -------------------------------------------------------------
    struct ToiletPopup {
        common::CloseUp popup;
        int phase = kPhaseGerms;
        int kills = 0;
        int currentTool = 0;
        int grabState = 0;  // the pump handle: 0 free, 1 held, 2 pull done
        int pullCount = 0;
        vel::Vec2 grabPoint;
        unsigned pumpSoundId = 0;
        common::CloseUp germPanel;
        std::array<vel::Sprite*, 5> germs{};
        std::array<vel::Sprite*, 5> panelGerms{};
        std::array<vel::Sprite*, 4> tools{};        // children of the level layer
        vel::ParticleSystem* greenDrops = nullptr;  // a child of the level layer
        vel::Sprite* pump = nullptr;
        common::HintHand hand;
        vel::Sprite* water1 = nullptr;
        vel::Sprite* water2 = nullptr;
        vel::Sprite* dirtLayer = nullptr;
        vel::Sprite* yellowDirt = nullptr;
        vel::Sprite* liquid = nullptr;
        common::Checkpoints checkpoints;
        vel::Vec2 stampPoint;  // the current stroke point, in the popup's space
    };
    ToiletPopup toiletPopup;

    // ---- bathtub jigsaw --------------------------------------------------------------------
    struct BathTub {
        common::CloseUp popup;
        vel::Sprite* dimmer = nullptr;
        vel::Sprite* crack = nullptr;
        vel::Sprite* crackLines = nullptr;
        vel::Sprite* tap = nullptr;
        vel::ParticleSystem* drip1 = nullptr;
        vel::ParticleSystem* drip2 = nullptr;
        vel::Sprite* waterFall = nullptr;
        vel::ParticleSystem* pour = nullptr;
        vel::Sprite* bathWater = nullptr;
        vel::Sprite* sidePanel = nullptr;
        common::Jigsaw jigsaw;
        bool tapArmed = false;
    };
    BathTub bathtubPopup;

    // ---- wash-basin popup ------------------------------------------------------------------
    struct WashBasin {
        common::CloseUp popup;
        bool barIn = false;
        bool tapArmed = false;
        std::array<vel::Sprite*, 2> tools{};
        std::array<vel::Sprite*, 2> stains{};
        std::array<vel::Sprite*, 5> greenDirts{};
        vel::Sprite* tap = nullptr;
        vel::ParticleSystem* jugWater = nullptr;
        vel::ParticleSystem* spray = nullptr;
    };
    WashBasin basinPopup;

private:
    // Scene build.
    void buildRoom();
    void buildEffects();
    void decorateRoom();

    // Touch routing.
    common::CloseUp* firstOpenPopup();
    void hotspotTap(vel::Vec2 p);
    void toiletReadyTap(vel::Vec2 p);

    // Toilet jigsaw.
    void toiletJigsawBegan();
    void toiletJigsawMoved();
    bool toiletJigsawEnded();
    void toiletJigsawComplete();

    // Toilet cleaning popup.
    void toiletBegan();
    void toiletMoved();
    void toiletEnded();
    void germTap(vel::Vec2 p);
    void germPanelTap(vel::Vec2 p);
    void killPanelGerm(int k);
    void pickToiletTool();
    void dragToiletTool();
    void releaseToiletTool();
    void placePump();
    void grabPump(vel::Vec2 p);
    void pullPump();
    void pumpDone();
    void toiletCloseButton(vel::Vec2 p);
    void abandonToilet();
    void removeToiletTools();

    // Toilet erase canvas.
    vel::Rect toiletHitBox() const;
    void startToiletStroke();
    void stampAndCount();
    void toiletToolDone();

    // Bathtub.
    void bathtubBegan();
    void bathtubMoved();
    bool bathtubEnded();
    void bathtubSnapped(int k);
    void bathtubComplete();
    void bathtubTapOn();

    // Wash basin.
    void basinBegan();
    void basinMoved();
    void basinEnded();
    bool pickBasinTool(int t, vel::Vec2 p);
    void rubBasin(vel::Vec2 p);
    void rubBasinDirt(vel::Sprite* dirt, int arrow, double progress, bool tool1);
    void basinToolDone(int t);
    void basinTapOn();
    void abandonBasin();
};
