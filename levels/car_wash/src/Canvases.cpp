// The car wash's two erase canvases: the welder's crack (stage kWelding) and the polish towel's
// dull polish (stage kPolishing). Each bakes its picture into its canvas at its tool's first pick
// and hides it; each move stamps the brush along the finger (as the tool's floor raises it), from
// the last point towards the current one, one stamp per whole point of the way, and takes every
// checkpoint the hit node meets. The crack is done at 40 of its 42 checkpoints (touched: 0), its
// canvas cleared and parked; the polish at 50 of the 83 water drops (touched: 254), its canvas
// cleared where it stands. Both draw at the scene's full height, the banner's scale put back
// after each stroke.
#include "Detail.hpp"
#include "car_wash/CarCleanView.hpp"
#include "common/AssetNames.hpp"
#include "vel/Sprite.hpp"

namespace {

constexpr int kCrackDone = 40;
constexpr int kPolishDone = 50;

// What both canvases stamp with: one "Sv_Brush.png" a point of the way (a move of 2 points or
// less stamps nothing), from the last point on.
common::BrushSpec brushOf(common::Scale2 scale, vel::Vec2 offset) {
    return {.picture = common::asset::kBrush,
            .scale = scale,
            .blend = vel::BlendFunc::erase(),
            .offset = offset,
            .minMove = 2.0f,
            .spacing = 1.0f,
            .count = common::StampCount::WholeSteps,
            .from = common::StampFrom::Previous};
}

view::EraseTaskSpec crackSpec() {
    return {.brush = brushOf({1.0f, 1.0f}, {-65.0f, 30.0f}),
            .checkpointPicture = common::asset::kDummy,
            .checkpointZ = 50,
            .points = car_wash::crackPoints(),
            .doneCount = kCrackDone,
            .marks = {.untouched = 255, .touched = 0, .parkTouched = false},
            .perMove = view::PerMove::All};
}

view::EraseTaskSpec polishSpec() {
    return {.brush = brushOf({2.0f, 2.0f}, {}),
            .doneCount = kPolishDone,
            .marks = {.untouched = 255, .touched = 254, .parkTouched = false},
            .perMove = view::PerMove::All};
}

}  // namespace

void CarCleanView::setUpCanvases() {
    crack.setup(crackSpec());
    crack.addCheckpoints(this);
    polish.setup(polishSpec());
    polish.useCheckpoints(drops);
}

// The first pick bakes the picture; every pick starts the stroke where the finger came down.
void CarCleanView::canvasPicked(int t) {
    view::EraseTask& task = t == kWelder ? crack : polish;
    vel::Node* const seeds[] = {t == kWelder ? crackPicture : polishOverlay};
    task.seedOnce(seeds);
    task.startStroke(touches.point());
}

void CarCleanView::welderMoved(const common::Finger& finger) {
    crack.strokeTo(tray.tools.fingerOf(kWelder, finger), this);
    crack.touch(frame.hitNode->getBoundingBox());
    if (crack.done()) tray.done(kWelder);
}

void CarCleanView::polishMoved(const common::Finger& finger) {
    polish.strokeTo(tray.tools.fingerOf(kPolishTowel, finger), this);
    if (polish.touch(frame.hitNode->getBoundingBox()) > 0) webClean.play(common::asset::kWebClean);
    if (polish.done()) tray.done(kPolishTowel);
}
