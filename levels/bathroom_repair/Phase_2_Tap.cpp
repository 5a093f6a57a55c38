// The tap phase and the end: the completion poll arms the tap once the five families are clean;
// a tap on it runs the water, the side panel leaves, and the level ends with the completion record
// of level 3.
#include "bathroom_repair/Phase_2.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/Rects.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

constexpr int kLevelNumber = 3;
constexpr int kTapArrow = 1;
constexpr const char* kShowerSound = "11shower_spa.mp3";

}  // namespace

// Serves as the poll's test and as the step that arms the tap. While some family is not at 1 it
// returns false and changes nothing, so it can be called repeatedly.
bool Phase_2::View_Complete() {
    for (const int flag : familyDone) {
        if (flag != 1) return false;
    }
    familyDone[kFloorWater] = kTapArmedFlag;
    tapArmed = 1;
    arrows.show(kTapArrow, common::designPoint(568, 424));
    return true;
}

// The touch is widened to a 100 by 100 box that only has to meet the tap's rectangle, so a near
// miss still counts.
void Phase_2::tapTest(vel::Vec2 p) {
    if (tapArmed != 1) return;
    const vel::Rect finger{p, {100.0f, 100.0f}};
    if (!common::rectsMeet(finger, common::designRect(577, 418, 150, 150))) return;

    // Cleared first, so a second touch cannot start the water again.
    tapArmed = 0;
    tap->setTexture("p2_tap_2.png");
    vel::Audio::instance().playEffect(common::asset::kTapSound);
    arrows.hide(kTapArrow);
    showerSoundId = vel::Audio::instance().playEffect(kShowerSound);
    pour->resetSystem();

    // Only the pointer is captured and it is read when the action runs, so name must be a string
    // literal.
    auto picture = [this](const char* name) {
        return act::call([this, name] { water->setTexture(name); });
    };
    // The water runs for 1.0 + 0.2 + 0.2 = 1.4 s, the burst follows at 1.7 s and after_tap at 2.2
    // s.
    water->runAction(act::sequence(
        act::fadeTo(1.0f, 255), picture("ph2_water_2.png"), act::delay(0.2f),
        picture("ph2_water_3.png"), act::delay(0.2f), picture("ph2_water_4.png"), act::call([this] {
            pour->stopSystem();
            pour->setVisible(false);
            vel::Audio::instance().stopEffect(showerSoundId);
            tap->setTexture("p2_tap_1.png");
        }),
        act::delay(0.3f), act::call([this] {
            common::burstAt(burst, common::designPoint(393, 337), common::asset::kParticleSound);
        }),
        act::delay(0.5f), act::call([this] { after_tap(); })));
}

void Phase_2::after_tap() {
    sidePanel.slideOut();
    // Waits 2 s after the panel starts to leave before the level ends.
    runAction(act::sequence(act::delay(2.0f), act::call([this] { levelEnd(); })));
}

void Phase_2::levelEnd() {
    common::endLevel({this, panel, shower, kLevelNumber, [this] { MenuButtonAction(); }});
}

void Phase_2::MenuButtonAction() {
    panel->HighLightButton();
}
