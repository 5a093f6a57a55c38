// Level 9 played from its scene's creation to its completion record through the real touch path:
// the litter, the twelve things, the six tools, and the four close-ups in their order (glass
// cabinet, toaster, oven, fridge), each left in the scene at scale 0 once it has closed.
#include <gtest/gtest.h>

#include "KitchenPlay.hpp"
#include "common/Marks.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Director.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace kitchen_test {
namespace {

using L = KitchenClean;

TEST_F(KitchenTest, PlaysThroughToTheCompletionRecord) {
    KitchenClean* level = openLevel();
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
    EXPECT_EQ(level->parts().upperGlass->pictureName(), "KClean_KitchenUpperGlass_2.png");
    EXPECT_EQ(level->parts().lowerGlass->pictureName(), "KClean_KitchenLowerGlass_2.png");
    EXPECT_FALSE(level->parts().toasterPopup->layer()) << "the toaster is not built before its tap";

    play.toaster();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->parts().toaster->pictureName(), "KClean_Toaster_2.png");
    play.oven();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->parts().oven->pictureName(), "KClean_Oven_2.png");
    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_9"));
    play.fridge();
    ASSERT_FALSE(HasFatalFailure());

    vel::testing::expectCompletionRecord(9, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    EXPECT_TRUE(level->parts().frost->isVisible());
    EXPECT_EQ(level->parts().frost->pictureName(), "KClean_FreezDirt_2.png");
    // Every close-up closed and kept, shrunk to nothing, in its order of play.
    const common::CloseUp* order[] = {
        level->parts().glassPopup.get(), level->parts().toasterPopup.get(),
        level->parts().ovenPopup.get(), level->parts().fridgePopup.get()};
    const auto& children = level->getChildren();
    std::size_t last = 0;
    for (const common::CloseUp* p : order) {
        ASSERT_NE(p->layer(), nullptr);
        EXPECT_FALSE(p->isOpen());
        EXPECT_TRUE(p->closed());
        EXPECT_EQ(p->layer()->getScaleX(), 0.0f);
        const auto at = static_cast<std::size_t>(
            std::find(children.begin(), children.end(), p->layer()) - children.begin());
        EXPECT_GT(at, last) << "the close-ups were built in their order";
        last = at;
    }
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX())
        << "the panel opened";
    vel::testing::expectRecordKeptOnDisk(9);
}

TEST_F(KitchenTest, UnderABannerTheWholeLevelPlaysThroughTheSqueezedScene) {
    KitchenClean* level = openLevel();
    ASSERT_NE(level, nullptr);
    // A banner 12% of the window high: the scene squeezed up from its top edge.
    vel::Store::instance().setFloat("AdScale", 0.88f);
    vel::Scene* scene = vel::Director::instance().getRunningScene();
    scene->setScaleY(0.88f);
    // The black band fills the strip the banner frees below the kitchen.
    vel::Sprite* band = nullptr;
    for (vel::Node* child : level->getChildren()) {
        if (child->pictureName() == "DDBlack_Part.png") band = static_cast<vel::Sprite*>(child);
    }
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getLocalZOrder(), 10);
    const vel::Rect strip = worldBox(band);
    EXPECT_LE(strip.minX(), 0.0f);
    EXPECT_GE(strip.maxX(), 1024.0f);
    EXPECT_LE(strip.minY(), 0.0f);
    EXPECT_NEAR(strip.maxY(), 768.0f * 0.12f, 0.5f) << "it hangs from the kitchen's bottom edge";

    KitchenPlay(level).all();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(vel::Store::instance().getBool("LevelComplate_9"));
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.88f) << "the strokes leave the banner's scale as it was";
}

}  // namespace
}  // namespace kitchen_test
