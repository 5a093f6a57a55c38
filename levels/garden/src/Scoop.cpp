// The scoop, the tray's first tool: its hit node takes one heap at a time (the scoop then shows
// it and the arrow over the trolley shows), and carried onto the arrow the load goes into the
// trolley: the scoop is put down beside it, busy, while the trolley's own heap jumps in; it comes
// back to its place when the heap lands, and after the sixth it leaves with the trolley.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "garden/GardenView.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

using common::designPoint;

namespace act = vel::act;

namespace {

// The arrow over the trolley while the scoop is loaded, and where the scoop waits while its load
// jumps in (design points).
constexpr vel::Vec2 kDropMark{218, 277};
constexpr vel::Vec2 kScoopWaits{272, 381};
// The trolley leaves 1 s after the last heap landed, this far to the left.
constexpr view::Leave kTrolleyLeaves{1.0f, common::asset::kPanelExit, 0.5f};
constexpr float kTrolleyLeavesBy = 1500.0f;

}  // namespace

void GardenView::scoopPicked() {
    if (scoopLoad->isVisible()) {
        frame.arrow->setVisible(true);
        return;
    }
    for (int k = 1; k <= garden::kPoopCount; ++k) {
        const vel::Sprite* poop = poops[static_cast<std::size_t>(k - 1)];
        if (poop->isVisible()) frame.rings.showAt(k, poop->getPosition(), 0.2f);
    }
}

void GardenView::scoopReleased() {
    if (scoopLoad->isVisible()) frame.arrow->setVisible(false);
}

void GardenView::scoopMoved() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int k = 1; k <= garden::kPoopCount && !scoopLoad->isVisible(); ++k) {
        vel::Sprite* poop = poops[static_cast<std::size_t>(k - 1)];
        if (!poop->isVisible() || !hit.intersectsRect(poop->getBoundingBox())) continue;
        fx::play(common::asset::kPutSound);
        poop->setVisible(false);
        scoopLoad->setVisible(true);
        frame.arrow->setPosition(designPoint(kDropMark));
        frame.arrow->setVisible(true);
        frame.rings.hideAll();
    }
    if (scoopLoad->isVisible() && hit.intersectsRect(frame.arrow->getBoundingBox())) unloadScoop();
}

void GardenView::unloadScoop() {
    fx::play(common::asset::kDustbinDrop);
    frame.arrow->setVisible(false);
    tray.tools.finish();
    tray.marks().markBusy(tray.tool(kScoop));
    tray.tool(kScoop)->setPosition(designPoint(kScoopWaits));
    scoopLoad->setVisible(false);
    const int n = ++poopsIn;
    vel::Sprite* heap = trolleyPoops[static_cast<std::size_t>(n - 1)];
    heap->runAction(view::copyJump(heap->getPosition(), [this, n] { poopLanded(n); }));
}

void GardenView::poopLanded(int n) {
    trolleySmells[static_cast<std::size_t>(n - 1)]->resetSystem();
    frame.burstAt(trolley->getPosition());
    if (n < garden::kPoopCount) {
        tray.comeBack(kScoop);
        return;
    }
    // The last heap: the scoop leaves (the tray's end of the tool praises), then the trolley.
    tray.done(kScoop);
    const vel::Vec2 away = trolley->getPosition() - vel::Vec2{kTrolleyLeavesBy, 0.0f};
    trolley->runAction(view::leave(kTrolleyLeaves, away, nullptr));
    frame.stages.goTo(kTools, kMower, 1.0f);
}
