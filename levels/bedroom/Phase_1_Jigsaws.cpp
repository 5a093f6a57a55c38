// The mirror jigsaw (stage 6, six pieces) and the brick jigsaw (stage 7, five bricks): pieces
// fly out of the finished picture into a tray, the child drags each back onto its own slot, and
// when all are placed the popup closes and the level moves on.
#include <cstdio>
#include <string>
#include <vector>

#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Popup.hpp"
#include "common/Tool.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;

namespace {

// `format` takes a single int. Names beyond 63 characters would be cut off by snprintf, and the
// picture would then be looked up under the wrong name.
std::string numbered(const char* format, int k) {
    char name[64];
    std::snprintf(name, sizeof name, format, k);
    return name;
}

// Entry k - 1 belongs to piece k. The values are design coordinates and go through designPoint
// before use, as do the brick tables below.
constexpr vel::Vec2 kMirrorSlots[6] = {{461, 537}, {537, 575}, {596, 500},
                                       {573, 459}, {515, 497}, {500, 466}};
// The three orders handed to drawTrayOrder. Each is a permutation of 1 to 6; keep it so when
// changing one, since a repeated number would leave another out.
constexpr int kMirrorIdentity[6] = {1, 2, 3, 4, 5, 6};
constexpr int kMirrorOrderA[6] = {3, 2, 5, 1, 4, 6};
constexpr int kMirrorOrderB[6] = {2, 1, 4, 3, 5, 6};

constexpr vel::Vec2 kBrickSlots[5] = {{303, 435}, {228, 534}, {371, 648}, {713, 650}, {647, 534}};
// The brick tray places are listed one by one because their spacing is uneven; the mirror's are
// computed from a fixed step.
constexpr vel::Vec2 kBrickTray[5] = {{184, 210}, {304, 210}, {443, 212}, {629, 205}, {793, 214}};
constexpr int kBrickIdentity[5] = {1, 2, 3, 4, 5};
constexpr int kBrickOrderA[5] = {3, 2, 1, 5, 4};
constexpr int kBrickOrderB[5] = {2, 1, 4, 3, 5};

vel::Vec2 closeButtonPlace() {
    // The button moves right by 2.6 times I5_Width; with a width of 0 it stays at the design point
    // (950, 695).
    return designPoint(950.0f, 695.0f) +
           vel::Vec2{static_cast<float>(2.6 * static_cast<double>(I5_Width)), 0.0f};
}

vel::Sprite* addFrame(vel::Node* popup, const char* picture) {
    vel::Sprite* frame = common::addPopupSprite(popup, picture, designPoint(512, 384));
    // Stretches the frame in width alone; the height keeps the scale addPopupSprite gave it.
    if (isIphone5) frame->setScaleX(1.3f);
    return frame;
}

// Slot piece, drag piece (parked, z 10) and tray picture (scale 0 on its tray place) of piece k.
common::JigsawPiece addPiece(vel::Node* popup, const std::string& piecePicture,
                             const std::string& trayPicture, vel::Vec2 slotPlace,
                             vel::Vec2 trayPlace) {
    common::JigsawPiece p;
    p.slotPlace = slotPlace;
    p.trayPlace = trayPlace;
    // The slot piece and the drag piece share one picture. The slot shows the piece in the
    // finished picture, while the drag piece is the copy that moves.
    p.slot = common::addPopupSprite(popup, piecePicture.c_str(), slotPlace);
    p.drag = common::addPopupSprite(popup, piecePicture.c_str(), common::kParkingPoint, 10);
    p.tray = common::addPopupSprite(popup, trayPicture.c_str(), trayPlace);
    p.tray->setScale(0.0f);
    return p;
}

}  // namespace

// ---- mirror -------------------------------------------------------------------------------

void Phase_1::Create_Mirror_Jigsaw() {
    // Clears the flag that makes closePopup return early. `mirror.open` is handed to openPopup
    // here and to the closing call later, and the touch functions choose the popup by it.
    mirror.closing = false;
    mirror.layer = common::openPopup(this, mirror.open);
    vel::Layer* popup = mirror.layer;
    common::addPopupSprite(popup, common::asset::kDimmer, designPoint(512, 384));
    addFrame(popup, "ph1_mini2_popup.png");
    common::addPopupSprite(popup, "ph1_mini2_popup1.png", designPoint(512, 384));
    // The empty frame and the whole mirror added further down share the place (530, 495), so
    // swapping their visibility at the end shows no jump.
    emptyMirror = common::addPopupSprite(popup, "ph1_mirror_part_12.png", designPoint(530, 495));
    mirror.closeButton =
        common::addPopupSprite(popup, common::asset::kCloseButton, closeButtonPlace());
    std::vector<common::JigsawPiece> pieces;
    for (int k = 1; k <= 6; ++k) {
        const vel::Vec2 slot = designPoint(kMirrorSlots[k - 1].x, kMirrorSlots[k - 1].y);
        // The tray places are 130 apart: piece 1 at x = 210, piece 2 at 340, and piece 6 at 210 +
        // 130 * 5 = 860.
        const vel::Vec2 tray = designPoint(210.0f + 130.0f * static_cast<float>(k - 1), 210.0f);
        pieces.push_back(addPiece(popup, numbered("ph1_mirror_part_%d.png", k),
                                  numbered("ph1_panel_mirror_part_%d.png", k), slot, tray));
    }
    wholeMirror = common::addPopupSprite(popup, "ph1_mirror_part_11.png", designPoint(530, 495));
    wholeMirror->setVisible(false);

    common::SnapStyle snap;  // onto the slot, a hop of 30 with a full turn in 0.3 s, grow 1.1
    // The jigsaw takes over the list, and `pieces` must not be used afterwards. The flight and the
    // tray order below work on the jigsaw, so they have to follow this call.
    mirror.jigsaw.begin(std::move(pieces), common::burstRules(this, toolBurst, snap, 0.5f));
    mirror.jigsaw.onPlaced = [this] { play_vocal(); };
    mirror.jigsaw.onComplete = [this] { mirrorComplete(); };

    common::FlightStyle flight;  // turn 720 (pieces 4 to 6 the other way), hop 100 in 0.6 s
    flight.reverseFrom = 4;
    // The flight is set up before the order is applied, the reverse of the bricks: here the flight
    // does not ask for the ordered places.
    common::flyPiecesToTray(mirror.jigsaw, flight);
    common::applyTrayOrder(mirror.jigsaw,
                           common::drawTrayOrder(kMirrorIdentity, kMirrorOrderA, kMirrorOrderB));
}

void Phase_1::mirrorComplete() {
    // The sequence below reaches the closing call after 1 + 2 = 3 s, so a lock of 4 s also covers
    // the first second of the closing.
    common::lockInput(room, 4.0f);
    wholeMirror->runAction(act::sequence(
        act::delay(1.0f), act::spawn(act::show(), act::call([this] {
                                         // The empty frame and all the slot pieces go as the whole
                                         // mirror appears; left visible, they would be drawn
                                         // together with it.
                                         emptyMirror->setVisible(false);
                                         for (int k = 1; k <= mirror.jigsaw.count(); ++k) {
                                             mirror.jigsaw.piece(k).slot->setVisible(false);
                                         }
                                         common::burstAt(colourStars, wholeMirror->getPosition(),
                                                         common::asset::kPuzzleSuccess);
                                     })),
        act::delay(2.0f), act::call([this] { Close_Mini2_Popup(); }), act::call([this] {
            // This step follows the closing call directly, so the stage moves on while the popup
            // is still closing. From now on tapJigsawObject takes the wall hole and not the glass.
            stage = kWall;
            ToolComplete_Par(brokenGlass->getPosition());
            brokenGlass->setVisible(false);
            arrows.show(1, wallHole->getPosition() + vel::Vec2{0.0f, 50.0f});
        })));
}

void Phase_1::Close_Mini2_Popup() {
    closePopup(mirror);
}

// ---- bricks -------------------------------------------------------------------------------

void Phase_1::Create_Brick_Jigsaw() {
    bricks.closing = false;
    bricks.layer = common::openPopup(this, bricks.open);
    vel::Layer* popup = bricks.layer;
    // The background is kept in a field because bricksComplete runs its closing sequence on it.
    bricksBackground = addFrame(popup, "ph1_mini1_bg.png");
    bricks.closeButton =
        common::addPopupSprite(popup, common::asset::kCloseButton, closeButtonPlace());
    common::addPopupSprite(popup, "ph1_mini1_bg_shadow.png", designPoint(500, 550));
    common::addPopupSprite(popup, "ph1_mini1_bg_part.png", designPoint(495, 555));
    vel::Sprite* trayPanel =
        common::addPopupSprite(popup, "ph1_mini1_panel.png", designPoint(500, 215));
    trayPanel->setScale(1.05f * common::winScaleX(), common::winScaleY());
    std::vector<common::JigsawPiece> pieces;
    for (int k = 1; k <= 5; ++k) {
        const vel::Vec2 slot = designPoint(kBrickSlots[k - 1].x, kBrickSlots[k - 1].y);
        const vel::Vec2 tray = designPoint(kBrickTray[k - 1].x, kBrickTray[k - 1].y);
        pieces.push_back(addPiece(popup, numbered("ph1_mini1_brickplace_%d.png", k),
                                  numbered("ph1_mini1_panelitem_%d.png", k), slot, tray));
    }

    common::SnapStyle snap;  // a hop of 50 onto the slot, no turn, grow 1.1
    snap.hopHeight = 50.0f;
    snap.spin = 0.0f;
    bricks.jigsaw.begin(std::move(pieces), common::burstRules(this, toolBurst, snap, 0.1f));
    bricks.jigsaw.onPlaced = [this] { play_vocal(); };
    // Called when the last brick is placed; it leads to the close and on to the duster stage.
    // Closing with the button resets the placed pieces and leaves the stage as it is.
    bricks.jigsaw.onComplete = [this] { bricksComplete(); };

    // The bricks fly to where the tray order puts their pictures, so the order comes first.
    common::applyTrayOrder(bricks.jigsaw,
                           common::drawTrayOrder(kBrickIdentity, kBrickOrderA, kBrickOrderB));
    common::FlightStyle flight;  // a full turn for every brick, no hop, shrinking to 0.5
    flight.spin = 360.0f;
    flight.hopHeight = 0.0f;
    flight.shrinkTo = 0.5f;
    // Sends each brick to the place the order gave it, which is why applyTrayOrder has to run
    // before the flight starts.
    flight.toOrderedPlace = true;
    common::flyPiecesToTray(bricks.jigsaw, flight);
}

void Phase_1::bricksComplete() {
    // The popup starts to close after 2 s, so the lock lasts about 2 s beyond that, while the
    // duster comes in.
    common::lockInput(room, 4.0f);
    bricksBackground->runAction(act::sequence(
        act::delay(2.0f), act::call([this] { Close_Mini1_Popup(); }), act::call([this] {
            stage = kDuster;
            ToolComplete_Par(wallHole->getPosition());
            // The hole shrinks away in 0.3 s, whereas the broken glass is simply hidden.
            wallHole->runAction(act::scaleTo(0.3f, 0.0f));
            bar.slideBy(500.0f);
            common::enterTool(duster, designPoint(512, 384), common::layoutScale());
            // Arrows 1 to 3 now mark the three cobwebs, arrow k over cobweb k. Arrow 1, which
            // pointed at the wall hole before, is used again.
            for (int k = 1; k <= 3; ++k) {
                arrows.show(k, cobwebs[k - 1]->getPosition() + vel::Vec2{0.0f, 10.0f});
            }
        })));
}

void Phase_1::Close_Mini1_Popup() {
    closePopup(bricks);
}

// ---- both ---------------------------------------------------------------------------------

void Phase_1::closePopup(Popup& popup) {
    // A second call during the closing, or one with no popup, does nothing, so the completion
    // sequence and the close button cannot both start a closing.
    if (!popup.layer || popup.closing) return;
    popup.closing = true;
    const bool isMirror = &popup == &mirror;
    // Holding `popup` by reference is sound because it is the member `mirror` or `bricks`, not a
    // local; it lasts as long as this layer does.
    common::closePopup(popup.layer, popup.open, [this, &popup, isMirror] {
        // A piece still in hand (a second finger on the close button) is let go here, so no
        // later move or release reaches the removed sprites.
        popup.jigsaw.end();
        // The sprites go with the popup, so the pointers to them are cleared. A null layer is also
        // what beganInPopup and the guard above test.
        popup.layer = nullptr;
        popup.closeButton = nullptr;
        popup.closing = false;
        if (isMirror) {
            wholeMirror = nullptr;
            emptyMirror = nullptr;
        } else {
            bricksBackground = nullptr;
        }
    });
}

void Phase_1::beganInPopup(vel::Vec2 p) {
    // When the mirror is not open this yields the bricks, even if they are closed too; the layer
    // check below catches that case.
    Popup& popup = mirror.open ? mirror : bricks;
    if (!popup.layer) return;
    popup.jigsaw.pick(p, dragHome);
    const bool isMirror = &popup == &mirror;
    common::tapCloseButton(popup.closeButton, p, [this, isMirror] {
        if (isMirror) {
            // Leaving early throws the progress away but keeps the stage. Arrow 1, hidden when the
            // jigsaw was opened, returns to the glass, and a tap there builds the puzzle afresh.
            mirror.jigsaw.resetPlaced();
            arrows.show(1, brokenGlass->getPosition() + vel::Vec2{0.0f, 50.0f});
            Close_Mini2_Popup();
        } else {
            bricks.jigsaw.resetPlaced();
            arrows.show(1, wallHole->getPosition() + vel::Vec2{0.0f, 50.0f});
            Close_Mini1_Popup();
        }
    });
}

void Phase_1::movedInPopup(vel::Vec2 p) {
    Popup& popup = mirror.open ? mirror : bricks;
    // There is no layer check here: closePopup ends the jigsaw before its sprites are dropped, so
    // no piece is left in hand to follow the finger.
    popup.jigsaw.follow(p);
}

void Phase_1::endedInPopup() {
    // Does not look at which popup is open: the mirror is asked first, and the bricks get the
    // release when it returns false.
    if (!mirror.jigsaw.release(dragHome)) bricks.jigsaw.release(dragHome);
}
