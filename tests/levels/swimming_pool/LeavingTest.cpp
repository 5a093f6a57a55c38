// What the pool lets go: leaving the level through the panel while the water machine is held
// stops its loop; a touch the window takes back releases what it holds as a lift would (the
// tongs, the jar, a rub tool and the trowel back at their rest places, their arrow and rings
// hidden).
#include <gtest/gtest.h>

#include "PoolPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace swimming_pool_test {
namespace {

using PoolLeavingTest = vel::testing::ViewLevelTest<SwimmingPool>;

TEST_F(PoolLeavingTest, LeavingWithTheWaterMachineHeldStopsItsLoop) {
    jumpTo(L::kTools, L::kWaterMachine);
    down(worldCentre(level->parts().tools[L::kWaterMachine - 1]));
    frames(1);
    ASSERT_TRUE(effectPlaying("wacumeClenerSound.mp3"));
    seconds(0.5);  // past the panel's own first lock
    vel::testing::expectLeavingSilences<SwimmingPool>(level->panel, "wacumeClenerSound.mp3");
}

struct Cancel {
    const char* name;
    int stage;
    int tool;
};

void PrintTo(const Cancel& c, std::ostream* os) {
    *os << c.name;
}

class CancelTest : public vel::testing::ViewLevelTest<SwimmingPool>,
                   public ::testing::WithParamInterface<Cancel> {};

TEST_P(CancelTest, ATouchTakenBackPutsTheToolBackAsALiftWould) {
    const int k = GetParam().tool;
    jumpTo(GetParam().stage, k);
    PoolPlay play(level);
    vel::Sprite* tool = level->parts().tools[static_cast<std::size_t>(k - 1)];
    down(worldCentre(tool));
    frames(1);
    move(play.world({500, 500}));
    frames(1);
    seconds(0.7);
    vel::Sprite* held = k == L::kJar ? level->parts().jarInUse : tool;
    ASSERT_NE(held->getPosition(), common::designPoint(swimming_pool::toolRest(k)));
    playDriver().touchCancel(play.world({500, 500}));
    frames(1);
    EXPECT_EQ(held->getPosition(), common::designPoint(swimming_pool::toolRest(k)));
    EXPECT_EQ(held->getTag(), common::kFree);
    EXPECT_FALSE(level->frame.arrow->isVisible());
    for (int i = 1; i <= level->frame.rings.size(); ++i) {
        EXPECT_FALSE(level->frame.rings.at(i)->isVisible()) << "ring " << i;
    }
    // And it is taken again.
    down(worldCentre(held));
    frames(1);
    EXPECT_EQ(held->getTag(), common::kInHand);
    up(worldCentre(held));
    frames(1);
}

INSTANTIATE_TEST_SUITE_P(Tools, CancelTest,
                         ::testing::Values(Cancel{"Tongs", L::kLitter, L::kTongs},
                                           Cancel{"Jar", L::kTools, L::kJar},
                                           Cancel{"Sponge", L::kTools, L::kSponge},
                                           Cancel{"Trowel", L::kTools, L::kTrowel}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace swimming_pool_test
