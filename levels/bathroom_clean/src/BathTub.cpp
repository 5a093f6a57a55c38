/*
 * Runs the bathtub's close-up from its opening to the clean tub in the room. build() lays out the
 * popup and starts the jigsaw; each snap comes to snapped(), and completed() arms the tap once the
 * jigsaw is done. The next accepted touch goes to tapOn(), whose chain of timed actions ends in
 * filled(). tapArmed gates that touch, and forget() clears it with the popup's pointers.
 */
#include "BathTub.hpp"

#include <vector>

#include "Shared.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"

namespace act = vel::act;
using common::designPoint;

namespace bathroom_clean {

namespace {

// Piece k takes entry k - 1: piece 2's slot (538, 344) lies by drip1 at (560, 320), piece 5's
// (630, 320) by drip2 at (617, 304).
constexpr vel::Vec2 kSlots[7] = {{402, 479}, {538, 344}, {434, 425}, {481, 393},
                                 {630, 320}, {673, 368}, {792, 477}};
// Dropped in over a dimmer across the window; a touch on its close button of a mended tub also
// turns the tap on.
constexpr common::CloseUpSpec kPopupSpec{
    .dimmer = {.picture = common::asset::kDimmer, .scale = layout::wideWindow()},
    .closeButton = {.lockSeconds = kCloseLock, .tapGoesOn = true},
};

constexpr const char* kTapOff = "p3_tub_tap_off.png";  // on: "p3_tub_tap_on.png"

// Null is let through. The actions go first because the room's drips run an endless
// stop-and-restart loop, which would set the system going again; hiding takes away the drops
// already in the air.
void stopAndHide(vel::ParticleSystem* system) {
    if (!system) return;
    system->stopAllActions();
    system->stopSystem();
    system->setVisible(false);
}

}  // namespace

void BathTub::build() {
    tapAnywhere.setup({.anywhere = true});
    tapAnywhere.accepts = [this](int) { return tapArmed; };
    tapAnywhere.onTap = [this](int) { tapOn(); };
    vel::Layer* popup = openJigsaw(kPopupSpec, -1.0f, tapAnywhere);

    vel::Sprite* close = nullptr;
    // clang-format off
    const layout::NodeRow frame[] = {
        {nullptr, popup, "ph3_min1_bg.png", {512, 384}, layout::wideWindow()},
        {&close, popup, common::asset::kCloseButton, {973, 697, 2.6}},
        {&crack, popup, "p3_tub_crack.png", {533, 408}},
        {&crackLines, popup, "p3_tub_lines.png", {606, 405}},
        {&tap, popup, kTapOff, {850, 652}},
    };
    // clang-format on
    layout::addNodes(frame);
    setCloseButton(close, level_.background);
    drip1 = addRunningSystem(popup, kDrops, designPoint(560, 320));
    drip2 = addRunningSystem(popup, kDrops, designPoint(617, 304));
    layout::addNode({&waterFall, popup, kWaterFall, {657, 217}, layout::fixedScale(1.0f)});
    pour = addRunningSystem(popup, common::asset::kWaterPour, designPoint(789, 656));
    layout::addNode(
        {&bathWater, popup, common::asset::kPouredWater[0], {528, 541}, layout::byUniform(1.8f)});
    // The panel and its tray start 500 to the left of their places, the panel at x = -428.
    // startJigsaw slides them in, so piecePanel_ must be set before that call.
    layout::addNode({&piecePanel_, popup, "p3_tub_panel.png", {72 - 500, 418, -1.6}});
    std::vector<layout::Place> tray;
    for (int k = 1; k <= 7; ++k) tray.push_back({68 - 500, 649.0f - 77.0f * (k - 1), -1.6});
    // The slots start hidden, so a visible slot means a placed piece; snapped() relies on this.
    std::vector<common::JigsawPiece> pieces =
        common::addPieces(popup, {.slots = kSlots,
                                  .pieceFormat = "ph3_mini1_useitem_%d.png",
                                  .trayFormat = "ph3_mini1_panel_object_%d.png",
                                  .trayPlaces = tray,
                                  .slotsHidden = true});
    // addRunningSystem hands the system over running, but no water may pour before tapOn().
    pour->stopSystem();
    bathWater->setOpacity(0);
    jigsaw_.onSnap = [this](int k) { snapped(k); };
    startJigsaw(std::move(pieces));
}

void BathTub::snapped(int k) {
    if (k == 5) stopAndHide(drip2);
    if (k == 2) stopAndHide(drip1);
    // Tested before the piece in hand shows: the fall fades at the first snap after both
    // pieces 2 and 5 are in.
    if (jigsaw_.piece(2).slot->isVisible() && jigsaw_.piece(5).slot->isVisible()) {
        // Later snaps come here again; clearing the old fade keeps two from running at once.
        waterFall->stopAllActions();
        waterFall->runAction(act::fadeOut(1.0f));
    }
}

// The tap is armed at once, without waiting for the panel to slide away; completeAt's input lock
// covers the first 2.5 s.
void BathTub::completed() {
    tapArmed = true;
    showArrow(6, designPoint(858, 650) - vel::Vec2{common::widthTimes(1.6), 0.0f});
    crackLines->setVisible(false);
    crack->setTexture("p3_tub_repair.png");
    completeAt(crack->getPosition());
}

void BathTub::tapOn() {
    // Disarmed first, so a second touch cannot start the filling again.
    tapArmed = false;
    tap->setTexture("p3_tub_tap_on.png");
    hideArrow(6);
    level_.rubSoundId = fx::play(common::asset::kShowerSound);
    pour->resetSystem();
    // The pictures change at 1.0, 1.2 and 1.4 s and the burst comes at 1.7 s. The dimmer's chain
    // starts at 2.2 s and takes 1.5 s more, so filled() runs about 3.7 s after the touch.
    bathWater->runAction(act::sequence(
        act::fadeTo(1.0f, 255),
        act::call([this] { bathWater->setTexture(common::asset::kPouredWater[1]); }),
        act::delay(0.2f),
        act::call([this] { bathWater->setTexture(common::asset::kPouredWater[2]); }),
        act::delay(0.2f), act::call([this] {
            bathWater->setTexture(common::asset::kPouredWater[3]);
            pour->stopSystem();
            pour->setVisible(false);
            vel::Audio::instance().stopEffect(level_.rubSoundId);
            tap->setTexture(kTapOff);
        }),
        act::delay(0.3f), act::call([this] {
            common::burstAt(level_.spaBurst, designPoint(538, 512), common::asset::kParticleSound);
        }),
        act::delay(0.5f), act::call([this] {
            dimmer()->runAction(act::sequence(act::delay(1.0f), act::show(), act::delay(0.5f),
                                              act::call([this] { filled(); })));
        })));
}

// The end of the water: the popup's finish, unless its close was tapped while the water ran.
void BathTub::filled() {
    if (!finish()) return;
    close();
    Phase_3& l = level_;
    stopAndHide(l.dripA);
    stopAndHide(l.dripB);
    l.waterFall->setVisible(false);
    common::burstAt(l.successStars, l.bathtubHotspot->getPosition(), common::asset::kParticleSound);
    // Set before ViewComplete, which runs the level end only when all three done flags are 1.
    l.bathtubDone = 1;
    l.ViewComplete();
    l.bathtub->setTexture("p3_bg_items_2_1.png");
}

// The room's hotspot answers only while its arrow shows, and opening the popup hid that arrow;
// unless it is shown again, the tub cannot be reopened.
void BathTub::abandoned() {
    PanelJigsaw::abandoned();
    // Back over the bathtub, 65 higher than the room first shows it (bathtubArrowAt).
    level_.arrows.show(2, designPoint(450, 230));
}

void BathTub::forget() {
    PanelJigsaw::forget();
    tapArmed = false;
    crack = crackLines = tap = nullptr;
    drip1 = drip2 = pour = nullptr;
    waterFall = bathWater = nullptr;
}

}  // namespace bathroom_clean
