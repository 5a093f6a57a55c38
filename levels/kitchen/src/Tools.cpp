// The kitchen's tool tray (stage 2): the tools table (picture, rest place, floor, offsets,
// targets, step, rings, sounds, frames and loops, exits), the sponge that raises 24 bubbles over
// its patches, the water machine that rubs one puddle a move, and the hand-over to the glass
// cabinet when the last tool has left.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rub.hpp"
#include "kitchen/KitchenClean.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

constexpr float kRingDelay = 0.2f;

view::ToolRow row(const char* picture, vel::Vec2 rest, vel::Vec2 hitOffset, vel::Vec2 toolOffset,
                  float ringDelay = kRingDelay) {
    view::ToolRow r;
    r.picture = picture;
    r.rest = rest;
    r.fingerFloor = kitchen::kFloor;
    r.hitOffset = hitOffset;
    r.toolOffset = toolOffset;
    r.step = 3;
    r.ringDelay = ringDelay;
    r.exitBy = {-1500.0f, 0.0f};
    return r;
}

}  // namespace

void KitchenClean::setUpTools() {
    view::TraySetup setup{&frame};
    setup.waitOffset = {-1500.0f, 0.0f};
    tray.setup(setup);

    view::ToolRow spray = row("NewTool_Spray_1.png", {711, 177}, {-60, 80}, {0, 0}, 0.0f);
    spray.heldFrames = {"NewTool_Spray_1.png", "NewTool_Spray_2.png"};
    spray.frameSeconds = 0.2f;
    spray.loop = "HV_spray.mp3";
    spray.silences = true;
    tray.add(spray, {sprayDirts.begin(), sprayDirts.end()});

    view::ToolRow towel = row(common::asset::kTowel, {717, 209}, {0, 0}, {0, 0});
    towel.dust = &dustPuff;
    towel.throttle = &webClean;
    towel.rubSound = common::asset::kWebClean;
    towel.exitToX = -500.0f;
    tray.add(towel, {towelDirts.begin(), towelDirts.end()});

    // The sponge's rings and task are its own (the patches are touched, the bubbles counted).
    view::ToolRow sponge = row("NewTool_Spong.png", {515, 187}, {0, 0}, {0, 0}, -1.0f);
    tray.add(sponge, {});

    view::ToolRow spider = row("NewTool_SpiderRemover_1.png", {350, 250}, {-30, 50}, {-30, 50});
    spider.throttle = &webClean;
    spider.rubSound = common::asset::kWebClean;
    spider.heldFrames = {"NewTool_SpiderRemover_1.png", "NewTool_SpiderRemover_2.png"};
    spider.frameSeconds = 0.3f;
    spider.wobbles = true;
    tray.add(spider, {spiders.begin(), spiders.end()});

    view::ToolRow water = row("NewTool_WaterMachine_1.png", {195, 150}, {0, -50}, {0, 0});
    water.heldFrames = {"NewTool_WaterMachine_1.png", "NewTool_WaterMachine_2.png"};
    water.frameSeconds = 0.3f;
    water.loop = "wacumeClenerSound.mp3";
    water.silences = true;
    water.exitToX = -500.0f;
    water.everySpot = false;  // one puddle a move
    water.doneFirst = true;   // the last puddle's burst is heard after the loop stops
    tray.add(water, {waterDirts.begin(), waterDirts.end()});

    view::ToolRow remover = row("NewTool_FloorDirtRemover.png", {273, 183}, {0, -150}, {0, 0});
    remover.step = 1;
    remover.throttle = &webClean;
    remover.rubSound = common::asset::kWebClean;
    remover.heldFrames = {"NewTool_FloorDirtRemover_1.png", "NewTool_FloorDirtRemover_2.png"};
    remover.frameSeconds = 0.3f;
    remover.dust = &dustPuff;
    remover.stopsAtClean = true;
    tray.add(remover, {floorDirt});

    tray.onPick = [this](int t) { toolPicked(t); };
    tray.ownDrag = [this](int t, const common::Finger& f) { return toolMoved(t, f); };
    tray.onRub = [this](int t, vel::Sprite*) {
        if (t == kWaterMachine && waterEffect->getTag() == 0) {
            waterEffect->resetSystem();
            waterEffect->setTag(1);
        }
    };
    tray.beforeExit = [this](int t) {
        if (t == kWaterMachine) {
            waterEffect->stopSystem();
            waterEffect->setTag(0);
        }
    };
    tray.onRelease = [this](int t) { toolReleased(t); };
    tray.afterExit = [this](int t) {
        if (t < tray.count()) {
            frame.stages.nextTool();
            return;
        }
        toolsDone();
    };
}

void KitchenClean::toolPicked(int t) {
    if (t != kSponge) return;
    for (int k = 1; k <= 3; ++k) {
        vel::Sprite* patch = patches[static_cast<std::size_t>(k - 1)];
        if (common::isTakeable(patch)) frame.rings.showAt(k, patch->getPosition(), kRingDelay);
    }
}

bool KitchenClean::toolMoved(int t, const common::Finger&) {
    const vel::Vec2 hit = frame.hitNode->getPosition();
    switch (t) {
        case kTowel:
        case kFloorRemover:
            // The dust follows the hit node; it restarts only when its throttle lets it.
            frame.dust->setPosition(hit);
            return false;
        case kSponge:
            return spongeMoved();
        case kWaterMachine: {
            // The spray of water runs only while the machine is over a puddle it can rub.
            const vel::Rect box = frame.hitNode->getBoundingBox();
            const common::RubRule rule{3, 5, 10};
            bool over = false;
            for (vel::Sprite* d : waterDirts) {
                over =
                    over || (common::takesRub(d, rule) && d->getBoundingBox().intersectsRect(box));
            }
            if (!over && waterEffect->getTag() == 1) {
                waterEffect->setTag(0);
                waterEffect->stopSystem();
            }
            return false;
        }
        default:
            return false;
    }
}

bool KitchenClean::spongeMoved() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int k = 1; k <= 3; ++k) {
        vel::Sprite* patch = patches[static_cast<std::size_t>(k - 1)];
        if (!common::isTakeable(patch) || !patch->getBoundingBox().intersectsRect(hit)) continue;
        frame.rings.hide(k);
        common::markUsed(patch);
        spongeRub.play(kitchen::kSpongeRub);
    }
    for (vel::Sprite* bubble : bubbles) {
        if (bubble->isVisible() || !bubble->getBoundingBox().intersectsRect(hit)) continue;
        bubble->setVisible(true);
        bubble->setScale(0.0f);
        bubble->runAction(act::easeBackOut(act::scaleTo(0.3f, 1.0f)));
        if (++bubblesRaised < 24) continue;
        for (vel::Sprite* patch : patches) patch->runAction(act::fadeTo(1.0f, 0));
        for (vel::Sprite* b : bubbles)
            b->runAction(act::sequence(act::delay(1.0f), act::fadeTo(1.0f, 0)));
        bubblesRaised = 0;
        frame.burstAt(tray.tool(kSponge)->getPosition());
        tray.done(kSponge);
        break;
    }
    return true;
}

void KitchenClean::toolReleased(int t) {
    if (t == kWaterMachine && waterEffect->getTag() == 1) {
        waterEffect->stopSystem();
        waterEffect->setTag(0);
    }
}

void KitchenClean::toolsDone() {
    kitchen::showHint(*this, upperGlass->getPosition() - vel::Vec2{0, 30});
    common::markTakeable(upperGlass);
}
