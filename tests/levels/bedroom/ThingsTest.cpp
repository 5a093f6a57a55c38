// The five things carried to their places through the real touch path: each lands as the level's
// table of things says, with one praise and one burst on its place, and arms the next thing (after
// the toy, the drawer).
#include <gtest/gtest.h>

#include <functional>

#include "BedroomPlay.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Praise.hpp"
#include "vel/Particles.hpp"

namespace bedroom_test {
namespace {

using bedroom::Parts;

class BedroomThingsTest : public vel::testing::OpenLevelTest<Phase_1> {
protected:
    void SetUp() override {
        OpenLevelTest::SetUp();
        BedroomPlay play(level);
        play.straightenPictures();
        play.fillBucket();
        play.fillDustbin();
        ASSERT_EQ(level->parts().stage, Phase_1::kPillow);
    }

    // The praises played so far: every clip of the bedroom's ladder.
    int praises() const {
        int n = playCount(common::kHalfAmazing.otherwise);
        for (const common::PraiseRung& rung : common::kHalfAmazing.rungs) n += playCount(rung.clip);
        return n;
    }
};

struct Landing {
    const char* name;
    vel::Sprite* Parts::*thing;  // what the finger takes
    double settle;               // the landing's length
    // Where the burst stands, what the place shows once the thing is in, and where arrow 1 then
    // points (over the next thing, or the drawer).
    std::function<vel::Vec2(const Parts&)> burstAt;
    std::function<void(const Parts&)> placeShows;
    std::function<vel::Vec2(const Parts&)> nextArrow;
    int nextStage;
};

vel::Vec2 above(const vel::Sprite* s, float dy) {
    return s->getPosition() + vel::Vec2{0.0f, dy};
}

TEST_F(BedroomThingsTest, EachThingLandsAsItsRowSaysAndArmsTheNext) {
    const common::Scale2 rest = common::layoutScale();
    const Landing landings[] = {
        {"pillow", &Parts::pillow, 1.1, [](const Parts&) { return common::designPoint(120, 435); },
         [rest](const Parts& p) {
             EXPECT_EQ(p.pillowInHand->getPosition(), common::designPoint(120, 435));
             EXPECT_FLOAT_EQ(p.pillowInHand->getScaleX(), rest.x);
         },
         [](const Parts& p) { return above(p.phone, 50); }, Phase_1::kPhone},
        {"phone", &Parts::phone, 0.1, [](const Parts& p) { return p.phoneStand->getPosition(); },
         [](const Parts& p) {
             EXPECT_EQ(p.phoneStand->pictureName(), "ph1_mobile_stand_use.png");
             EXPECT_EQ(p.phone->getScaleX(), 0.0f);
         },
         [](const Parts& p) { return above(p.bedsheet, 50); }, Phase_1::kBedsheet},
        {"bedsheet", &Parts::bedsheet, 0.6,
         [](const Parts& p) { return p.spreadBedsheet->getPosition(); },
         [](const Parts& p) {
             EXPECT_TRUE(p.spreadBedsheet->isVisible());
             EXPECT_EQ(p.bedsheet->getScaleX(), 0.0f);
         },
         [](const Parts& p) { return above(p.book, 40); }, Phase_1::kBook},
        {"book", &Parts::book, 0.6, [](const Parts& p) { return p.shelfBook->getPosition(); },
         [rest](const Parts& p) {
             EXPECT_FLOAT_EQ(p.shelfBook->getScaleX(), rest.x);
             EXPECT_EQ(p.book->getScaleX(), 0.0f);
         },
         [](const Parts& p) { return above(p.toy, 60); }, Phase_1::kToy},
        {"toy", &Parts::toy, 0.6, [](const Parts& p) { return p.placedToy->getPosition(); },
         [rest](const Parts& p) {
             EXPECT_FLOAT_EQ(p.placedToy->getScaleX(), rest.x);
             EXPECT_EQ(p.toy->getScaleX(), 0.0f);
         },
         [](const Parts&) { return common::designPoint(440, 580); }, Phase_1::kDrawer},
    };
    BedroomPlay play(level);
    const Parts& parts = level->parts();
    for (const Landing& l : landings) {
        SCOPED_TRACE(l.name);
        const int praised = praises();
        const int bursts = playCount(common::asset::kParticleSound);
        play.carryToTarget(parts.*l.thing);
        seconds(l.settle);
        ASSERT_EQ(parts.stage, l.nextStage);
        EXPECT_TRUE(level->drag().idle());
        EXPECT_EQ(praises(), praised + 1);
        EXPECT_EQ(playCount(common::asset::kParticleSound), bursts + 1);
        EXPECT_EQ(parts.buildingBurst->getPosition(), l.burstAt(parts));
        l.placeShows(parts);
        EXPECT_TRUE(parts.arrows.at(1)->isVisible());
        EXPECT_EQ(parts.arrows.at(1)->getPosition(), l.nextArrow(parts));
    }
}

}  // namespace
}  // namespace bedroom_test
