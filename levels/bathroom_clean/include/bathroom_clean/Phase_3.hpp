// Level 2, the bathroom to clean: three hotspots (the toilet, the bathtub and the wash basin),
// taken in any order. The toilet is mended in a jigsaw, then cleaned in a close-up: germs, three
// tools that scratch dirt off an erase canvas, and a pump. The bathtub is mended in a second
// jigsaw and filled from its tap. The wash basin is sprayed clean with two tools and rinsed. The
// level ends when all three chains are done.
//
// The room's nodes are built at creation; the four close-ups (each a class of its own) are built
// when they open and removed when they close. The level's nodes, pieces and counters are its own
// (`bathroom_clean::Parts`); its tests read them through parts().
#pragma once

#include <array>
#include <memory>

#include "common/ArrowPool.hpp"
#include "common/EraseCanvas.hpp"
#include "common/ProgressBar.hpp"
#include "common/TapTarget.hpp"
#include "phase_frame/PhaseLevel.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace bathroom_clean {

class PanelJigsaw;
class ToiletJigsaw;
class ToiletPopup;
class GermPanel;
class BathTub;
class WashBasin;

// The dripping tap's delays, each drawn once in its range: drip A pauses 0.5 to 1 s and runs 2 to
// 2.2 s, drip B pauses 0.3 to 0.7 s and runs 1 to 1.2 s.
inline constexpr double kDripRanges[4][2] = {{0.5, 1.0}, {2.0, 2.2}, {0.3, 0.7}, {1.0, 1.2}};

// The bathroom's nodes, pieces and counters: the level's own, read by its tests through parts().
struct Parts {
    // ---- state -----------------------------------------------------------------------------
    unsigned rubSoundId = 0;   // the toilet tools' rub sound, or a tap's water, while it plays
    bool toiletReady = false;  // the toilet jigsaw is whole: a tap on the toilet opens its popup
    // 1 once the chain is done.
    int toiletDone = 0;
    int bathtubDone = 0;
    int basinDone = 0;
    // The dripping tap's four delays (drip A's pause and run, drip B's), drawn once.
    std::array<double, 4> dripDelays{};

    // ---- room ------------------------------------------------------------------------------
    // Also the guard node of the input lock; its opacity marks the erase canvas captured (254) or
    // clear (255).
    vel::Sprite* background = nullptr;
    vel::Sprite* toilet = nullptr;
    vel::Sprite* bathtub = nullptr;
    vel::Sprite* washBasin = nullptr;
    vel::Sprite* toiletHotspot = nullptr;   // hidden: only its box counts
    vel::Sprite* bathtubHotspot = nullptr;  // hidden: only its box counts
    vel::Sprite* basinDirt = nullptr;       // the basin's dirt, and its hotspot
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
    std::unique_ptr<ToiletJigsaw> toiletJigsaw;
    std::unique_ptr<ToiletPopup> toiletPopup;
    std::unique_ptr<BathTub> bathtubPopup;
    std::unique_ptr<WashBasin> basinPopup;
};

}  // namespace bathroom_clean

class Phase_3 : public phase::PhaseLevel, private bathroom_clean::Parts {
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

    // What the level holds, read-only (for its tests).
    const bathroom_clean::Parts& parts() const { return *this; }

private:
    // The close-ups work on the room's parts.
    friend class bathroom_clean::PanelJigsaw;
    friend class bathroom_clean::ToiletJigsaw;
    friend class bathroom_clean::ToiletPopup;
    friend class bathroom_clean::GermPanel;
    friend class bathroom_clean::BathTub;
    friend class bathroom_clean::WashBasin;

    void buildRoom();
    void buildEffects();
    void decorateRoom();
    void routeTouches();
};
