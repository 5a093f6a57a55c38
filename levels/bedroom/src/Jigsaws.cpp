#include "Jigsaws.hpp"

#include <vector>

#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using layout::byUniform;
using layout::NodeRow;
using layout::Place;

namespace bedroom {

namespace {

// The mirror, empty and then whole, stands where its pieces go.
constexpr Place kMirrorAt{530, 495};
constexpr vel::Vec2 kMirrorSlots[6] = {{461, 537}, {537, 575}, {596, 500},
                                       {573, 459}, {515, 497}, {500, 466}};
constexpr Place kMirrorTray[6] = {{210, 210}, {340, 210}, {470, 210},
                                  {600, 210}, {730, 210}, {860, 210}};
constexpr int kMirrorIdentity[6] = {1, 2, 3, 4, 5, 6};
constexpr int kMirrorOrderA[6] = {3, 2, 5, 1, 4, 6};
constexpr int kMirrorOrderB[6] = {2, 1, 4, 3, 5, 6};

constexpr vel::Vec2 kBrickSlots[5] = {{303, 435}, {228, 534}, {371, 648}, {713, 650}, {647, 534}};
constexpr Place kBrickTray[5] = {{184, 210}, {304, 210}, {443, 212}, {629, 205}, {793, 214}};
constexpr int kBrickIdentity[5] = {1, 2, 3, 4, 5};
constexpr int kBrickOrderA[5] = {3, 2, 1, 5, 4};
constexpr int kBrickOrderB[5] = {2, 1, 4, 3, 5};

constexpr Place kCloseButton{950, 695, 2.6};
constexpr float kCompleteLock = 4.0f;

// Both drop in from above and fly away; the mirror lies on the dimmer, the bricks' background
// fills the window itself.
constexpr common::CloseUpSpec kMirrorSpec{.dimmer = {.picture = common::asset::kDimmer}};
constexpr common::CloseUpSpec kBricksSpec{};

}  // namespace

void JigsawCloseUp::build() {
    vel::Layer* popup = open(&level_, kind_ == Kind::Mirror ? kMirrorSpec : kBricksSpec);
    lendArrows(&level_.arrows);
    routes.otherwise({&jigsaw, closeButtonPiece()});
    jigsaw.setSpace(popup);
    if (kind_ == Kind::Mirror) {
        buildMirror();
    } else {
        buildBricks();
    }
    jigsaw.onPlaced = [this] { level_.play_vocal(); };
    jigsaw.onComplete = [this] { complete(); };
}

void JigsawCloseUp::buildMirror() {
    vel::Layer* popup = layer();
    vel::Sprite* close = nullptr;
    // clang-format off
    const NodeRow frame[] = {
        {nullptr, popup, "ph1_mini2_popup.png", {512, 384}, layout::wideUniform()},
        {nullptr, popup, "ph1_mini2_popup1.png", {512, 384}},
        {&emptyMirror_, popup, "ph1_mirror_part_12.png", kMirrorAt},
        {&close, popup, common::asset::kCloseButton, kCloseButton},
    };
    // clang-format on
    layout::addNodes(frame);
    setCloseButton(close);
    std::vector<common::JigsawPiece> pieces =
        common::addPieces(popup, {.slots = kMirrorSlots,
                                  .pieceFormat = "ph1_mirror_part_%d.png",
                                  .trayFormat = "ph1_panel_mirror_part_%d.png",
                                  .trayPlaces = kMirrorTray,
                                  .trayHidden = true});
    // The whole mirror, over the pieces, shows once the last one is in.
    // clang-format off
    layout::addNode({&wholeMirror_, popup, "ph1_mirror_part_11.png", kMirrorAt, byUniform(), 0,
                     layout::kHidden});
    // clang-format on

    // Onto the slot, a hop of 30 with a full turn in 0.3 s, grow 1.1.
    const common::SnapStyle snap{};
    jigsaw.begin(std::move(pieces), common::burstRules(&level_, level_.toolBurst, snap, 0.5f));
    // A turn of 720 (pieces 4 to 6 the other way) and a hop of 100 in 0.6 s.
    common::flyPiecesToTray(jigsaw, {.reverseFrom = 4});
    common::applyTrayOrder(jigsaw,
                           common::drawTrayOrder(kMirrorIdentity, kMirrorOrderA, kMirrorOrderB));
}

void JigsawCloseUp::buildBricks() {
    vel::Layer* popup = layer();
    vel::Sprite* close = nullptr;
    // The tray panel: 1.05 of the window across.
    const layout::ScaleForm panelScale =
        layout::fixedScale(1.05f * common::winScaleX(), common::winScaleY());
    // clang-format off
    const NodeRow frame[] = {
        {&background_, popup, "ph1_mini1_bg.png", {512, 384}, layout::wideUniform()},
        {&close, popup, common::asset::kCloseButton, kCloseButton},
        {nullptr, popup, "ph1_mini1_bg_shadow.png", {500, 550}},
        {nullptr, popup, "ph1_mini1_bg_part.png", {495, 555}},
        {nullptr, popup, "ph1_mini1_panel.png", {500, 215}, panelScale},
    };
    // clang-format on
    layout::addNodes(frame);
    setCloseButton(close);
    std::vector<common::JigsawPiece> pieces =
        common::addPieces(popup, {.slots = kBrickSlots,
                                  .pieceFormat = "ph1_mini1_brickplace_%d.png",
                                  .trayFormat = "ph1_mini1_panelitem_%d.png",
                                  .trayPlaces = kBrickTray,
                                  .trayHidden = true});

    // A hop of 50 onto the slot, no turn, grow 1.1.
    const common::SnapStyle snap{.hopHeight = 50.0f, .spin = 0.0f};
    jigsaw.begin(std::move(pieces), common::burstRules(&level_, level_.toolBurst, snap, 0.1f));
    // The bricks fly to where the tray order puts their pictures, so the order comes first.
    common::applyTrayOrder(jigsaw,
                           common::drawTrayOrder(kBrickIdentity, kBrickOrderA, kBrickOrderB));
    // A full turn for every brick, no hop, shrinking to 0.5.
    common::flyPiecesToTray(
        jigsaw, {.spin = 360.0f, .hopHeight = 0.0f, .shrinkTo = 0.5f, .toOrderedPlace = true});
}

void JigsawCloseUp::complete() {
    // A close tapped before the last piece went in stands: the jigsaw is abandoned.
    if (!finish()) return;
    common::lockInput(level_.room, kCompleteLock);
    if (kind_ == Kind::Bricks) {
        background_->runAction(act::sequence(act::delay(2.0f), act::call([this] { close(); }),
                                             act::call([this] { level_.wallMended(); })));
        return;
    }
    wholeMirror_->runAction(act::sequence(
        act::delay(1.0f), act::spawn(act::show(), act::call([this] {
                                         emptyMirror_->setVisible(false);
                                         for (int k = 1; k <= jigsaw.count(); ++k) {
                                             jigsaw.piece(k).slot->setVisible(false);
                                         }
                                         common::burstAt(level_.colourStars,
                                                         wholeMirror_->getPosition(),
                                                         common::asset::kPuzzleSuccess);
                                     })),
        act::delay(2.0f), act::call([this] { close(); }),
        act::call([this] { level_.mirrorMended(); })));
}

void JigsawCloseUp::abandoned() {
    jigsaw.resetPlaced();
    level_.showJigsawArrow(kind_ == Kind::Mirror ? level_.brokenGlass : level_.wallHole);
}

void JigsawCloseUp::forget() {
    // A piece still in hand (a second finger on the close button) is let go here, so no later
    // move or release reaches the removed sprites.
    jigsaw.end();
    background_ = nullptr;
    wholeMirror_ = nullptr;
    emptyMirror_ = nullptr;
}

}  // namespace bedroom
