// The level table that the shell declares (shell/LevelTable.hpp): one row per level built into
// the game, each through the level's one public header.
#include "shell/LevelTable.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "bathroom_repair/Phase_2.hpp"
#include "bedroom/Phase_1.hpp"
#include "big_room/Phase_6.hpp"
#include "car_wash/CarCleanView.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "drawing_room/DrawingRoomView.hpp"
#include "garden/GardenView.hpp"
#include "kitchen/KitchenClean.hpp"
#include "laundry/Phase_5.hpp"
#include "living_room/LivingRoomCleanView.hpp"
#include "office/OfficeView.hpp"
#include "swimming_pool/SwimmingPool.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "window/Phase_7.hpp"

// Maps a level number to its scene by calling the matching class's createScene(), so a scene is
// built only when its level is asked for. The digit in a class name is not the level number: level
// 2 opens Phase_3, level 3 opens Phase_2 and level 5 opens Phase_6. Go by the case label when
// adding or moving a row.
vel::Scene* createLevelScene(int level) {
    switch (level) {
        case 1:
            return Phase_1::createScene();
        case 2:
            return Phase_3::createScene();
        case 3:
            return Phase_2::createScene();
        case 4:
            return phase_4_plates_cleaning::createScene();
        case 5:
            return Phase_6::createScene();
        case 6:
            return Phase_7::createScene();
        case 7:
            return Phase_5::createScene();
        case 8:
            return LivingRoomCleanView::createScene();
        case 9:
            return KitchenClean::createScene();
        case 10:
            return DrawingRoomView::createScene();
        case 11:
            return ToyRoomView::createScene();
        case 12:
            return OfficeView::createScene();
        case 13:
            return CarCleanView::createScene();
        case 15:
            return GardenView::createScene();
        case 17:
            return SwimmingPool::createScene();
        // Levels 14 and 16 have no row, so they end here like zero, negative numbers and anything
        // above 17; a caller must be ready for a null scene.
        default:
            return nullptr;
    }
}
