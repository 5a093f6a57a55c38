// The process-wide bridge to the host: key-value wrappers that flush after every write, the two
// sound switches, the host's quit and share calls, and the banner scale of the banner strip.
#pragma once

#include <string>

#include "vel/Layer.hpp"

class NativeBridge : public vel::Layer {
public:
    // Created on first use; never added to a scene and never released.
    static NativeBridge* getInstance();

    void SetUserDefaultInt(const std::string& key, int value);
    void SetUserDefaultBool(const std::string& key, bool value);
    void SetUserDefaultFloat(const std::string& key, float value);
    // False when the key was never written.
    bool GetUserDefaultBool(const std::string& key);

    // Music 0, then effects 0.
    void SoundOff();
    // Only while the game's sound is on: music 0.3, then effects 1.0.
    void SoundOn();

    // Asks the host to end the game ("QuitGame" with 0).
    void QuitGame();
    // Hands `text` to the host's share sheet ("ShareGameLink").
    void openShareGameLink(const char* text);

    // Stores a new banner scale and rescales the running scene to it over 1 s. `source` says
    // who reported it (1 the AdMob banner, 2 the host) and only goes to the log.
    void GameAdsScaleSet(float scale, int source);
    // Runs on the running scene a 1 s scale to (1, stored "AdScale").
    void resetGameAdsScale();

protected:
    NativeBridge() = default;
};
