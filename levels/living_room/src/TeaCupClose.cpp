/*
 * Builds the tea-cup close-up, then lets callbacks and timed actions drive it. build() makes the
 * nodes first, because the towel's tray takes the dirt sprites and the jigsaw reads the places of
 * the slots and tray pieces. The towel's exit moves the level to its next stage, whose block calls
 * trayComes(). From then on the jigsaw reports a snap to placed() and its completion to
 * endChain(), which closes the layer. The nodes belong to the close-up, while the frame, the
 * room's cup and the rub sound are the level's.
 */
#include "TeaCupClose.hpp"

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "living_room/LivingRoomCleanView.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace living_room {

namespace {

// The pieces' pictures, shown by their places on the cup and by the copies the finger drags.
constexpr const char* kPiecePictures = "LRoom_Popup_MoveItm_%d.png";
// The slots, the tray places and the dragged copies share one index: piece k is entry k - 1, so
// piece 1 goes from (277, 173) in the tray to (461, 506) on the cup. Reordering one table alone
// would mix up the pieces.
constexpr vel::Vec2 kTargets[kPieceCount] = {
    {461, 506}, {415, 413}, {345, 439}, {673, 458}, {681, 397}};
constexpr vel::Vec2 kDirts[kCupDirtCount] = {{635, 452}, {410, 430}};
constexpr vel::Vec2 kTray[kPieceCount] = {
    {277, 173}, {387, 176}, {534, 178}, {649, 178}, {765, 175}};
constexpr vel::Vec2 kTowelRest{252, 221};
// In place at z 20 (over the room, under the rings and the panel, z 50) over the dimmer that
// fades in, grown in under a back-out ease; it slides away to the left, the dimmer fading out,
// and stays there.
constexpr common::CloseUpSpec kCupSpec{
    .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 20},
    .dimmer = {.picture = common::asset::kDimmer, .opacity = 0, .fadeSeconds = 0.5f},
    .popIn = {.kind = common::PopIn::Kind::BackOut, .sound = common::asset::kToolEntrySound},
    .closing = {.kind = common::Closing::Kind::SlideAway,
                .slide = {.toX = -1000.0f, .fadeSeconds = 0.5f}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};

}  // namespace

void TeaCupClose::build() {
    if (isOpen()) return;
    vel::Layer* popup = open(&level_, kCupSpec);
    buildNodes(popup);
    // The towel, built after, is not set to scale 0 but grows in all the same.
    startOpening();
    setUpTowel(popup);
    setUpJigsaw(popup);
    routes.otherwise({&towelTray, &jigsaw});
}

void TeaCupClose::buildNodes(vel::Node* popup) {
    const NodeRow back[] = {
        {&background, popup, "LRoom_Teapopup_BG.png", {512, 384}},
        {&crack, popup, "LRoom_Popup_TeaPotCrack.png", {520, 430}},
    };
    layout::addNodes(back);
    layout::addFamily({targets, popup, kPiecePictures, kTargets, layout::byUniform(), 0,
                       layout::withOpacity(common::kCleaned)});
    layout::addFamily({dirts, popup, "LRoom_TeapopupDirt_%d.png", kDirts, layout::byUniform(), 0,
                       layout::withOpacity(common::kTakeable)});
    layout::addNode({&piecePanel, popup, "LRoom_Popup_Panle.png", {507, 115}});
    // The anchor is the middle of the bottom edge, so the panel grows up from y 115 instead of
    // both ways from its centre.
    piecePanel->setAnchorPoint({0.5f, 0.0f});
    piecePanel->setScaleY(0.0f);
    for (int k = 1; k <= kPieceCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        vel::Sprite* tray = layout::addNode({&trayPieces[i],
                                             popup,
                                             {"LRoom_Popup_PanelItm_%d.png", k},
                                             {kTray[i].x, kTray[i].y},
                                             layout::byUniform(),
                                             0,
                                             layout::withOpacity(common::kUsed)});
        // Flat in x only; trayComes() brings it to full width, and popsIn() keeps the opening from
        // doing so earlier.
        tray->setScaleX(0.0f);
        layout::addNode(
            {&copies[i], popup, {kPiecePictures, k}, layout::kParked, layout::byUniform(), 10});
    }
    layout::addNode({&frameSprite, popup, "LRoom_Teapopup_Frame.png", {512, 384}});
}

// The piece panel and its tray pieces grow at the jigsaw's stage.
bool TeaCupClose::popsIn(const vel::Node* child) const {
    if (child == piecePanel) return false;
    for (const vel::Sprite* tray : trayPieces) {
        if (child == tray) return false;
    }
    return true;
}

void TeaCupClose::setUpTowel(vel::Node* popup) {
    // It waits 500 left of its rest place.
    layout::addNode({&towel,
                     popup,
                     common::asset::kTowel,
                     {kTowelRest.x - 500.0f, kTowelRest.y},
                     layout::byUniform(),
                     50});
    towel->runAction(view::pulse());
    // The towel starts at x 252 - 500 = -248 at its rest height, so it slides in level after a 2 s
    // wait.
    towel->runAction(act::sequence(act::delay(2.0f), fx::playStep(common::asset::kPanelExit),
                                   view::elasticEntry(common::designPoint(kTowelRest))));

    towelTray.setup({.frame = &level_.frame, .parent = popup, .z = 50});
    towelTray.add({.picture = common::asset::kTowel,
                   .rest = kTowelRest,
                   .spec = towelSpec(level_.rubSound),
                   .ringDelay = 0.0f,
                   .hitScale = std::nullopt,  // the hit node keeps the scale the wall paint gave it
                   .exitToX = -500.0f},
                  {dirts.begin(), dirts.end()}, towel);
    towelTray.arm(1);
    // This tray has one tool, so its number is ignored; its exit is the signal that the jigsaw's
    // stage may begin.
    towelTray.afterExit = [this](int) { level_.frame.stages.nextStage(); };
}

void TeaCupClose::setUpJigsaw(vel::Node* popup) {
    std::vector<common::JigsawPiece> pieces;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        pieces.push_back({.slot = targets[i],
                          .drag = copies[i],
                          .tray = trayPieces[i],
                          .slotPlace = targets[i]->getPosition(),
                          .trayPlace = trayPieces[i]->getPosition()});
    }
    common::JigsawRules rules;
    // The tray pieces are made at kUsed opacity and reach kTakeable at the end of trayComes(), so
    // this rule keeps them from being dragged before that.
    rules.needsTakeable = true;
    rules.judgeByHitNode = level_.frame.hitNode;
    jigsaw.setSpace(popup, 100.0f);
    jigsaw.begin(std::move(pieces), rules);
    jigsaw.onSnap = [this](int k) { placed(k); };
    jigsaw.onComplete = [this] { endChain(); };
}

void TeaCupClose::trayComes() {
    if (!layer()) return;
    piecePanel->runAction(
        act::sequence(act::easeBackOut(act::scaleTo(0.5f, 1.0f)), act::call([this] {
                          for (int k = 1; k <= kPieceCount; ++k) {
                              // Piece k waits 0.1 * k s after the panel's 0.5 s: piece 1 starts at
                              // 0.6 s, piece 5 at 1.0 s and is full size at 1.5 s. The zero-length
                              // fade comes last, so a piece becomes takeable once it is fully
                              // grown.
                              trayPieces[static_cast<std::size_t>(k - 1)]->runAction(
                                  act::sequence(act::delay(0.1f * static_cast<float>(k)),
                                                fx::playStep(common::asset::kToolEntrySound),
                                                act::easeBackOut(act::scaleTo(0.5f, 1.0f, 1.0f)),
                                                act::fadeTo(0.0f, common::kTakeable)));
                          }
                      })));
}

void TeaCupClose::placed(int k) {
    vel::Sprite* target = targets[static_cast<std::size_t>(k - 1)];
    target->runAction(act::fadeTo(0.5f, 255));
    // The slot's position is in the layer's space and the burst needs the level's, so it is
    // converted first.
    level_.frame.burstAt(common::pointInSpace(target->getPosition(), layer(), &level_));
    level_.frame.Random_Vocal();
}

void TeaCupClose::endChain() {
    view::ViewFrame& frame = level_.frame;
    // The picture is swapped at once, well before the layer slides away, so the room's cup is
    // already mended when it comes into view.
    level_.teaCup->setTexture("LRoom_TeaCup_2.png");
    piecePanel->runAction(act::easeBackIn(act::scaleTo(0.5f, 1.0f, 0.0f)));
    for (vel::Sprite* target : targets) target->runAction(act::fadeTo(2.0f, 0));
    const vel::Size win = layout::winSize();
    // The crack carries the whole chain: it fades by 2.0 s, the layer closes at 2.5 s, the room's
    // cup bursts at 3.0 s and the level completes at 3.2 s. The last two steps run after close(),
    // so a closing that removed the layer would take the crack and these steps with it. win is
    // copied because the local is gone by then.
    crack->runAction(act::sequence(
        act::fadeTo(2.0f, 0), act::call([this, &frame] {
            frame.burstAt(common::pointInSpace(crack->getPosition(), layer(), &level_));
            frame.Random_Vocal();
        }),
        act::delay(0.5f), act::call([this] { close(); }), act::delay(0.5f),
        act::call([this, &frame] {
            frame.burstAt(level_.teaCup->getPosition());
            frame.Random_Vocal();
        }),
        act::delay(0.2f), act::call([this, win] {
            level_.Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
        })));
}

}  // namespace living_room
