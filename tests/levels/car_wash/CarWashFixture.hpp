// The car wash's tests' fixture: the level opened before each test, the way straight to a stage
// with its tool, and the play helpers over it.
#pragma once

#include <string>

#include "CarWashPlay.hpp"
#include "ViewLevelTest.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"

namespace car_wash_test {

class CarWashEdgeTest : public vel::testing::ViewLevelTest<CarCleanView> {
protected:
    using L = CarCleanView;

    void SetUp() override {
        ViewLevelTest<CarCleanView>::SetUp();
        play = std::make_unique<CarWashPlay>(level);
    }
    const car_wash::Parts& parts() const { return level->parts(); }
    vel::Sprite* tool(int t) const { return parts().tray.tool(t); }
    // How many effects were played since the driver started.
    int effectsPlayed() const { return static_cast<int>(driver->playedEffects().size()); }

    std::unique_ptr<CarWashPlay> play;
};

}  // namespace car_wash_test
