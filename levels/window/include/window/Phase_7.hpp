// Level 6, the window: three tools come in from the left one after another, the duster on three
// cobwebs, the towel on nine curtain dusts and the spray bottle on the window's dirt; once the
// glass is clean thirty water drops glide down it, and the towel comes back to wipe them; the
// last drop ends the level.
//
// The layer builds every node at creation; nodes not yet needed wait off the screen, at the
// parking point or hidden. There is no stage counter: the tool on the screen is the one in play,
// and the sprayed flag sends the towel from the curtain to the drops. The level's state is its
// own: its tests read it through `parts()` (and the room's shared parts through `room()`).
#pragma once

#include <array>

#include "common/Throttle.hpp"
#include "phase_frame/RoomLevel.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"
#include "vel/Scene.hpp"

namespace window {

inline constexpr int kDropCount = 30;

// The window's nodes, its drops' counters and their sound: the level's own, read by its tests
// through parts().
struct Parts {
    // ---- state -----------------------------------------------------------------------------
    int sprayedFlag = 0;  // 1 once the glass is clean: the towel is on the drops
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
    std::array<vel::Vec2, kDropCount> dropPoints{};  // where each drop's glide is centred

    // ---- touch pieces ----------------------------------------------------------------------
    common::Throttle dropSound;  // the towel's rub on the drops, on the level layer
};

}  // namespace window

class Phase_7 : public phase::RoomLevel, private window::Parts {
public:
    // The tools in the order they come (the rub tools' numbers); the towel comes twice.
    enum ToolNumber : int { kDuster = 1, kTowel = 2, kSpray = 3 };

    static vel::Scene* createScene();

    bool init() override;
    int currentStage() const override {
        return 3 * sprayedFlag + toolSet.clean(kDuster) + toolSet.clean(kTowel);
    }

    // The tool's actions stop; after `delay` it slides in from the left with the tool sound and
    // then pulses for ever.
    void ToolEntry(float delay, vel::Sprite* tool);

    const window::Parts& parts() const { return *this; }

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
