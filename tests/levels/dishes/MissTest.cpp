// Releasing a carried item short of its target: 0.5 s in which every touch is ignored, a flight
// home, and the step can be played again.
#include <gtest/gtest.h>

#include <functional>

#include "DishesPlay.hpp"
#include "common/InputLock.hpp"

namespace dishes_test {
namespace {

struct Miss {
    const char* what;
    vel::Sprite* item;
    bool (dishes::Parts::*held)() const;
    vel::Vec2 home;    // where it flies back to
    vel::Vec2 short_;  // a finger point short of its target
};

// Picks the item, drags it to a point short of the target, lets go, and checks the lock, the
// flight home and the retake.
void missOnce(Level* l, const Miss& m, const std::function<void()>& whileHeld = {}) {
    SCOPED_TRACE(m.what);
    const vel::Vec2 from = worldCentre(m.item);
    down(from);
    ASSERT_TRUE((l->parts().*m.held)()) << "not picked";
    if (whileHeld) whileHeld();
    move((from + m.short_) * 0.5f);
    move(m.short_);
    ASSERT_TRUE((l->parts().*m.held)()) << "dropped although short";
    up(m.short_);
    EXPECT_FALSE((l->parts().*m.held)());
    EXPECT_TRUE(common::isInputLocked(l->parts().background));
    // During the lock a touch on the item takes nothing.
    seconds(0.35);
    EXPECT_NEAR(m.item->getPositionX(), m.home.x, 0.01f);
    EXPECT_NEAR(m.item->getPositionY(), m.home.y, 0.01f);
    EXPECT_FALSE(l->parts().arrow()->isVisible());
    EXPECT_FLOAT_EQ(l->parts().hand.sprite()->getScaleX(), 0.6f);
    tap(worldCentre(m.item));
    EXPECT_FALSE((l->parts().*m.held)());
    seconds(0.4);
    EXPECT_FALSE(common::isInputLocked(l->parts().background));
}

TEST_F(DishesTest, AMissAtEveryStepCostsALockAndAFlightHomeAndTheStepIsRepeated) {
    Level* l = openDishes();
    ASSERT_NE(l, nullptr);
    DishesPlay play(l);
    seconds(1.6);

    missOnce(l, {"dish", l->parts().dish(5), &dishes::Parts::dishHeld, {785, 368}, {560, 300}});
    EXPECT_EQ(l->parts().dish(5)->getLocalZOrder(), 2);
    EXPECT_EQ(l->parts().dish(5)->getOpacity(), 255);
    play.dishToBasin();

    missOnce(l, {"bottle", l->parts().bottle, &dishes::Parts::bottleHeld, {793, 406}, {600, 560}});
    EXPECT_TRUE(l->parts().bottleShadow->isVisible());
    play.pourSoap();

    // The sponge: a few rubs, then a release beside the dish.
    unsigned rubSound = 0;
    missOnce(l, {"sponge", l->parts().sponge, &dishes::Parts::spongeHeld, {786, 302}, {650, 420}},
             [&] {
                 for (int i = 0; i < 20; ++i) {
                     move(rubPoint() + vel::Vec2{static_cast<float>(i % 2), 0.0f});
                 }
                 EXPECT_EQ(l->parts().plateDirt->getOpacity(), 235);
                 EXPECT_TRUE(l->parts().rubBubbles[0]->isActive());
                 rubSound = l->parts().workSoundId;
                 EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(rubSound));
             });
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(rubSound));
    EXPECT_FALSE(l->parts().rubBubbles[0]->isActive());
    EXPECT_FALSE(l->parts().rubBubblesRunning);
    EXPECT_EQ(l->parts().plateDirt->getOpacity(), 235);  // the rub goes on where it stopped
    EXPECT_EQ(play.rub(), 135);

    play.waterOnAndOff();
    missOnce(l,
             {"plate", l->parts().basinPlate, &dishes::Parts::plateHeld, {387, 236}, {600, 330}});
    play.plateToRack();

    for (int k = 0; k < 4; ++k) play.cycle();
    ASSERT_TRUE(l->parts().dustbinPhase);
    missOnce(
        l, {"leftover", l->parts().dish(6), &dishes::Parts::leftoverHeld, {830, 300}, {400, 500}});
    EXPECT_EQ(l->parts().dish(6)->getLocalZOrder(), 2);  // now on top of the other leftover
    play.leftover();
    seconds(1.6);
    play.leftover();
    seconds(3.1);
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_4"));
}

}  // namespace
}  // namespace dishes_test
