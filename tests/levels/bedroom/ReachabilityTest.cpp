// The placeholder sizes keep every target of the bedroom reachable: every tap target has a point
// on the screen that no earlier target of its stage and no panel button covers; every carried
// item, tool hit node and jigsaw piece can reach its target with the finger on the screen and,
// for drags, at y 150 or above. The sizes are read through the engine from the level's own nodes
// (the pictures' placeholders and the scale each node is built at).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BedroomPlay.hpp"
#include "Reach.hpp"
#include "common/Jigsaw.hpp"
#include "common/Layout.hpp"
#include "common/Rub.hpp"
#include "shell/SettingPanel.hpp"

namespace bedroom_test {
namespace {

class BedroomReachTest : public vel::testing::OpenLevelTest<Phase_1> {
protected:
    void SetUp() override {
        OpenLevelTest::SetUp();
        seconds(1.6);  // past the panel's own opening lock
        panelButtons = vel::testing::panelButtonBoxes(level->panel);
    }

    void expectTappable(const vel::Node* target, std::vector<vel::Rect> earlier = {}) {
        earlier.insert(earlier.end(), panelButtons.begin(), panelButtons.end());
        EXPECT_TRUE(hasFreePoint(worldBox(target), earlier))
            << target->pictureName() << " cannot be tapped";
    }

    // Whether the carried node, held 60 above a finger at y 150 or above, can meet the target
    // arrow standing at `target` at the small end of its pulse.
    void expectDroppable(vel::Sprite* carried, vel::Vec2 target) {
        vel::Sprite* arrow = level->parts().arrows.at(bedroom::kTargetArrow);
        arrow->stopAllActions();
        common::setScale(arrow, common::layoutScale(0.5f));
        arrow->setPosition(target);
        const vel::Rect fingers{{0, 150}, {1024, 618}};
        const vel::Vec2 finger = clampTo(target - vel::Vec2{0, 60}, fingers);
        const vel::Vec2 saved = carried->getPosition();
        carried->setPosition(finger + vel::Vec2{0, 60});
        EXPECT_TRUE(carried->getBoundingBox().intersectsRect(arrow->getBoundingBox()))
            << carried->pictureName() << " cannot reach its drop place";
        carried->setPosition(saved);
    }

    std::vector<vel::Rect> panelButtons;
};

TEST_F(BedroomReachTest, EveryTapTargetHasAFreePointOnTheScreen) {
    const bedroom::Parts& p = level->parts();
    std::vector<vel::Rect> earlier;
    for (vel::Sprite* picture : p.tilted) {
        expectTappable(picture, earlier);
        earlier.push_back(worldBox(picture));
    }
    for (vel::Sprite* item : p.floorItems) expectTappable(item);
    for (vel::Sprite* item : p.dustbinItems) expectTappable(item);
    for (vel::Sprite* thing :
         {p.pillow, p.phone, p.bedsheet, p.book, p.toy, p.drawer, p.brokenGlass, p.wallHole}) {
        expectTappable(thing);
    }
    // The tools at their rest places.
    p.duster->setPosition(common::designPoint(512, 384));
    p.mop->setPosition(common::designPoint(540, 285));
    expectTappable(p.duster);
    expectTappable(p.mop);
}

TEST_F(BedroomReachTest, EveryCarriedItemReachesItsDropPlace) {
    const bedroom::Parts& p = level->parts();
    const vel::Vec2 bucketAt = p.bucket->getPosition() + vel::Vec2{1024, 0};  // arrived
    for (vel::Sprite* item : p.floorItems) expectDroppable(item, bucketAt + vel::Vec2{0, 70});
    const vel::Vec2 dustbinAt = p.dustbin->getPosition() + vel::Vec2{1024, 0};
    for (vel::Sprite* item : p.dustbinItems) {
        expectDroppable(item, dustbinAt + vel::Vec2{0, 100});
    }
    expectDroppable(p.pillowInHand, common::designPoint(120, 435));
    expectDroppable(p.phone, p.phoneStand->getPosition() + vel::Vec2{0, 50});
    expectDroppable(p.bedsheet, p.spreadBedsheet->getPosition() + vel::Vec2{0, 50});
    expectDroppable(p.book, p.shelfBook->getPosition() + vel::Vec2{0, 30});
    expectDroppable(p.toy, p.placedToy->getPosition() + vel::Vec2{0, 30});
}

TEST_F(BedroomReachTest, ToolHitNodeReachesEveryDirt) {
    vel::Sprite* hit = level->parts().hitNode;
    // Duster: the hit node stands at the finger + (-70, 200), the finger at y 150 or above.
    const vel::Rect dusterHits{{-70, 350}, {1024, 618}};
    for (vel::Sprite* web : level->parts().cobwebs) {
        const vel::Rect square = common::centreSquare(web);
        hit->setPosition(clampTo(square.center(), dusterHits));
        EXPECT_TRUE(hit->getBoundingBox().intersectsRect(square)) << "a cobweb is out of reach";
    }
    // Mop: the finger's y is raised to 400, the hit node stands at the finger + (-47, -350).
    const vel::Rect mopHits{{-47, 50}, {1024, 368}};
    hit->setPosition(clampTo(level->parts().floorDust->getBoundingBox().center(), mopHits));
    EXPECT_TRUE(hit->getBoundingBox().intersectsRect(level->parts().floorDust->getBoundingBox()));
}

// Each tray picture can be picked wherever the tray order puts it, each piece can reach its slot
// with the finger on the screen at y 150 or above in the popup's space, and the close button is
// on the screen.
void expectJigsawPlayable(bedroom::JigsawCloseUp& popup) {
    common::Jigsaw& jigsaw = popup.jigsaw;
    ASSERT_GT(jigsaw.count(), 0);
    float widest = 0, tallest = 0;
    for (int k = 1; k <= jigsaw.count(); ++k) {
        const vel::Rect b = jigsaw.piece(k).tray->getBoundingBox();
        widest = std::max(widest, b.size.width);
        tallest = std::max(tallest, b.size.height);
    }
    for (int i = 1; i <= jigsaw.count(); ++i) {
        const vel::Vec2 a = jigsaw.piece(i).trayPlace;
        const vel::Rect box{a - vel::Vec2{widest / 2, tallest / 2}, {widest, tallest}};
        EXPECT_TRUE(kScreen.containsPoint(popup.layer()->convertToWorldSpace(a)));
        for (int j = i + 1; j <= jigsaw.count(); ++j) {
            const vel::Vec2 b = jigsaw.piece(j).trayPlace;
            const vel::Rect other{b - vel::Vec2{widest / 2, tallest / 2}, {widest, tallest}};
            EXPECT_FALSE(box.containsPoint(b) || other.containsPoint(a))
                << "tray places " << i << " and " << j << " cover each other's centre";
        }
    }
    // Fingers on the screen, at y 150 or above, in the popup's space; the piece 50 above.
    const vel::Vec2 lo = popup.layer()->convertToNodeSpace({0, 0});
    const vel::Vec2 hi = popup.layer()->convertToNodeSpace({1024, 768});
    const vel::Rect pieces{{lo.x, 200}, {hi.x - lo.x, hi.y - 150}};
    for (int k = 1; k <= jigsaw.count(); ++k) {
        common::JigsawPiece& p = jigsaw.piece(k);
        p.drag->setPosition(clampTo(p.slot->getBoundingBox().center(), pieces));
        EXPECT_TRUE(common::snapReached(p.drag, p.slot)) << "piece " << k << " cannot snap";
        common::park(p.drag);
    }
    EXPECT_TRUE(kScreen.containsPoint(worldCentre(popup.closeButton())));
}

TEST_F(BedroomReachTest, JigsawPiecesReachTheirSlots) {
    level->Create_Mirror_Jigsaw();
    seconds(2.0);
    expectJigsawPlayable(*level->parts().mirror);
    level->Close_Mini2_Popup();
    seconds(0.2);
    level->Create_Brick_Jigsaw();
    seconds(2.0);
    expectJigsawPlayable(*level->parts().bricks);
}

}  // namespace
}  // namespace bedroom_test
