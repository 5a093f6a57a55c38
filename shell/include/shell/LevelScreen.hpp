// Level select: one long, horizontally scrolling map with the 17 level pictures on it. A tap on a
// level opens its scene 0.7 s later; a finished level offers to reset it first. The screen also
// has a home button, a more-games button and the back key, puts up the loading overlay with the
// interstitial cadence every time it is created, and remembers the map's offset across visits.
#pragma once

#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Scene.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"

class LoadingScreen;

class LevelScreen : public vel::Layer {
public:
    LevelScreen() = default;
    static constexpr int kLevels = 17;
    static constexpr float kMapWidth = 8000.0f;

    static vel::Scene* createScene();
    static LevelScreen* create();
    ~LevelScreen() override;
    bool init() override;

    virtual void onKeyReleased(vel::KeyCode key);
    virtual bool onTouchBegan(vel::Touch* touch);
    virtual void onTouchMoved(vel::Touch* touch);
    virtual void onTouchEnded(vel::Touch* touch);

    // Opens the scene of level `WhichLevel` (scheduled once, 0.7 s after a tap or a reset).
    void OpenLevels(float dt);
    // Level select's way into `level`, for the scripts and the program's --level that skip the
    // map: what its creation sets for a level (`ClothMode` 0, the laundry's first pass),
    // `WhichLevel` = level, then the level's scene replaces the running one. False (nothing
    // replaced) when the level is not built into the game yet.
    static bool enterLevel(int level);
    // The two popups.
    void ResetCreate();
    void RateUsCreate(float dt);

    // A small modal popup of the screen: a dimmer and a layer with a picture and two buttons.
    struct Popup {
        bool open = false;
        vel::Layer* layer = nullptr;
        vel::LayerColor* dimmer = nullptr;
        vel::Sprite* picture = nullptr;
        vel::Sprite* action = nullptr;
        vel::Sprite* close = nullptr;
    };

    // Nodes and state, for the tests and the trace.
    LoadingScreen* overlay() const { return overlay_; }
    vel::Sprite* guardNode() const { return guard_; }
    vel::Sprite* page(int slot) const { return pages_[slot]; }
    vel::Sprite* pageOverlay(int slot) const { return pageOverlays_[slot]; }
    vel::Sprite* homeButton() const { return home_; }
    vel::Sprite* moreGamesButton() const { return moreGames_; }
    vel::Sprite* hitBox(int level) const { return hitBoxes_[level - 1]; }
    vel::Sprite* levelPicture(int level) const { return pictures_[level - 1]; }
    vel::ParticleSystem* tapBurst() const { return tapBurst_; }
    vel::ScrollView* scrollView() const { return scroll_; }
    const Popup& resetPopup() const { return reset_; }
    const Popup& rateUsPopup() const { return rateUs_; }
    // The map points of the levels (content coordinates, design points).
    static vel::Vec2 levelPoint(int level);

private:
    void buildMap();
    void buildLevels();
    void startCadence();
    void adCallback();
    void removeOverlay(bool afterAd);
    bool touchPopup(Popup& popup, void (LevelScreen::*onAction)());
    void openPopup(Popup& popup, const char* picture, const char* action, const char* close,
                   vel::Vec2 picturePos, vel::Vec2 actionPos, vel::Vec2 closePos);
    void closePopup(Popup& popup);
    void confirmReset();
    void rateGame();
    void closeReset() { closePopup(reset_); }
    void closeRateUs() { closePopup(rateUs_); }

    vel::Vec2 current_;
    vel::Vec2 start_;
    vel::Vec2 world_;
    LoadingScreen* overlay_ = nullptr;
    vel::Sprite* guard_ = nullptr;
    vel::Sprite* pages_[20] = {};
    vel::Sprite* pageOverlays_[20] = {};
    vel::ParticleSystem* sky_ = nullptr;
    vel::ParticleSystem* tapBurst_ = nullptr;
    vel::Sprite* home_ = nullptr;
    vel::Sprite* moreGamesFrames_ = nullptr;
    vel::Sprite* moreGames_ = nullptr;
    vel::Sprite* houses_[3] = {};
    vel::Sprite* level15Under_ = nullptr;
    vel::Sprite* hitBoxes_[20] = {};
    vel::Sprite* pictures_[20] = {};
    vel::Layer* holder_ = nullptr;
    vel::Size viewSize_;
    vel::ScrollView* scroll_ = nullptr;
    Popup reset_;
    Popup rateUs_;
};
