// The process-wide globals that the screens and levels share by name, the completion record a
// finished level writes, and the reset that puts every global back to its value at load.
// Game logic touches them only on the engine thread.
#pragma once

#include <cstdint>
#include <string>

#include "vel/Math.hpp"

// The level being opened (1 to 17); level select sets 0 when it is created.
extern int WhichLevel;
// Sound switch of the panel; not stored, so every launch starts with sound on.
extern bool isBG_Sound;
// True after launch on every device: selects the layout factors 0.8 and 1.3.
extern bool isIphone5;
// Horizontal inset of edge buttons in design points (44 after launch in landscape).
extern int I5_Width;
// Vertical inset (44 in portrait only; 0 in landscape).
extern int I5_Height;
// The GL surface size in pixels taken at launch; its height is the banner fraction's denominator.
extern vel::Size CurscreenSize;
// The layout scale, set by level select and every level on creation (0 until then).
extern float CustomScaleX;
extern float CustomScaleY;
// True while a level's close-up popup or timed step is up; the panel ignores touches then.
extern bool isPlayAreaPopupOpen;
// True while level select's loading overlay is up.
extern bool isLoading;
// Level select's remembered map offset; exactly 0 means "play the intro scroll".
extern float ScrollLevelPosX;
// The laundry pass: 0 the first, anything else the second.
extern int ClothMode;
// True when level select is entered from the main menu (no interstitial on that visit).
extern bool IscomeFromMS;
// Levels completed in this run of the process (not stored).
extern int RateUsInt;
// Element n is 1 once level n was completed in this run; nothing reads it.
extern int isPlayAreaDone[20];
// Minimum seconds between interstitials.
extern int SECOND_AFTER_AD;
// The stored "AdCounter" and the time level select was created, in seconds.
extern std::int64_t AdCounter;
extern std::int64_t AdDisplayTime;
// Interstitials requested in this run: odd counts use AdMob, even counts AppLovin.
extern int FullAdCount;
// Where the host activity's static Java methods live (the host bridge and the ads facade).
extern const char* const AppActivityPath1;
extern const char* const AppActivityClassName1;

// The stored key "LevelComplate_<level>" of a level's completion.
std::string levelCompleteKey(int level);

// The completion record of level `level` (1 to 17): marks it done for this run, counts it for
// the rate-us prompt and stores "LevelComplate_<level>" true (flushed). Every level calls this
// from its end step with its own number.
void LevelCompleteRecord(int level);

// Puts every global above back to its value at load and drops the ads facade's state (the
// banner-pending flag and the reward mark). Used between tests.
void resetShellGlobals();
