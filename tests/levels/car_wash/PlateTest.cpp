// The car wash's tool plate: its four tools in their order (brush, soap, sponge, punch tool), each
// shown back on the plate at its end and leaving with it; the rub steps of the brush and the
// sponge and the brush's gate; the soap counting each foam once; the punch tool back on the plate
// after each dent, picked anew for the next with the rings over the dents left; a release that
// keeps the work done; and the brush's 1.2 hit node kept until the polish towel.
#include <gtest/gtest.h>

#include "CarWashFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"

namespace car_wash_test {
namespace {

class PlateTest : public CarWashEdgeTest {
protected:
    vel::Sprite* plateTool(int t) const { return parts().plateTools.tool(t); }
    vel::Sprite* inHand(int t) const { return parts().plateTools.carried(t); }
    vel::Sprite* dent(int n) const { return parts().dents[static_cast<std::size_t>(n - 1)]; }
    // Plate tool t at its end: back on the plate at once (254, its copy parked); 1 s later it
    // leaves with the plate, 800 to the right in 0.5 s.
    void expectLeavesWithThePlate(int t) {
        const vel::Vec2 rest = common::designPoint(car_wash::kPlateToolRest);
        EXPECT_TRUE(parts().plateTools.finished(t)) << "tool " << t;
        EXPECT_TRUE(plateTool(t)->isVisible()) << "tool " << t;
        EXPECT_EQ(plateTool(t)->getPosition(), rest) << "tool " << t;
        EXPECT_EQ(plateTool(t)->getOpacity(), common::kUsed) << "tool " << t;
        EXPECT_EQ(inHand(t)->getPosition(), common::kParkingPoint) << "tool " << t;
        seconds(1.0 - 3.0 / 60);
        EXPECT_EQ(plateTool(t)->getPosition(), rest) << "tool " << t << ": its wait";
        seconds(0.5 + 3.0 / 60);
        EXPECT_EQ(plateTool(t)->getPosition(),
                  common::designPoint(car_wash::kPlateToolRest + car_wash::kPlateAway))
            << "tool " << t;
        // The plate beside it, within a frame of its move (its sound is a step of its own).
        const vel::Vec2 plateAway =
            common::designPoint(car_wash::kPlateRest + car_wash::kPlateAway);
        EXPECT_LT(parts().plate->getPosition().distance(plateAway), 800.0f / 30 + 0.01f)
            << "tool " << t;
    }
    // A new visit of the level, in place of the one open.
    void reopen() {
        level = openLevel();
        ASSERT_NE(level, nullptr);
        play = std::make_unique<CarWashPlay>(level);
    }
    // The finger's moves to and fro on `target` while `going`; their count.
    template <class F>
    int rubOn(int t, vel::Vec2 target, F going) {
        return rubWhile(play->plateFingerFor(t, target), 200, going);
    }
};

// Each plate tool's work, then where the stage switch goes: after the brush the soap on the
// plate, after the soap the shower, after the sponge the welder, after the punch tool the water
// machine.
TEST_F(PlateTest, TheFourToolsComeInTheirOrderAndEachLeavesWithThePlate) {
    jumpTo(L::kPlate, L::kBrush);
    play->pickPlateTool(L::kBrush);
    for (vel::Sprite* dirt : parts().brushDirts) {
        rubOn(L::kBrush, dirt->getPosition(), [dirt] { return !common::isCleaned(dirt); });
    }
    play->lift();
    expectLeavesWithThePlate(L::kBrush);
    EXPECT_EQ(level->stage(), L::kPlate);
    EXPECT_EQ(level->toolIndex(), L::kSoap);

    play->showFoams();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->stage(), L::kRinsing);
    EXPECT_EQ(plateTool(L::kSoap)->getPosition(),
              common::designPoint(car_wash::kPlateToolRest + car_wash::kPlateAway));

    jumpTo(L::kPlate, L::kSponge);
    play->pickPlateTool(L::kSponge);
    vel::Sprite* dirt = parts().spongeDirt;
    rubWhile(toWorld(level, dirt->getPosition()), 200, [dirt] { return !common::isCleaned(dirt); });
    play->lift();
    expectLeavesWithThePlate(L::kSponge);
    EXPECT_EQ(level->stage(), L::kWelding);

    jumpTo(L::kPlate, L::kPunch);
    play->punchDents();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->stage(), L::kDrying);
    EXPECT_EQ(plateTool(L::kPunch)->getPosition(),
              common::designPoint(car_wash::kPlateToolRest + car_wash::kPlateAway));
}

struct RubCase {
    const char* name;
    int tool;
    int from;   // the target's opacity before the first rub
    int moves;  // rub steps until it is clean (0: none takes)
};

TEST_F(PlateTest, TheBrushAndTheSpongeRubDownByTheirStepsFromTheirGate) {
    const RubCase cases[] = {
        {"brush from 255", L::kBrush, 255, 49},
        {"brush below its gate", L::kBrush, 9, 0},
        {"sponge from 255", L::kSponge, 255, 82},
    };
    for (const RubCase& c : cases) {
        reopen();
        jumpTo(L::kPlate, c.tool);
        vel::Sprite* target = c.tool == L::kBrush ? parts().brushDirts[2] : parts().spongeDirt;
        target->setOpacity(static_cast<std::uint8_t>(c.from));
        play->pickPlateTool(c.tool);
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        // The brush by its hit node, the sponge by its own box.
        const vel::Vec2 on = c.tool == L::kBrush
                                 ? play->plateFingerFor(c.tool, target->getPosition())
                                 : toWorld(level, target->getPosition());
        if (c.moves == 0) {
            rubWhile(on, 10, [] { return true; });
            EXPECT_EQ(target->getOpacity(), c.from) << c.name << ": untouched";
        } else {
            const int moves = rubWhile(on, 100, [target] { return !common::isCleaned(target); });
            EXPECT_EQ(moves, c.moves) << c.name;
            EXPECT_EQ(target->getPosition(), common::kParkingPoint) << c.name << ": parked";
        }
        play->lift();
    }
}

TEST_F(PlateTest, TheSoapCountsEachFoamOnce) {
    jumpTo(L::kPlate, L::kSoap);
    play->pickPlateTool(L::kSoap);
    vel::Sprite* foam = parts().foams[33];
    const vel::Vec2 on = play->plateFingerFor(L::kSoap, foam->getPosition());
    const int pops = playCount(common::asset::kBubblePop);
    move(on);
    frames(1);
    EXPECT_TRUE(foam->isVisible());
    const int shown = parts().foamsShown;
    EXPECT_GE(shown, 1);
    EXPECT_EQ(playCount(common::asset::kBubblePop), pops + 1) << "one pop for the move";
    for (int i = 1; i <= 4; ++i) {
        move(on + vel::Vec2{static_cast<float>(i % 2), 0});
        frames(1);
    }
    EXPECT_EQ(parts().foamsShown, shown) << "a foam already shown is skipped";
    play->lift();
    EXPECT_TRUE(foam->isVisible()) << "shown for good";
    EXPECT_FALSE(parts().plateTools.finished(L::kSoap));
}

TEST_F(PlateTest, ThePunchToolGoesBackToThePlateAfterEachDentAndIsPickedAnew) {
    jumpTo(L::kPlate, L::kPunch);
    play->pickPlateTool(L::kPunch);
    move(play->plateFingerFor(L::kPunch, dent(1)->getPosition()));
    frames(1);
    EXPECT_TRUE(common::isCleaned(dent(1)));
    EXPECT_EQ(parts().punched, 0) << "counted after its punches";
    EXPECT_EQ(inHand(L::kPunch)->getPosition(), (dent(1)->getPosition() + vel::Vec2{45, -25}));
    // The finger moves on over the next dent: the tool is down on the first, nothing happens.
    move(play->plateFingerFor(L::kPunch, dent(2)->getPosition()));
    frames(1);
    EXPECT_TRUE(common::isTakeable(dent(2)));
    EXPECT_EQ(inHand(L::kPunch)->getPosition(), (dent(1)->getPosition() + vel::Vec2{45, -25}));
    play->lift();
    EXPECT_FALSE(parts().plateTools.held());
    const int punches = playCount("PunchSound.mp3");
    seconds(0.7 + 2.0 / 60);
    EXPECT_EQ(playCount("PunchSound.mp3"), punches + 1) << "up again after 0.7 s";
    seconds(0.2 + 1.0 / 60);
    EXPECT_EQ(parts().punched, 1);
    EXPECT_TRUE(plateTool(L::kPunch)->isVisible()) << "back on the plate";
    EXPECT_EQ(plateTool(L::kPunch)->getPosition(), common::designPoint(car_wash::kPlateToolRest));
    EXPECT_EQ(inHand(L::kPunch)->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(common::isTakeable(plateTool(L::kPunch)));
    // Picked anew: the rings over the seven dents left, none over the first (past the blink's
    // hidden half).
    play->pickPlateTool(L::kPunch);
    seconds(0.55);
    EXPECT_FALSE(level->frame.rings.at(1)->isVisible());
    for (int n = 2; n <= car_wash::kDentCount; ++n) {
        EXPECT_TRUE(level->frame.rings.at(n)->isVisible()) << n;
        EXPECT_EQ(level->frame.rings.at(n)->getPosition(), dent(n)->getPosition()) << n;
    }
    move(play->plateFingerFor(L::kPunch, dent(2)->getPosition()));
    frames(1);
    EXPECT_TRUE(common::isCleaned(dent(2)));
    play->lift();
}

TEST_F(PlateTest, AReleaseKeepsTheWorkAndShowsThePlateToolAtOnce) {
    jumpTo(L::kPlate, L::kBrush);
    play->pickPlateTool(L::kBrush);
    EXPECT_FALSE(plateTool(L::kBrush)->isVisible()) << "hidden while its copy is held";
    vel::Sprite* dirt = parts().brushDirts[0];
    for (int i = 0; i < 10; ++i) {
        move(play->plateFingerFor(L::kBrush, dirt->getPosition()) +
             vel::Vec2{static_cast<float>(i % 2), 0});
        frames(1);
    }
    const int left = dirt->getOpacity();
    EXPECT_EQ(left, 255 - 50);
    move({900, 700});
    frames(1);
    up({900, 700});
    frames(1);
    EXPECT_TRUE(plateTool(L::kBrush)->isVisible());
    EXPECT_EQ(plateTool(L::kBrush)->getPosition(), common::designPoint(car_wash::kPlateToolRest));
    EXPECT_EQ(inHand(L::kBrush)->getPosition(), common::kParkingPoint);
    EXPECT_TRUE(common::isTakeable(plateTool(L::kBrush)));
    EXPECT_EQ(dirt->getOpacity(), left);
    play->pickPlateTool(L::kBrush);
    move(play->plateFingerFor(L::kBrush, dirt->getPosition()));
    frames(1);
    EXPECT_EQ(dirt->getOpacity(), left - 5) << "on from where it was";
    play->lift();
}

TEST_F(PlateTest, TheBrushsHitNodeScaleStaysUntilThePolishTowel) {
    jumpTo(L::kPlate, L::kBrush);
    play->pickPlateTool(L::kBrush);
    EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleX(), 1.2f);
    play->lift();
    const int tools[] = {L::kShower, L::kWelder, L::kWaterMachine, L::kFloorTool};
    const int stages[] = {L::kRinsing, L::kWelding, L::kDrying, L::kSweeping};
    for (std::size_t k = 0; k < 4; ++k) {
        jumpTo(stages[k]);
        play->pickTool(tools[k]);
        EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleX(), 1.2f) << "tool " << tools[k];
        play->lift();
    }
    jumpTo(L::kPolishing);
    play->pickTool(L::kPolishTowel);
    EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(level->frame.hitNode->getScaleY(), 1.0f);
    play->lift();
}

}  // namespace
}  // namespace car_wash_test
