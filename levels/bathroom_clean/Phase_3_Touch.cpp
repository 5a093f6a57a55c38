// The bathroom's touch handlers: the intake, the input lock, the hotspot taps in the room, and
// the routing of each touch to the open close-up (bathtub jigsaw first, then the wash basin, the
// toilet cleaning popup and the toilet jigsaw). Touch began claims every touch; only touch began
// tests the lock, so a drag under way goes on and a release still works.
#include "bathroom_clean/Phase_3.hpp"
#include "bathroom_clean/Phase_3_Build.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/legacy/Legacy.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"

namespace {

constexpr float kHotspotLock = 1.5f;

}  // namespace

common::CloseUp* Phase_3::firstOpenPopup() {
    if (!isPlayAreaPopupOpen) return nullptr;
    for (common::CloseUp* c :
         {&bathtubPopup.popup, &basinPopup.popup, &toiletPopup.popup, &toiletJigsaw.popup}) {
        if (c->up()) return c;
    }
    return nullptr;
}

bool Phase_3::onTouchBegan(vel::Touch* t) {
    common::CloseUp* popup = firstOpenPopup();
    const common::TouchPoints points = common::takeTouch(
        *t, common::TouchPhase::Began, {this, {}, popup ? popup->layer : nullptr});
    touchPoint = points.level;
    if (popup && points.hasPopup) popup->touch = points.popup;

    if (common::isInputLocked(room)) return true;
    if (!isPlayAreaPopupOpen) {
        hotspotTap(touchPoint);
        return true;
    }
    if (popup == &bathtubPopup.popup) {
        bathtubBegan();
    } else if (popup == &basinPopup.popup) {
        basinBegan();
    } else if (popup == &toiletPopup.popup) {
        toiletBegan();
    } else if (popup == &toiletJigsaw.popup) {
        toiletJigsawBegan();
    }
    toiletReadyTap(touchPoint);
    return true;
}

void Phase_3::onTouchMoved(vel::Touch* t) {
    common::CloseUp* popup = firstOpenPopup();
    common::TouchFloor floor;
    // The toilet jigsaw keeps a floor of its own.
    floor.clampPopup = popup != &toiletJigsaw.popup;
    const common::TouchPoints points = common::takeTouch(
        *t, common::TouchPhase::Moved, {this, {}, popup ? popup->layer : nullptr}, floor);
    touchPoint = points.level;
    if (popup && points.hasPopup) popup->touch = points.popup;

    if (bathtubPopup.jigsaw.drag().held()) {
        bathtubMoved();
    } else if (basinPopup.popup.open) {
        basinMoved();
    } else if (toiletPopup.popup.open) {
        toiletMoved();
    }
    toiletJigsawMoved();
}

void Phase_3::onTouchEnded(vel::Touch* t) {
    touchPoint = common::takeTouch(*t, common::TouchPhase::Ended, {this, {}, nullptr}).level;
    if (bathtubEnded()) return;
    if (toiletJigsawEnded()) return;
    if (basinPopup.popup.open) {
        basinEnded();
    } else if (toiletPopup.popup.open) {
        toiletEnded();
    }
}

void Phase_3::hotspotTap(vel::Vec2 p) {
    struct Hotspot {
        vel::Sprite* box;
        int arrow;
        void (Phase_3::*open)();
    };
    const Hotspot hotspots[3] = {{toiletTapBox, 1, &Phase_3::create_toilet_puzzle},
                                 {bathtubTapBox, 2, &Phase_3::Create_BathTub_Jigsaw},
                                 {basinDirt, 3, &Phase_3::Create_WashBesin_Popup}};
    for (const Hotspot& h : hotspots) {
        // A hidden sprite keeps its box: the two tap boxes are never drawn.
        if (!h.box->getBoundingBox().containsPoint(p) || !arrows.at(h.arrow)->isVisible()) continue;
        bathroom::play(common::asset::kTapSound);
        common::lockInput(room, kHotspotLock);
        (this->*h.open)();
        arrows.hide(h.arrow);
        return;
    }
}

void Phase_3::toiletReadyTap(vel::Vec2 p) {
    if (!toiletReady) return;
    const vel::Rect finger{p, {150.0f, 100.0f}};
    const vel::Rect bowl{common::designPoint(568, 409), {150.0f, 150.0f}};
    if (!finger.intersectsRect(bowl)) return;
    bathroom::play(common::asset::kBubblePop);
    toiletReady = false;
    close_toilet_puzzle();
    Create_Toilet_Popup();
    runAction(vel::act::sequence(vel::act::delay(0.1f), vel::act::call([] {})));
}
