// The popup flag and the level going: while the wash and the drying clock run, the panel ignores
// its taps; the flag comes down at their ends, and also when the laundry's scene goes while it is
// up (replaced, or every scene ended as the host ends the activity), so that the next screen's
// panel works. The wash loop stops and nothing held survives the level.
#include <gtest/gtest.h>

#include "LaundryPlay.hpp"
#include "common/LoopedSounds.hpp"
#include "common/PlayAreaFlag.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Director.hpp"
#include "vel/Sprite.hpp"

namespace laundry_test {
namespace {

class LeavingTest : public LaundryTest {
protected:
    void SetUp() override {
        LaundryTest::SetUp();
        level = openLaundry();
        ASSERT_NE(level, nullptr);
    }

    // Plays to the wash, started and 3 s in.
    void toTheWash() {
        LaundryPlay play(level);
        play.toTheWash();
        play.startWash();
        ASSERT_FALSE(HasFatalFailure());
        seconds(3.0);
        ASSERT_TRUE(isPlayAreaPopupOpen);
        ASSERT_TRUE(effectPlaying(kWashSound));
    }

    // Plays to the drying clock, 2 s in.
    void toTheClock() {
        LaundryPlay play(level);
        play.toTheLine();
        play.hangClothes();
        ASSERT_FALSE(HasFatalFailure());
        seconds(2.0);
        ASSERT_TRUE(isPlayAreaPopupOpen);
    }

    // A tap on the gear: whether the panel took it (the gear's mark turns to 254).
    bool gearAnswers(SettingPanel* panel) {
        const std::uint8_t before = panel->gearButton()->getOpacity();
        tap(worldCentre(panel->gearButton()));
        const bool answered = panel->gearButton()->getOpacity() != before;
        seconds(1.3);  // the panel's own lock after a hit
        return answered;
    }

    // The next screen's panel after the laundry went: a new laundry's, past its opening lock.
    void expectTheNextPanelWorks() {
        Phase_5* next = openLaundry();
        ASSERT_NE(next, nullptr);
        seconds(1.6);
        EXPECT_TRUE(gearAnswers(next->panel));
    }
};

TEST_F(LeavingTest, ThePanelIgnoresTapsDuringTheWashAndAnswersAfterIt) {
    toTheWash();
    EXPECT_FALSE(gearAnswers(level->panel));
    seconds(13.1);  // past the countdown's end (16 s)
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_FALSE(common::holdsPlayAreaFlag(level));
    EXPECT_TRUE(gearAnswers(level->panel));
}

TEST_F(LeavingTest, ThePanelIgnoresTapsDuringTheClockAndAnswersOnceTheBasketIsBack) {
    toTheClock();
    EXPECT_FALSE(gearAnswers(level->panel));
    seconds(5.6);  // the clock's end, 0.5 + 6.65 s after the fifth hang, and the basket's return
    EXPECT_EQ(parts().stage, Phase_5::kBasket);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_TRUE(gearAnswers(level->panel));
}

TEST_F(LeavingTest, ReplacedDuringTheWashTheFlagComesDownAndTheLoopStops) {
    toTheWash();
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(1);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_FALSE(effectPlaying(kWashSound));
    seconds(14.0);  // nothing of the wash fires afterwards
    EXPECT_FALSE(effectPlaying(kWashSound));
    EXPECT_FALSE(isPlayAreaPopupOpen);
    expectTheNextPanelWorks();
}

TEST_F(LeavingTest, ReplacedDuringTheClockTheFlagComesDown) {
    toTheClock();
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(1);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    seconds(8.0);
    expectTheNextPanelWorks();
}

TEST_F(LeavingTest, EveryScenesEndDuringTheWashTakesTheFlagAndTheLoopWithIt) {
    toTheWash();
    vel::Director::instance().reset();  // what the host's end of the activity comes to
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_FALSE(effectPlaying(kWashSound));
}

TEST_F(LeavingTest, ReplacedWithAClothInHandNothingHeldSurvives) {
    LaundryPlay play(level);
    play.waitForStart();
    play.openDoor();
    down(worldCentre(parts().basketClothes[4]));
    frames(1);
    ASSERT_TRUE(level->drag().held());
    vel::Director::instance().replaceScene(vel::Scene::create());
    frames(1);
    // The finger goes on moving and lifts over the new scene.
    move({600, 400});
    frames(1);
    up({600, 400});
    frames(2);
    EXPECT_EQ(runningLayer<Phase_5>(), nullptr);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    expectTheNextPanelWorks();
}

TEST_F(LeavingTest, TheNextButtonStartsTheSecondPassInANewScene) {
    LaundryPlay(level).all();
    ASSERT_FALSE(HasFatalFailure());
    seconds(1.0);
    tap(worldCentre(level->panel->nextButton()));
    EXPECT_EQ(ClothMode, 1);
    frames(1);
    Phase_5* second = runningLayer<Phase_5>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, level);
    EXPECT_EQ(second->pass(), 2);
    EXPECT_EQ(second->parts().stage, Phase_5::kOpenDoor);
    EXPECT_FALSE(isPlayAreaPopupOpen);
}

}  // namespace
}  // namespace laundry_test
