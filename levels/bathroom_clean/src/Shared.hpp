// What the bathroom's files share: the room arrows' places over the three hotspots and the
// progress bar's two places; the input lock of the close-ups' close buttons; the pictures, effects
// and sounds that the room and its close-ups both use; and the germs' wander.
#pragma once

#include "common/AssetNames.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace bathroom_clean {

vel::Vec2 toiletArrowAt();
vel::Vec2 bathtubArrowAt();
vel::Vec2 basinArrowAt();
// The progress bar waiting off the screen, and in.
vel::Vec2 barOutAt();
vel::Vec2 barInAt();

// A tap on a close-up's close button locks the input for this long.
inline constexpr float kCloseLock = 0.7f;

// The drops of the dripping tap in the room and of the bathtub's crack, and the water falling
// from the tap onto the tub.
inline constexpr const char* kDrops = "dropsWater.plist";
inline constexpr const char* kWaterFall = "p3_water_fall.png";
// The running water of the bathtub's tap and of the basin's.

// A particle system from its description at the layout scale, placed at `at` and added to
// `parent` at `z`, running.
vel::ParticleSystem* addRunningSystem(vel::Node* parent, const char* file, vel::Vec2 at, int z = 0);

// Germ n's picture at rest, its first frame of three ("pimple_germ_<n>_1.png" to "_3.png").
inline constexpr const char* kGermPicture = "pimple_germ_%d_1.png";
// Germ `number` shows its three frames, `frameSeconds` each, and runs `path`, both for ever.
void wander(vel::Sprite* germ, int number, float frameSeconds, vel::ActionPtr path);

}  // namespace bathroom_clean
