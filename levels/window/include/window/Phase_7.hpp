// Level 6, the window: three tools come in from the left one after another, the duster on three
// cobwebs, the towel on nine curtain dusts and the spray bottle on the window's dirt; once the
// glass is clean thirty water drops glide down it, and the towel comes back to wipe them; the
// last drop ends the level.
//
// The layer builds every node at creation; nodes not yet needed wait off the screen, at the
// parking point or hidden. There is no stage counter: the tool on the screen is the one in play,
// and the sprayed flag sends the towel from the curtain to the drops. The fields are public so
// that tests can read the level's state.
#pragma once

#include <array>

#include "common/Throttle.hpp"
#include "phase_frame/RoomLevel.hpp"
#include "vel/Scene.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

class Phase_7 : public phase::RoomLevel {
public:
    // The tools in the order they come (the rub tools' numbers); the towel comes twice.
    enum ToolNumber : int { kDuster = 1, kTowel = 2, kSpray = 3 };
    static constexpr int kDropCount = 30;

    static vel::Scene* createScene();

    bool init() override;

    // The tool's actions stop; after `delay` it slides in from the left with the tool sound and
    // then pulses for ever.
    void ToolEntry(float delay, vel::Sprite* tool);

    const common::DragState& drag() const { return toolSet.drag(); }
    // The tool in hand, or the one last held (0 before the first pick).
    int pickedTool() const { return toolSet.current(); }

    // ---- state -----------------------------------------------------------------------------
    int sprayedFlag = 0;
    int dropsWiped = 0;

    // ---- nodes -----------------------------------------------------------------------------
    vel::Sprite* window = nullptr;
    vel::Sprite* curtain = nullptr;
    std::array<vel::Sprite*, 2> flowerPots{};
    std::array<vel::Sprite*, 3> cobwebs{};
    vel::Sprite* windowDirt = nullptr;
    std::array<vel::Sprite*, 9> curtainDusts{};
    std::array<vel::Sprite*, 3> tools{};  // duster, towel, spray bottle
    std::array<vel::Sprite*, kDropCount> drops{};
    std::array<vel::Vec2, kDropCount> dropPoints{};

    // ---- touch pieces ----------------------------------------------------------------------
    common::Throttle dropSound;  // "towel rub.mp3", on the level layer

private:
    // Scene build.
    void buildRoom();
    void buildTools();
    void buildDrops();
    void buildEffects();
    void routeTouches();

    // The tools and their ends.
    void setUpTools();
    void spotCleaned(int t, const common::DirtSpot& spot);
    void taskEnds(float lock);
    void toolLeaves(int t, vel::Sprite* next);
    void dusterEnd();
    void towelFirstEnd();
    void sprayEnd();
    void lastEnd();
};
