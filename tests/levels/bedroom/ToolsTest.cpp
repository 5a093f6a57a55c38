// The duster and the mop through real touches: the opacity left after n rubs (the gate and the
// clean threshold), the bar, a release and a second pick, the mop's y-400 floor, and the sound and
// frame throttles.
#include <gtest/gtest.h>

#include <vector>

#include "BedroomPlay.hpp"

namespace bedroom_test {
namespace {

class BedroomToolsTest : public vel::testing::OpenLevelTest<Phase_1> {
protected:
    void SetUp() override {
        OpenLevelTest::SetUp();
        BedroomPlay play(level);
        play.toTheMirror();
        play.solveMirror();
        play.solveBricks();
        ASSERT_EQ(level->parts().stage, Phase_1::kDuster);
    }

    // One touch move at `at` (wobbling by a point so that every move is a new position).
    void rubAt(vel::Vec2 at, int i) {
        move(at + vel::Vec2{static_cast<float>(i % 2), 0});
        frames(1);
    }
};

struct Checkpoint {
    int rubs;     // rubs so far on this dirt
    int opacity;  // what is left of it
};

TEST_F(BedroomToolsTest, RubTableBarAndReleaseThroughTheDuster) {
    BedroomPlay play(level);
    vel::Sprite* web = level->parts().cobwebs[0];
    down(worldCentre(level->parts().duster));
    frames(1);
    const Checkpoint table[] = {{1, 251}, {10, 215}, {38, 103}, {39, 0}, {45, 0}};
    int rubs = 0;
    std::vector<int> soundFrames;
    int sounds = playCount("Web_Clean.mp3");
    for (const Checkpoint& c : table) {
        while (rubs < c.rubs) {
            rubAt(play.dusterPointFor(1), rubs++);
            if (playCount("Web_Clean.mp3") > sounds) {
                sounds = playCount("Web_Clean.mp3");
                soundFrames.push_back(rubs);
            }
        }
        EXPECT_EQ(web->getOpacity(), c.opacity) << "after " << c.rubs << " rubs";
    }
    // Only the 39 rubs that found the cobweb fill the bar, by 0.86 % each.
    EXPECT_NEAR(level->parts().bar.percent(), 39 * 0.86f, 1e-3f);
    EXPECT_FALSE(level->parts().arrows.at(1)->isVisible());
    ASSERT_GE(soundFrames.size(), 2u);
    for (std::size_t i = 1; i < soundFrames.size(); ++i) {
        EXPECT_GE((soundFrames[i] - soundFrames[i - 1]) / 60.0, 0.42 - 1e-9);
    }

    // Partly clean cobweb 2, let go, and pick the duster again: both are kept.
    for (int i = 0; i < 20; ++i) rubAt(play.dusterPointFor(2), i);
    EXPECT_EQ(level->parts().cobwebs[1]->getOpacity(), 255 - 80);
    up(play.dusterPointFor(2));
    frames(1);
    EXPECT_TRUE(level->parts().arrows.at(3)->isVisible());  // uncleaned webs keep their arrows
    seconds(0.55);
    EXPECT_TRUE(level->drag().idle());
    const float bar = level->parts().bar.percent();
    EXPECT_NEAR(bar, 59 * 0.86f, 1e-3f);
    down(worldCentre(level->parts().duster));
    frames(1);
    rubAt(play.dusterPointFor(2), 0);
    EXPECT_EQ(level->parts().cobwebs[1]->getOpacity(), 255 - 84);
    EXPECT_NEAR(level->parts().bar.percent(), bar + 0.86f, 1e-3f);
    up(play.dusterPointFor(2));
    frames(1);
}

TEST_F(BedroomToolsTest, MopFloorRubTableAndThrottles) {
    BedroomPlay play(level);
    play.dust();
    ASSERT_EQ(level->parts().stage, Phase_1::kMop);
    down(worldCentre(level->parts().mop));
    frames(1);

    // Below y 400 the finger counts as 400: the mop at 200, its hit node at 50 (short of the
    // floor dust, which takes no rub).
    move({600, 120});
    frames(1);
    EXPECT_EQ(level->parts().mop->getPosition(), (vel::Vec2{563, 200}));
    EXPECT_EQ(level->parts().hitNode->getPosition(), (vel::Vec2{553, 50}));
    EXPECT_EQ(level->parts().floorDust->getOpacity(), 255);

    const Checkpoint table[] = {{1, 254}, {100, 155}, {154, 101}, {155, 0}};
    int rubs = 0;
    std::vector<int> soundFrames, animationFrames;
    int sounds = playCount("Web_Clean.mp3");
    for (const Checkpoint& c : table) {
        while (rubs < c.rubs) {
            const bool standIdle =
                level->parts().mopFrames.guard()->getNumberOfRunningActions() == 0;
            rubAt(play.mopPoint(), rubs++);
            if (standIdle && level->parts().mopFrames.guard()->getNumberOfRunningActions() > 0) {
                animationFrames.push_back(rubs);
            }
            if (playCount("Web_Clean.mp3") > sounds) {
                sounds = playCount("Web_Clean.mp3");
                soundFrames.push_back(rubs);
                const vel::Vec2 dustAt = level->parts().mop->getPosition() + vel::Vec2{-10, -150};
                EXPECT_EQ(level->parts().dustParticles->getPosition(), dustAt);
            }
        }
        EXPECT_EQ(level->parts().floorDust->getOpacity(), c.opacity)
            << "after " << c.rubs << " rubs";
    }
    EXPECT_EQ(level->parts().stage, Phase_1::kDone);
    EXPECT_NEAR(level->parts().bar.percent(), 155 * 0.63f, 1e-3f);
    ASSERT_GE(soundFrames.size(), 2u);
    for (std::size_t i = 1; i < soundFrames.size(); ++i) {
        EXPECT_GE((soundFrames[i] - soundFrames[i - 1]) / 60.0, 0.42 - 1e-9);
    }
    ASSERT_GE(animationFrames.size(), 2u);
    for (std::size_t i = 1; i < animationFrames.size(); ++i) {
        EXPECT_GE((animationFrames[i] - animationFrames[i - 1]) / 60.0, 1.2 - 1e-9);
    }
    up(play.mopPoint());
    frames(1);
}

}  // namespace
}  // namespace bedroom_test
