// Level 9 played from its scene's creation to its completion record through the real touch path:
// the litter, the twelve things, the six tools, and the four close-ups in their order (glass
// cabinet, toaster, oven, fridge), each left in the scene at scale 0 once it has closed.
#include <gtest/gtest.h>

#include "KitchenPlay.hpp"
#include "common/Marks.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace kitchen_test {
namespace {

using L = KitchenClean;

TEST_F(KitchenTest, PlaysThroughToTheCompletionRecord) {
    KitchenClean* level = openKitchen();
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f) << "the whole layer is 0.8 across";
    const int completions = RateUsInt;
    KitchenPlay play(level);

    play.binJunk();
    ASSERT_FALSE(HasFatalFailure());
    play.placeItems();
    ASSERT_FALSE(HasFatalFailure());
    play.useTools();
    ASSERT_FALSE(HasFatalFailure());

    play.glass();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->upperGlass->pictureName(), "KClean_KitchenUpperGlass_2.png");
    EXPECT_EQ(level->lowerGlass->pictureName(), "KClean_KitchenLowerGlass_2.png");
    EXPECT_FALSE(level->toasterPopup->layer()) << "the toaster is not built before its tap";

    play.toaster();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->toaster->pictureName(), "KClean_Toaster_2.png");
    play.oven();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->oven->pictureName(), "KClean_Oven_2.png");
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_9"));
    play.fridge();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_9"));
    EXPECT_EQ(isPlayAreaDone[9], 1);
    EXPECT_EQ(RateUsInt, completions + 1);
    EXPECT_EQ(playCount("ending particle.mp3"), 1);
    EXPECT_TRUE(level->frame.shower->isActive());
    EXPECT_TRUE(level->frost->isVisible());
    EXPECT_EQ(level->frost->pictureName(), "KClean_FreezDirt_2.png");
    // Every close-up closed and kept, shrunk to nothing, in its order of play.
    const view::PopupFrame* order[] = {level->glassPopup.get(), level->toasterPopup.get(),
                                       level->ovenPopup.get(), level->fridgePopup.get()};
    const auto& children = level->getChildren();
    std::size_t last = 0;
    for (const view::PopupFrame* p : order) {
        ASSERT_NE(p->layer(), nullptr);
        EXPECT_FALSE(p->isOpen());
        EXPECT_TRUE(p->closed());
        EXPECT_EQ(p->layer()->getScaleX(), 0.0f);
        const auto at = static_cast<std::size_t>(
            std::find(children.begin(), children.end(), p->layer()) - children.begin());
        EXPECT_GT(at, last) << "the close-ups were built in their order";
        last = at;
    }
    const SettingPanel* panel = level->frame.panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX())
        << "the panel opened";
    reopenStore();
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_9"));
}

}  // namespace
}  // namespace kitchen_test
