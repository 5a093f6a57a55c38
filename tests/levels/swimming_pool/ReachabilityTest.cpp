// The placeholder sizes keep every target of the pool reachable: every tap and pick has a point
// on the screen that no panel button covers; every tool's hit node can meet each of its targets
// with the finger on the screen at or above the level's floor (y 150); the tongs' hit node each
// piece of litter and the loaded tongs the arrow over the small bin; the junk the arrow over the
// dustbin; the trowel's hit node the arrow over the tub and each crack, one at a time. The sizes
// are read through the engine from the level's own nodes.
#include <gtest/gtest.h>

#include <vector>

#include "PoolPlay.hpp"
#include "Reach.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace swimming_pool_test {
namespace {

constexpr float kFloor = 150.0f;

// Opened a second ago: the tongs and the small bin are in.
class PoolReachTest : public vel::testing::ViewLevelTest<SwimmingPool> {
protected:
    void SetUp() override {
        ViewLevelTest<SwimmingPool>::SetUp();
        seconds(1.1);
        panelButtons = vel::testing::panelButtonBoxes(level->panel);
        // The finger on the screen at or above the floor, in the level layer's space (which is
        // 0.8 across on the wide layout).
        fingers = inLevel({{0, kFloor}, {1024, 768 - kFloor}});
    }

    // A rectangle of the window in the level layer's space.
    vel::Rect inLevel(const vel::Rect& world) const {
        const vel::Vec2 low = level->convertToNodeSpace({world.minX(), world.minY()});
        const vel::Vec2 high = level->convertToNodeSpace({world.maxX(), world.maxY()});
        return {low, {high.x - low.x, high.y - low.y}};
    }

    void expectTappable(const vel::Node* target) {
        EXPECT_TRUE(hasFreePoint(worldBox(target), panelButtons))
            << target->pictureName() << " cannot be touched";
    }

    // Whether `moving`, standing at a finger above the floor plus `offset`, can meet `target`.
    void expectReaches(vel::Sprite* moving, vel::Vec2 offset, const vel::Node* target,
                       const char* what) {
        const vel::Rect box = target->getBoundingBox();
        EXPECT_TRUE(meetsFrom(moving, offset, fingers, box))
            << what << ": " << target->pictureName() << " at " << box.center().x << ", "
            << box.center().y << " is out of reach";
    }

    const swimming_pool::Parts& parts() const { return level->parts(); }
    vel::Sprite* tool(int k) const { return parts().tools[static_cast<std::size_t>(k - 1)]; }

    std::vector<vel::Rect> panelButtons;
    vel::Rect fingers;
};

TEST_F(PoolReachTest, EveryThingTakenOrTappedHasAFreePointOnTheScreen) {
    for (vel::Sprite* j : parts().junk) expectTappable(j);
    // The tools at their rest places (one at a time in the pool), and the jar in use at the
    // jar's.
    for (int k = 1; k <= swimming_pool::kToolCount; ++k) {
        tool(k)->setPosition(common::designPoint(swimming_pool::toolRest(k)));
        expectTappable(tool(k));
    }
    parts().jarInUse->setPosition(common::designPoint(swimming_pool::toolRest(L::kJar)));
    expectTappable(parts().jarInUse);
    // The icons with the panel up.
    parts().decorationLayer->setPosition({0, 0});
    for (const vel::Sprite* icon : parts().decorationIcons) expectTappable(icon);
}

TEST_F(PoolReachTest, EveryRubToolsHitNodeReachesEachOfItsTargets) {
    vel::Sprite* hit = level->frame.hitNode;
    const view::ToolTray& tray = parts().tray;
    for (int t = 1; t <= tray.count(); ++t) {
        const vel::Vec2 offset = tray.row(t).spec.grip.hitFromFinger();
        for (const vel::Sprite* target : tray.targets(t)) expectReaches(hit, offset, target, "rub");
    }
    for (const vel::Sprite* dust : parts().poolDusts) expectReaches(hit, kJarHit, dust, "jar");
    for (const vel::Sprite* item : parts().litter) expectReaches(hit, kTongsHit, item, "tongs");
}

TEST_F(PoolReachTest, TheTongsAndTheJunkReachTheArrowOverTheirBin) {
    // The arrow at the small end of its pulse.
    const vel::Rect arrow = inLevel(boxKeptOver(level->frame.arrow, 60));
    EXPECT_TRUE(meetsFrom(tool(L::kTongs), kTongsLift, fingers, arrow)) << "the tongs";
    for (vel::Sprite* j : parts().junk) {
        EXPECT_TRUE(meetsFrom(j, kJunkLift, fingers, arrow)) << j->pictureName();
    }
}

TEST_F(PoolReachTest, TheTrowelsHitNodeReachesTheTubsArrowAndEachCrackAlone) {
    vel::Sprite* hit = level->frame.hitNode;
    level->frame.arrow->setPosition(common::designPoint(769, 435));
    expectReaches(hit, kTrowelHit, level->frame.arrow, "dip");
    for (std::size_t c = 0; c < parts().cracks.size(); ++c) {
        const vel::Sprite* crack = parts().cracks[c];
        expectReaches(hit, kTrowelHit, crack, "fill");
        // Put on crack c's middle, the hit node meets no other crack.
        hit->setPosition(crack->getPosition());
        for (std::size_t o = 0; o < parts().cracks.size(); ++o) {
            if (o == c) continue;
            EXPECT_FALSE(hit->getBoundingBox().intersectsRect(parts().cracks[o]->getBoundingBox()))
                << "cracks " << c + 1 << " and " << o + 1;
        }
    }
}

}  // namespace
}  // namespace swimming_pool_test
