// The bathtub jigsaw and tap: the cracked tub close up, water dripping from the crack; seven
// pieces slide in on a side panel and are dragged onto their slots (pieces 2 and 5 stop the
// drips). Once mended, the next touch turns the tap on, the tub fills, the popup closes and the
// room's bathtub is clean.
#include <vector>

#include "bathroom_clean/Phase_3.hpp"
#include "bathroom_clean/Phase_3_Build.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/legacy/Legacy.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"

namespace act = vel::act;
using bathroom::addSprite;
using bathroom::widthTimes;
using common::designPoint;

namespace {

// Piece k stands at kSlots[k - 1]. The order also ties each place to its numbered picture and to
// the tests for pieces 2 and 5 in bathtubSnapped(), so reordering the points means changing those
// too.
constexpr vel::Vec2 kSlots[7] = {{402, 479}, {538, 344}, {434, 425}, {481, 393},
                                 {630, 320}, {673, 368}, {792, 477}};
// The tray column starts 500 to the left, with the same 1.6 shift as the side panel made in
// Create_BathTub_Jigsaw(), so pictures and panel start out lined up. With a step of 77, piece 7
// stands at 649 - 6 x 77 = 187.
constexpr bathroom::PieceLayout kLayout{
    kSlots, "ph3_mini1_useitem_%d.png", "ph3_mini1_panel_object_%d.png", {68 - 500, 649}, 77, 1.6};
constexpr common::PopupSpec kPopupSpec{100, 5000.0f, 0.1f, 0.4f, true, true};
constexpr float kCompleteLock = 2.5f;
constexpr float kCloseLock = 0.7f;

// A frame picture: W / 1024 across (1.3 times that on the wide layout), H / 768 up.
vel::Sprite* addFrame(vel::Node* popup, const char* picture) {
    vel::Sprite* s = vel::Sprite::create(picture);
    const float across = common::winScaleX() * (isIphone5 ? 1.3f : 1.0f);
    s->setScale(across, common::winScaleY());
    s->setPosition(designPoint(512, 384));
    popup->addChild(s);
    return s;
}

vel::ParticleSystem* addSystem(vel::Node* popup, const char* file, vel::Vec2 at) {
    vel::ParticleSystem* system = vel::ParticleSystem::create(file);
    system->setScale(CustomScaleX, common::winScaleY());
    system->setPosition(at);
    popup->addChild(system);
    return system;
}

// A null system is ignored. Hiding comes on top of stopping, so drops already let out vanish at
// once as well.
void stopAndHide(vel::ParticleSystem* system) {
    if (!system) return;
    system->stopAllActions();
    system->stopSystem();
    system->setVisible(false);
}

}  // namespace

void Phase_3::Create_BathTub_Jigsaw() {
    BathTub& b = bathtubPopup;
    vel::Layer* popup = common::openCloseUp(this, b.popup, kPopupSpec);

    b.dimmer = addFrame(popup, common::asset::kDimmer);
    addFrame(popup, "ph3_min1_bg.png");
    b.popup.closeButton = addSprite(popup, common::asset::kCloseButton,
                                    designPoint(973, 697) + vel::Vec2{widthTimes(2.6), 0.0f});
    b.crack = addSprite(popup, "p3_tub_crack.png", designPoint(533, 408));
    b.crackLines = addSprite(popup, "p3_tub_lines.png", designPoint(606, 405));
    b.tap = addSprite(popup, "p3_tub_tap_off.png", designPoint(850, 652));
    b.drip1 = addSystem(popup, "dropsWater.plist", designPoint(560, 320));
    b.drip2 = addSystem(popup, "dropsWater.plist", designPoint(617, 304));
    b.waterFall = vel::Sprite::create("p3_water_fall.png");
    b.waterFall->setPosition(designPoint(657, 217));
    popup->addChild(b.waterFall);
    b.pour = addSystem(popup, "waterPotPour.plist", designPoint(789, 656));
    b.bathWater = addSprite(popup, "ph2_water_1.png", designPoint(528, 541), 1.8f);
    b.sidePanel = addSprite(popup, "p3_tub_panel.png",
                            designPoint(72 - 500, 418) - vel::Vec2{widthTimes(1.6), 0.0f});
    std::vector<common::JigsawPiece> pieces = bathroom::addPieces(popup, kLayout);
    // The pour and the bath water are built with the rest but kept out of sight; bathtubTapOn()
    // restarts the one and fades in the other.
    b.pour->stopSystem();
    b.bathWater->setOpacity(0);

    // Starting afresh also drops a piece left in hand by an earlier abandon.
    b.jigsaw.begin(std::move(pieces), bathroom::jigsawRules(this, spaBurst));
    b.jigsaw.onPlaced = [this] { play_vocal(); };
    b.jigsaw.onComplete = [this] { bathtubComplete(); };
    common::slideTrayIn(b.sidePanel, b.jigsaw, {});
}

// Offers one touch in turn to the pieces, the close button and the tap. The touch point is read
// from the popup, so it must be up to date before this is called. dragHome is shared with
// bathtubEnded(), which hands it to release().
void Phase_3::bathtubBegan() {
    BathTub& b = bathtubPopup;
    if (!b.popup.up()) return;
    const vel::Vec2 p = b.popup.touch;
    b.jigsaw.pick(p, dragHome);
    // Leaving by the button does not set bathtubDone, and arrow 2 is shown again, so the bathtub
    // remains a task to be done. The placed pieces are reset before the popup closes.
    const bool closing = common::tapCloseButton(b.popup.closeButton, p, [this] {
        bathtubPopup.jigsaw.resetPlaced();
        Close_BathTub_Popup();
        arrows.show(2, designPoint(450, 230));
    });
    if (closing) common::lockInput(room, kCloseLock);
    // Once mended, any touch turns the tap on.
    if (b.tapArmed) bathtubTapOn();
}

void Phase_3::bathtubMoved() {
    BathTub& b = bathtubPopup;
    // A true result from follow() is handled as a snap, and inHand() is still read for the number
    // of the piece that snapped.
    if (b.jigsaw.follow(b.popup.touch)) bathtubSnapped(b.jigsaw.inHand());
}

bool Phase_3::bathtubEnded() {
    return bathtubPopup.jigsaw.release(dragHome);
}

void Phase_3::bathtubSnapped(int k) {
    BathTub& b = bathtubPopup;
    // The numbers cross over: drip2 at (617, 304) lies by slot 5 at (630, 320), and drip1 at (560,
    // 320) by slot 2 at (538, 344).
    if (k == 5) stopAndHide(b.drip2);
    if (k == 2) stopAndHide(b.drip1);
    // Tested before the piece in hand shows: the fall fades at the first snap after both
    // pieces 2 and 5 are in.
    if (b.jigsaw.piece(2).slot->isVisible() && b.jigsaw.piece(5).slot->isVisible()) {
        // Each further snap comes through here again: with pieces 2 and 5 among the first four,
        // the fifth, sixth and seventh all restart the fade. Stopping the running one first keeps
        // two fades from working on the same sprite.
        b.waterFall->stopAllActions();
        b.waterFall->runAction(act::fadeOut(1.0f));
    }
}

void Phase_3::bathtubComplete() {
    BathTub& b = bathtubPopup;
    common::lockInput(room, kCompleteLock);
    // From now on bathtubBegan() passes a touch on to bathtubTapOn(). The input lock is taken
    // first, to cover the burst and the panel sliding away.
    b.tapArmed = true;
    arrows.show(6, designPoint(858, 650) - vel::Vec2{widthTimes(1.6), 0.0f});
    b.crackLines->setVisible(false);
    b.crack->setTexture("p3_tub_repair.png");
    // Pieces count from 1, hence the inclusive end. The crack sprite now shows the mended tub, so
    // the separate pieces are no longer needed over it.
    for (int k = 1; k <= b.jigsaw.count(); ++k) b.jigsaw.piece(k).slot->setVisible(false);
    common::burstAt(colourStars, b.crack->getPosition(), common::asset::kPuzzleSuccess);
    common::slidePanelAway(b.sidePanel, {});
}

// Runs the whole ending as one timed chain. Counted from the touch, the water pictures change at
// 1.0, 1.2 and 1.4 s, the pour and its sound stop at 1.4 s, the spa burst comes at 1.7 s, and the
// dimmer's own chain starts at 2.2 s and closes the popup 1.5 s later, at 3.7 s.
void Phase_3::bathtubTapOn() {
    BathTub& b = bathtubPopup;
    // Disarming first makes this happen once: another touch while the tub fills cannot start a
    // second chain or a second sound.
    b.tapArmed = false;
    b.tap->setTexture("p3_tub_tap_on.png");
    bathroom::play(common::asset::kTapSound);
    arrows.hide(6);
    // The id is kept in the level's field because the chain needs it later to stop this very
    // sound; nothing else may overwrite it in the meantime.
    rubSoundId = vel::Audio::instance().playEffect("11shower_spa.mp3");
    b.pour->resetSystem();
    b.bathWater->runAction(act::sequence(
        act::fadeTo(1.0f, 255),
        act::call([this] { bathtubPopup.bathWater->setTexture("ph2_water_2.png"); }),
        act::delay(0.2f),
        act::call([this] { bathtubPopup.bathWater->setTexture("ph2_water_3.png"); }),
        act::delay(0.2f), act::call([this] {
            BathTub& tub = bathtubPopup;
            tub.bathWater->setTexture("ph2_water_4.png");
            tub.pour->stopSystem();
            tub.pour->setVisible(false);
            vel::Audio::instance().stopEffect(rubSoundId);
            tub.tap->setTexture("p3_tub_tap_off.png");
        }),
        act::delay(0.3f), act::call([this] {
            common::burstAt(spaBurst, designPoint(538, 512), common::asset::kParticleSound);
        }),
        act::delay(0.5f), act::call([this] {
            bathtubPopup.dimmer->runAction(
                act::sequence(act::delay(1.0f), act::show(), act::delay(0.5f),
                              act::call([this] { Close_BathTub_Popup(); }), act::call([this] {
                                  // dripA, dripB and waterFall are the room's nodes, not the
                                  // popup's, so these steps do not depend on the fields that
                                  // closing the popup clears.
                                  stopAndHide(dripA);
                                  stopAndHide(dripB);
                                  waterFall->setVisible(false);
                                  common::burstAt(successStars, bathtubTapBox->getPosition(),
                                                  common::asset::kParticleSound);
                              }),
                              act::call([this] {
                                  // Set before ViewComplete() is called, so that the bathtub
                                  // already counts as done when the level end is considered.
                                  bathtubDone = 1;
                                  ViewComplete();
                                  bathtub->setTexture("p3_bg_items_2_1.png");
                              })));
        })));
}

// Shared by the close button and the end of the filling. The clean-up is passed to closeCloseUp()
// as a callback, and the popup's fields must not be used once it has run.
void Phase_3::Close_BathTub_Popup() {
    common::closeCloseUp(bathtubPopup.popup, [this] {
        BathTub& gone = bathtubPopup;
        // A piece still in hand (a second finger on the close button) is let go here, so no
        // later move or release reaches the removed sprites.
        gone.jigsaw.end();
        // Without this, a tub mended but closed before filling would open next time with its tap
        // already armed.
        gone.tapArmed = false;
        gone.dimmer = gone.crack = gone.crackLines = gone.tap = nullptr;
        gone.drip1 = gone.drip2 = gone.pour = nullptr;
        gone.waterFall = gone.bathWater = gone.sidePanel = nullptr;
    });
}
