// The placeholder sizes keep every target of the garden reachable: every tool at its rest place
// and every piece of junk has a point on the screen that no panel button covers (and, for the
// junk, that no earlier piece of its dustbin covers: the pick takes the first in order); every
// tool's hit node can meet each of its targets with the finger on the screen at or above y 150
// (the scoop's the arrow over the trolley too); the junk can meet the arrow over its dustbin;
// and a tuft can be cut without an earlier tuft in the way. The sizes are read through the
// engine from the level's own nodes.
#include <gtest/gtest.h>

#include <vector>

#include "Detail.hpp"
#include "GardenPlay.hpp"
#include "Reach.hpp"
#include "common/Layout.hpp"
#include "vel/Sprite.hpp"

namespace garden_test {
namespace {

using L = GardenView;

class GardenReachTest : public vel::testing::ViewReachTest<GardenView> {
protected:
    // The screen, at or above the floor, in the level's space (the layer is 0.8 across).
    vel::Rect fingers() const {
        const vel::Vec2 low = toLevel({0, garden::kFingerFloor});
        const vel::Vec2 high = toLevel({1024, 768});
        return {low, {high.x - low.x, high.y - low.y}};
    }
    vel::Vec2 toLevel(vel::Vec2 world) const { return level->convertToNodeSpace(world); }
    // The arrow's box through the next second of its pulse, in the level's space.
    vel::Rect arrowBox() const {
        const vel::Rect w = boxKeptOver(level->frame.arrow, 60);
        const vel::Vec2 low = toLevel({w.minX(), w.minY()});
        const vel::Vec2 high = toLevel({w.maxX(), w.maxY()});
        return {low, {high.x - low.x, high.y - low.y}};
    }

    void expectTappable(const vel::Node* target, std::vector<vel::Rect> covers = {}) {
        covers.insert(covers.end(), panelButtons.begin(), panelButtons.end());
        EXPECT_TRUE(hasFreePoint(worldBox(target), covers))
            << target->pictureName() << " cannot be touched";
    }

    // Whether `hit`, standing at a finger on the screen at or above the floor plus `offset`, can
    // meet `target`.
    void expectHitReaches(vel::Sprite* hit, vel::Vec2 offset, const vel::Rect& target,
                          const char* what) {
        EXPECT_TRUE(meetsFrom(hit, offset, fingers(), target))
            << what << " at " << target.center().x << ", " << target.center().y
            << " is out of reach";
    }
};

TEST_F(GardenReachTest, EveryToolAndPieceOfJunkHasAFreePointOnTheScreen) {
    const garden::Parts& p = level->parts();
    for (int t = 1; t <= p.tray.count(); ++t) {
        p.tray.tool(t)->setPosition(common::designPoint(p.tray.row(t).rest));
        expectTappable(p.tray.tool(t));
    }
    auto eachFirstInOrder = [this](const auto& junk) {
        std::vector<vel::Rect> earlier;
        for (const vel::Sprite* j : junk) {
            expectTappable(j, earlier);
            earlier.push_back(worldBox(j));
        }
    };
    eachFirstInOrder(p.firstBinJunk);
    eachFirstInOrder(p.secondBinJunk);
}

TEST_F(GardenReachTest, EveryToolsHitNodeReachesEachOfItsTargets) {
    const garden::Parts& p = level->parts();
    vel::Sprite* hit = level->frame.hitNode;
    const vel::Vec2 scoop = p.tray.row(L::kScoop).spec.grip.hitFromFinger();
    for (const vel::Sprite* poop : p.poops) {
        expectHitReaches(hit, scoop, poop->getBoundingBox(), "a heap");
    }
    level->frame.arrow->setPosition(common::designPoint(218, 277));
    expectHitReaches(hit, scoop, arrowBox(), "the trolley's arrow");
    for (int t = L::kMower; t <= L::kTowel; ++t) {
        const vel::Vec2 offset = p.tray.row(t).spec.grip.hitFromFinger();
        ASSERT_FALSE(p.tray.targets(t).empty()) << "tool " << t;
        for (const vel::Sprite* target : p.tray.targets(t)) {
            expectHitReaches(hit, offset, target->getBoundingBox(), target->pictureName().c_str());
        }
    }
}

TEST_F(GardenReachTest, EachTuftCanBeCutWithNoEarlierTuftUnderTheHitNode) {
    // The mower cuts the first tuft in order under its hit node: somewhere on tuft k, within the
    // finger's reach, no tuft before it lies (the ones cut already lie below the bottom edge).
    const garden::Parts& p = level->parts();
    vel::Sprite* hit = level->frame.hitNode;
    const vel::Vec2 offset = p.tray.row(L::kMower).spec.grip.hitFromFinger();
    const vel::Rect reach = fingers();
    for (int k = 1; k <= garden::kTuftCount; ++k) {
        const vel::Rect box = p.grassTufts[static_cast<std::size_t>(k - 1)]->getBoundingBox();
        // Hit node places whose box meets the tuft's.
        const vel::Size hs = hit->getBoundingBox().size;
        bool clear = false;
        for (float x = box.minX() - hs.width / 2; x <= box.maxX() + hs.width / 2 && !clear;
             x += 2.0f) {
            for (float y = box.minY() - hs.height / 2; y <= box.maxY() + hs.height / 2 && !clear;
                 y += 2.0f) {
                if (!reach.containsPoint(vel::Vec2{x, y} - offset)) continue;
                hit->setPosition({x, y});
                const vel::Rect h = hit->getBoundingBox();
                if (!h.intersectsRect(box)) continue;
                bool blocked = false;
                for (int j = 1; j < k; ++j) {
                    blocked = blocked ||
                              h.intersectsRect(
                                  p.grassTufts[static_cast<std::size_t>(j - 1)]->getBoundingBox());
                }
                clear = !blocked;
            }
        }
        EXPECT_TRUE(clear) << "tuft " << k;
    }
    common::park(hit);
}

TEST_F(GardenReachTest, TheJunkReachesTheArrowOverItsDustbin) {
    struct Trip {
        const view::BinTrip* trip;
        vel::Vec2 arrow;
    };
    const garden::Parts& p = level->parts();
    for (const Trip& t : {Trip{&p.firstTrip, {661, 227}}, Trip{&p.secondTrip, {687, 195}}}) {
        level->frame.arrow->setPosition(common::designPoint(t.arrow));
        const vel::Rect arrow = arrowBox();
        for (vel::Sprite* item : t.trip->spec().items) {
            const vel::Vec2 saved = item->getPosition();
            EXPECT_TRUE(meetsFrom(item, {0, 40}, fingers(), arrow)) << item->pictureName();
            item->setPosition(saved);
        }
    }
}

}  // namespace
}  // namespace garden_test
