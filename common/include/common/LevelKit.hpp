// The level kit in one include, for a level's public header: the phase levels' layer class, the
// touch protocol and its pieces (carried items, rub tools, tap targets), the arrow pool, the
// progress bar, the praise, the throttles and the level end, with the engine's layer and scene.
#pragma once

#include "common/ArrowPool.hpp"
#include "common/Carry.hpp"
#include "common/LevelEnd.hpp"
#include "common/Marks.hpp"
#include "common/PhaseLevel.hpp"
#include "common/Praise.hpp"
#include "common/ProgressBar.hpp"
#include "common/RubTools.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "common/Touch.hpp"
#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

class SettingPanel;

namespace vel {
class ParticleSystem;
}  // namespace vel
