// The car wash's two erase canvases. Before their stages the crack and the polish show as plain
// pictures over empty canvases; a tool's first pick bakes its picture once. The stamps: one per
// whole point of a move longer than 2 (a 2.5-point move stamps twice, a 2-point one none, and the
// next move measures from the new point; the first move from the pick's point). Both canvases by
// pixels and checkpoints, with and without a banner (the scene drawn at full height within each
// move, the banner's scale back after it); each checkpoint counted once, with more marked in the
// move that reaches the count; the crack's canvas parked when done, the polish's left empty; and
// a release that keeps the canvas and the counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "CarWashFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Director.hpp"
#include "vel/Files.hpp"
#include "vel/Placeholder.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"

namespace car_wash_test {
namespace {

class CanvasTest : public CarWashEdgeTest {
protected:
    const view::EraseTask& task(int t) const {
        return t == L::kWelder ? parts().crack : parts().polish;
    }
    vel::RenderTexture* canvas(int t) const { return task(t).canvas.texture(); }
    int alpha(int t, vel::Vec2 p) const {
        return canvas(t)->readPixel(static_cast<int>(p.x), static_cast<int>(p.y)).a;
    }
    // The canvas's alphas along row y, from x0 to x1.
    std::vector<int> row(int t, int y, int x0, int x1) const {
        std::vector<int> alphas;
        for (int x = x0; x <= x1; ++x)
            alphas.push_back(alpha(t, {static_cast<float>(x), static_cast<float>(y)}));
        return alphas;
    }
    // How many pixels of row y, from x0 to x1, the stamps erased through since the row was
    // `before` (the baked pictures are translucent dirt: a pixel counts when it had some and
    // has none left).
    int erasedRun(int t, int y, int x0, int x1, const std::vector<int>& before) const {
        const std::vector<int> now = row(t, y, x0, x1);
        int n = 0;
        for (std::size_t i = 0; i < now.size(); ++i) n += before[i] > 0 && now[i] == 0;
        return n;
    }
    // The finger at level point p (a window point through the layer's 0.8 across).
    void moveTo(vel::Vec2 p) {
        move(toWorld(level, p));
        frames(1);
    }
    // Tool t's stage, and the tool taken with the finger at level point `at`.
    void takeAt(int t, vel::Vec2 at) {
        if (t == L::kWelder) {
            jumpTo(L::kWelding);
        } else {
            jumpTo(L::kPolishing);
        }
        play->waitForTool(t);
        // The pick is at the tool; its first move jumps to `at`, which then starts the test's
        // strokes (that first stroke lands away from them).
        down(shownCentre(tool(t)));
        frames(1);
        ASSERT_TRUE(parts().tray.held());
        moveTo(at);
    }
    // From now on the brush is a hard-edged card (a table of its own ahead of the game's) instead
    // of the soft round stamp: a row through stamps a point apart is then erased over one stamp's
    // width and a point more for each stamp after the first.
    void hardBrush() {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(driver->dataDir()) / "hard-brush";
        fs::create_directories(dir / "placeholder-sizes");
        std::ofstream(dir / "placeholder-sizes" / "brush.txt")
            << common::asset::kBrush << " 40 40 card\n";
        std::vector<std::string> paths = vel::FileUtils::instance().getSearchPaths();
        paths.insert(paths.begin(), dir.string());
        vel::FileUtils::instance().setSearchPaths(paths);
        vel::Placeholders::instance().reload();
    }
    // The stamp of a stroke point p: the welder's 65 left of and 30 above it.
    static vel::Vec2 stampOf(int t, vel::Vec2 p) {
        return t == L::kWelder ? p + vel::Vec2{-65, 30} : p;
    }
};

TEST_F(CanvasTest, BeforeTheirStagesThePicturesShowOverEmptyCanvasesAndTheFirstPickBakesOnce) {
    EXPECT_TRUE(parts().crackPicture->isVisible());
    EXPECT_TRUE(parts().polishOverlay->isVisible());
    for (int t : {L::kWelder, L::kPolishTowel}) {
        EXPECT_EQ(canvas(t)->getLocalZOrder(), 2);
        EXPECT_EQ(canvas(t)->getPosition(), common::designPoint(512, 384));
        EXPECT_EQ(alpha(t, {471, 412}), 0);
    }
    jumpTo(L::kWelding);
    play->pickTool(L::kWelder);
    EXPECT_FALSE(parts().crackPicture->isVisible());
    EXPECT_GT(alpha(L::kWelder, {471, 412}), 0) << "the crack baked into its canvas";
    EXPECT_EQ(alpha(L::kPolishTowel, {471, 412}), 0) << "the other canvas waits";
    EXPECT_TRUE(effectPlaying("welder.mp3"));
    play->lift();
    EXPECT_FALSE(effectPlaying("welder.mp3"));
    EXPECT_EQ(tool(L::kWelder)->pictureName(), car_wash::kWelderRestPicture);
}

// The polish towel's strokes along row 215, over the polish where the towel rests: the pick's
// point starts the stroke, so the move after it is the stroke measured. Its stamps are the brush
// at scale 2 (80 across) at the finger, hard-edged here: the run of erased pixels grows by one a
// stamp.
TEST_F(CanvasTest, AMoveStampsOncePerWholePointOverTwo) {
    hardBrush();
    jumpTo(L::kPolishing);
    struct Case {
        float x;   // the pick's point on the towel, row 215
        float by;  // the move after it
    };
    int runs[2] = {};
    const Case cases[] = {{735, 2.5f}, {830, 3.5f}};
    for (int i = 0; i < 2; ++i) {
        play->waitForTool(L::kPolishTowel);
        const vel::Vec2 p{cases[i].x, 215};
        down(toWorld(level, p));
        frames(1);
        ASSERT_TRUE(parts().tray.held());
        // From the first stamp's left edge on (the other case's stamps lie left of it).
        const int x0 = static_cast<int>(p.x) - 42, x1 = static_cast<int>(p.x) + 60;
        const std::vector<int> baked = row(L::kPolishTowel, 215, x0, x1);
        moveTo(p + vel::Vec2{cases[i].by, 0});
        runs[i] = erasedRun(L::kPolishTowel, 215, x0, x1, baked);
        play->lift();
    }
    EXPECT_NEAR(runs[0], 80 + 1, 1) << "two stamps a point apart";
    EXPECT_EQ(runs[1] - runs[0], 1) << "three";
}

TEST_F(CanvasTest, AMoveOfTwoStampsNothingAndTheNextMeasuresFromItsEnd) {
    jumpTo(L::kPolishing);
    play->waitForTool(L::kPolishTowel);
    const vel::Vec2 p{780, 215};
    down(toWorld(level, p));
    frames(1);
    ASSERT_TRUE(parts().tray.held());
    EXPECT_GT(alpha(L::kPolishTowel, p), 0) << "baked at the pick";
    const std::vector<int> baked = row(L::kPolishTowel, 215, 700, 860);
    moveTo(p + vel::Vec2{2, 0});
    EXPECT_EQ(row(L::kPolishTowel, 215, 700, 860), baked) << "nothing stamped";
    moveTo(p + vel::Vec2{4, 0});  // 4 from the pick, 2 from the last move
    EXPECT_EQ(row(L::kPolishTowel, 215, 700, 860), baked) << "nothing stamped";
    moveTo(p + vel::Vec2{6.5f, 0});
    EXPECT_EQ(alpha(L::kPolishTowel, p + vel::Vec2{4, 0}), 0) << "from the last point on";
    play->lift();
}

struct BannerCase {
    const char* name;
    int tool;
    float banner;  // the stored banner scale (1: none)
};

void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasBannerTest : public CanvasTest, public ::testing::WithParamInterface<BannerCase> {};

INSTANTIATE_TEST_SUITE_P(
    BothCanvases, CanvasBannerTest,
    ::testing::Values(BannerCase{"CrackNoBanner", CarCleanView::kWelder, 1.0f},
                      BannerCase{"CrackUnderABanner", CarCleanView::kWelder, 0.9f},
                      BannerCase{"PolishNoBanner", CarCleanView::kPolishTowel, 1.0f},
                      BannerCase{"PolishUnderABanner", CarCleanView::kPolishTowel, 0.9f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(CanvasBannerTest, StrokesEraseUnderTheFingerAndTakeTheCheckpointsItMeets) {
    const BannerCase& c = GetParam();
    vel::Scene* scene = vel::Director::instance().getRunningScene();
    vel::Store::instance().setFloat("AdScale", c.banner);
    scene->setScaleY(c.banner);
    // A checkpoint under the stroke: a crack point or a water drop (hidden since the towel).
    const vel::Sprite* cp =
        c.tool == L::kWelder ? task(c.tool).checkpoints.at(20) : parts().drops[49];
    const vel::Vec2 hitAt = cp->getPosition();
    // The stroke comes from 60 to its left (the hit box 20 across) and ends on it.
    const vel::Vec2 end = hitAt - parts().tray.row(c.tool).spec.grip.hitFromFinger();
    takeAt(c.tool, end - vel::Vec2{60, 0});
    ASSERT_EQ(cp->getOpacity(), 255);
    const vel::Vec2 s = stampOf(c.tool, end);
    const int beside = alpha(c.tool, s + vel::Vec2{0, 60});
    ASSERT_GT(beside, 0) << "baked beside the stroke";
    const int before = task(c.tool).touched();
    for (int i = 1; i <= 12; ++i) moveTo(end + vel::Vec2{5.0f * static_cast<float>(i - 12), 0});
    EXPECT_FLOAT_EQ(scene->getScaleY(), c.banner) << "the banner's scale back after each move";
    EXPECT_GT(task(c.tool).touched(), before);
    EXPECT_EQ(cp->getOpacity(), c.tool == L::kWelder ? 0 : 254);
    // The stamps fell where the finger was, banner or none.
    EXPECT_EQ(alpha(c.tool, s), 0) << "erased under the stroke";
    EXPECT_EQ(alpha(c.tool, s + vel::Vec2{0, 60}), beside) << "not beside it";
    play->lift();
    vel::Store::instance().setFloat("AdScale", 1.0f);
}

TEST_F(CanvasTest, TheCrackCountsEachCheckpointOnceAndItsCanvasIsParkedWhenDone) {
    jumpTo(L::kWelding);
    play->pickTool(L::kWelder);
    const view::EraseTask& crack = task(L::kWelder);
    auto onto = [this, &crack](int k) {
        move(play->fingerFor(L::kWelder, crack.checkpoints.at(k)->getPosition()));
        frames(1);
    };
    // The crack's parts but its last one, then three moves along the last: a move meets a
    // checkpoint's neighbours too (they lie 13 to 17 apart), and counts each once.
    for (int k = 1; k <= 33; ++k) {
        if (crack.checkpoints.at(k)->getOpacity() == 255) onto(k);
    }
    ASSERT_EQ(crack.touched(), 33);
    for (int k : {34, 36, 38}) onto(k);
    ASSERT_EQ(crack.touched(), 39);
    onto(5);
    onto(36);
    EXPECT_EQ(crack.touched(), 39) << "taken ones again: nothing";
    EXPECT_EQ(crack.checkpoints.at(5)->getOpacity(), 0);
    EXPECT_FALSE(parts().tray.finished(L::kWelder));
    // Checkpoints 40 and 41 at once (42 just out of the hit box): the move that reaches 40 counts
    // both.
    move(play->fingerFor(L::kWelder, {133, 354}));
    frames(1);
    EXPECT_EQ(crack.touched(), 41);
    EXPECT_EQ(crack.checkpoints.at(42)->getOpacity(), 255);
    EXPECT_TRUE(parts().tray.finished(L::kWelder));
    EXPECT_EQ(canvas(L::kWelder)->getPosition(), common::kParkingPoint);
    EXPECT_EQ(alpha(L::kWelder, {834 - 65, 491 + 30}), 0) << "cleared where it was never rubbed";
    EXPECT_FALSE(effectPlaying("welder.mp3"));
    EXPECT_EQ(tool(L::kWelder)->pictureName(), car_wash::kWelderRestPicture);
    play->lift();
    seconds(1.1);
    EXPECT_EQ(level->stage(), L::kPlate);
    EXPECT_EQ(level->toolIndex(), L::kPunch);
}

TEST_F(CanvasTest, ThePolishCountsEachDropOnceAndItsCanvasStaysEmpty) {
    jumpTo(L::kPolishing);
    play->pickTool(L::kPolishTowel);
    EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleX(), 1.0f);
    const view::EraseTask& polish = task(L::kPolishTowel);
    int k = 0;
    for (vel::Sprite* drop : parts().drops) {
        if (polish.touched() == 49) break;
        move(play->fingerFor(L::kPolishTowel, drop->getPosition()));
        frames(1);
        ++k;
    }
    ASSERT_EQ(polish.touched(), 49);
    // The last drop taken, again: nothing.
    move(play->fingerFor(L::kPolishTowel,
                         parts().drops[static_cast<std::size_t>(k - 1)]->getPosition()) +
         vel::Vec2{1, 0});
    frames(1);
    EXPECT_EQ(polish.touched(), 49);
    // Released and taken again: the canvas and the count are kept, nothing baked twice.
    const vel::Vec2 rubbed = parts().drops[0]->getPosition();
    const int before = alpha(L::kPolishTowel, rubbed);
    play->lift();
    play->pickTool(L::kPolishTowel);
    EXPECT_EQ(alpha(L::kPolishTowel, rubbed), before);
    EXPECT_EQ(polish.touched(), 49);
    move(play->fingerFor(L::kPolishTowel,
                         parts().drops[static_cast<std::size_t>(k)]->getPosition()));
    frames(1);
    EXPECT_GE(polish.touched(), 50);
    EXPECT_TRUE(parts().tray.finished(L::kPolishTowel));
    const vel::Vec2 at = canvas(L::kPolishTowel)->getPosition();
    EXPECT_EQ(at, common::designPoint(512, 384)) << "it stays";
    for (const vel::Vec2 p : {vel::Vec2{507, 398}, vel::Vec2{200, 300}, vel::Vec2{800, 500}}) {
        EXPECT_EQ(alpha(L::kPolishTowel, p), 0) << "empty";
    }
    play->lift();
    seconds(1.1);
    EXPECT_EQ(level->stage(), L::kTyres);
    EXPECT_TRUE(parts().hintHand->isVisible());
}

}  // namespace
}  // namespace car_wash_test
