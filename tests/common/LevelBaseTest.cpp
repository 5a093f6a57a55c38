// The level base: a level's scene, and none when its layer cannot be made (level select then
// stays where it is).
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/LevelBase.hpp"
#include "vel/Scene.hpp"

namespace {

class FailingLevel : public common::LevelBase {
public:
    bool init() override { return false; }
};

class EmptyLevel : public common::LevelBase {
public:
    bool init() override { return vel::Layer::init(); }
};

TEST_F(StageFixture, ALevelWhoseLayerCannotBeMadeHasNoScene) {
    EXPECT_EQ(common::levelScene<FailingLevel>(), nullptr);
    vel::Scene* scene = common::levelScene<EmptyLevel>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildren().size(), 1u);
}

}  // namespace
