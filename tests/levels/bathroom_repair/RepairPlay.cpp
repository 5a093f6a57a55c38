#include "RepairPlay.hpp"

#include <algorithm>

#include "common/Layout.hpp"
#include "shell/Globals.hpp"

namespace repair_test {

ToolReach reachOf(int tool) {
    switch (tool) {
        case 1:  // tool at finger + (0, 60), hit node at tool + (-35, 74)
            return {{-35, 134}, 90, false};
        case 2:  // (-10, 30), then (-25, 60)
            return {{-35, 90}, 150, false};
        case 3:  // (-30, 60), then (-15, 60)
            return {{-45, 120}, 150, false};
        default:  // (-25, -85), then (0, -150); the finger at y 350 or above
            return {{-25, -235}, 350, true};
    }
}

// ---- litter -------------------------------------------------------------------------------

vel::Vec2 RepairPlay::pickPointOf(int k) const {
    const vel::Rect box = worldBox(l_->parts().litter[k - 1]);
    for (float y = box.minY() + 1; y < box.maxY(); y += 2) {
        for (float x = box.minX() + 1; x < box.maxX(); x += 2) {
            bool covered = false;
            for (int j = 1; j < k; ++j) {
                covered = covered || (!l_->parts().litterCarry.retired(j) &&
                                      worldBox(l_->parts().litter[j - 1]).containsPoint({x, y}));
            }
            if (!covered) return {x, y};
        }
    }
    ADD_FAILURE() << "litter piece " << k << " has no free point";
    return box.center();
}

void RepairPlay::carryToBin(int k) {
    const vel::Vec2 from = pickPointOf(k);
    down(from);
    frames(1);
    ASSERT_TRUE(l_->drag().held()) << "litter piece " << k << " not picked";
    ASSERT_EQ(l_->parts().current, k);
    // The piece stands 60 above the finger: put its centre on the target arrow.
    const vel::Vec2 to = worldCentre(l_->parts().arrows.at(9)) - vel::Vec2{0.0f, 60.0f};
    moveWhile(from, to, 8, [this] { return l_->drag().held(); });
    EXPECT_TRUE(l_->drag().dropping()) << "litter piece " << k << " not dropped";
    up(to);
    frames(1);
}

void RepairPlay::binLitter(const std::vector<int>& order) {
    ASSERT_EQ(l_->parts().stage, bathroom_repair::kLitterPhase);
    for (int k : order) {
        carryToBin(k);
        seconds(1.05);  // the hop and the spinning fall
        EXPECT_TRUE(l_->drag().idle());
        EXPECT_EQ(l_->parts().litter[k - 1]->getScaleX(), 0.0f);
    }
    // The bin leaves (1 s), the panel comes (0.5 s), the icons come and brighten (up to 1.6 s);
    // the input lock holds 3.5 s.
    seconds(3.6);
    EXPECT_EQ(l_->parts().stage, bathroom_repair::kToolPhase);
}

// ---- tools --------------------------------------------------------------------------------

void RepairPlay::pickTool(int t) {
    finger_ = worldCentre(l_->parts().sidePanel.icon(t));
    down(finger_);
    frames(1);
    ASSERT_TRUE(l_->drag().held()) << "tool " << t << " not picked";
    ASSERT_EQ(l_->parts().current, t);
}

vel::Vec2 RepairPlay::fingerFor(int t, const vel::Node* spot) const {
    const ToolReach reach = reachOf(t);
    const vel::Rect box = spot->getBoundingBox();
    // Where the hit node's centre should go: the spot's centre, or the middle of its square.
    vel::Vec2 aim = box.center();
    if (reach.centreSquare) aim = aim + vel::Vec2{15.0f, 15.0f};
    vel::Vec2 finger = aim - reach.fingerToHit;
    finger.x = std::clamp(finger.x, 1.0f, 1023.0f);
    finger.y = std::clamp(finger.y, reach.fingerFloorY, 767.0f);
    return finger;
}

int RepairPlay::rubUntilClean(int t, const vel::Node* spot, int limit) {
    const vel::Vec2 at = fingerFor(t, spot);
    int moves = 0;
    while (moves < limit && spot->getOpacity() > 0 && l_->drag().held()) {
        finger_ = at + vel::Vec2{static_cast<float>(moves % 2), 0.0f};
        move(finger_);
        frames(1);
        ++moves;
    }
    return moves;
}

void RepairPlay::useTool(int t) {
    pickTool(t);
    for (const common::DirtSpot& spot : l_->parts().toolSet.spots(t)) {
        rubUntilClean(t, spot.sprite);
        EXPECT_EQ(spot.sprite->getOpacity(), 0) << "tool " << t << " left a spot dirty";
    }
    EXPECT_FALSE(l_->drag().held()) << "tool " << t << " did not finish";
    up(finger_);
    frames(1);
    seconds(0.75);  // the input lock of 0.7 s, the flight home of 0.5 s
    EXPECT_TRUE(l_->drag().idle());
    EXPECT_TRUE(l_->parts().sidePanel.finished(t));
}

void RepairPlay::turnOnTap() {
    for (int i = 0; i < 130 && !l_->parts().tapTest.armed(); ++i) frames(1);
    ASSERT_TRUE(l_->parts().tapTest.armed()) << "the tap was not armed within 2 s";
    tap(worldCentre(l_->parts().arrows.at(1)));
    EXPECT_FALSE(l_->parts().tapTest.armed());
}

void RepairPlay::cleanAll(const std::vector<int>& toolOrder) {
    binLitter();
    for (int t : toolOrder) useTool(t);
}

// ---- fixture ------------------------------------------------------------------------------

Phase_2* RepairTest::openLevel() {
    return openScene<Phase_2>(Phase_2::createScene());
}

Phase_2* RepairTest::openAtTools() {
    Phase_2* level = openLevel();
    if (!level) return nullptr;
    seconds(1.6);  // the start lock
    RepairPlay(level).binLitter();
    return level;
}

}  // namespace repair_test
