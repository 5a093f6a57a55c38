// The kitchen's tool tray (stage 2): the tools table (picture, rest place, floor, offsets,
// targets, step, rings, sounds, frames and loops, exits), the sponge that raises 24 bubbles over
// its patches, the water machine that rubs one puddle a move, and the hand-over to the glass
// cabinet when the last tool has left. And what the close-ups' panels share of the tray's tools:
// the rubbing tools' and the spray's specs, the spray's mist and the sponge's bubbles.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rub.hpp"
#include "kitchen/KitchenClean.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/SharedTools.hpp"

namespace act = vel::act;

namespace {

// Every tool but the floor dirt remover takes 3 off a target a rub; each leaves 1500 to the left.
constexpr common::RubRule kRub = view::rubRule(3);
constexpr vel::Vec2 kExitBy{-1500.0f, 0.0f};

}  // namespace

namespace kitchen {

// The spec keeps the throttle's address, not a copy, so the throttle must outlive the tools made
// from it; the callers pass the level's own.
common::RubToolSpec rubbing(int step, const char* rubSound, common::Throttle& throttle) {
    return {.fingerFloor = kFloor,
            .rub = view::rubRule(step),
            .everySpot = true,
            .rubSound = rubSound,
            .throttle = &throttle,
            .doneBeforeClean = false,
            .silencesAtEnd = false};
}

common::RubToolSpec spraySpec(common::ToolGrip grip, int step) {
    return view::sprayHeld({.grip = grip, .fingerFloor = kFloor, .rub = view::rubRule(step)});
}

// Added stopped: no mist shows until the system is started. As a child of the tool it moves along
// with it.
vel::ParticleSystem* addSprayMist(vel::Node* tool) {
    return common::addStoppedSystem(tool, common::asset::kSprayMist, {11, 195}, -1,
                                    {CustomScaleX, common::winScaleY()});
}

// With startAfter of 0 or less the bubbles stay stopped and the caller has to start them through
// the returned pointer.
vel::ParticleSystem* addSpongeBubbles(vel::Node* sponge, float startAfter) {
    // The offset is half the sponge's own size: for a sponge of 100 by 80 the bubbles come from
    // (50, 40), its middle.
    const vel::Size s = sponge->getContentSize();
    vel::ParticleSystem* bubbles = common::addStoppedSystem(
        sponge, "SpongBubblePart.plist", {s.width / 2, s.height / 2}, -1, {1.0f, 1.0f});
    if (startAfter > 0.0f) {
        bubbles->runAction(act::sequence(act::delay(startAfter),
                                         act::call([bubbles] { bubbles->resetSystem(); })));
    }
    return bubbles;
}

}  // namespace kitchen

// Tools are numbered from 1 in the order they are added here, which is also the order they are
// used in. The numbers must agree with the constants the callbacks compare with, so moving an add
// means changing those too.
void KitchenClean::setUpTools() {
    tray.setup({.frame = &frame, .waitOffset = {-1500.0f, 0.0f}});

    tray.add(view::spray({.rest = {711, 177},
                          .spec = view::toolSpec({.grip = {.hitOffset = {-60, 80}},
                                                  .fingerFloor = kitchen::kFloor,
                                                  .rub = kRub}),
                          .ringDelay = 0.0f,
                          .exitBy = kExitBy}),
             {sprayDirts.begin(), sprayDirts.end()});
    tray.add(
        {.picture = common::asset::kTowel,
         .rest = {717, 209},
         .spec = view::toolSpec(kitchen::rubbing(kRub.step, common::asset::kWebClean, webClean)),
         .exitBy = kExitBy,
         .exitToX = -500.0f,
         .dust = &dustPuff},
        {towelDirts.begin(), towelDirts.end()});
    // The sponge's rings and task are its own (the patches are touched, the bubbles counted).
    tray.add({.picture = kitchen::kSpongePicture,
              .rest = {515, 187},
              .spec = view::toolSpec({.fingerFloor = kitchen::kFloor,
                                      .rub = kRub,
                                      .everySpot = true,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false}),
              .ringDelay = -1.0f,
              .exitBy = kExitBy},
             {});
    tray.add(view::spiderRemover({.rest = {350, 250},
                                  .spec = view::toolSpec({.grip = {.toolOffset = {-30, 50}},
                                                          .fingerFloor = kitchen::kFloor,
                                                          .rub = kRub,
                                                          .rubSound = common::asset::kWebClean,
                                                          .throttle = &webClean}),
                                  .exitBy = kExitBy}),
             {spiders.begin(), spiders.end()});
    tray.add({.picture = "NewTool_WaterMachine_1.png",
              .rest = {195, 150},
              .spec = view::toolSpec(
                  {.grip = {.hitOffset = {0, -50}},
                   .fingerFloor = kitchen::kFloor,
                   .rub = kRub,
                   .everySpot = false,  // one puddle a move
                   .heldFrames = {"NewTool_WaterMachine_1.png", "NewTool_WaterMachine_2.png"},
                   .frameSeconds = 0.3f,
                   .restPicture = "NewTool_WaterMachine_1.png",
                   .loop = kitchen::kVacuumSound,
                   // The last puddle's burst is heard after the loop stops.
                   .doneBeforeClean = true,
                   .silencesAtEnd = true}),
              .exitBy = kExitBy,
              .exitToX = -500.0f},
             {waterDirts.begin(), waterDirts.end()});
    // The step is 1 where the other tools have 3, so the same amount of dirt takes three times the
    // rubs: 30 would go in 30 rubs instead of 10.
    tray.add(view::floorRemover({.rest = {273, 183},
                                 .spec = view::toolSpec({.grip = {.hitOffset = {0, -150}},
                                                         .fingerFloor = kitchen::kFloor,
                                                         .rub = view::rubRule(1),
                                                         .rubSound = common::asset::kWebClean,
                                                         .throttle = &webClean}),
                                 .exitBy = kExitBy,
                                 .dust = &dustPuff}),
             {floorDirt});

    tray.onPick = [this](int t) { toolPicked(t); };
    // A true from toolMoved() means the move is fully dealt with. Only the sponge says so, as it
    // has no targets in the tray.
    tray.onDrag = [this](int t, const common::Finger& f) {
        if (!toolMoved(t, f)) tray.tools.rubSpots(t);
    };
    // The effect's tag is its running flag, 1 while the water sprays. Testing it keeps further
    // rubs from restarting the particles; code that starts or stops the effect must set the tag as
    // well.
    tray.onRub = [this](int t, vel::Sprite*) {
        if (t == kWaterMachine && waterEffect->getTag() == 0) {
            waterEffect->resetSystem();
            waterEffect->setTag(1);
        }
    };
    // Once the puddles are done the machine leaves without a further drag to stop the water, so it
    // is stopped here and the flag cleared.
    tray.beforeExit = [this](int t) {
        if (t == kWaterMachine) {
            waterEffect->stopSystem();
            waterEffect->setTag(0);
        }
    };
    tray.onRelease = [this](int t) { toolReleased(t); };
    tray.afterExit = [this](int t) {
        // With six tools, 1 to 5 pass on to the next one, and 6, the floor remover, ends the
        // stage's work.
        if (t < tray.count()) {
            frame.stages.nextTool();
            return;
        }
        toolsDone();
    };
}

// Rings the patches not yet touched. When the sponge is picked up again, a patch it has already
// wiped is marked used and gets no ring.
void KitchenClean::toolPicked(int t) {
    if (t != kSponge) return;
    for (int k = 1; k <= 3; ++k) {
        vel::Sprite* patch = patches[static_cast<std::size_t>(k - 1)];
        if (common::isTakeable(patch))
            frame.rings.showAt(k, patch->getPosition(), kitchen::kRingDelay);
    }
}

// Runs before the rubbing of the same move. For the water machine it only stops the water; the
// start comes from tray.onRub, when a puddle is really rubbed.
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
            bool over = false;
            for (vel::Sprite* d : waterDirts) {
                // A puddle that takes no more rubs does not count, so the water stops over one
                // that is already clean.
                over =
                    over || (common::takesRub(d, kRub) && d->getBoundingBox().intersectsRect(box));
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

// Touching a patch only removes its ring and plays the sound; the task is finished by the count of
// raised bubbles.
bool KitchenClean::spongeMoved() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int k = 1; k <= 3; ++k) {
        vel::Sprite* patch = patches[static_cast<std::size_t>(k - 1)];
        if (!common::isTakeable(patch) || !patch->getBoundingBox().intersectsRect(hit)) continue;
        frame.rings.hide(k);
        // No longer takeable, so the sound and the hiding of the ring happen once for a patch.
        common::markUsed(patch);
        spongeRub.play(common::asset::kSpongeRub);
    }
    for (vel::Sprite* bubble : bubbles) {
        // Visibility doubles as the raised flag, so a bubble is counted once however often the
        // sponge crosses it. One move can raise several.
        if (bubble->isVisible() || !bubble->getBoundingBox().intersectsRect(hit)) continue;
        bubble->setVisible(true);
        bubble->setScale(0.0f);
        bubble->runAction(act::easeBackOut(act::scaleTo(0.3f, 1.0f)));
        // Below the full count the loop goes on to the next bubble; what follows runs once, for
        // the last one.
        if (++bubblesRaised < kitchen::kBubbles) continue;
        for (vel::Sprite* patch : patches) patch->runAction(act::fadeTo(1.0f, 0));
        // The patches fade during the first second and the bubbles during the next, so the bubbles
        // cover the patches as they vanish. They stay visible at opacity 0 and are not raised
        // again.
        for (vel::Sprite* b : bubbles)
            b->runAction(act::sequence(act::delay(1.0f), act::fadeTo(1.0f, 0)));
        bubblesRaised = 0;
        frame.burstAt(tray.tool(kSponge)->getPosition());
        tray.done(kSponge);
        break;
    }
    return true;
}

// Lifting the finger over a puddle brings no further move to stop the water, so it is stopped
// here. The flag is cleared so that the next rub can start it again.
void KitchenClean::toolReleased(int t) {
    if (t == kWaterMachine && waterEffect->getTag() == 1) {
        waterEffect->stopSystem();
        waterEffect->setTag(0);
    }
}

// Does not change the stage itself: it makes the glass cabinet takeable, and the player's tap on
// it moves the stage on.
void KitchenClean::toolsDone() {
    showHint(upperGlass->getPosition() - vel::Vec2{0, 30});
    common::markTakeable(upperGlass);
}
