// Level 10 played from its scene's creation to its completion record through the real touch path:
// the junk, the four tools, the broken letters, the new letters, the word cards, the tubes, the
// numbers, and the colouring: a thin stroke, a bucket fill, a thick stroke half erased, Done; the
// saved drawing shown on the table.
#include <gtest/gtest.h>

#include "DrawingRoomPlay.hpp"
#include "FloodFillSprite.hpp"
#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Files.hpp"
#include "vel/Particles.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace drawing_room_test {
namespace {

TEST_F(DrawingRoomTest, PlaysThroughToTheCompletionRecord) {
    DrawingRoomView* level = openLevel();
    ASSERT_NE(level, nullptr);
    const int completions = RateUsInt;
    DrawingRoomPlay play(level);
    play.upToColouring();
    ASSERT_FALSE(HasFatalFailure());
    drawing_room::ColouringPopup& p = play.colouring();
    vel::RenderTexture* canvas = p.parts().canvas.canvas.texture();

    // A thin stroke in colour 1, with no tool or colour tapped first.
    play.stroke({150, 300}, {250, 300});
    EXPECT_GT(canvas->readPixel(200, 300).a, 0) << "the thin brush painted";
    EXPECT_EQ(canvas->readPixel(200, 320).a, 0) << "thin: nothing 20 points beside it";

    // The bucket in colour 8 into the region under (300, 450).
    play.tapTool(drawing_room::ColouringPopup::kBucket);
    play.tapSwatch(8);
    play.waitForGuard();
    const vel::Vec2 region{300, 450};
    tap(toWorld(level, region));
    const vel::Color4B filled =
        p.parts().fill->getMutableTexture()->pixelAt({region.x, 768 - region.y});
    EXPECT_EQ(filled, (vel::Color4B{50, 160, 250, 255}));

    // A thick stroke in colour 3, then the eraser over its first half.
    play.tapTool(drawing_room::ColouringPopup::kThickBrush);
    play.tapSwatch(3);
    play.stroke({150, 500}, {350, 500});
    EXPECT_GT(canvas->readPixel(200, 500).a, 0);
    EXPECT_GT(canvas->readPixel(320, 500).a, 0);
    play.waitForGuard();
    tap(worldCentre(p.parts().eraser));
    EXPECT_TRUE(p.eraserOn());
    play.stroke({140, 500}, {250, 500});
    EXPECT_EQ(canvas->readPixel(180, 500).a, 0) << "erased";
    EXPECT_GT(canvas->readPixel(320, 500).a, 0) << "beyond the eraser the stroke stays";

    EXPECT_FALSE(vel::Store::instance().getBool("LevelComplate_10"));
    play.finishDrawing();

    vel::testing::expectCompletionRecord(10, completions);
    vel::testing::expectLevelEndShow(level->frame.shower);
    const SettingPanel* panel = level->panel;
    EXPECT_GT(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX());
    // The saved drawing on the table: the window's picture at 0.38.
    ASSERT_NE(p.parts().drawing, nullptr);
    EXPECT_EQ(p.parts().drawing->getParent(), level->parts().table);
    ASSERT_NE(p.parts().drawing->getTexture(), nullptr);
    EXPECT_EQ(p.parts().drawing->getContentSize(), (vel::Size{1024, 768}));
    EXPECT_FLOAT_EQ(p.parts().drawing->getScaleX(), 0.38f);
    EXPECT_TRUE(vel::FileUtils::instance().isFileExist(
        vel::FileUtils::instance().getWritablePath() + drawing_room::kDrawingFile));
    vel::testing::expectRecordKeptOnDisk(10);
}

}  // namespace
}  // namespace drawing_room_test
