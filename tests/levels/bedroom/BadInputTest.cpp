// Bad input: in every stage, taps on everything that is not takeable change nothing; a release
// far from any target flies the item home, and it can be taken again.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BedroomPlay.hpp"
#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"

namespace bedroom_test {
namespace {

// What a stray tap must not change: the level's counters and, for every node of the level,
// its picture, place, opacity and visibility (scales pulse by themselves and are left out).
std::string snapshot(const Phase_1* level) {
    const bedroom::Parts& parts = level->parts();
    std::ostringstream out;
    out << "stage " << parts.stage << " counter " << parts.counter << " drag "
        << level->drag().value() << " popup " << isPlayAreaPopupOpen << parts.mirror->isOpen()
        << parts.bricks->isOpen() << " placed " << parts.mirror->jigsaw.placed()
        << parts.bricks->jigsaw.placed() << "\n";
    std::function<void(const vel::Node*, int)> walk = [&](const vel::Node* n, int depth) {
        if (n == level->panel) return;
        const vel::Vec2 p = n->getPosition();
        out << depth << ' ' << n->pictureName() << ' ' << p.x << ',' << p.y << ' '
            << int(n->getOpacity()) << ' ' << n->isVisible() << '\n';
        for (const vel::Node* c : n->getChildren()) walk(c, depth + 1);
    };
    walk(level, 0);
    return out.str();
}

// Every visible sprite's centre on the screen, except inside the boxes of what may be taken
// now and of the panel's buttons.
std::vector<vel::Vec2> strayPoints(const Phase_1* level,
                                   const std::vector<const vel::Node*>& takeable) {
    std::vector<vel::Rect> keepOut;
    for (const vel::Node* t : takeable) keepOut.push_back(worldBox(t));
    for (const vel::Rect& button : vel::testing::panelButtonBoxes(level->panel)) {
        keepOut.push_back(button);
    }
    std::vector<vel::Vec2> points;
    std::function<void(const vel::Node*)> walk = [&](const vel::Node* n) {
        if (n == level->panel) return;
        if (n != level && n->isVisible() && !n->pictureName().empty() &&
            !n->getBoundingBox().isEmpty()) {
            const vel::Vec2 c = worldCentre(n);
            bool inside = c.x < 0 || c.x > 1024 || c.y < 0 || c.y > 768;
            for (const vel::Rect& r : keepOut) {
                const vel::Rect grown{r.origin - vel::Vec2{2, 2},
                                      {r.size.width + 4, r.size.height + 4}};
                inside = inside || grown.containsPoint(c);
            }
            if (!inside) points.push_back(c);
        }
        for (const vel::Node* c : n->getChildren()) walk(c);
    };
    walk(level);
    return points;
}

class BedroomBadInputTest : public vel::testing::OpenLevelTest<Phase_1> {
protected:
    // Taps every stray point and checks that nothing changed.
    void strayTapsChangeNothing(const std::vector<const vel::Node*>& takeable) {
        const std::vector<vel::Vec2> points = strayPoints(level, takeable);
        ASSERT_FALSE(points.empty());
        seconds(0.6);  // let every running step settle first
        const std::string before = snapshot(level);
        const int taps = playCount("Tap Button.mp3");
        for (vel::Vec2 p : points) {
            tap(p);
            frames(2);
            ASSERT_EQ(snapshot(level), before) << "stage " << level->parts().stage << ": a tap at "
                                               << p.x << ',' << p.y << " changed the level";
        }
        EXPECT_EQ(playCount("Tap Button.mp3"), taps);
    }
};

TEST_F(BedroomBadInputTest, StrayTapsInEveryStageChangeNothing) {
    BedroomPlay play(level);
    {
        std::vector<const vel::Node*> tilted(level->parts().tilted.begin(),
                                             level->parts().tilted.end());
        strayTapsChangeNothing(tilted);
    }
    play.straightenPictures();
    strayTapsChangeNothing({level->parts().floorItems[0]});
    play.fillBucket();
    strayTapsChangeNothing({level->parts().dustbinItems[0]});
    play.fillDustbin();
    const std::pair<vel::Sprite * bedroom::Parts::*, int> things[] = {
        {&bedroom::Parts::pillow, Phase_1::kPillow},
        {&bedroom::Parts::phone, Phase_1::kPhone},
        {&bedroom::Parts::bedsheet, Phase_1::kBedsheet},
        {&bedroom::Parts::book, Phase_1::kBook},
        {&bedroom::Parts::toy, Phase_1::kToy}};
    for (const auto& [thing, stage] : things) {
        ASSERT_EQ(level->parts().stage, stage);
        strayTapsChangeNothing({level->parts().*thing});
        play.carryToTarget(level->parts().*thing);
        seconds(1.1);
    }
    strayTapsChangeNothing({level->parts().drawer});
    play.closeDrawer();
    strayTapsChangeNothing({level->parts().brokenGlass});

    // Inside the mirror popup: everything but the tray pictures and the close button.
    play.openJigsaw();
    {
        std::vector<const vel::Node*> takeable{level->parts().mirror->closeButton()};
        for (int k = 1; k <= 6; ++k) {
            takeable.push_back(level->parts().mirror->jigsaw.piece(k).tray);
        }
        strayTapsChangeNothing(takeable);
    }
    for (int k = 1; k <= 6; ++k) {
        play.carryPiece(*level->parts().mirror, k);
        seconds(1.0);
    }
    seconds(4.1);
    strayTapsChangeNothing({level->parts().wallHole});
    play.solveBricks();
    strayTapsChangeNothing({level->parts().duster});
    play.dust();
    strayTapsChangeNothing({level->parts().mop});
    play.mop();
    seconds(1.0);
    strayTapsChangeNothing({});
}

TEST_F(BedroomBadInputTest, ReleaseFarAwayFliesTheItemHomeAndItCanBeTakenAgain) {
    BedroomPlay play(level);
    play.straightenPictures();
    vel::Sprite* item = level->parts().floorItems[0];
    const vel::Vec2 home = item->getPosition();
    drag(worldCentre(item), {900, 700});
    EXPECT_TRUE(level->drag().dropping());
    EXPECT_FALSE(level->parts().arrows.at(bedroom::kTargetArrow)->isVisible());
    // Not takeable while it flies home.
    down(worldCentre(item));
    frames(1);
    EXPECT_FALSE(level->drag().held());
    up(worldCentre(item));
    seconds(0.5);
    EXPECT_TRUE(level->drag().idle());
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_EQ(item->getLocalZOrder(), 1);
    EXPECT_TRUE(level->parts().arrows.at(1)->isVisible());
    // Taken again and carried in.
    play.carryToTarget(item);
    seconds(0.9);
    EXPECT_EQ(level->parts().counter, 2);
}

TEST_F(BedroomBadInputTest, MissedThingsAndPiecesGoBackAndCanBeTakenAgain) {
    BedroomPlay play(level);
    play.straightenPictures();
    play.fillBucket();
    play.fillDustbin();
    // The pillow: the pillow in hand flies home, then the pillow shows again.
    drag(worldCentre(level->parts().pillow), {900, 700});
    EXPECT_FALSE(level->parts().pillow->isVisible());
    seconds(0.6);
    EXPECT_TRUE(level->parts().pillow->isVisible());
    EXPECT_EQ(level->parts().pillowInHand->getPosition(), common::kParkingPoint);
    EXPECT_EQ(level->parts().stage, Phase_1::kPillow);
    play.putThingsAway();
    play.closeDrawer();
    // A mirror piece dropped on another piece's slot flies back to the tray.
    play.openJigsaw();
    bedroom::JigsawCloseUp& mirror = *level->parts().mirror;
    const vel::Vec2 tray = toWorld(mirror.layer(), mirror.jigsaw.piece(1).tray->getPosition());
    const vel::Vec2 wrongSlot =
        toWorld(mirror.layer(), mirror.jigsaw.piece(3).slotPlace - vel::Vec2{0, 50});
    drag(tray, wrongSlot);
    EXPECT_TRUE(mirror.jigsaw.drag().dropping());
    seconds(0.35);
    EXPECT_TRUE(mirror.jigsaw.piece(1).tray->isVisible());
    EXPECT_EQ(mirror.jigsaw.placed(), 0);
    play.carryPiece(mirror, 1);
    seconds(1.0);
    EXPECT_EQ(mirror.jigsaw.placed(), 1);
}

}  // namespace
}  // namespace bedroom_test
