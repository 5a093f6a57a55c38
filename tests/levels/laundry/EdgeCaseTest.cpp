// The laundry's edge cases through the real touch path: the opening lock, steps out of order,
// one hand at a time, the finger floor, a cloth refused on another cloth's place, the carried
// copy and its basket cloth, the one-clip clothes, and a level that is over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LaundryPlay.hpp"
#include "common/Rects.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace laundry_test {
namespace {

class EdgeCaseTest : public LaundryTest {
protected:
    Phase_5* open(int pass = 1) {
        level = openLaundry(pass);
        return level;
    }
    LaundryPlay play() const { return LaundryPlay(level); }
};

TEST_F(EdgeCaseTest, ATapInTheFirstSecondsIsIgnored) {
    ASSERT_NE(open(), nullptr);
    seconds(1.0);
    tap(play().doorPoint());
    EXPECT_EQ(parts().stage, Phase_5::kOpenDoor);
    EXPECT_EQ(parts().door->pictureName(), kDoorClosed);
    seconds(0.7);  // 1.7 s after the scene came up
    tap(play().doorPoint());
    EXPECT_EQ(parts().stage, Phase_5::kLoading);
}

// Each step out of its turn does nothing: the stage, the cup and the box stay as they were.
TEST_F(EdgeCaseTest, PowderStepsOutOfOrderDoNothing) {
    ASSERT_NE(open(), nullptr);
    LaundryPlay p = play();
    p.waitForStart();
    p.openDoor();
    p.loadClothes();
    ASSERT_FALSE(HasFatalFailure());
    const vel::Vec2 overTheBox =
        p.fingerFor(parts().powderBox->getPosition() + vel::Vec2{0.0f, 50.0f});
    struct Step {
        const char* what;
        std::function<void()> touch;
    };
    const Step steps[] = {
        {"the cup dragged", [&] { drag(worldCentre(parts().powderCup), overTheBox); }},
        {"the knob tapped", [&] { tap(worldCentre(parts().knob)); }},
        {"the start button tapped", [&] { tap(worldCentre(parts().startButton)); }},
    };
    auto expectNothing = [&](int stage, bool boxShown) {
        for (const Step& s : steps) {
            s.touch();
            seconds(0.5);
            EXPECT_EQ(parts().stage, stage) << s.what;
            EXPECT_TRUE(parts().powderCup->isVisible()) << s.what;
            EXPECT_EQ(parts().powderHeap->getOpacity(), 0) << s.what;
            EXPECT_EQ(parts().powderBox->isVisible(), boxShown) << s.what;
        }
    };
    // The door still open: neither the box nor the cup answers.
    tap(worldCentre(parts().powderBox));
    EXPECT_EQ(parts().stage, Phase_5::kCloseDoor);
    EXPECT_FALSE(parts().powderBox->isVisible());
    expectNothing(Phase_5::kCloseDoor, false);
    // The box not opened yet: the cup stays put.
    p.closeDoor();
    expectNothing(Phase_5::kOpenPowderBox, false);
    // The box open: only the cup; a tap on the box does not close it before the pour.
    p.openPowderBox();
    tap(worldCentre(parts().powderBox));
    EXPECT_EQ(parts().stage, Phase_5::kPowder);
    EXPECT_TRUE(parts().powderBox->isVisible());
    p.pourPowder();
    // Poured: the cup is not taken again, the knob waits for the box to close.
    drag(worldCentre(parts().powderCup), overTheBox);
    tap(worldCentre(parts().knob));
    seconds(0.5);
    EXPECT_EQ(parts().stage, Phase_5::kClosePowderBox);
    EXPECT_EQ(parts().knob->getRotation(), -40.0f);
    p.closePowderBox();
    EXPECT_EQ(parts().stage, Phase_5::kKnobOn);
}

TEST_F(EdgeCaseTest, AClothLetGoOnAnotherClothsPlaceIsNotHungAndFliesBack) {
    ASSERT_NE(open(), nullptr);
    play().toTheLine();
    ASSERT_FALSE(HasFatalFailure());
    vel::Sprite* cloth = parts().cleanClothes[4];
    const vel::Vec2 home = cloth->getPosition();
    for (int other = 1; other <= 4; ++other) {
        const vel::Sprite* place = parts().lineClothes[static_cast<std::size_t>(other - 1)];
        down(worldCentre(cloth));
        frames(1);
        ASSERT_TRUE(level->drag().held());
        EXPECT_EQ(cloth->getLocalZOrder(), 7);
        // Held right over the other cloth's place.
        move(play().fingerFor(place->getPosition()));
        frames(1);
        EXPECT_TRUE(level->drag().held()) << "hung on place " << other;
        EXPECT_FALSE(place->isVisible());
        up(play().fingerFor(place->getPosition()));
        frames(1);
        EXPECT_TRUE(level->drag().dropping());
        seconds(0.4);
        EXPECT_TRUE(level->drag().idle());
        EXPECT_EQ(cloth->getPosition(), home);
        EXPECT_EQ(cloth->getLocalZOrder(), 3);
    }
    EXPECT_EQ(parts().doneCount, 0);
    // Its own place takes it.
    play().hangCloth(5);
    EXPECT_EQ(parts().doneCount, 1);
    // A hung place takes no other cloth.
    down(worldCentre(parts().cleanClothes[3]));
    frames(1);
    move(play().fingerFor(parts().lineClothes[4]->getPosition()));
    frames(1);
    EXPECT_TRUE(level->drag().held());
    up(play().fingerFor(parts().lineClothes[4]->getPosition()));
    seconds(0.5);
    EXPECT_EQ(parts().doneCount, 1);
}

TEST_F(EdgeCaseTest, NoPickWhileTheLastDropOrReturnStillAnimates) {
    ASSERT_NE(open(), nullptr);
    play().waitForStart();
    play().openDoor();
    // Dropped: cloth 5 flies into the drum for 0.6 s.
    ASSERT_TRUE(play().carry(parts().basketClothes[4], play().fingerFor(level->doorAt(-60, 10))));
    EXPECT_TRUE(level->drag().dropping());
    down(worldCentre(parts().basketClothes[3]));
    frames(1);
    EXPECT_FALSE(level->drag().held());
    up(worldCentre(parts().basketClothes[3]));
    seconds(0.6);
    EXPECT_TRUE(level->drag().idle());
    // Let go short: cloth 4's copy flies back for 0.4 s.
    down(worldCentre(parts().basketClothes[3]));
    frames(1);
    ASSERT_TRUE(level->drag().held());
    up({300, 500});
    frames(1);
    down(worldCentre(parts().basketClothes[2]));
    frames(1);
    EXPECT_FALSE(level->drag().held());
    up(worldCentre(parts().basketClothes[2]));
    seconds(0.4);
    EXPECT_TRUE(level->drag().idle());
    EXPECT_EQ(parts().doneCount, 1);
}

TEST_F(EdgeCaseTest, TheBasketClothHidesWhileItsCopyIsCarriedAndTheCopyLandsOnItsPlace) {
    ASSERT_NE(open(), nullptr);
    play().waitForStart();
    play().openDoor();
    vel::Sprite* cloth = parts().basketClothes[4];
    vel::Sprite* copy = parts().carriedClothes[4];
    const vel::Vec2 at = worldCentre(cloth);
    down(at);
    frames(1);
    ASSERT_TRUE(level->drag().held());
    EXPECT_FALSE(cloth->isVisible());
    EXPECT_TRUE(copy->isVisible());
    // Below the floor: the finger is held at y 150 and the copy 60 above it.
    move({300, 20});
    frames(1);
    EXPECT_FLOAT_EQ(worldCentre(copy).y, 210.0f);
    EXPECT_NEAR(worldCentre(copy).x, 300.0f, 1e-3f);
    up({300, 20});
    frames(1);
    // The flight home (24 frames, from the frame after the release) heads for the basket
    // cloth's own place, through the basket layer's scale.
    frames(11);
    EXPECT_NEAR(worldCentre(copy).x, (300.0f + at.x) / 2, 0.5f);
    seconds(0.2);
    EXPECT_TRUE(cloth->isVisible());
    EXPECT_EQ(copy->getPosition(), common::kParkingPoint);
    // Dropped, it stays hidden and its drum cloth shows.
    play().loadCloth(5);
    EXPECT_FALSE(cloth->isVisible());
}

TEST_F(EdgeCaseTest, TheOneClipClothIsTheThirdColouredAndTheFifthWhite) {
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_NE(open(pass), nullptr);
        play().toTheLine();
        ASSERT_FALSE(HasFatalFailure());
        const int oneClip = pass == 1 ? 3 : 5;
        for (int i = 1; i <= Phase_5::kClothes; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            EXPECT_TRUE(parts().leftClips[k]->isVisible());
            EXPECT_EQ(parts().rightClips[k]->isVisible(), i != oneClip) << "pass " << pass;
            EXPECT_TRUE(parts().rightClips[k]->isFlippedX());
        }
    }
}

TEST_F(EdgeCaseTest, TheFirstPassStoresItsKeyAloneAndAfterItOnlyThePanelAnswers) {
    ASSERT_NE(open(), nullptr);
    vel::Store::instance().setBool("LevelComplate_7", false);
    play().all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_7"));
    EXPECT_EQ(isPlayAreaDone[7], 0);
    EXPECT_EQ(RateUsInt, 0);
    EXPECT_FALSE(level->end.done());
    // Every thing of the level is dead now.
    tap(play().doorPoint());
    tap(worldCentre(parts().knob));
    drag(worldCentre(parts().basketClothes[0]), {600, 500});
    seconds(1.0);
    EXPECT_EQ(parts().stage, Phase_5::kDone);
    EXPECT_EQ(parts().door->pictureName(), kDoorOpen);
    EXPECT_TRUE(level->drag().idle());
    // The panel's gear still answers.
    tap(worldCentre(level->panel->gearButton()));
    EXPECT_EQ(level->panel->gearButton()->getOpacity(), 254);
}

TEST_F(EdgeCaseTest, ThePassIsChosenFromClothModeWhenTheLayerIsMade) {
    for (const int mode : {0, 1, 2, -1}) {
        ClothMode = mode;
        Phase_5* l = openScene<Phase_5>(Phase_5::createScene());
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->pass(), mode == 0 ? 1 : 2) << "ClothMode " << mode;
        ClothMode = 0;
        EXPECT_EQ(l->pass(), mode == 0 ? 1 : 2) << "fixed once made";
        EXPECT_EQ(l->parts().basketLayer->getPositionX(), Phase_5::machineOffset() - 1024.0f);
        seconds(l->table().basketDelay + 0.35);
        EXPECT_NEAR(l->parts().basketLayer->getPositionX(), Phase_5::machineOffset(), 1e-3f);
    }
}

}  // namespace
}  // namespace laundry_test
