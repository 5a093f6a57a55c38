// Level 2, the bathroom to clean: three hotspots (the toilet, the bathtub and the wash basin),
// taken in any order. The toilet is mended in a jigsaw, then cleaned in a close-up: germs, three
// tools that scratch dirt off an erase canvas, and a pump. The bathtub is mended in a second
// jigsaw and filled from its tap. The wash basin is sprayed clean with two tools and rinsed. The
// level ends when all three chains are done.
//
// The room's nodes are built at creation; the four close-ups (each a class of its own) are built
// when they open and removed when they close. The fields are public so that tests can read the
// level's state.
#pragma once

#include <array>
#include <memory>

#include "common/ArrowPool.hpp"
#include "common/Carry.hpp"
#include "common/EraseCanvas.hpp"
#include "common/Marks.hpp"
#include "common/ProgressBar.hpp"
#include "common/RubTools.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "phase_frame/PhaseLevel.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace bathroom {
class ToiletJigsaw;
class ToiletPopup;
class BathTub;
class WashBasin;
}  // namespace bathroom

class Phase_3 : public phase::PhaseLevel {
public:
    static vel::Scene* createScene();

    Phase_3();
    ~Phase_3() override;
    bool init() override;
    int currentStage() const override { return toiletDone + bathtubDone + basinDone; }

    // The level end, once the toilet, the bathtub and the basin are all done.
    void ViewComplete();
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
    unsigned rubSoundId = 0;
    bool toiletReady = false;
    int toiletDone = 0;
    int bathtubDone = 0;
    int basinDone = 0;
    // The blend of the erase canvas's stamps: every pixel they cover becomes transparent.
    vel::BlendFunc stampBlend{vel::gl::GL_ZERO, vel::gl::GL_ONE_MINUS_DST_ALPHA};
    // The dripping tap's four delays (drip A's pause and run, drip B's), drawn once.
    std::array<double, 4> dripDelays{};

    // ---- room ------------------------------------------------------------------------------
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

    // ---- touch pieces ----------------------------------------------------------------------
    common::TapTarget hotspots;  // the toilet, the bathtub and the wash basin, while no popup is up
    std::unique_ptr<bathroom::ToiletJigsaw> toiletJigsaw;
    std::unique_ptr<bathroom::ToiletPopup> toiletPopup;
    std::unique_ptr<bathroom::BathTub> bathtubPopup;
    std::unique_ptr<bathroom::WashBasin> basinPopup;

private:
    void buildRoom();
    void buildEffects();
    void decorateRoom();
    void routeTouches();
};
