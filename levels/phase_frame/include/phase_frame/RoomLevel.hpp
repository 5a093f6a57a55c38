// What the big room and the window share: their layer class (the room's indicators, its rub
// tools and their sound throttles), the rubbing tools, and the end of a tool's task there. Each
// tool is held the same way in both rooms (where it stands from the finger, what of it meets the
// dirt, its sound); a room adds its rub step, its target and its bar step. A release there also
// ends every sound throttle (they run on the level layer) and hides every arrow.
#pragma once

#include <optional>

#include "common/ArrowPool.hpp"
#include "common/Layout.hpp"
#include "common/ProgressBar.hpp"
#include "common/RubTools.hpp"
#include "common/Throttle.hpp"
#include "phase_frame/PhaseLevel.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace phase {

// Where the rooms' bar and tool-done star stand on the right (design points), and how far the bar
// slides out of the screen and back.
inline constexpr vel::Vec2 kBarRest{970.0f, 445.0f};
inline constexpr vel::Vec2 kStarRest{970.0f, 555.0f};
inline constexpr float kBarOut = 500.0f;

// What the two rooms hold alike: their indicators, their rub tools and the tools' sound throttles.
struct RoomParts {
    vel::Sprite* background = nullptr;  // also the guard node of the input lock
    common::ArrowPool arrows;
    vel::Sprite* hitNode = nullptr;
    common::ProgressBar bar;
    vel::ParticleSystem* burst = nullptr;
    vel::ParticleSystem* spray = nullptr;
    vel::ParticleSystem* shower = nullptr;
    vel::ParticleSystem* star = nullptr;
    common::RubTools toolSet;
    common::Throttle webSound;  // "Web_Clean.mp3" of the duster (and the mop), on the layer, 0.42 s
    common::Throttle towelSound;  // "tool4_tissue_rub.mp3" of the towel, on the layer, 0.55 s
};

// The layer class of the two rooms: a phase level with the same indicators and rub tools. They are
// the room's own: its tests read them through `room()`.
class RoomLevel : public PhaseLevel, protected RoomParts {
public:
    // The praise voice-over (amazing half the time).
    void play_vocal();

    const RoomParts& room() const { return *this; }

protected:
    // The hit node (0.2 of the design scale), the item burst (z 105), the spray (z 30, at
    // `sprayScale`, else at the layout x-scale), the level-end shower at the window centre (z
    // 105), the tool-done star at its rest (z 20), the bar parked `kBarOut` right of its rest (z
    // 2), and the two throttles on the layer; the room's tool set is set up on them (the level
    // adds its tools).
    void addIndicators(std::optional<common::Scale2> sprayScale);
};

// What a release does beyond the rub tools' own steps: every action of the level layer stops
// (the sound throttles' delays) and every arrow hides.
void releaseInRoom(vel::Node* level, const common::ArrowPool& arrows);

// The end of a tool's whole task: the tool is let go (it flies home), the tool-done star plays
// where it stands, touches wait `lock` seconds, and the bar slides by `barOut` 0.5 s later, in
// 0.3 s.
struct TaskEnd {
    common::RubTools* tools = nullptr;
    vel::ParticleSystem* star = nullptr;
    common::ProgressBar* bar = nullptr;
    vel::Node* guard = nullptr;  // the input lock's guard
};
void endTask(const TaskEnd& end, float lock, float barOut);

}  // namespace phase
