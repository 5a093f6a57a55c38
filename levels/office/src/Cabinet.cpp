// The cabinet: its four screws turned out into the screw dish and back (stages 6 and 13, the
// screwdriver), and its cover carried aside onto the arrow and back onto the cabinet (stages 7
// and 12).
#include <iterator>

#include "Detail.hpp"
#include "Screwdriver.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "office/OfficeView.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

using office::kCabinetScrewCount;

namespace act = vel::act;

namespace {

// Where the screwdriver stands to turn each screw, and where the dish takes each.
constexpr vel::Vec2 kDriverPoints[kCabinetScrewCount] = {
    {716, 551}, {607, 552}, {603, 377}, {716, 358}};
constexpr vel::Vec2 kDishSlots[kCabinetScrewCount] = {{122, 64}, {161, 90}, {175, 61}, {228, 77}};
constexpr vel::Vec2 kDishDrop{160, 150};
constexpr vel::Vec2 kDishArrow{755, 260};
// After the fourth screw: the screwdriver leaves, the next stage follows.
constexpr float kDriverPause = 0.5f;
// Starts once kDriverPause is over, so the stage changes 0.5 + 0.2 = 0.7 s after the last screw is
// stored.
constexpr float kDriverLeaving = 0.2f;
constexpr float kDriverAwayX = -500.0f;  // plus the window's factor across
// The cover: the arrow beside the cabinet, where the cover lands and its way there; its lock at
// a release short of its target.
constexpr vel::Vec2 kCoverArrow{352, 375};
// The cover is put here at the drop and glides on to kCoverAside, 63 units along y (350 to 287)
// with x unchanged.
constexpr vel::Vec2 kCoverDropped{355, 350};
constexpr vel::Vec2 kCoverAside{355, 287};
constexpr float kCoverGlide = 0.3f;
constexpr float kCoverPause = 0.3f;
constexpr float kNextStageAfter = 0.5f;
constexpr float kCoverMissLock = 0.3f;
constexpr float kCoverFitGrowth = 1.1f;
constexpr float kCoverFit = 0.1f;
constexpr float kCoverFloor = 150.0f;
constexpr const char* kCoverInHand = "MoveCabinet_1.png";
constexpr const char* kCoverSetAside = "MoveCabinet_2.png";

}  // namespace

// Describes the four screws as one kind and hands them to cabinetDriver with the dish as holder.
// The lists run in the same order: entry k of the screws, the driver points, the dish's stored
// screws and its slots belong together, so reordering one means reordering all. The tags come out
// as 10, 20, 30 and 40 and have to stay distinct, as they tell the tasks apart.
void OfficeView::setUpScrewdriver() {
    office::ScrewKind screws{.screws = {cabinetScrews.begin(), cabinetScrews.end()},
                             .driverPoints = {std::begin(kDriverPoints), std::end(kDriverPoints)},
                             .stored = {dishScrews.begin(), dishScrews.end()},
                             .slots = {std::begin(kDishSlots), std::end(kDishSlots)},
                             .outTag = office::kDriverOutTag,
                             .carryTag = office::kDriverOutTag + 10,
                             .backTag = office::kDriverBackTag,
                             .holdTag = office::kDriverBackTag + 10};
    // The fourth screw in the dish: the screwdriver leaves, still pulsing, and the cover is next.
    screws.allOut = [this] {
        // The factor is added, not multiplied: at a factor of 1 the target x is -499. The y is
        // read as this callback runs, so the screwdriver leaves level.
        const float away = common::winScaleX() + kDriverAwayX;
        screwdriver->runAction(
            act::sequence(act::delay(kDriverPause),
                          act::moveTo(kDriverLeaving, {away, screwdriver->getPositionY()}),
                          act::call([this] { frame.stages.nextStage(); })));
    };
    // All screws are back in the cabinet: the stage changes after the pause. The sequence runs on
    // the view, whereas the one in allOut runs on the screwdriver and would be lost if that
    // sprite's actions were stopped in between.
    screws.allIn = [this] {
        runAction(act::sequence(act::delay(kDriverPause),
                                act::call([this] { frame.stages.nextStage(); })));
    };
    // Comes last because `screws` has to carry both callbacks by the time it is handed over. The
    // dish's two places differ by 1000 across (1855 and 855) and share the height 191.
    cabinetDriver->setup(frame, {.driver = screwdriver,
                                 .rest = office::kDriverRest,
                                 .pictures = office::kDriverPictures,
                                 .grip = {.toolOffset = {50, 0}, .hitOffset = {40, 0}},
                                 .fingerFloor = 150.0f,
                                 .holder = {.sprite = screwDish,
                                            .at = office::kDishAt,
                                            .away = office::kDishAway,
                                            .bringSeconds = 0.2f,
                                            .takeSeconds = 0.1f,
                                            .awaySeconds = 0.1f,
                                            .arrowAt = kDishArrow,
                                            .dropAt = kDishDrop},
                                 .kinds = {screws},
                                 .hintHand = hint.sprite()});
}

// Sets up two carries that share one set of rules, the moving picture, the arrow and the hit node.
// Tags decide which one answers: coverOff looks at the tag of the cabinet's layer, coverBack at
// that of the moving picture, and each drop frees the tag it was picked by, so a finished carry
// isn't accepted again.
void OfficeView::setUpCover() {
    const common::CarryRules rules{.needs = common::pick::kInBox,
                                   .look = common::kNoLook,
                                   .heldOffset = {0.0f, 0.0f},
                                   .fingerFloor = kCoverFloor,
                                   .heldZ = std::nullopt,
                                   .hidesPanel = false,
                                   .dropZ = std::nullopt,
                                   .homeSeconds = 0.0f,
                                   .restoresZ = false};
    vel::Sprite* layer = cabinetLayers[1];
    // Off: the cabinet's cover hides and its moving picture is carried onto the arrow beside it.
    coverOff.setup({.rules = rules, .target = frame.arrow});
    // The finger picks the layer but the moving picture is what travels, so the callbacks below
    // read the position from movingCabinet and the tag from the layer.
    coverOff.setItems({{.item = layer, .carried = movingCabinet}});
    coverOff.accepts = [layer](int) { return layer->getTag() == common::kToolReady; };
    coverOff.targetAt = [](int) { return common::designPoint(kCoverArrow); };
    coverOff.onPick = [this](int) {
        hint.park();
        movingCabinet->setTexture(kCoverInHand);
    };
    // The hit node follows the picture on each move, since `reached` tests the node's box and
    // would otherwise judge an old position.
    coverOff.onMove = [this](int) { frame.hitNode->setPosition(movingCabinet->getPosition()); };
    // A hidden node still has a bounding box, so visibility is tested too; without that the cover
    // could land on an arrow that isn't showing.
    coverOff.reached = [this](int, const vel::Node*) {
        return frame.arrow->isVisible() &&
               frame.hitNode->getBoundingBox().intersectsRect(frame.arrow->getBoundingBox());
    };
    // The carry is closed first (tag, retire, settle) and the picture is placed afterwards.
    coverOff.onDrop = [this, layer](int) {
        layer->setTag(common::kFree);
        coverOff.retire(1);
        coverOff.settle();
        movingCabinet->setPosition(common::designPoint(kCoverDropped));
        // The spawn changes the texture as the glide begins. The burst follows at 0.3 + 0.3 = 0.6
        // s and the next stage at 1.1 s.
        movingCabinet->runAction(act::sequence(
            act::spawn(act::moveTo(kCoverGlide, common::designPoint(kCoverAside)),
                       act::call([this] { movingCabinet->setTexture(kCoverSetAside); })),
            act::delay(kCoverPause), act::call([this] {
                frame.burstAt(movingCabinet->getPosition());
                frame.Random_Vocal();
            }),
            act::delay(kNextStageAfter), act::call([this] { frame.stages.nextStage(); })));
    };
    coverOff.onMiss = [this](int) { common::lockInput(frame.background, kCoverMissLock); };

    // Back: the moving picture is carried onto the cabinet, where its cover shows again.
    coverBack.setup({.rules = rules});
    // No separate carried node here: the moving picture is both picked and carried.
    coverBack.setItems({{.item = movingCabinet}});
    coverBack.accepts = [this](int) { return movingCabinet->getTag() == common::kToolReady; };
    coverBack.onPick = [this](int) {
        hint.park();
        movingCabinet->setTexture(kCoverInHand);
    };
    coverBack.onMove = [this](int) { frame.hitNode->setPosition(movingCabinet->getPosition()); };
    // The target is the cabinet's own layer, hidden while its cover is off. Its box is still valid
    // then, and the visibility test keeps a cover that already shows from being hit again.
    coverBack.reached = [this, layer](int, const vel::Node*) {
        return !layer->isVisible() &&
               frame.hitNode->getBoundingBox().intersectsRect(layer->getBoundingBox());
    };
    // Swaps the two pictures: the moving one is parked and the layer shows in its place. The burst
    // therefore takes the layer's position, as movingCabinet no longer stands at the cabinet.
    coverBack.onDrop = [this, layer](int) {
        movingCabinet->setTag(common::kFree);
        coverBack.retire(1);
        coverBack.settle();
        frame.arrow->setVisible(false);
        common::park(movingCabinet);
        const float ds = common::designScale();
        // The layer has to be shown before it can be seen to grow. The scales are multiples of the
        // design scale: at 2 it grows to 2.2 and settles at 2. The burst comes after 0.1 + 0.1 +
        // 0.3 = 0.5 s, the next stage after 1.0 s.
        layer->runAction(act::sequence(
            act::show(), act::scaleTo(kCoverFit, kCoverFitGrowth * ds), act::scaleTo(kCoverFit, ds),
            act::delay(kCoverPause), act::call([this, layer] {
                frame.burstAt(layer->getPosition());
                frame.Random_Vocal();
            }),
            act::delay(kNextStageAfter), act::call([this] { frame.stages.nextStage(); })));
    };
    coverBack.onMiss = [this](int) { common::lockInput(frame.background, kCoverMissLock); };
    // Undoes the texture change of onPick when the cover returns to its place beside the cabinet.
    coverBack.onHome = [this](int) { movingCabinet->setTexture(kCoverSetAside); };
}
