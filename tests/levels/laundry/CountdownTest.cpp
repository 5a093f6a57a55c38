// The wash countdown: the display grows in at once, the seconds count down in two digits every
// half-second from "31" without drifting, the colon blinks until the end, the wash sound loops
// from the first tick, the dirty clothes cross-fade into the clean ones, and the end takes the
// display away; the drum's eight turns hand the machine back 16 s after the start tap.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "LaundryPlay.hpp"
#include "common/LoopedSounds.hpp"
#include "shell/Globals.hpp"
#include "vel/Files.hpp"
#include "vel/Label.hpp"
#include "vel/Sprite.hpp"

namespace laundry_test {
namespace {

class CountdownTest : public LaundryPassTest {
protected:
    void SetUp() override {
        LaundryPassTest::SetUp();
        if (HasFatalFailure()) return;
        LaundryPlay play(level);
        play.toTheWash();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(parts().stage, Phase_5::kStart);
    }

    // The start tap, as LaundryPlay::startWash: the finger down (which schedules the countdown,
    // counting from the next frame), a frame, the finger up.
    void pressStart() {
        down(worldCentre(parts().startButton));
        frames(1);
        up(worldCentre(parts().startButton));
        sinceStart = 1;
    }
    // Steps the clock to `frame` frames after the start tap.
    void toFrame(int frame) {
        ASSERT_GE(frame, sinceStart);
        frames(frame - sinceStart);
        sinceStart = frame;
    }

    std::string seconds_() const { return parts().secondsLabel->getString(); }

    int sinceStart = 0;
};

// The value the seconds label shows after call n (1 to 31) of the countdown.
std::string shownAfter(int n) {
    const int v = Phase_5::kCountdownStart - n;
    return (v < 10 ? "0" : "") + std::to_string(v);
}

TEST_P(CountdownTest, EveryHalfSecondOneLessInTwoDigitsLandingOnTheExactFrame) {
    EXPECT_EQ(parts().displayLayer->getScaleX(), 0.0f);
    pressStart();
    // Call n lands on frame 30 n after the tap, exactly.
    EXPECT_EQ(parts().displayLayer->getScaleX(), 1.0f) << "grown in at once, not divided by 0";
    EXPECT_EQ(parts().displayLayer->getScaleY(), 1.0f);
    EXPECT_EQ(parts().minutesLabel->getString(), "00");
    EXPECT_EQ(parts().colonLabel->getString(), ":");
    EXPECT_EQ(seconds_(), "31");
    for (int n = 1; n <= Phase_5::kCountdownStart; ++n) {
        toFrame(30 * n - 1);
        ASSERT_EQ(seconds_(), n == 1 ? "31" : shownAfter(n - 1)) << "early at call " << n;
        toFrame(30 * n);
        ASSERT_EQ(seconds_(), shownAfter(n)) << "call " << n << " late";
        EXPECT_EQ(parts().minutesLabel->getString(), "00");
    }
    EXPECT_EQ(shownAfter(21), "10");
    EXPECT_EQ(shownAfter(22), "09");
    EXPECT_EQ(seconds_(), "00");
    EXPECT_EQ(parts().countdownValue, 0);
    EXPECT_TRUE(level->isScheduled("CallTimer"));
    EXPECT_TRUE(isPlayAreaPopupOpen);

    // Call 32, at 16.0 s: the end.
    toFrame(32 * 30 - 1);
    EXPECT_TRUE(isPlayAreaPopupOpen);
    toFrame(32 * 30);
    EXPECT_FALSE(level->isScheduled("CallTimer"));
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_FALSE(effectPlaying(kWashSound));
    EXPECT_EQ(common::loopsOf(level), 0);
    EXPECT_EQ(parts().colonLabel->getNumberOfRunningActions(), 0u) << "the blinking stops";
    EXPECT_TRUE(parts().colonLabel->isVisible());
    EXPECT_EQ(parts().displayLayer->getRotation(), 0.0f);
    EXPECT_EQ(parts().displayLayer->getScaleX(), 1.0f) << "it waits 0.3 s";
    seconds(0.35);
    EXPECT_EQ(parts().displayLayer->getScaleX(), 0.0f);
    EXPECT_EQ(parts().displayLayer->getScaleY(), 0.0f);
    EXPECT_FALSE(std::isnan(parts().displayLayer->getScaleX()));
    EXPECT_EQ(seconds_(), "00");
}

TEST_P(CountdownTest, TheColonBlinksOncePerSecondUntilTheEnd) {
    // Hidden in the first half of each second, shown in the second, from creation on.
    int hidden = 0;
    int shown = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        (parts().colonLabel->isVisible() ? shown : hidden) += 1;
    }
    EXPECT_NEAR(hidden, 60, 2);
    EXPECT_NEAR(shown, 60, 2);
    pressStart();
    seconds(16.1);
    EXPECT_TRUE(parts().colonLabel->isVisible());
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_TRUE(parts().colonLabel->isVisible()) << "still blinking after the end";
    }
}

TEST_P(CountdownTest, FirstTickStartsTheWashLoopAndTheClothesCrossFade) {
    pressStart();
    EXPECT_EQ(parts().background->getOpacity(), 255);
    EXPECT_EQ(playCount(kWashSound), 0);
    toFrame(30);  // the first call, 0.5 s after the tap
    EXPECT_EQ(parts().background->getOpacity(), 254);
    EXPECT_TRUE(effectPlaying(kWashSound));
    const vel::AudioCall* start = nullptr;
    for (const vel::AudioCall& c : driver->audioCalls()) {
        if (c.op == "playEffect" && c.file == kWashSound) start = &c;
    }
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->loop);
    EXPECT_EQ(start->id, parts().washLoopId);
    for (int i = 0; i < Phase_5::kClothes; ++i) {
        EXPECT_TRUE(parts().cleanClothes[i]->isVisible());
        EXPECT_EQ(parts().cleanClothes[i]->getOpacity(), 0);
        EXPECT_TRUE(parts().drumClothes[i]->isVisible());
        EXPECT_EQ(parts().drumClothes[i]->getOpacity(), 255);
    }
    toFrame(90);
    EXPECT_EQ(playCount(kWashSound), 1) << "started once, at the first tick only";
    toFrame(810);  // 13.5 s from the tap: the cross-fade begins
    EXPECT_EQ(parts().cleanClothes[0]->getOpacity(), 0);
    EXPECT_EQ(parts().drumClothes[0]->getOpacity(), 255);
    toFrame(810 + 150);  // half way
    EXPECT_NEAR(parts().cleanClothes[0]->getOpacity(), 128, 2);
    EXPECT_NEAR(parts().drumClothes[0]->getOpacity(), 127, 2);
    toFrame(810 + 299);
    EXPECT_LT(parts().cleanClothes[0]->getOpacity(), 255);
    toFrame(810 + 300);  // 18.5 s: done, after the countdown's end
    for (int i = 0; i < Phase_5::kClothes; ++i) {
        EXPECT_EQ(parts().cleanClothes[i]->getOpacity(), 255);
        EXPECT_EQ(parts().drumClothes[i]->getOpacity(), 0);
    }
    EXPECT_EQ(playCount(kWashSound), 1);
    EXPECT_FALSE(effectPlaying(kWashSound));
}

TEST_P(CountdownTest, TheDrumsTurnsHandTheMachineBackAfterSixteenSeconds) {
    pressStart();
    EXPECT_EQ(parts().knob->getScaleX(), 0.0f) << "the knob and the button vanish in the wash";
    EXPECT_EQ(parts().startButton->getScaleX(), 0.0f);
    toFrame(5);
    EXPECT_NE(parts().machineBody->getRotation(), 0.0f) << "the machine shakes";
    EXPECT_GT(parts().drum->getRotation(), 0.0f);
    // 16 s after the tap, less a frame: still washing.
    toFrame(16 * 60 - 1);
    EXPECT_EQ(parts().stage, Phase_5::kWashing);
    toFrame(16 * 60);
    EXPECT_EQ(parts().stage, Phase_5::kKnobOff);
    EXPECT_EQ(parts().knob->getScaleX(), 1.0f);
    EXPECT_EQ(parts().startButton->getScaleX(), 1.0f);
    EXPECT_EQ(parts().machineBody->getRotation(), 0.0f);
    EXPECT_EQ(parts().door->getRotation(), 0.0f);
    EXPECT_TRUE(parts().arrows.at(1)->isVisible());
    EXPECT_EQ(parts().arrows.at(1)->getPosition(), parts().knob->getPosition() + vel::Vec2(0, 50));
}

TEST_P(CountdownTest, TapsDuringTheWashAreIgnored) {
    pressStart();
    frames(1);
    seconds(3.0);
    for (vel::Sprite* s : {parts().knob, parts().startButton, parts().powderBox, parts().powderCup,
                           parts().cleanClothes[0]}) {
        tap(worldCentre(s));
    }
    tap(LaundryPlay(level).doorPoint());
    EXPECT_EQ(parts().stage, Phase_5::kWashing);
    EXPECT_TRUE(level->drag().idle());
}

// The labels ask for "fonts/arial.ttf": without it they are drawn in the engine's font, and a
// font of that name among the assets is the one they are drawn in.
TEST_F(LaundryTest, TheCountdownLabelsUseTheirFontOrTheEnginesWhenItIsMissing) {
    Phase_5* without = openLaundry();
    ASSERT_NE(without, nullptr);
    const float fallbackColon = without->parts().colonLabel->getContentSize().width;
    for (const vel::Label* label : {without->parts().minutesLabel, without->parts().colonLabel,
                                    without->parts().secondsLabel}) {
        EXPECT_GT(label->getContentSize().width, 0.0f) << label->getString();
        EXPECT_GT(label->getContentSize().height, 0.0f) << label->getString();
        EXPECT_EQ(label->getTextColor(), (vel::Color4B{255, 0, 0, 255}));
        EXPECT_FLOAT_EQ(label->getScaleX(), CustomScaleX);
    }

    // A monospaced font under the label's name: its colon is as wide as its digits.
    namespace fs = std::filesystem;
    const fs::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!fs::exists(mono)) GTEST_SKIP() << "no " << mono;
    const fs::path assets = fs::path(driver->dataDir()) / "font-assets";
    fs::create_directories(assets / "fonts");
    fs::copy_file(mono, assets / "fonts" / "arial.ttf");
    vel::FileUtils::instance().addSearchPath(assets.string());
    Phase_5* with = openLaundry();
    ASSERT_NE(with, nullptr);
    const float colon = with->parts().colonLabel->getContentSize().width;
    EXPECT_NE(colon, fallbackColon);
    EXPECT_NEAR(colon * 2, with->parts().minutesLabel->getContentSize().width, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Passes, CountdownTest, kBothPasses, passName);

}  // namespace
}  // namespace laundry_test
