// The phase-level mechanics' edge cases as the bedroom has them, through the real touch path.
#include <gtest/gtest.h>

#include "BedroomPlay.hpp"
#include "common/InputLock.hpp"
#include "shell/Globals.hpp"

namespace bedroom_test {
namespace {

class BedroomEdgeTest : public vel::testing::OpenLevelTest<Phase_1> {
protected:
    // Stage 1 with floor item 1 armed.
    void toBucket() { BedroomPlay(level).straightenPictures(); }

    vel::Sprite* item1() const { return level->parts().floorItems[0]; }
    vel::Vec2 arrowWorld() const {
        return worldCentre(level->parts().arrows.at(bedroom::kTargetArrow));
    }
};

TEST_F(BedroomEdgeTest, ASecondFingerLeavesTheHeldItemToTheFirst) {
    toBucket();
    const vel::Vec2 home = item1()->getPosition();
    down(worldCentre(item1()), 0);
    frames(1);
    ASSERT_TRUE(level->drag().held());
    const vel::Vec2 held = item1()->getPosition();

    // A second finger comes down: no new pick, and its moves and its lifting leave the item.
    down({800, 600}, 1);
    frames(1);
    move({700, 500}, 1);
    frames(1);
    EXPECT_EQ(item1()->getPosition(), held);
    up({700, 500}, 1);
    frames(1);
    EXPECT_TRUE(level->drag().held());

    // The first finger still carries it, and its release is the miss: the item flies home.
    move({700, 500}, 0);
    frames(1);
    EXPECT_EQ(item1()->getPosition(), (vel::Vec2{700, 560}));
    up({700, 500}, 0);
    frames(1);
    EXPECT_TRUE(level->drag().dropping());
    seconds(0.6);
    EXPECT_TRUE(level->drag().idle());
    EXPECT_EQ(item1()->getPosition(), home);
    EXPECT_EQ(level->parts().counter, 1);
}

TEST_F(BedroomEdgeTest, ReleaseRightOverTheTargetDropsOnceInTheLastMove) {
    toBucket();
    down(worldCentre(item1()));
    frames(1);
    const vel::Vec2 over = arrowWorld() - vel::Vec2{0, 60};
    move(over);
    frames(1);
    EXPECT_TRUE(level->drag().dropping());
    up(over);  // finds the drag state at 2: nothing more happens
    frames(1);
    seconds(0.9);
    EXPECT_EQ(level->parts().bucketItems[0]->getOpacity(), 255);
    EXPECT_EQ(level->parts().counter, 2);
    EXPECT_EQ(playCount("item_placed.mp3"), 1);
}

TEST_F(BedroomEdgeTest, LockIgnoresNewTouchesButNotADragBegunBeforeIt) {
    // A tap during the lock does nothing.
    common::lockInput(level->parts().room, 1.5f);
    tap(worldCentre(level->parts().tilted[0]));
    EXPECT_EQ(level->parts().tilted[0]->getOpacity(), 255);
    EXPECT_EQ(level->parts().counter, 0);
    seconds(1.5);
    tap(worldCentre(level->parts().tilted[0]));
    EXPECT_EQ(level->parts().counter, 1);
    seconds(0.3);  // the blink ends on the straightened mark
    EXPECT_EQ(level->parts().tilted[0]->getOpacity(), 254);

    // A drag begun before the lock goes on to its drop.
    for (int k = 2; k <= 4; ++k) tap(worldCentre(level->parts().tilted[k - 1]));
    seconds(0.6);
    ASSERT_EQ(level->parts().stage, Phase_1::kFloorItems);
    down(worldCentre(item1()));
    frames(1);
    common::lockInput(level->parts().room, 1.5f);
    move(arrowWorld() - vel::Vec2{0, 60});
    frames(1);
    EXPECT_TRUE(level->drag().dropping());
    up(arrowWorld());
    seconds(0.9);
    EXPECT_EQ(level->parts().counter, 2);
}

TEST_F(BedroomEdgeTest, DragBelowTheFloorHoldsTheItemAt210) {
    toBucket();
    down(worldCentre(item1()));
    frames(1);
    move({400, 20});
    frames(1);
    EXPECT_EQ(item1()->getPosition(), (vel::Vec2{400, 210}));
    up({400, 20});
    seconds(0.6);
}

TEST_F(BedroomEdgeTest, PulsingTargetIsTestedWithItsCurrentBox) {
    toBucket();
    down(worldCentre(item1()));
    frames(1);
    // Hold the item so that its bottom edge lies 22 above the arrow's centre: inside the arrow's
    // box at the top of its pulse (24 above at 0.6), outside it at the bottom (20 at 0.5).
    vel::Sprite* arrow = level->parts().arrows.at(bedroom::kTargetArrow);
    const float halfItem = item1()->getBoundingBox().size.height / 2;
    const float halfArrow = arrow->getContentSize().height / 2;
    const vel::Vec2 at = arrowWorld() + vel::Vec2{0, 22.0f - 60.0f + halfItem};
    // Start while the arrow is at the small end of its pulse.
    for (int i = 0; i < 60 && halfArrow * arrow->getScaleY() >= 21.0f; ++i) frames(1);
    bool missedWhileSmall = false;
    bool droppedWhileLarge = false;
    for (int i = 0; i < 90 && level->drag().held(); ++i) {
        const float top = halfArrow * arrow->getScaleY();
        move(at + vel::Vec2{static_cast<float>(i % 2), 0});
        if (top < 22.0f && level->drag().held()) missedWhileSmall = true;
        if (!level->drag().held()) droppedWhileLarge = top >= 22.0f;
        frames(1);
    }
    EXPECT_TRUE(missedWhileSmall);
    EXPECT_TRUE(droppedWhileLarge);
    up(at);
    seconds(1.0);
}

TEST_F(BedroomEdgeTest, SecondPraiseStopsTheFirst) {
    vel::Audio::instance().clearCalls();
    tap(worldCentre(level->parts().tilted[0]));
    tap(worldCentre(level->parts().tilted[1]));
    const auto& calls = vel::Audio::instance().calls();
    unsigned first = 0;
    bool stoppedBeforeSecond = false;
    for (const vel::AudioCall& c : calls) {
        const bool praise = c.file == "amzing.mp3" || c.file == "GOOD_JOB.mp3" ||
                            c.file == "owsome.mp3" || c.file == "perfect.mp3" ||
                            c.file == "Well_Done.mp3";
        if (c.op == "playEffect" && praise && first == 0) {
            first = c.id;
        } else if (c.op == "stopEffect" && first != 0 && c.id == first) {
            stoppedBeforeSecond = true;
        } else if (c.op == "playEffect" && praise) {
            EXPECT_TRUE(stoppedBeforeSecond) << "second praise without stopping the first";
        }
    }
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(stoppedBeforeSecond);
    EXPECT_NE(level->praise.lastId(), first);
    EXPECT_FALSE(vel::Audio::instance().isEffectPlaying(first));
    EXPECT_TRUE(vel::Audio::instance().isEffectPlaying(level->praise.lastId()));
}

TEST_F(BedroomEdgeTest, PraiseLadderOddsOverASeededRun) {
    vel::Random::instance().seed(77);
    vel::Audio::instance().clearCalls();
    const int runs = 60000;
    for (int i = 0; i < runs; ++i) level->play_vocal();
    const struct {
        const char* clip;
        double odds;
    } ladder[] = {{"amzing.mp3", 1.0 / 2},
                  {"GOOD_JOB.mp3", 1.0 / 6},
                  {"owsome.mp3", 1.0 / 12},
                  {"perfect.mp3", 1.0 / 20},
                  {"Well_Done.mp3", 1.0 / 5}};
    int total = 0;
    for (const auto& rung : ladder) {
        const int n = playCount(rung.clip);
        total += n;
        EXPECT_NEAR(n / static_cast<double>(runs), rung.odds, 0.008) << rung.clip;
    }
    EXPECT_EQ(total, runs);
}

TEST_F(BedroomEdgeTest, SecondFingerOnTheCloseButtonEndsTheHeldPiece) {
    // Up to the mirror, then a piece in hand while another finger abandons the popup.
    BedroomPlay play(level);
    play.toTheMirror();
    play.openJigsaw();
    bedroom::JigsawCloseUp& mirror = *level->parts().mirror;
    const vel::Vec2 tray = toWorld(mirror.layer(), mirror.jigsaw.piece(1).tray->getPosition());
    down(tray, 0);
    frames(1);
    ASSERT_TRUE(mirror.jigsaw.drag().held());
    tap(worldCentre(mirror.closeButton()), 1);  // a second finger on the close button
    seconds(0.5);                               // bounce 0.3 s, fly-away 0.1 s
    EXPECT_FALSE(mirror.isOpen());
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_TRUE(mirror.jigsaw.drag().idle());
    move({500, 500}, 0);  // later moves and the release reach nothing
    frames(1);
    up({500, 500}, 0);
    frames(1);
    EXPECT_EQ(level->parts().stage, Phase_1::kMirror);
    EXPECT_TRUE(level->parts().arrows.at(1)->isVisible());
    // The broken glass opens a fresh jigsaw.
    play.solveMirror();
}

}  // namespace
}  // namespace bedroom_test
