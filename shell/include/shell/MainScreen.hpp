// The main menu: an animated picture (house, boats, girl, broom, dirt, title), the menu music and
// five buttons: play (level select), share, rate, more games and privacy. The back key opens the
// quit popup, whose first button quits through the host and whose second closes it.
#pragma once

#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

class MainScreen : public vel::Layer {
public:
    MainScreen() = default;
    static vel::Scene* createScene();
    static MainScreen* create();
    ~MainScreen() override;
    bool init() override;

    virtual void onKeyReleased(vel::KeyCode key);
    virtual bool onTouchBegan(vel::Touch* touch);
    virtual void onTouchMoved(vel::Touch* touch);
    virtual void onTouchEnded(vel::Touch* touch);

    // Builds and opens the quit popup (the back key).
    void QuitPoupCreate();
    // The broom's sweep and the dirt's pulses, every 7 s.
    void action_broom();
    // The menu music, 0.5 s after creation.
    void LoadBgMusic();

    // Nodes, for the tests and the trace.
    vel::Sprite* background() const { return bg_; }
    vel::Sprite* playButton() const { return play_; }
    vel::Sprite* shareButton() const { return share_; }
    vel::Sprite* rateButton() const { return rate_; }
    vel::Sprite* moreGamesButton() const { return moreGames_; }
    vel::Sprite* privacyButton() const { return privacy_; }
    bool isQuitPopupOpen() const { return quitOpen_; }
    vel::Layer* quitPopupLayer() const { return quitLayer_; }
    vel::Sprite* quitButton(int n) const { return n == 1 ? quitBtn1_ : quitBtn2_; }

private:
    void buildPicture();
    void buildButtons();
    void touchQuitPopup(vel::Vec2 world);
    void popupButtonStep();
    bool inPlayZone(vel::Vec2 p) const;

    vel::Vec2 touchPoint_;
    vel::Vec2 touchWorld_;
    vel::Sprite* bg_ = nullptr;
    vel::Sprite* boat1_ = nullptr;
    vel::Sprite* boat2_ = nullptr;
    vel::Sprite* house_ = nullptr;
    vel::Sprite* girl_ = nullptr;
    vel::Sprite* dirt1_ = nullptr;
    vel::Sprite* dirt2_ = nullptr;
    vel::Sprite* broom_ = nullptr;
    vel::Sprite* title_ = nullptr;
    vel::Sprite* play_ = nullptr;
    vel::Sprite* share_ = nullptr;
    vel::Sprite* rate_ = nullptr;
    vel::Sprite* moreGames_ = nullptr;
    vel::Sprite* moreGamesFrames_ = nullptr;
    vel::Sprite* privacy_ = nullptr;
    vel::ParticleSystem* star_ = nullptr;
    // The quit popup.
    bool quitOpen_ = false;
    vel::Layer* quitLayer_ = nullptr;
    vel::LayerColor* quitDimmer_ = nullptr;
    vel::Sprite* quitPicture_ = nullptr;
    vel::Sprite* quitBtn1_ = nullptr;
    vel::Sprite* quitBtn2_ = nullptr;
    int chosenButton_ = 0;
};
