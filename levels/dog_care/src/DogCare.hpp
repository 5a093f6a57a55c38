// What the dog care level's three scenes share: the frame each opens (the yard's and the two it
// pushes), the finger floor of their moves, their tools' pulse, the dog's pictures, and the way a
// pushed scene comes up over the yard and leaves it again.
#pragma once

#include <array>
#include <functional>

#include "dog_care/DogCleanPlayArea.hpp"
#include "vel/Action.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/ViewFrame.hpp"

namespace dog_care {

inline constexpr int kLevelNumber = 14;
// No move of a finger in any of the three scenes is taken below this y.
inline constexpr float kFingerFloor = 150.0f;
// The junk and the poop piles' pictures (the yard's and the dog house's share them).
inline constexpr const char* kPoopPile = "GardenView_Potry.png";
inline constexpr const char* kPoopParticle = "PooParticle.plist";
inline constexpr const char* kYardJunk = "GardenView_Dustbin2_Itm_%d.png";
inline constexpr const char* kScoopPicture = "GardenView_Supdi.png";
inline constexpr const char* kFloorTool = "GardenView_FloorDirt_Tool.png";
inline constexpr const char* kTrolley = "New_Porty_Troly_1.png";
inline constexpr const char* kTrolleyFront = "New_Porty_Troly_2.png";
inline constexpr const char* kCheer = "cheer.mp3";

// The frame of one of the three scenes: 20 rings, the arrow and the panel over everything (z 50),
// the first `ToolCome` at once, the layer 0.8 across on the wide layout under a panel left at
// scale 1, the black strip at z 10, every move raised to the finger floor. The yard is the level
// (its analytics, its record); a pushed scene is a sub-scene.
struct SceneFrame {
    const char* screenName = "";  // the yard's analytics (a sub-scene sends none)
    const char* background = nullptr;
    vel::Vec2 arrowAt{};
    int hitNodeZ = 0;
    bool subScene = true;
};
view::FrameSpec frameSpec(const SceneFrame& scene);

// A tool's idle pulse: to 1.1 in `seconds`, back to 1 in `seconds`, for ever.
vel::ActionPtr toolPulse(float seconds = 1.0f);

// The dog's parts at `scale`, the tail anchored at (0, 0.2), at design points `tail`, `body` and
// `face`; the eyes on the face; then its dirt: shampoo dirt k (1 to 3) at `dirtAt[k - 1]`, soap
// dirt k over it, each at `scale` and 255, the tail's anchored like the tail. Added to `parent`
// at z 0, in that order.
void addDog(vel::Node* parent, DogNodes& dog, float scale, const std::array<vel::Vec2, 3>& parts,
            const std::array<vel::Vec2, 3>& dirtAt);
// Overlays k = 1 to 3 of `format` on the dog's parts, into `into`: at design point `at[k - 1]`,
// `scale`, z `z` and `opacity`, overlay 1 anchored at (0, 0.2) like the tail it lies on.
void addOverlays(vel::Node* parent, const char* format, std::array<vel::Sprite*, kDogParts>& into,
                 float scale, const std::array<vel::Vec2, 3>& at, int z = 0, int opacity = 255);

// A poop pile's particle, at the pile's middle raised by 15, stopped (a pile on the ground
// restarts it; a load in the trolley when it has landed).
vel::ParticleSystem* addPoopParticle(vel::Sprite* pile);
// The scoop's load: a hidden pile at (56, 56) of the scoop, its particle stopped and restarted
// 0.2 s later (it is seen only while the load shows).
vel::Sprite* addScoopLoad(vel::Sprite* scoop);
// The trolley's front, over the loads inside it, in its middle.
vel::Sprite* coverTrolley(vel::Sprite* trolley);

// A pushed scene comes up over the running one; a scene that could not be made (none) is logged
// and nothing is pushed: whoever waits for it goes on. Whether it was pushed.
bool pushSubScene(vel::Scene* scene, const char* what);
// A pushed scene's end: `layer`'s scene is popped, once it is still the one on top (a scene that
// the panel's home already took out is left as it is). Whether it was popped.
bool popSubScene(const vel::Node* layer);

}  // namespace dog_care
