// The scenes that level select and the panel's next button open, by level number.
#pragma once

#include "vel/Scene.hpp"

// A new scene of level `level` (1 to 17), or nullptr when that level is not built into the game
// yet or the number is outside the table.
vel::Scene* createLevelScene(int level);
