// The placeholder sizes keep every target of the kitchen within reach, read through the engine
// from the level's own nodes: every tap and pick has a point on the screen that no panel button
// covers (nor a thing taken before it in the same order); every tool's hit node can meet each of
// its targets with the finger on the screen at or above the kitchen's floor of 150 (the screen
// reaches past the layer's edges, which is 0.8 across); every carried thing can meet its drop
// place. The room first, then each close-up as it opens.
#include <gtest/gtest.h>

#include <vector>

#include "KitchenPlay.hpp"
#include "Reach.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace kitchen_test {
namespace {

using L = KitchenClean;

// Opened 2.6 s ago: the litter and the things have fallen, the dustbin is in.
class KitchenReachTest : public vel::testing::ViewReachTest<KitchenClean> {
protected:
    // Where a finger on the screen can be, in the level's space, at or above `floor`.
    vel::Rect fingers(float floor) const {
        const vel::Vec2 low = level->convertToNodeSpace({0, 0});
        const vel::Vec2 high = level->convertToNodeSpace({1024, 768});
        return {{low.x, floor}, {high.x - low.x, high.y - floor}};
    }
    // `node` can be touched at a point that none of `covers` (level boxes) nor the panel holds.
    void expectTappable(const vel::Node* node, const std::vector<const vel::Node*>& before = {}) {
        std::vector<vel::Rect> covers = panelButtons;
        for (const vel::Node* b : before) covers.push_back(worldBox(b));
        EXPECT_TRUE(hasFreePoint(worldBox(node), covers))
            << node->pictureName() << " cannot be touched";
    }
    void expectTappable(vel::Rect levelRect) {
        const vel::Rect world{toWorld(level, {levelRect.minX(), levelRect.minY()}),
                              {levelRect.size.width * level->getScaleX(), levelRect.size.height}};
        EXPECT_TRUE(hasFreePoint(world, panelButtons));
    }
    // The hit node, at a finger (at or above `floor`) plus `offset`, meets `target`'s box.
    void expectHitReaches(vel::Vec2 offset, float floor, const vel::Node* target) {
        vel::Sprite* hit = level->frame.hitNode;
        const vel::Rect box =
            common::rectInSpace(target->getBoundingBox(), target->getParent(), level);
        hit->setScale(1.0f);
        EXPECT_TRUE(meetsFrom(hit, offset, fingers(floor), box))
            << target->pictureName() << " at " << box.center().x << ", " << box.center().y
            << " is out of reach";
    }
    // `carried`, held at a finger (at or above `floor`) plus `lift`, meets `target` (a level box).
    void expectCarryReaches(vel::Sprite* carried, vel::Vec2 lift, vel::Rect target) {
        EXPECT_TRUE(meetsFrom(carried, lift, fingers(kitchen::kFloor), target))
            << carried->pictureName();
    }
    vel::Rect arrowBox() const { return boxKeptOver(level->frame.arrow, 60); }
    // Each panel tool at its place can be touched; each one's hit node meets its targets.
    void expectPanelReaches(const view::PanelTools& panel) {
        for (int t = 1; t <= panel.count(); ++t) {
            expectTappable(panel.tool(t));
            for (vel::Sprite* target : panel.targets(t)) {
                expectHitReaches(panel.row(t).spec.grip.hitFromFinger(),
                                 panel.row(t).spec.fingerFloor, target);
            }
        }
    }
    template <class P>
    const P* open(int stageBefore, void (KitchenClean::*builder)(), const P* popup) {
        // Through a local: GCC's UBSan vptr check misreads a call through a member pointer on
        // `level`, a member of the fixture's base class template.
        KitchenClean* l = level;
        l->frame.stages.jumpTo(stageBefore + 1);
        (l->*builder)();
        seconds(2.1);
        return popup;
    }
};

TEST_F(KitchenReachTest, TheRoomsThingsCanBeTouchedAndCarried) {
    std::vector<const vel::Node*> before;
    for (vel::Sprite* j : level->parts().junk) {
        expectTappable(j, before);
        before.push_back(j);
        expectCarryReaches(j, {0, 60}, arrowBox());
    }
    before.clear();
    for (std::size_t k = 0; k < level->parts().floorItems.size(); ++k) {
        vel::Sprite* item = level->parts().floorItems[k];
        expectTappable(item, before);
        before.push_back(item);
        expectCarryReaches(item, {0, 100}, level->parts().setItems[k]->getBoundingBox());
    }
    for (const vel::Sprite* appliance :
         {level->parts().upperGlass, level->parts().toaster, level->parts().oven}) {
        expectTappable(appliance);
    }
    expectTappable(common::designRect(802, 453, 80, 50));
    for (int t = 1; t <= level->parts().tray.count(); ++t) {
        const view::ToolRow& row = level->parts().tray.row(t);
        level->parts().tray.tool(t)->setPosition(common::designPoint(row.rest));
        expectTappable(level->parts().tray.tool(t));
    }
}

TEST_F(KitchenReachTest, EveryTraysToolReachesEachOfItsTargets) {
    for (int t = 1; t <= level->parts().tray.count(); ++t) {
        const view::ToolRow& row = level->parts().tray.row(t);
        std::vector<vel::Sprite*> targets = level->parts().tray.targets(t);
        if (t == L::kSponge) {
            targets.assign(level->parts().bubbles.begin(), level->parts().bubbles.end());
            targets.insert(targets.end(), level->parts().patches.begin(),
                           level->parts().patches.end());
        }
        ASSERT_FALSE(targets.empty()) << "tool " << t;
        for (vel::Sprite* target : targets)
            expectHitReaches(row.spec.grip.hitFromFinger(), row.spec.fingerFloor, target);
    }
}

TEST_F(KitchenReachTest, TheGlassCabinetsToolsReachTheirDirtsAndEveryCheckpoint) {
    auto* glass = open(L::kTools, &KitchenClean::Popup_Glass, level->parts().glassPopup.get());
    expectPanelReaches(glass->parts().panel);
    for (int t : {kitchen::GlassClose::kGlue, kitchen::GlassClose::kPolish}) {
        for (int k = 1; k <= glass->parts().canvas.checkpoints.size(); ++k) {
            expectHitReaches(glass->parts().panel.row(t).spec.grip.hitFromFinger(), kitchen::kFloor,
                             glass->parts().canvas.checkpoints.at(k));
        }
    }
}

TEST_F(KitchenReachTest, TheToastersPartsReachTheirPlacesAndTheArrow) {
    auto* toaster =
        open(L::kGlass, &KitchenClean::Popup_Toaster, level->parts().toasterPopup.get());
    expectPanelReaches(toaster->parts().panel);
    expectHitReaches({0, 30}, kitchen::kFloor, toaster->parts().switchGhost);
    expectHitReaches({0, 30}, kitchen::kFloor, toaster->parts().breadGhost);
    for (vel::Sprite* part : {toaster->parts().brokenSwitch, toaster->parts().dirtyBread,
                              toaster->parts().switchGhost, toaster->parts().breadGhost}) {
        expectTappable(part);
    }
    expectCarryReaches(toaster->parts().brokenSwitch, {0, 35}, arrowBox());
    toaster->parts().dirtyBread->setPosition(common::designPoint(496, 463));  // jumped up
    expectTappable(toaster->parts().dirtyBread);
    expectCarryReaches(toaster->parts().dirtyBread, {0, 35}, arrowBox());
}

TEST_F(KitchenReachTest, TheOvensKnobsReachTheArrowAndTheirGhosts) {
    auto* oven = open(L::kToaster, &KitchenClean::OvenPopup, level->parts().ovenPopup.get());
    expectPanelReaches(oven->parts().panel);
    std::vector<const vel::Node*> before;
    for (std::size_t k = 0; k < 2; ++k) {
        expectTappable(oven->parts().brokenKnobs[k], before);
        before.push_back(oven->parts().brokenKnobs[k]);
        expectCarryReaches(oven->parts().brokenKnobs[k], {0, 50}, arrowBox());
        vel::Sprite* copy =
            oven->parts().panel.carried(kitchen::OvenClose::kKnob1 + static_cast<int>(k));
        expectCarryReaches(copy, {0, 50}, oven->parts().knobGhosts[k]->getBoundingBox());
    }
    level->parts().hintHand->setPosition(common::designPoint(599, 386));
    expectTappable(level->parts().hintHand);
}

TEST_F(KitchenReachTest, TheFridgesFruitsAndThingsReachTheirPlaces) {
    level->armFridgeTap();
    auto* fridge = open(L::kOven, &KitchenClean::FridgePopup, level->parts().fridgePopup.get());
    expectPanelReaches(fridge->parts().panel);
    expectTappable(common::designRect(496, 303, 50, 150));
    expectTappable(common::designRect(730, 466, 100, 90));
    std::vector<const vel::Node*> before;
    for (vel::Sprite* fruit : fridge->parts().fruits) {
        expectTappable(fruit, before);
        before.push_back(fruit);
        expectCarryReaches(fruit, {0, 40}, arrowBox());
    }
    for (std::size_t group = 0; group < 2; ++group) {
        before.clear();
        for (std::size_t k = group * 7; k < group * 7 + 7; ++k) {
            vel::Sprite* thing = fridge->parts().things[k];
            thing->setScale(1.0f);
            expectTappable(thing, before);
            before.push_back(thing);
            expectCarryReaches(thing, {0, 0}, fridge->parts().ghosts[k]->getBoundingBox());
        }
    }
}

}  // namespace
}  // namespace kitchen_test
