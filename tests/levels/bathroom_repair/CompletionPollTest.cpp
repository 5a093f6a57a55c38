// The completion poll: a repeating timer that asks whether the level is done, and goes on when
// the level layer's actions are stopped.
#include <gtest/gtest.h>

#include "CompletionPoll.hpp"
#include "StageFixture.hpp"
#include "common/Throttle.hpp"

namespace {

TEST_F(StageFixture, CompletionPollAsksEveryIntervalUntilDone) {
    int asked = 0;
    bool done = false;
    bathroom_repair::pollUntilDone(layer, "poll", 2.0f, [&] {
        ++asked;
        return done;
    });
    seconds(1.9);
    EXPECT_EQ(asked, 0);
    seconds(0.2);
    EXPECT_EQ(asked, 1);
    seconds(2.0);
    EXPECT_EQ(asked, 2);
    done = true;
    seconds(2.0);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(layer->isScheduled("poll"));
    seconds(6.0);
    EXPECT_EQ(asked, 3);
}

TEST_F(StageFixture, CompletionPollSurvivesStoppingTheNodesActions) {
    int asked = 0;
    bathroom_repair::pollUntilDone(layer, "poll", 2.0f, [&] {
        ++asked;
        return false;
    });
    common::Throttle throttle;
    throttle.on(layer, 0.42f);
    throttle.pass();
    seconds(1.0);
    common::endRubbing(throttle);  // what every release does to the level layer
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    seconds(1.1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(layer->isScheduled("poll"));
}

}  // namespace
