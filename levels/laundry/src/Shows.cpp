// The two timed shows the child waits through: the wash countdown on the machine's display
// (stage 51, every 0.5 s from "00:31" down to "00:00", while the dirty clothes behind the door
// fade into clean ones) and the drying clock (stage 81, a hand ticking 20 degrees every 0.35 s
// through one full turn), after which the basket slides back for the dry clothes.
#include <cstdio>

#include "common/AssetNames.hpp"
#include "common/LoopedSounds.hpp"
#include "common/PlayAreaFlag.hpp"
#include "laundry/Phase_5.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Label.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

constexpr const char* kWashSound = "Washing mashine run_.mp3";
constexpr const char* kTickSound = "ClockTick.mp3";
constexpr float kTickDegrees = 20.0f;
constexpr float kFullTurn = 360.0f;
constexpr float kCrossFadeDelay = 13.0f;
constexpr float kCrossFadeSeconds = 5.0f;

// The seconds in two digits: "30" ... "10", then "09" ... "00".
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

// ---- the wash countdown -------------------------------------------------------------------

void Phase_5::CallTimer() {
    if (countdownValue != 0) {
        minutesLabel->setString("00");
        --countdownValue;
        secondsLabel->setString(twoDigits(countdownValue));
        if (background->getOpacity() != 255) return;
        // The first tick: the wash sound starts and the clothes begin their slow change.
        background->setOpacity(254);
        washLoopId = common::playLoop(this, kWashSound);
        for (int i = 0; i < kClothes; ++i) {
            vel::Sprite* clean = cleanClothes[static_cast<std::size_t>(i)];
            clean->setVisible(true);
            clean->setOpacity(0);
            clean->runAction(
                act::sequence(act::delay(kCrossFadeDelay), act::fadeIn(kCrossFadeSeconds)));
            drumClothes[static_cast<std::size_t>(i)]->runAction(
                act::sequence(act::delay(kCrossFadeDelay), act::fadeOut(kCrossFadeSeconds)));
        }
        return;
    }
    common::lowerPlayAreaFlag(this);
    common::stopLoop(this, washLoopId);
    colonLabel->stopAllActions();
    displayLayer->setRotation(0.0f);
    displayLayer->runAction(
        act::sequence(act::delay(0.3f), act::easeBackOut(act::scaleTo(0.0f, 0.0f))));
    unschedule("CallTimer");
    minutesLabel->setString("00");
}

// ---- the drying clock ---------------------------------------------------------------------

void Phase_5::openClock() {
    auto startTicking = [this] {
        dimmer->setVisible(true);
        scheduleEvery([this](float) { UpdateClockTime(); }, 0.35f, "UpdateClockTime");
    };
    clockLayer->runAction(act::sequence(act::spawn(fx::playStep(common::asset::kPopupOpenSound),
                                                   act::scaleTo(0.5f, CustomScaleX, 1.0f)),
                                        act::call(startTicking)));
}

// The hand's rotation reads back exactly as it was set, and eighteen steps of 20 add up to 360
// exactly in floating point, so the turn ends on an exact comparison.
void Phase_5::UpdateClockTime() {
    if (clockHand->getRotation() != kFullTurn) {
        fx::play(kTickSound);
        clockAngle += kTickDegrees;
        clockHand->setRotation(clockAngle);
        return;
    }
    closeClock();
}

void Phase_5::closeClock() {
    vel::Audio::instance().stopAllEffects();
    unschedule("UpdateClockTime");
    clockHand->setRotation(0.0f);
    clockAngle = 0.0f;
    dimmer->setVisible(false);
    clockLayer->runAction(
        act::spawn(fx::playStep(common::asset::kPopupCloseSound), act::scaleTo(0.5f, 0.0f)));
    // The basket back for the dry clothes, and the hint from the fourth towards it.
    auto basketBack = [this] {
        stage = kBasket;
        common::lowerPlayAreaFlag(this);
        hint.path(lineClothes[3]->getPosition(),
                  basket->getPosition() + vel::Vec2{machineOffset(), 30.0f});
    };
    basketLayer->runAction(act::sequence(act::delay(0.5f), basketSlideIn(), act::call(basketBack)));
}
