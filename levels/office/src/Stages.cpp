// The office's stages: the stage switch's blocks (what each stage brings in), the tap targets in
// their stages, the monitor's tap and the level end; and the two names the close-ups are reached
// by, `OfficePopupOpen` and `PopupTooEffect`.
#include "Detail.hpp"
#include "Screwdriver.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "office/OfficeView.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

using office::kCabinetScrewCount;
using office::kTargetCount;

namespace act = vel::act;

namespace {

// The hint hand's drags in the room, a second a pass.
constexpr float kHintSeconds = 1.0f;
constexpr vel::Vec2 kBookHint[] = {{383, 324}, {356, 610}};
constexpr vel::Vec2 kCoverHint[] = {{711, 430}, {391, 313}};
// Where the hint hand taps each target, and the monitor.
constexpr vel::Vec2 kTargetHands[kTargetCount] = {{785, 437}, {515, 407}, {692, 623}, {553, 451},
                                                  {836, 550}, {613, 637}, {645, 332}};
constexpr vel::Vec2 kMonitorHand{532, 466};
// The hand's tap starts this long after it is placed; targets 5 to 7 show it at once.
constexpr float kTapDelay = 0.5f;
constexpr int kFirstSeenTapTarget = 5;
// A target grows in, then pulses for ever; its squash when tapped, and the input lock meanwhile.
constexpr float kTargetGrow = 0.5f;
constexpr float kTargetPulse = 0.5f;
constexpr float kTargetSquash = 0.2f;
constexpr float kTargetLock = 1.0f;
constexpr float kMonitorLock = 0.8f;
// The screw dish's places of the screws (in its own space).
constexpr vel::Vec2 kDishSlots[kCabinetScrewCount] = {{122, 64}, {161, 90}, {175, 61}, {228, 77}};
// The screwdriver leaves for good at stage 14.
constexpr float kDriverLeaves = 0.3f;
constexpr float kDriverGoneX = -500.0f;

}  // namespace

void OfficeView::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kLitter,
         [this] { litterBin.enter([this] { litterBin.armAll(office::kLitterRingDelay); }); });
    s.on(kRoomTools, [this] { roomTools.enter(toolIndex()); });
    s.on(kBooks, [this] {
        hint.path(common::designPoint(kBookHint[0]), common::designPoint(kBookHint[1]),
                  kHintSeconds);
        for (vel::Sprite* book : tableBooks) book->setTag(common::kToolReady);
    });
    for (int n = 1; n <= kTargetCount; ++n) {
        s.on(office::kTargetStages[static_cast<std::size_t>(n - 1)], [this, n] { bringTarget(n); });
    }
    s.on(kUnscrew, [this] {
        tapTargets[static_cast<std::size_t>(targetIndex - 1)]->setScale(0.0f);
        screwdriver->setTag(common::kToolReady);
        screwdriver->runAction(view::elasticEntry(common::designPoint(office::kDriverRest)));
    });
    s.on(kCoverOff, [this] {
        hint.sprite()->setTexture(common::asset::kHandClick1);
        hint.path(common::designPoint(kCoverHint[0]), common::designPoint(kCoverHint[1]),
                  kHintSeconds);
        cabinetLayers[1]->setTag(common::kToolReady);
    });
    s.on(kCoverBack, [this] {
        hint.sprite()->setTexture(common::asset::kHandClick1);
        hint.path(common::designPoint(kCoverHint[1]), common::designPoint(kCoverHint[0]),
                  kHintSeconds);
        movingCabinet->setTag(common::kToolReady);
    });
    s.on(kScrewBack, [this] {
        screwdriver->setTag(office::kDriverBackTag);
        screwdriver->runAction(view::elasticEntry(common::designPoint(office::kDriverRest)));
        for (int k = 1; k <= kCabinetScrewCount; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            dishScrews[i]->setVisible(true);
            dishScrews[i]->setPosition(common::designPoint(kDishSlots[i]));
            cabinetScrews[i]->setVisible(false);
        }
    });
    s.on(kMonitor, [this] {
        screwdriver->stopAllActions();
        screwdriver->runAction(
            act::moveTo(kDriverLeaves, {kDriverGoneX, screwdriver->getPositionY()}));
        hint.tap(common::designPoint(kMonitorHand), kTapDelay, true);
        monitor->setTag(common::kToolReady);
    });
    s.on(kLevelEnd, [this] { frame.Tool_Complete_Particle({}, true); });
}

// Target n in play: it grows in and pulses, and the hint hand taps it.
void OfficeView::bringTarget(int n) {
    targetIndex = n;
    vel::Sprite* target = tapTargets[static_cast<std::size_t>(n - 1)];
    const float ds = common::designScale();
    target->setTag(common::kToolReady);
    target->runAction(
        act::sequence(act::scaleTo(kTargetGrow, ds),
                      act::repeatForever(act::sequence(act::scaleTo(kTargetPulse, 0.9f * ds),
                                                       act::scaleTo(kTargetPulse, ds)))));
    hint.tap(common::designPoint(kTargetHands[static_cast<std::size_t>(n - 1)]), kTapDelay,
             n >= kFirstSeenTapTarget);
}

void OfficeView::setUpTaps() {
    targetTaps.setup({.nodes = {tapTargets.begin(), tapTargets.end()},
                      .needs = common::pick::kInBox,
                      .sound = nullptr});
    targetTaps.accepts = [this](int k) {
        const vel::Sprite* target = tapTargets[static_cast<std::size_t>(k - 1)];
        return k == targetIndex && target->isVisible() && target->getTag() == common::kToolReady;
    };
    targetTaps.onTap = [this](int k) { tapTarget(k); };

    monitorTap.setup({.nodes = {monitor}, .needs = common::pick::kInBox});
    monitorTap.accepts = [this](int) { return monitor->getTag() == common::kToolReady; };
    monitorTap.onTap = [this](int) {
        common::lockInput(frame.background, kMonitorLock);
        monitor->setTag(common::kFree);
        hint.park();
        OfficePopupOpen(kPcPopup);
    };
}

// The target's squash, under the input lock; then its close-up, or (target 3) the cabinet.
void OfficeView::tapTarget(int n) {
    vel::Sprite* target = tapTargets[static_cast<std::size_t>(n - 1)];
    const float ds = common::designScale();
    target->stopAllActions();
    target->setScale(ds);
    common::lockInput(frame.background, kTargetLock);
    hint.park();
    target->runAction(act::sequence(act::scaleTo(kTargetSquash, 0.9f * ds),
                                    act::scaleTo(kTargetSquash, ds), act::call([this, n] {
                                        if (n == office::kCabinetTarget) {
                                            frame.stages.nextStage();
                                        } else {
                                            OfficePopupOpen(n);
                                        }
                                    })));
}

void OfficeView::OfficePopupOpen(int type) {
    popup.openPopup(type);
    if (popup.type() != type || targetIndex < 1) return;
    tapTargets[static_cast<std::size_t>(targetIndex - 1)]->setScale(0.0f);
}

void OfficeView::PopupTooEffect(int type, int step) {
    popup.runStep(type, step);
}
