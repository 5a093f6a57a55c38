// The office room's first three stages: the litter into the dustbin (stage 0), the tool tray's
// four tools on their dirt (stage 1) and the books onto the shelf (stage 2).
#include <vector>

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "office/OfficeView.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/SharedTools.hpp"

namespace act = vel::act;

namespace {

// A carried piece of litter: 40 above the finger, the finger kept at or above 100, at z 15; a
// miss locks the input 0.5 s and flies it home in 0.3 s, back at z 10.
constexpr vel::Vec2 kLitterHeld{0.0f, 40.0f};
constexpr float kLitterFloor = 100.0f;
constexpr int kCarriedZ = 15;
constexpr int kLitterZ = 10;
constexpr float kMissLock = 0.5f;
constexpr float kMissFlight = 0.3f;
// A book: carried at the finger under the floor of 150; it is on the shelf when a 10 by 10 square
// at the finger meets shelf book 1; its ghost on the shelf meanwhile at 100.
constexpr float kBookFloor = 150.0f;
constexpr float kBookSquare = 10.0f;
constexpr int kBookGhost = 100;
constexpr float kShelving = 0.3f;
constexpr float kShelfGrowth = 1.2f;
// The floor dirt remover shows ring 1 only, over the last of its dirty marks.
constexpr float kToolRingDelay = 0.2f;

}  // namespace

// ---- stage 0: the litter into the dustbin --------------------------------------------------

void OfficeView::setUpLitter() {
    litterBin.setup(frame, {.dustbin = dustbinBack,
                            .rest = office::kDustbinRest,
                            .waitOffset = office::kDustbinAway,
                            .items = {litter.begin(), litter.end()},
                            .copies = {binnedLitter.begin(), binnedLitter.end()},
                            .holdOffset = kLitterHeld,
                            .fingerFloor = kLitterFloor,
                            .heldZ = kCarriedZ,
                            .ringDelay = office::kLitterRingsBack,
                            .byTag = true,
                            .missLock = kMissLock,
                            .homeSeconds = kMissFlight,
                            .missZ = kLitterZ});
    litterBin.onAllIn = [this] { frame.stages.nextStage(1.0f); };
}

// ---- stage 1: the tool tray ----------------------------------------------------------------

void OfficeView::setUpTools() {
    roomTools.setup({.frame = &frame});
    const common::RubToolSpec rubbing{.rub = view::rubRule(1),
                                      .everySpot = true,
                                      .rubSound = common::asset::kTowelRub,
                                      .throttle = &rubSound,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false};

    common::RubToolSpec towel = rubbing;
    towel.fingerFloor = 150;
    roomTools.add({.picture = common::asset::kTowel,
                   .rest = {75, 398},
                   .spec = view::toolSpec(towel),
                   .exitToX = -500.0f,
                   .dust = &dustPuff},
                  {towelDusts.begin(), towelDusts.end()});

    common::RubToolSpec brush = rubbing;
    brush.grip = {.toolOffset = {-30, 50}, .hitOffset = {-30, 30}};
    brush.fingerFloor = 50;
    roomTools.add({.picture = common::asset::kBrushTool,
                   .rest = {85, 353},
                   .spec = view::toolSpec(brush),
                   .exitToX = -1000.0f},
                  {brushDirts.begin(), brushDirts.end()});

    // The spray has no rub sound: its loop plays while it is held, and its end silences it.
    const float ds = common::designScale();
    roomTools.add(view::spray({.rest = {80, 342},
                               .spec = view::toolSpec({.grip = {.hitOffset = {-60, 80}},
                                                       .fingerFloor = 150,
                                                       .rub = view::rubRule(1)}),
                               .ringDelay = 0.0f,
                               .hitScale = common::Scale2{1.2f * ds, 1.2f * ds},
                               .exitToX = -1000.0f}),
                  {sprayDirts.begin(), sprayDirts.end()});

    common::RubToolSpec remover = rubbing;
    remover.grip = {.toolOffset = {0, -100}, .hitOffset = {0, -150}};
    remover.fingerFloor = 250;
    roomTools.add(view::floorRemover({.rest = {80, 400},
                                      .spec = view::toolSpec(remover),
                                      .ringDelay = -1.0f,
                                      .dust = &dustPuff}),
                  {floorDusts.begin(), floorDusts.end()});

    // The spray's mist stands at its nozzle, in the spray's own coordinates.
    sprayMist = common::addStoppedSystem(roomTools.tool(kSpray), common::asset::kSprayMist,
                                         {11, 195}, -1, {CustomScaleX, common::winScaleY()});
    roomTools.row(kSpray).effect = sprayMist;

    roomTools.onPick = [this](int t) {
        if (t != kFloorRemover) return;
        // Ring 1 over floor dust 1 if it is dirty, then over floor dust 2 if that is.
        vel::Sprite* last = nullptr;
        for (vel::Sprite* dust : floorDusts) {
            if (!common::isCleaned(dust)) last = dust;
        }
        if (last) frame.rings.showAt(1, last->getPosition(), kToolRingDelay);
    };
    roomTools.onRub = [this](int t, vel::Sprite*) {
        if (t == kFloorRemover) frame.rings.hide(1);
    };
    // Each mark cleaned is praised; the last one's praise is the tool's end (the spray's end
    // silences everything first and praises again).
    roomTools.onClean = [this](int t, vel::Sprite*) {
        if (t == kSpray || !roomTools.tools.clean(t)) frame.Random_Vocal();
    };
    roomTools.advanceOnExit();
}

// ---- stage 2: the books --------------------------------------------------------------------

void OfficeView::setUpBooks() {
    books.setup({.rules = {.needs = common::pick::kVisible,
                           .look = common::kNoLook,
                           .heldOffset = {0.0f, 0.0f},
                           .fingerFloor = kBookFloor,
                           .heldZ = kCarriedZ,
                           .hidesPanel = false,
                           .dropZ = std::nullopt,
                           .homeSeconds = kMissFlight}});
    // Books 1 and 3 lie at z 1 again after a miss, book 2 at z 2.
    std::vector<common::CarryItem> items;
    for (int k = 1; k <= office::kBookCount; ++k) {
        items.push_back(
            {.item = tableBooks[static_cast<std::size_t>(k - 1)], .homeZ = k == 2 ? 2 : 1});
    }
    books.setItems(std::move(items));
    books.accepts = [this](int k) {
        return tableBooks[static_cast<std::size_t>(k - 1)]->getTag() == common::kToolReady;
    };
    // Every book is shelved by the same square against shelf book 1.
    books.reached = [this](int, const vel::Node* carried) {
        const vel::Rect square{carried->getPosition(),
                               common::windowSize(kBookSquare, kBookSquare)};
        return square.intersectsRect(shelfBooks[0]->getBoundingBox());
    };
    books.onPick = [this](int k) {
        hint.park();
        shelfBooks[static_cast<std::size_t>(k - 1)]->setOpacity(kBookGhost);
    };
    books.onDrop = [this](int k) { shelveBook(k); };
    books.onMiss = [this](int k) {
        common::lockInput(frame.background, kMissLock);
        shelfBooks[static_cast<std::size_t>(k - 1)]->setOpacity(common::kCleaned);
        frame.arrow->setVisible(false);
    };
}

// Book k onto the shelf: its shelf picture grows in; the third one's landing moves the level on,
// once, however close together the last books were dropped.
void OfficeView::shelveBook(int k) {
    vel::Sprite* book = tableBooks[static_cast<std::size_t>(k - 1)];
    book->setTag(common::kFree);
    common::park(book);
    books.retire(k);
    books.settle();
    const float ds = common::designScale();
    shelfBooks[static_cast<std::size_t>(k - 1)]->runAction(
        act::sequence(act::spawn(act::scaleTo(kShelving, kShelfGrowth * ds),
                                 act::fadeTo(kShelving, common::kTakeable)),
                      act::scaleTo(kShelving, ds), act::call([this] {
                          frame.burstAt(shelfBooks[0]->getPosition());
                          frame.Random_Vocal();
                          for (const vel::Sprite* b : tableBooks) {
                              if (b->getTag() != common::kFree) return;
                          }
                          if (booksShelved) return;
                          booksShelved = true;
                          frame.stages.nextStage();
                      })));
}
