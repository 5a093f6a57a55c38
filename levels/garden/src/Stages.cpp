// The garden's stages: the stage switch's blocks over (stage, tool) and the two dustbin trips
// (stages 2 and 3). The tools (stage 1) are in Tools.cpp, the mower's cut in Mower.cpp.
#include "Detail.hpp"
#include "common/Layout.hpp"
#include "garden/GardenView.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace {

constexpr float kRingDelay = 0.2f;
// The bins' squash at each drop, a step.
constexpr float kSquashStep = 0.15f;

}  // namespace

void GardenView::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.startAt(kTools, kScoop);
    s.on(kTools, [this] {
        tray.enter(toolIndex());
        if (toolIndex() == kScoop) scoop.enter();
    });
    // A dustbin comes in and its junk may be taken at once, each piece with its ring over it.
    s.on(kFirstBin, [this] {
        firstTrip.enter(nullptr);
        firstTrip.armAll(kRingDelay);
    });
    s.on(kSecondBin, [this] {
        secondTrip.enter(nullptr);
        secondTrip.armAll(kRingDelay);
    });
}

void GardenView::setUpBins() {
    const view::BinTripSpec common{.rest = garden::kBinRest,
                                   .waitOffset = garden::kBinWait,
                                   .holdOffset = {0, 40},
                                   .fingerFloor = garden::kFingerFloor,
                                   .entry = {.ease = view::Entry::Ease::BackOut, .seconds = 0.5f}};
    view::BinTripSpec first = common;
    first.dustbin = firstBin;
    first.items = {firstBinJunk.begin(), firstBinJunk.end()};
    first.copies = {firstBinCopies.begin(), firstBinCopies.end()};
    first.heldZ = 10;
    first.leaveOffset = vel::Vec2{1000.0f, 0.0f};
    first.arrowAt = vel::Vec2{661, 227};
    firstTrip.setup(frame, first);
    firstTrip.onDrop = [this](int) { firstBin->runAction(view::squash(kSquashStep)); };
    firstTrip.onGone = [this] { frame.stages.nextStage(1.0f); };

    view::BinTripSpec second = common;
    second.dustbin = secondBin;
    second.items = {secondBinJunk.begin(), secondBinJunk.end()};
    second.copies = {secondBinCopies.begin(), secondBinCopies.end()};
    second.heldZ = 30;
    second.leaveOffset = vel::Vec2{2000.0f, 0.0f};
    second.arrowAt = vel::Vec2{687, 195};
    secondTrip.setup(frame, second);
    secondTrip.onDrop = [this](int) { secondBin->runAction(view::squash(kSquashStep)); };
    // The tools' stage again, with the tool after the mower.
    secondTrip.onGone = [this] { frame.stages.switchTo(kTools, kSpiderRemover, 1.0f); };
}
