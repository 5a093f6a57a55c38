// The drawing room's stages: the stage switch's blocks, the two dustbin trips (the junk in stage 0,
// the broken letters in stage 2), the kid's tap (stage 4) and the table's (stage 7). The tools
// (stage 1) are in Tools.cpp, the puzzles (stages 3, 5 and 6) in Puzzles.cpp, the word cards in
// WordCards.cpp and the last stage's popups in ChoicePopup.cpp and ColouringPopup.cpp.
#include "ChoicePopup.hpp"
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "drawing_room/DrawingRoomView.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

using drawing_room::kBoxSlide;

void DrawingRoomView::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kJunk, [this] {
        junkTrip.enter([this] {
            for (vel::Sprite* item : junk) common::markTakeable(item);
        });
    });
    s.on(kTools, [this] { tray.enter(toolIndex()); });
    s.on(kLetterTrip, [this] {
        letterTrip.enter([this] {
            for (int c = 1; c <= kLetterCount; ++c) {
                vel::Sprite* letter = brokenLetters[static_cast<std::size_t>(c - 1)];
                frame.rings.showAt(c, letter->getPosition(), drawing_room::kRingDelay);
                common::markTakeable(letter);
            }
        });
    });
    s.on(kLetters, [this] {
        for (vel::Sprite* box : alphabetBoxes) {
            box->runAction(act::easeBackOut(act::moveTo(0.5f, box->getPosition() + kBoxSlide)));
        }
        frame.background->runAction(
            act::sequence(act::delay(0.5f), act::call([this] { letterStart(); })));
    });
    s.on(kKid, [this] {
        hintHand->setVisible(true);
        common::markTakeable(kid);
    });
    s.on(kTubes, [this] { tubesCome(); });
    s.on(kNumbers, [this] {
        hintHand->setPosition(common::designPoint(875, 295));
        hintHand->setVisible(true);
        numberBoxArmed = true;
    });
    s.on(kDrawing, [this] {
        hintHand->setPosition(common::designPoint(144, 368));
        hintHand->setVisible(true);
        common::markTakeable(table);
    });
}

// ---- stages 0 and 2: the dustbin trips ---------------------------------------------------------

void DrawingRoomView::setUpTrips() {
    junkTrip.setup(frame,
                   {.dustbin = dustbin,
                    .items = std::vector<vel::Sprite*>(junk.begin(), junk.end()),
                    .copies = std::vector<vel::Sprite*>(junkCopies.begin(), junkCopies.end()),
                    .holdOffset = {0, 40},
                    .fingerFloor = kFingerFloor});
    junkTrip.onAllIn = [this] { frame.stages.nextStage(1.0f); };

    letterTrip.setup(
        frame, {.dustbin = dustbin,
                .items = std::vector<vel::Sprite*>(brokenLetters.begin(), brokenLetters.end()),
                .copies = std::vector<vel::Sprite*>(letterCopies.begin(), letterCopies.end()),
                .holdOffset = {0, 30},
                .fingerFloor = kFingerFloor,
                .heldZ = 5});
    // The outline shows where the letter was while it is carried, and stays once it is binned.
    letterTrip.onPick = [this](int c) {
        letterOutlines[static_cast<std::size_t>(c - 1)]->setVisible(true);
    };
    letterTrip.onHome = [this](int c) {
        letterOutlines[static_cast<std::size_t>(c - 1)]->setVisible(false);
    };
    letterTrip.onAllIn = [this] { frame.stages.nextStage(1.0f); };
}

// ---- stages 4 and 7: the kid and the table -----------------------------------------------------

void DrawingRoomView::setUpTaps() {
    kidTap.setup(
        {.nodes = {kid}, .needs = common::pick::kTakeable, .sound = common::asset::kTapSound});
    kidTap.onTap = [this](int) {
        common::markUsed(kid);
        hintHand->setVisible(false);
        scheduleOnce([this](float) { create_KidsPopup(); }, 0.5f, "create_KidsPopup");
    };
    tableTap.setup(
        {.nodes = {table}, .needs = common::pick::kTakeable, .sound = common::asset::kTapSound});
    tableTap.onTap = [this](int) { choice->open(); };
}
