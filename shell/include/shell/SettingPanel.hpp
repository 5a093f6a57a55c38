// The in-level menu panel that every level embeds: a gear that folds and unfolds the home and
// sound buttons, and a next button for the laundry level's second pass. It is the only way out of
// a level. Touches are claimed but never swallowed, so the level sees them as well.
#pragma once

#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

class SettingPanel : public vel::Layer {
public:
    SettingPanel() = default;
    static SettingPanel* create();
    ~SettingPanel() override;
    bool init() override;

    // Unfolds home and sound to the right of the gear.
    void OpenSettingPanel();
    // Folds home and sound back under the gear.
    void CloseSettingPanel();
    // Shows the next button and pulses it for ever.
    void EnableNextButton();
    // Pulses the home button for ever.
    void HighLightButton();
    // Hide and show the gear, home and sound (they still take taps while hidden).
    void HideSettingPanel();
    void ShowSettingPanel();

    virtual void onKeyReleased(vel::KeyCode key);
    virtual bool onTouchBegan(vel::Touch* touch);
    virtual void onTouchMoved(vel::Touch* touch);
    virtual void onTouchEnded(vel::Touch* touch);

    vel::Sprite* gearButton() const { return gear_; }
    vel::Sprite* homeButton() const { return home_; }
    vel::Sprite* soundButton() const { return sound_; }
    vel::Sprite* nextButton() const { return next_; }
    vel::Sprite* guardNode() const { return guard_; }

private:
    void pulse(vel::Sprite* button);

    vel::Vec2 touchPoint_;
    vel::Sprite* gear_ = nullptr;
    vel::Sprite* home_ = nullptr;
    vel::Sprite* sound_ = nullptr;
    vel::Sprite* next_ = nullptr;
    vel::Sprite* guard_ = nullptr;
};
