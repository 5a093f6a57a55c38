// The placeholder sizes keep every target of the bathroom reachable: every hotspot has a point on
// the screen that no earlier hotspot and no panel button covers; every tray picture can be
// picked and every piece reaches its slot with the finger on the screen and above its floor; the
// germs, tools, pump and taps lie on the screen; every tool's hit node reaches every checkpoint or
// dirt of its task with the finger on the screen and above the tool's floor. The sizes are read
// through the engine from the level's own nodes; the tools' offsets are read from where the level
// puts the hit node for a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BathroomPlay.hpp"
#include "Reach.hpp"
#include "ToiletPopup.hpp"
#include "common/Jigsaw.hpp"
#include "common/Layout.hpp"
#include "shell/SettingPanel.hpp"

namespace bathroom_test {
namespace {

class BathroomReachTest : public BathroomTest {
protected:
    void SetUp() override {
        BathroomTest::SetUp();
        level = openBathroom();
        ASSERT_NE(level, nullptr);
        panelButtons = vel::testing::panelButtonBoxes(level->panel);
    }

    // Every tray picture can be picked where it rests, and every piece, 50 above a finger on
    // the screen and at `floorY` or above in the popup's space, meets its own slot.
    void expectJigsawPlayable(const bathroom_clean::PanelJigsaw& jigsaw, float floorY) {
        const int count = jigsaw.jigsaw().count();
        ASSERT_GT(count, 0);
        std::vector<vel::Rect> earlier = panelButtons;
        for (int k = 1; k <= count; ++k) {
            const vel::Rect tray = worldBox(jigsaw.piece(k).tray);
            EXPECT_TRUE(hasFreePoint(tray, earlier)) << "tray picture " << k;
            earlier.push_back(tray);
        }
        const vel::Vec2 lo = jigsaw.layer()->convertToNodeSpace({0, 0});
        const vel::Vec2 hi = jigsaw.layer()->convertToNodeSpace({1024, 768});
        for (int k = 1; k <= count; ++k) {
            const common::JigsawPiece& p = jigsaw.piece(k);
            vel::Vec2 finger = p.slot->getBoundingBox().center() - vel::Vec2{0, 50};
            finger.x = std::clamp(finger.x, lo.x, hi.x);
            finger.y = std::clamp(finger.y, std::max(lo.y, floorY), hi.y);
            const vel::Vec2 saved = p.drag->getPosition();
            p.drag->setPosition(finger + vel::Vec2{0, 50});
            EXPECT_TRUE(common::snapReached(p.drag, p.slot)) << "piece " << k << " cannot snap";
            p.drag->setPosition(saved);
        }
    }

    void expectOnScreen(vel::Vec2 world, const char* what, int k = 0) {
        EXPECT_TRUE(kScreen.containsPoint(world))
            << what << " " << k << " at " << world.x << ", " << world.y;
    }

    Phase_3* level = nullptr;
    std::vector<vel::Rect> panelButtons;
};

TEST_F(BathroomReachTest, EveryHotspotHasAFreePointOnTheScreen) {
    std::vector<vel::Rect> earlier = panelButtons;
    for (const vel::Sprite* box :
         {level->parts().toiletHotspot, level->parts().bathtubHotspot, level->parts().basinDirt}) {
        EXPECT_TRUE(hasFreePoint(worldBox(box), earlier)) << box->pictureName();
        earlier.push_back(worldBox(box));
    }
}

// A tap on the toilet or the bathtub where the room draws it opens it: each hidden hotspot holds
// at least nine tenths of its picture's part on the screen, and no point of another hotspot's
// picture or of a panel button (a tap there is meant for that one).
TEST_F(BathroomReachTest, TheHotspotsCoverTheToiletAndTheBathtubAsDrawn) {
    const vel::Rect toilet = worldBox(level->parts().toilet);
    const vel::Rect bathtub = worldBox(level->parts().bathtub);
    const vel::Rect basin = worldBox(level->parts().washBasin);
    const vel::Rect basinDirt = worldBox(level->parts().basinDirt);
    struct Case {
        const vel::Sprite* box;
        vel::Rect picture;
        std::vector<vel::Rect> others;
    };
    const Case cases[] = {{level->parts().toiletHotspot, toilet, {bathtub, basin, basinDirt}},
                          {level->parts().bathtubHotspot, bathtub, {toilet, basin, basinDirt}}};
    for (const Case& c : cases) {
        const vel::Rect box = worldBox(c.box);
        EXPECT_GE(1.0f - visibleFraction(c.picture, {box}), 0.9f) << c.box->pictureName();
        for (const vel::Rect& other : c.others) {
            EXPECT_FALSE(box.intersectsRect(other))
                << c.box->pictureName() << " reaches a picture at (" << other.midX() << ", "
                << other.midY() << ")";
        }
        for (const vel::Rect& button : panelButtons) {
            EXPECT_FALSE(box.intersectsRect(button)) << c.box->pictureName();
        }
    }
    // Taps near the pictures' far corners open them.
    tap({190, 430});
    ASSERT_TRUE(bathtubPopup(level).up()) << "the bathtub's upper-left corner";
    seconds(2.6);
    tap(worldCentre(bathtubPopup(level).closeButton()));
    seconds(1.0);
    ASSERT_FALSE(isPlayAreaPopupOpen);
    tap({20, 120});
    EXPECT_TRUE(toiletJigsaw(level).up()) << "the toilet's lower-left corner";
}

TEST_F(BathroomReachTest, BothJigsawsCanBeSolved) {
    tap(worldCentre(level->parts().toiletHotspot));
    seconds(2.2);
    const bathroom_clean::ToiletJigsaw& j = toiletJigsaw(level);
    expectJigsawPlayable(j, 90.0f);
    expectOnScreen(worldCentre(j.closeButton()), "toilet jigsaw close button");
    // The toilet tap's box lies on the screen.
    expectOnScreen(toWorld(level, common::designPoint(568, 409)), "toilet tap box");
    tap(worldCentre(j.closeButton()));
    seconds(1.0);

    BathroomPlay(level).openBathtub();
    const bathroom_clean::BathTub& b = bathtubPopup(level);
    expectJigsawPlayable(b, 150.0f);
    expectOnScreen(worldCentre(b.closeButton()), "bathtub close button");
}

TEST_F(BathroomReachTest, EveryToiletGermToolCheckpointAndThePumpCanBeReached) {
    BathroomPlay play(level);
    play.solveToiletJigsaw();
    play.openToiletPopup();
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    const vel::Rect close = worldBox(t.closeButton());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(hasFreePoint(worldBox(t.parts().germs[k - 1]), {close})) << "germ " << k;
    }
    tap(worldCentre(t.parts().germs[0]));
    seconds(1.6);
    expectOnScreen(worldCentre(t.parts().germPanel.closeButton()), "germ panel close button");
    for (int k = 1; k <= 5; ++k)
        expectOnScreen(worldCentre(t.parts().germPanel.parts().germs[k - 1]), "panel germ", k);
    tap(worldCentre(t.parts().germPanel.closeButton()));
    seconds(1.0);
    play.killGerms();

    const float floors[3] = {150.0f, 250.0f, 250.0f};
    for (int k = 1; k <= 3; ++k) {
        const vel::Rect rest = worldBox(t.parts().tools[k - 1]);
        EXPECT_TRUE(hasFreePoint(rest, {close})) << "tool " << k;
        // Pick the tool and read the offset from the finger to the hit node.
        down(worldCentre(t.parts().tools[k - 1]));
        frames(1);
        ASSERT_TRUE(t.parts().toolSet.drag().held());
        if (k > 1) level->parts().toiletPopup->placeCheckpoints(2);
        for (int c = 1; c <= 20; ++c) {
            const vel::Vec2 finger = play.toiletFingerFor(play.toiletCheckpointWorld(c));
            EXPECT_TRUE(finger.x >= 0 && finger.x <= 1024 && finger.y >= floors[k - 1] &&
                        finger.y <= 768)
                << "tool " << k << " cannot reach checkpoint " << c << " (finger " << finger.x
                << ", " << finger.y << ")";
        }
        up(worldCentre(t.parts().tools[k - 1]));
        frames(1);
        seconds(1.0);
        play.useToiletTool(k);
        seconds(1.9);
    }

    // The pump: carried onto arrow 4 with the finger at y 400 or above; grabbed and pulled more
    // than 80 down to y 585 or below.
    down(worldCentre(t.parts().tools[3]));
    frames(1);
    const vel::Vec2 finger =
        play.toiletFingerFor(toWorld(level, level->parts().arrows.at(4)->getPosition()));
    EXPECT_TRUE(finger.x >= 0 && finger.x <= 1024 && finger.y >= 400 && finger.y <= 768)
        << finger.x << ", " << finger.y;
    up(finger);
    frames(1);
    t.parts().pump->setVisible(true);
    const vel::Rect pump = worldBox(t.parts().pump);
    EXPECT_TRUE(hasFreePoint(pump, {close}));
    EXPECT_GE(pump.maxY() - 81.0f, 150.0f);
    EXPECT_LE(std::min(pump.maxY(), 768.0f) - 81.0f, 585.0f);
}

// The germs on the toilet are drawn under toilet 1 and the dirt layer (z 0 against 1): neither
// covers any part of a germ anywhere along its wander.
TEST_F(BathroomReachTest, NothingDrawnOverTheToiletHidesItsGerms) {
    BathroomPlay play(level);
    play.solveToiletJigsaw();
    play.openToiletPopup();
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    std::vector<const vel::Node*> over;
    for (const vel::Node* n : t.layer()->getChildren()) {
        if (n->getLocalZOrder() > 0 && n->isVisible()) over.push_back(n);
    }
    ASSERT_EQ(over.size(), 2u) << "toilet 1 and the dirt layer";
    // The longest wander takes 6 s; every frame of two rounds.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        for (int k = 1; k <= 5; ++k) {
            const vel::Rect germ = worldBox(t.parts().germs[k - 1]);
            for (const vel::Node* n : over) {
                ASSERT_FALSE(germ.intersectsRect(worldBox(n)))
                    << "germ " << k << " under " << n->pictureName() << " at frame " << frame;
            }
        }
        frames(1);
    }
}

// The checkpoints are invisible: they lie under the popup's frame (z -1000 against 0), so the
// frame holds the whole box of every checkpoint of both sets.
TEST_F(BathroomReachTest, TheToiletPopupsFrameHidesEveryCheckpoint) {
    BathroomPlay play(level);
    play.solveToiletJigsaw();
    play.openToiletPopup();
    const bathroom_clean::ToiletPopup& t = toiletPopup(level);
    const vel::Node* frame = nullptr;
    for (const vel::Node* n : t.layer()->getChildren()) {
        if (n->pictureName() == "ph3_mini2_bg.png") frame = n;
    }
    ASSERT_NE(frame, nullptr);
    const vel::Rect drawn = worldBox(frame);
    for (int set = 1; set <= 2; ++set) {
        level->parts().toiletPopup->placeCheckpoints(set);
        for (int k = 1; k <= t.parts().checkpoints.size(); ++k) {
            const vel::Rect box = worldBox(t.parts().checkpoints.at(k));
            EXPECT_TRUE(drawn.containsPoint(box.origin) &&
                        drawn.containsPoint({box.maxX(), box.maxY()}))
                << "set " << set << ", checkpoint " << k << " shows at (" << box.midX() << ", "
                << box.midY() << ")";
        }
    }
}

TEST_F(BathroomReachTest, EveryBasinDirtAndTheTapCanBeReached) {
    BathroomPlay play(level);
    play.openBasin();
    const bathroom_clean::WashBasin& w = basinPopup(level);
    const vel::Rect close = worldBox(w.closeButton());
    const vel::Node* popup = w.layer();
    EXPECT_TRUE(hasFreePoint(worldBox(w.parts().tools[0]), {close}));
    // The hit node stands at the popup point + (-45, 134) with tool 1, (-45, 130) with tool 2,
    // the popup point at y 150 or above.
    auto reachable = [&](const vel::Sprite* dirt, vel::Vec2 lift) {
        const vel::Rect box = dirt->getBoundingBox();
        const vel::Vec2 p = box.center() - lift;
        const vel::Vec2 world = popup->convertToWorldSpace({p.x, std::max(p.y, 150.0f)});
        const vel::Vec2 hit = vel::Vec2{p.x, std::max(p.y, 150.0f)} + lift;
        return kScreen.containsPoint(world) && box.containsPoint(hit);
    };
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(reachable(w.parts().greenDirts[k - 1], {-45, 134})) << "green dirt " << k;
    }
    for (int s = 1; s <= 2; ++s) EXPECT_TRUE(reachable(w.parts().stains[s - 1], {-45, 130})) << s;
    // Tool 2 rests where tool 1 did; the tap's square lies on the screen.
    expectOnScreen(play.basinWorld(common::designPoint(500, 522)), "basin tap");
}

}  // namespace
}  // namespace bathroom_test
