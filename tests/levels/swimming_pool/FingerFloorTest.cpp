// The pool's finger floor: while a touch moves, a y below 150 is raised to 165 (not to 150) for
// everything the child holds, the hit node following the raised finger; a touch that begins
// below the floor is taken where it is.
#include <gtest/gtest.h>

#include <optional>

#include "PoolPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace swimming_pool_test {
namespace {

struct Held {
    const char* name;
    int stage;
    int tool;
    // What the finger takes and drags (the tool, the jar in use, junk item 1).
    vel::Sprite* (*sprite)(const swimming_pool::Parts&);
    vel::Vec2 fromFinger;  // where it stands from the finger while moved
    std::optional<vel::Vec2> hitFinger =
        std::nullopt;  // the hit node from the finger (none: unused)
    vel::Vec2 pickAt;  // where the pick puts it from the finger
};

void PrintTo(const Held& h, std::ostream* os) {
    *os << h.name;
}

vel::Sprite* toolOf(const swimming_pool::Parts& p, int k) {
    return p.tools[static_cast<std::size_t>(k - 1)];
}

const Held kHeld[] = {
    {.name = "Tongs",
     .stage = L::kLitter,
     .tool = L::kTongs,
     .sprite = [](const swimming_pool::Parts& p) { return toolOf(p, L::kTongs); },
     .fromFinger = kTongsLift,
     .hitFinger = kTongsHit,
     .pickAt = {-30, 0}},
    {.name = "Junk",
     .stage = L::kJunk,
     .tool = L::kTongs,
     .sprite = [](const swimming_pool::Parts& p) { return p.junk[0]; },
     .fromFinger = kJunkLift,
     .pickAt = kJunkLift},  // the carry lifts it above the finger at the pick
    {.name = "Jar",
     .stage = L::kTools,
     .tool = L::kJar,
     .sprite = [](const swimming_pool::Parts& p) { return p.jarInUse; },
     .fromFinger = {0, 0},
     .hitFinger = kJarHit,
     .pickAt = {0, 0}},
    {.name = "Brush",
     .stage = L::kTools,
     .tool = L::kBrush,
     .sprite = [](const swimming_pool::Parts& p) { return toolOf(p, L::kBrush); },
     .fromFinger = {0, 0},
     .hitFinger = vel::Vec2{-25, 0},
     .pickAt = {-30, 0}},
    {.name = "WaterMachine",
     .stage = L::kTools,
     .tool = L::kWaterMachine,
     .sprite = [](const swimming_pool::Parts& p) { return toolOf(p, L::kWaterMachine); },
     .fromFinger = {0, 0},
     .hitFinger = vel::Vec2{0, -50},
     .pickAt = {-30, 0}},
    {.name = "Trowel",
     .stage = L::kTools,
     .tool = L::kTrowel,
     .sprite = [](const swimming_pool::Parts& p) { return toolOf(p, L::kTrowel); },
     .fromFinger = {-30, 0},
     .hitFinger = kTrowelHit,
     .pickAt = {-30, 0}},
};

class FingerFloorTest : public vel::testing::ViewLevelTest<SwimmingPool>,
                        public ::testing::WithParamInterface<Held> {
protected:
    void SetUp() override {
        ViewLevelTest<SwimmingPool>::SetUp();
        jumpTo(GetParam().stage, GetParam().tool);
        play = std::make_unique<PoolPlay>(level);
    }
    vel::Sprite* held() const { return GetParam().sprite(level->parts()); }
    // What the finger first takes: the jar's picture until its first pick.
    vel::Sprite* taken() const {
        return GetParam().tool == L::kJar && GetParam().stage == L::kTools
                   ? toolOf(level->parts(), L::kJar)
                   : held();
    }

    std::unique_ptr<PoolPlay> play;
};

TEST_P(FingerFloorTest, AMoveBelowTheFloorIsRaisedTo165) {
    down(worldCentre(taken()));
    frames(1);
    ASSERT_EQ(held()->getTag(), common::kInHand);
    move(play->world({400, 100}));
    frames(1);
    const vel::Vec2 finger{400, 165};
    EXPECT_LT(held()->getPosition().distance(finger + GetParam().fromFinger), 0.01f)
        << held()->getPositionX() << ", " << held()->getPositionY();
    if (GetParam().hitFinger) {
        EXPECT_LT(level->frame.hitNode->getPosition().distance(finger + *GetParam().hitFinger),
                  0.01f);
    }
    // Above the floor the finger is as it is.
    move(play->world({400, 200}));
    frames(1);
    EXPECT_LT(held()->getPosition().distance(vel::Vec2{400, 200} + GetParam().fromFinger), 0.01f);
    up(play->world({400, 200}));
    frames(1);
}

TEST_P(FingerFloorTest, ATouchThatBeginsBelowTheFloorIsTakenWhereItIs) {
    const vel::Vec2 low{400, 100};
    taken()->setPosition(low);
    down(play->world(low));
    frames(1);
    ASSERT_EQ(held()->getTag(), common::kInHand);
    EXPECT_LT(held()->getPosition().distance(low + GetParam().pickAt), 0.01f)
        << held()->getPositionX() << ", " << held()->getPositionY();
    up(play->world(low));
    frames(1);
}

INSTANTIATE_TEST_SUITE_P(Held, FingerFloorTest, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace swimming_pool_test
