// A rub tool on a test stage: one tool at (800, 400) over two dirt spots under one hit box, with
// three arrows, a bar, a throttled rub sound and a log of the cleans and the end.
#pragma once

#include <string>
#include <vector>

#include "StageFixture.hpp"
#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/HitNode.hpp"
#include "common/ProgressBar.hpp"
#include "common/RubTools.hpp"
#include "common/Throttle.hpp"
#include "common/Touch.hpp"

class RubToolsTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        arrows.create(layer, 3);
        bar.create(layer, {50, 380}, 2);
        hit = common::createHitNode(layer, 0.2f);
        tool = sprite("test_tool.png", {800, 400});
        dirt1 = sprite("test_dirt.png", {300, 300});
        dirt2 = sprite("test_dirt.png", {310, 300});  // under the same hit box
        sound.create(layer, 0.42f);
        spec.grip = {{0, 100}, {0, -100}};  // the hit node stands on the finger
        spec.rub = {50, 100, 100};
        spec.barStep = 2.5;
        spec.rubSound = common::asset::kWebClean;
        spec.throttle = &sound;
        tools.setup({nullptr, layer, hit, &arrows, &bar, nullptr});
        tools.add(tool, spec, {{dirt1, 1, {0, 30}}, {dirt2, 2, {0, 30}}});
        tools.onClean = [this](int, const common::DirtSpot& s) {
            log.push_back(s.sprite == dirt1 ? "clean 1" : "clean 2");
        };
        tools.onDone = [this](int) { log.push_back("done"); };
    }
    bool down(vel::Vec2 p) {
        return tools.began(common::Finger(p, common::TouchPhase::Began, layer, 150));
    }
    void move(vel::Vec2 p) {
        tools.moved(common::Finger(p, common::TouchPhase::Moved, layer, 150));
    }
    void up(vel::Vec2 p) { tools.ended(common::Finger(p, common::TouchPhase::Ended, layer, 150)); }

    common::ArrowPool arrows;
    common::ProgressBar bar;
    common::Throttle sound;
    common::RubToolSpec spec;
    common::RubTools tools;
    vel::Sprite* hit = nullptr;
    vel::Sprite* tool = nullptr;
    vel::Sprite* dirt1 = nullptr;
    vel::Sprite* dirt2 = nullptr;
    std::vector<std::string> log;
};
