// The placeholder sizes keep every target of the laundry reachable in both passes: every tap
// target has a point on the screen that no panel button covers; every carried thing can be
// picked (the basket's and the machine's piles from the top down) and can reach its drop place
// with the finger on the screen at y 150 or above. The sizes are read through the engine from the
// level's own nodes (the pictures' placeholders and the scale each node is built at), and the
// window points through the level layer's 0.8 across and the basket layer's own scale.
#include <gtest/gtest.h>

#include <vector>

#include "LaundryPlay.hpp"
#include "Reach.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Sprite.hpp"

namespace laundry_test {
namespace {

class ReachTest : public LaundryPassTest {
protected:
    void SetUp() override {
        LaundryPassTest::SetUp();
        if (HasFatalFailure()) return;
        seconds(1.8 + level->table().basketDelay);  // the locks, and the basket slid in
        panelButtons = vel::testing::panelButtonBoxes(level->panel);
        // Where a finger may be while it carries, in the level layer's space.
        const vel::Vec2 lo = level->convertToNodeSpace({kFingers.minX(), kFingers.minY()});
        const vel::Vec2 hi = level->convertToNodeSpace({kFingers.maxX(), kFingers.maxY()});
        fingers = {lo, {hi.x - lo.x, hi.y - lo.y}};
    }

    void expectTappable(const vel::Rect& worldBox, const char* what,
                        std::vector<vel::Rect> covers = {}) {
        covers.insert(covers.end(), panelButtons.begin(), panelButtons.end());
        EXPECT_TRUE(hasFreePoint(worldBox, covers)) << what << " cannot be tapped";
    }

    // Puts `held` (a sprite of the level layer) where a finger at y 150 or above on the screen
    // holds it nearest to `target` (60 above the finger) and returns whether `reached` holds.
    template <class F>
    bool reaches(vel::Sprite* held, vel::Vec2 target, F reached) {
        const vel::Vec2 saved = held->getPosition();
        held->setPosition(clampTo(target - vel::Vec2{0, 60}, fingers) + vel::Vec2{0, 60});
        const bool ok = reached();
        held->setPosition(saved);
        return ok;
    }

    // The arrow at `at`, at the small end of its pulse.
    vel::Sprite* arrowAt(vel::Vec2 at) {
        vel::Sprite* arrow = parts().arrows.at(1);
        arrow->stopAllActions();
        common::setScale(arrow, common::layoutScale(0.5f));
        arrow->setPosition(at);
        return arrow;
    }

    std::vector<vel::Rect> panelButtons;
    vel::Rect fingers;
};

TEST_P(ReachTest, EveryTapTargetHasAFreePointOnTheScreen) {
    const vel::Rect place{common::designPoint(655, 290) + vel::Vec2{Phase_5::machineOffset(), 0},
                          common::windowSize(250, 100)};
    const vel::Vec2 lo = LaundryPlay(level).world(place.origin);
    const vel::Vec2 hi = LaundryPlay(level).world({place.maxX(), place.maxY()});
    expectTappable({lo, {hi.x - lo.x, hi.y - lo.y}}, "the door's place");
    expectTappable(worldBox(parts().powderBox), "the powder box");
    expectTappable(worldBox(parts().knob), "the knob");
    expectTappable(worldBox(parts().startButton), "the start button");
    // The knob and the start button stand apart.
    EXPECT_FALSE(worldBox(parts().knob).intersectsRect(worldBox(parts().startButton)));
}

TEST_P(ReachTest, EveryCarriedThingCanBePickedFromTheTopOfItsPile) {
    // The basket clothes and the clean clothes are looked for from the last down, so with the
    // later ones gone each is picked anywhere in its box: a box on the screen, clear of the
    // panel. The dry clothes hang apart: each has points that no other one covers.
    for (int i = 1; i <= Phase_5::kClothes; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        expectTappable(worldBox(parts().basketClothes[k]), "a basket cloth");
        EXPECT_TRUE(kScreen.containsPoint(worldCentre(parts().basketClothes[k])));
        expectTappable(worldBox(parts().cleanClothes[k]), "a clean cloth");
        EXPECT_TRUE(kScreen.containsPoint(worldCentre(parts().cleanClothes[k])));
        std::vector<vel::Rect> otherLines;
        for (int j = 1; j <= Phase_5::kClothes; ++j) {
            if (j != i) otherLines.push_back(worldBox(parts().lineClothes[std::size_t(j - 1)]));
        }
        expectTappable(worldBox(parts().lineClothes[k]), "a line cloth", otherLines);
    }
    expectTappable(worldBox(parts().powderCup), "the powder cup");
}

TEST_P(ReachTest, EveryCarriedThingReachesItsDropPlace) {
    const float m = Phase_5::machineOffset();
    // Stage 1: the copy's 60 x 60 square from its centre onto the arrow at the door.
    vel::Sprite* arrow = arrowAt(level->doorAt(-60, 10));
    for (vel::Sprite* copy : parts().carriedClothes) {
        common::setScale(copy, common::layoutScale());
        EXPECT_TRUE(reaches(copy, arrow->getPosition(), [&] {
            return common::rectsMeet(common::rectFromCentre(copy, common::windowSize(60, 60)),
                                     arrow->getBoundingBox());
        })) << "a basket cloth cannot reach the door";
    }
    // Stage 32: the moving cup's box onto the arrow over the powder box.
    arrow = arrowAt(parts().powderBox->getPosition() + vel::Vec2{0, 50});
    EXPECT_TRUE(reaches(parts().movingCup, arrow->getPosition(), [&] {
        return parts().movingCup->getBoundingBox().intersectsRect(arrow->getBoundingBox());
    })) << "the cup cannot reach the box";
    // Stage 7: each clean cloth's 60 x 60 square onto its own place's 30 x 30 square.
    for (int i = 1; i <= Phase_5::kClothes; ++i) {
        vel::Sprite* cloth = parts().cleanClothes[static_cast<std::size_t>(i - 1)];
        const vel::Sprite* place = parts().lineClothes[static_cast<std::size_t>(i - 1)];
        EXPECT_TRUE(reaches(cloth, place->getPosition(),
                            [&] {
                                return common::rectsMeet(
                                    common::rectFromCentre(cloth, common::windowSize(60, 60)),
                                    common::rectFromCentre(place, common::windowSize(30, 30)));
                            }))
            << "clean cloth " << i << " cannot reach its place";
    }
    // Stage 82: each dry cloth's 100 x 100 square onto the arrow at the basket.
    arrow = arrowAt(parts().basket->getPosition() + vel::Vec2{m, 50});
    EXPECT_TRUE(kScreen.containsPoint(worldCentre(arrow)));
    for (vel::Sprite* cloth : parts().lineClothes) {
        EXPECT_TRUE(reaches(cloth, arrow->getPosition(), [&] {
            return common::rectsMeet(common::rectFromCentre(cloth, common::windowSize(100, 100)),
                                     arrow->getBoundingBox());
        })) << "a dry cloth cannot reach the basket";
    }
}

TEST_P(ReachTest, TheLinePlacesLieApartSoThatACarriedClothMeetsOneAtATime) {
    // Held on its own place, a cloth's square meets no other cloth's place.
    for (int i = 1; i <= Phase_5::kClothes; ++i) {
        vel::Sprite* cloth = parts().cleanClothes[static_cast<std::size_t>(i - 1)];
        const vel::Sprite* own = parts().lineClothes[static_cast<std::size_t>(i - 1)];
        const vel::Vec2 saved = cloth->getPosition();
        cloth->setPosition(own->getPosition());
        const vel::Rect square = common::rectFromCentre(cloth, common::windowSize(60, 60));
        for (int j = 1; j <= Phase_5::kClothes; ++j) {
            if (j == i) continue;
            const vel::Sprite* other = parts().lineClothes[static_cast<std::size_t>(j - 1)];
            EXPECT_FALSE(common::rectsMeet(
                square, common::rectFromCentre(other, common::windowSize(30, 30))))
                << "places " << i << " and " << j;
        }
        cloth->setPosition(saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, ReachTest, kBothPasses, passName);

}  // namespace
}  // namespace laundry_test
