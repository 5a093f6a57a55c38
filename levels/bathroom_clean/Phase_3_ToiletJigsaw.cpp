// The toilet jigsaw: the broken toilet close up, four pieces that slide in on a side panel and are
// dragged onto their slots; once whole, the panel slides away and a tap on the toilet opens the
// toilet cleaning popup.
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
#include "vel/Animation.hpp"
#include "vel/Layer.hpp"

namespace act = vel::act;
using bathroom::addSprite;
using bathroom::numbered;
using bathroom::widthTimes;
using common::designPoint;

namespace {

constexpr vel::Vec2 kSlots[4] = {{546, 149}, {570, 204}, {664, 297}, {612, 319}};
constexpr bathroom::PieceLayout kLayout{
    kSlots, "p3_tp_move_%d.png", "p3_tp_thumb_%d.png", {180 - 500, 609}, 120, 2.6};
// The toilet jigsaw's drag floor, below the level's usual 150.
constexpr float kFloorY = 90.0f;
constexpr float kCompleteLock = 2.5f;
constexpr float kCloseLock = 0.7f;

// The toilet jigsaw is in place from the next frame on: its drop lasts no time.
constexpr common::PopupSpec kPopupSpec{15, 5000.0f, 0.0f, 0.4f, true, true};

// A decoration germ: its three frames for ever, and its wander for ever.
void wander(vel::Sprite* germ, int number, float frameSeconds, vel::ActionPtr path) {
    germ->runAction(act::repeatForever(act::animate(vel::Animation::fromFormat(
        numbered("pimple_germ_%d_%%d.png", number).c_str(), 1, 3, frameSeconds))));
    germ->runAction(act::repeatForever(std::move(path)));
}

}  // namespace

void Phase_3::create_toilet_puzzle() {
    ToiletJigsaw& j = toiletJigsaw;
    j.jigsaw.resetPlaced();
    toiletReady = false;
    vel::Layer* popup = common::openCloseUp(this, j.popup, kPopupSpec);

    vel::Sprite* background = addSprite(popup, "p3_tp_bg.png", designPoint(512, 384));
    if (isIphone5) background->setScaleX(1.3f);
    addSprite(popup, "p3_tp_bathtube.png", designPoint(1230, 270));
    addSprite(popup, "p3_tp_backpart.png", designPoint(574, 402));
    vel::Sprite* germ1 = addSprite(popup, "pimple_germ_1_1.png", designPoint(502, 382), 0.6f);
    vel::Sprite* germ3 = addSprite(popup, "pimple_germ_3_1.png", designPoint(554, 375), 0.6f);
    vel::Sprite* germ5 = addSprite(popup, "pimple_germ_5_1.png", designPoint(608, 381), 0.6f);
    j.frontPart = addSprite(popup, "p3_tp_frontpart.png", designPoint(574, 402));
    j.sidePanel = addSprite(popup, "p3_tp_panel.png",
                            designPoint(174 - 500, 424) - vel::Vec2{widthTimes(2.6), 0.0f});
    std::vector<common::JigsawPiece> pieces = bathroom::addPieces(popup, kLayout);
    j.popup.closeButton = addSprite(popup, common::asset::kCloseButton,
                                    designPoint(955, 695) + vel::Vec2{widthTimes(2.6), 0.0f});

    wander(germ1, 1, 0.18f, act::sequence(act::moveBy(2.5f, {0, -70}), act::moveBy(3.5f, {0, 70})));
    wander(germ3, 3, 0.21f,
           act::sequence(act::delay(2.0f), act::moveBy(6.0f, {0, -100}), act::delay(0.5f),
                         act::moveBy(6.0f, {0, 100})));
    wander(
        germ5, 5, 0.19f,
        act::sequence(act::delay(2.0f), act::moveBy(2.0f, {-70, 0}), act::moveBy(1.0f, {70, 0})));

    j.jigsaw.begin(std::move(pieces), bathroom::jigsawRules(this, spaBurst));
    j.jigsaw.onPlaced = [this] { play_vocal(); };
    j.jigsaw.onComplete = [this] { toiletJigsawComplete(); };
    common::slideTrayIn(j.sidePanel, j.jigsaw, {});
}

void Phase_3::toiletJigsawBegan() {
    ToiletJigsaw& j = toiletJigsaw;
    if (!j.popup.up()) return;
    const vel::Vec2 p = j.popup.touch;
    j.jigsaw.pick(p, dragHome);
    const bool closing = common::tapCloseButton(j.popup.closeButton, p, [this] {
        toiletJigsaw.jigsaw.resetPlaced();
        toiletReady = false;
        close_toilet_puzzle();
        arrows.show(1, bathroom::toiletArrowAt());
    });
    if (closing) {
        arrows.hide(5);
        common::lockInput(room, kCloseLock);
    }
}

void Phase_3::toiletJigsawMoved() {
    ToiletJigsaw& j = toiletJigsaw;
    if (!j.jigsaw.drag().held()) return;
    if (j.popup.touch.y < kFloorY) j.popup.touch.y = kFloorY;
    j.jigsaw.follow(j.popup.touch);
}

bool Phase_3::toiletJigsawEnded() {
    return toiletJigsaw.jigsaw.release(dragHome);
}

void Phase_3::toiletJigsawComplete() {
    ToiletJigsaw& j = toiletJigsaw;
    common::lockInput(room, kCompleteLock);
    j.frontPart->setTexture("p3_tp_frontpart_1.png");
    for (int k = 1; k <= j.jigsaw.count(); ++k) j.jigsaw.piece(k).slot->setVisible(false);
    common::burstAt(colourStars, j.frontPart->getPosition(), common::asset::kPuzzleSuccess);
    common::slidePanelAway(j.sidePanel, {}, [this] { toiletReady = true; });
    arrows.show(5, designPoint(574, 446));
}

void Phase_3::close_toilet_puzzle() {
    ToiletJigsaw& j = toiletJigsaw;
    common::dropCloseUp(j.popup, [this] {
        // A piece still in hand (a second finger on the close button) is let go here, so no
        // later move or release reaches the removed sprites.
        toiletJigsaw.jigsaw.end();
        toiletJigsaw.frontPart = nullptr;
        toiletJigsaw.sidePanel = nullptr;
    });
}
