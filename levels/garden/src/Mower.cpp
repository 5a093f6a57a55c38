// The mower, the tray's second tool: a move whose hit node meets a tuft cuts it (one tuft a move,
// the first in order). The mower is put down beside the tuft and busy for 2 s while it cuts with
// its looped sound and the tuft shakes, turns and falls below the bottom edge; then the burst,
// the praise (after every tuft) and the mower back at its place, or, after the ninth, its exit.
#include "Detail.hpp"
#include "common/LoopedSounds.hpp"
#include "garden/GardenView.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

constexpr const char* kCutSound = "GrassCut.mp3";
// The mower beside the tuft it cuts.
constexpr vel::Vec2 kBesideTuft{40.0f, 0.0f};
// A cut tuft falls to this y (in points), below the bottom edge, and stays there.
constexpr float kFallenY = -200.0f;

vel::ActionPtr cutFrames() {
    vel::Animation frames;
    frames.frames = {garden::kMowerPicture, "GardenView_GrassCutting_2.png"};
    frames.delayPerUnit = 0.2f;
    return act::repeat(act::animate(frames), 4);
}

}  // namespace

void GardenView::mowerMoved() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int k = 1; k <= garden::kTuftCount; ++k) {
        const vel::Sprite* tuft = grassTufts[static_cast<std::size_t>(k - 1)];
        if (!tuft->isVisible() || !hit.intersectsRect(tuft->getBoundingBox())) continue;
        cutTuft(k);
        return;
    }
}

void GardenView::cutTuft(int k) {
    vel::Sprite* tuft = grassTufts[static_cast<std::size_t>(k - 1)];
    vel::Sprite* mower = tray.tool(kMower);
    frame.rings.hideAll();
    tuft->setLocalZOrder(20);
    // Put down beside the tuft, busy: the finger lets it go (its later moves and its release do
    // nothing to it) until the tuft has fallen.
    tray.tools.finish();
    tray.marks().markBusy(mower);
    mower->setPosition(tuft->getPosition() + kBesideTuft);
    cutLoop = common::playLoop(this, kCutSound);
    mower->runAction(cutFrames());
    const vel::Vec2 fallen{tuft->getPositionX(), kFallenY};
    tuft->runAction(
        act::sequence(act::delay(0.3f), act::jumpBy(1.0f, {0, 0}, 10.0f, 5),
                      act::spawn(act::rotateBy(0.5f, 360.0f), act::moveTo(0.5f, fallen))));
    ++tuftsCut;
    mower->runAction(
        act::sequence(act::delay(garden::kCutLock), act::call([this, k] { tuftFallen(k); })));
}

void GardenView::tuftFallen(int k) {
    // Every sound effect stops, the cut's loop with it.
    common::stopLoop(this, cutLoop);
    cutLoop = 0;
    vel::Audio::instance().stopAllEffects();
    frame.burstAt(grassTufts[static_cast<std::size_t>(k - 1)]->getPosition());
    vel::Sprite* mower = tray.tool(kMower);
    mower->stopAllActions();
    mower->setTexture(garden::kMowerPicture);
    if (tuftsCut < garden::kTuftCount) {
        Random_Vocal();
        mower->setRotation(0.0f);
        tray.comeBack(kMower);
        return;
    }
    // The last tuft: the tray's end of the tool praises and sends it away, still turned.
    tray.done(kMower);
}
