/*
 * Defines the state that the shell's screens, launch code and ads share, and records finished
 * levels both in memory and in the store. Launch fills in several of these values, such as the
 * surface size and the ad spacing, so they hold only their zero defaults before it.
 */
#include "shell/Globals.hpp"

#include <cstdio>
#include <string>

#include "platform/Host.hpp"
#include "shell/AdNetwork.hpp"
#include "shell/Layout.hpp"
#include "vel/Log.hpp"
#include "vel/Store.hpp"

int WhichLevel = 1;
bool isBG_Sound = true;
bool isIphone5 = false;
int I5_Width = 0;
int I5_Height = 0;
vel::Size CurscreenSize{0.0f, 0.0f};
float CustomScaleX = 0.0f;
float CustomScaleY = 0.0f;
bool isPlayAreaPopupOpen = false;
bool isLoading = false;
float ScrollLevelPosX = 0.0f;
int ClothMode = 0;
bool IscomeFromMS = false;
int RateUsInt = 0;
int isPlayAreaDone[20] = {};
int SECOND_AFTER_AD = 0;
std::int64_t AdCounter = 0;
std::int64_t AdDisplayTime = 0;
int FullAdCount = 0;
const char* const AppActivityPath1 = plat::kHostActivityClassPath;
const char* const AppActivityClassName1 = plat::kHostActivityClassPath;

// Saved progress is found by this exact spelling, so changing the format would lose the
// completions of existing installations.
std::string levelCompleteKey(int level) {
    return layout::numbered("LevelComplate_%d", level);
}

// Level 3 sets slot 3 and stores true under "LevelComplate_3"; level 20 is past the last slot and
// is only logged.
void LevelCompleteRecord(int level) {
    // The array has 20 slots; a number outside them would write past it.
    if (level >= 0 && level < 20) {
        isPlayAreaDone[level] = 1;
    } else {
        vel::logf(vel::LogLevel::Warn, "shell", "completion record for level %d ignored", level);
        return;
    }
    // Counts completions, not distinct levels: finishing the same level twice adds 2.
    RateUsInt += 1;
    vel::Store::instance().setBool(levelCompleteKey(level), true);
    vel::Store::instance().flush();
}

// Repeats the initial values above, so a new global needs a line here too. Stored values,
// including level completions, stay as they are.
void resetShellGlobals() {
    WhichLevel = 1;
    isBG_Sound = true;
    isIphone5 = false;
    I5_Width = 0;
    I5_Height = 0;
    CurscreenSize = vel::Size{0.0f, 0.0f};
    CustomScaleX = 0.0f;
    CustomScaleY = 0.0f;
    isPlayAreaPopupOpen = false;
    isLoading = false;
    ScrollLevelPosX = 0.0f;
    ClothMode = 0;
    IscomeFromMS = false;
    RateUsInt = 0;
    for (int& done : isPlayAreaDone) done = 0;
    SECOND_AFTER_AD = 0;
    AdCounter = 0;
    AdDisplayTime = 0;
    FullAdCount = 0;
    AdNetwork::resetState();
}
