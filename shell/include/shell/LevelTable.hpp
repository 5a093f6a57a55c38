// The scenes that level select and the panel's next button open, by level number. The shell
// declares the table; levels/LevelTable.cpp defines it, with one row per level built into the
// game, and every program that links the shell links that table too (the `levels` library).
#pragma once

#include "vel/Scene.hpp"

// A new scene of level `level` (1 to 17), or nullptr when that level is not built into the game
// yet or the number is outside the table.
vel::Scene* createLevelScene(int level);
