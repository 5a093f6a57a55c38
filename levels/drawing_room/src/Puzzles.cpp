// The drawing room's three placement puzzles, each a family of carried items with a drop test of
// its own: the box letters onto their outlines (stage 3, judged by the hit node under the finger,
// one letter at a time out of the alphabet box), the tubes into their silhouettes (stage 5, the
// first silhouette under the hit node must be the tube's own), and the scattered numbers back
// into their slots in the order 0 to 9 (stage 6, each number's own box against its slot). Also the
// carry rules the placement pieces share (the word cards' too) and the bob and the nod.
#include <vector>

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "drawing_room/DrawingRoomView.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Random.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace act = vel::act;

using drawing_room::bob;
using drawing_room::kBoxSlide;

namespace {

// The tube panel rises into view by this much.
constexpr vel::Vec2 kPanelRise{0, 500};

}  // namespace

namespace drawing_room {

// The jump has no displacement, so the node rises by `height` and lands where it began. It repeats
// forever: it has to be stopped explicitly, and nothing placed after it in a sequence would run.
vel::ActionPtr bob(float seconds, float height) {
    return act::repeatForever(act::jumpBy(seconds, {0, 0}, height, 1));
}

// Both scales are absolute, so the node ends at scale 1 whatever scale it had before.
vel::ActionPtr nod() {
    return act::sequence(act::easeBackOut(act::scaleTo(0.3f, 0.9f)), act::scaleTo(0.3f, 1.0f));
}

common::CarrySetup pieceCarry(int heldZ, const vel::Node* space) {
    return {.space = space,
            .rules = {.needs = common::pick::kTakeable,
                      .look = common::kNoLook,
                      .pickSound = common::asset::kTapSound,
                      .heldOffset = {0, 0},
                      .heldZ = heldZ,
                      .hidesPanel = false,
                      .marksInHand = true,
                      .dropZ = heldZ,
                      .homeSeconds = 0.0f}};
}

// Items keep the order of the sprites. The carry handlers below count items from 1, hence the k -
// 1 wherever they index an array.
std::vector<common::CarryItem> carryItems(std::span<vel::Sprite* const> sprites) {
    std::vector<common::CarryItem> items;
    for (vel::Sprite* s : sprites) items.push_back({.item = s});
    return items;
}

}  // namespace drawing_room

// ---- stage 3: letters onto their outlines ------------------------------------------------------

void DrawingRoomView::setUpLetters() {
    letterCarry.setup(drawing_room::pieceCarry(10));
    letterCarry.setItems(drawing_room::carryItems(boxLetters));
    letterCarry.arm(currentBoxLetter);
    // The hit node follows the carried letter because `reached` tests the hit node's box and not
    // the letter's.
    letterCarry.onMove = [this](int k) {
        frame.hitNode->setPosition(letterCarry.carriedOf(k)->getPosition());
    };
    // Letter k fits only outline k, met by the hit node.
    letterCarry.reached = [this](int k, const vel::Node*) {
        const vel::Sprite* outline = letterOutlines[static_cast<std::size_t>(k - 1)];
        return frame.hitNode->getBoundingBox().intersectsRect(outline->getBoundingBox());
    };
    letterCarry.onPick = [this](int k) {
        vel::Sprite* letter = boxLetters[static_cast<std::size_t>(k - 1)];
        // Ends the endless bob, which would otherwise go on moving the letter while it is carried.
        letter->stopAllActions();
        // Brings the hit node along at once, so a release before the first move is judged at the
        // letter's place and not where the node was last left.
        frame.hitNode->setPosition(letter->getPosition());
        pointingHand->stopAllActions();
        // The hand starts 65 left of the letter's target and swings 20 right and back once a
        // second until the letter is placed or goes home.
        pointingHand->setPosition(drawing_room::letterPoint(k) - vel::Vec2{65, 0});
        pointingHand->setVisible(true);
        pointingHand->runAction(act::repeatForever(
            act::sequence(act::moveBy(0.5f, {20, 0}), act::moveBy(0.5f, {-20, 0}))));
    };
    letterCarry.onDrop = [this](int k) {
        // placeLetter has already armed the next letter, or asked for the next stage, by the time
        // the carry settles.
        placeLetter(k);
        letterCarry.settle();
    };
    letterCarry.onHome = [this](int k) {
        vel::Sprite* letter = boxLetters[static_cast<std::size_t>(k - 1)];
        pointingHand->stopAllActions();
        pointingHand->setVisible(false);
        // Stopping comes before the new bob; otherwise a bob still running would add its jump to
        // the new one.
        letter->stopAllActions();
        letter->setPosition(drawing_room::letterHoldPoint());
        letter->runAction(bob(4.0f, 20.0f));
    };
}

void DrawingRoomView::letterStart() {
    for (int k = 1; k <= kLetterCount; ++k) {
        vel::Sprite* letter = boxLetters[static_cast<std::size_t>(k - 1)];
        common::markUsed(letter);
        letter->runAction(act::moveTo(0.5f, drawing_room::boxLetterPoint(k) + vel::Vec2{0, 20}));
    }
    // The first letter comes out of the box once they are all up.
    boxLetters[0]->runAction(
        act::sequence(act::delay(0.5f), act::call([this] { bringBoxLetter(1); })));
}

void DrawingRoomView::bringBoxLetter(int k) {
    vel::Sprite* letter = boxLetters[static_cast<std::size_t>(k - 1)];
    vel::Sprite* glow = glows[static_cast<std::size_t>(k - 1)];
    fx::play(common::asset::kPanelEntry);
    // Opacity doubles as the piece's state here. The letter gets the takeable value after its
    // half-second move, and the carry rules ask for that state, so it cannot be picked up on the
    // way. The glow fades in last.
    letter->runAction(act::sequence(
        act::moveTo(0.5f, drawing_room::letterHoldPoint()), act::fadeTo(0.0f, common::kTakeable),
        act::call([glow] { glow->runAction(act::fadeTo(1.0f, 255)); })));
    letter->runAction(bob(4.0f, 20.0f));
}

// The carried letter is hidden and its outline takes over, changing to the finished letter's
// picture and springing from half size to full. Then either the next letter comes out or, after
// the last one, the alphabet boxes slide away and the stage ends.
void DrawingRoomView::placeLetter(int k) {
    vel::Sprite* letter = boxLetters[static_cast<std::size_t>(k - 1)];
    vel::Sprite* outline = letterOutlines[static_cast<std::size_t>(k - 1)];
    pointingHand->stopAllActions();
    pointingHand->setVisible(false);
    letter->setOpacity(common::kCleaned);
    letter->setVisible(false);
    outline->setTexture(layout::numbered("DRoom_Alpha_Letter_%d.png", k));
    outline->setScale(0.5f);
    outline->runAction(act::easeElasticInOut(act::scaleTo(0.5f, 1.0f), 0.3f));
    frame.burstAt(outline->getPosition());
    frame.Random_Vocal();
    // The last letter returns here, before k + 1 could index past the end of the letters and
    // glows.
    if (k >= kLetterCount) {
        for (vel::Sprite* box : alphabetBoxes) {
            box->runAction(act::easeBackIn(act::moveTo(0.5f, box->getPosition() - kBoxSlide)));
        }
        frame.stages.nextStage(1.0f);
        return;
    }
    currentBoxLetter = k + 1;
    letterCarry.arm(currentBoxLetter);
    bringBoxLetter(currentBoxLetter);
}

// ---- stage 5: tubes into their silhouettes ----------------------------------------------------

void DrawingRoomView::tubesCome() {
    // The silhouettes pulse between grey and near white with no end; placeTube stops each one as
    // it is filled.
    for (vel::Sprite* s : silhouettes) {
        s->runAction(act::repeatForever(
            act::sequence(act::tintTo(1.0f, 150, 150, 150), act::tintTo(1.0f, 254, 254, 254))));
    }
    // The target is worked out from the panel's present position, so a second call would raise it
    // by another 500. The tubes pop up once the panel has arrived and become takeable half a
    // second later, at full size.
    tubePanel->runAction(act::sequence(
        act::easeElasticInOut(act::moveTo(1.0f, tubePanel->getPosition() + kPanelRise), 0.3f),
        act::call([this] {
            fx::play(common::asset::kToolEntrySound);
            for (vel::Sprite* tube : panelTubes) {
                tube->runAction(act::sequence(act::easeBackOut(act::scaleTo(0.5f, 1.0f)),
                                              act::fadeTo(0.0f, common::kTakeable)));
            }
        })));
}

void DrawingRoomView::setUpTubes() {
    // No tube is armed here, unlike the letters and numbers, which are armed one at a time.
    tubeCarry.setup(drawing_room::pieceCarry(2));
    tubeCarry.setItems(drawing_room::carryItems(panelTubes));
    tubeCarry.onMove = [this](int k) {
        frame.hitNode->setPosition(tubeCarry.carriedOf(k)->getPosition());
    };
    // Only the first silhouette under the hit node counts, and it must be the tube's own.
    tubeCarry.reached = [this](int k, const vel::Node*) {
        // Array order decides when the hit node touches several silhouettes. With tube k = 3 over
        // silhouettes 1 and 2 (counted from 0), the loop stops at i = 1, compares it with 2 and
        // refuses the drop, although the tube's own silhouette is touched too.
        const vel::Rect hit = frame.hitNode->getBoundingBox();
        for (int i = 0; i < kSilhouetteCount; ++i) {
            if (silhouettes[static_cast<std::size_t>(i)]->getBoundingBox().intersectsRect(hit)) {
                return i == k - 1;
            }
        }
        return false;
    };
    tubeCarry.onPick = [this](int k) {
        vel::Sprite* tube = panelTubes[static_cast<std::size_t>(k - 1)];
        tube->runAction(view::squash());
        frame.hitNode->setPosition(tube->getPosition());
    };
    tubeCarry.onDrop = [this](int k) {
        // The carry takes the item number k, while placeTube takes the array index k - 1.
        tubeCarry.retire(k);
        placeTube(k - 1);
        tubeCarry.settle();
    };
    tubeCarry.onHome = [this](int k) {
        vel::Sprite* tube = panelTubes[static_cast<std::size_t>(k - 1)];
        // The tube returns to the slot it was dealt in tubeSlotOrder, which need not match its own
        // number.
        tube->setPosition(drawing_room::tubeSlot(tubeSlotOrder[static_cast<std::size_t>(k - 1)]));
    };
}

void DrawingRoomView::placeTube(int i) {
    vel::Sprite* tube = panelTubes[static_cast<std::size_t>(i)];
    vel::Sprite* silhouette = silhouettes[static_cast<std::size_t>(i)];
    // This opacity is the mark that the count below reads through isCleaned, so it has to be set
    // before that loop runs.
    tube->setOpacity(common::kCleaned);
    common::park(tube);
    // Ends the endless pulse first; it would otherwise keep tinting against the change to full
    // white.
    silhouette->stopAllActions();
    silhouette->runAction(act::spawn(act::tintTo(0.5f, 255, 255, 255), act::fadeTo(0.5f, 255)));
    common::markTakeable(silhouette);
    frame.burstAt(silhouette->getPosition());
    // Every silhouette filled: counted by the tubes placed, as a silhouette's fade takes it back
    // to where it faded from for half a second.
    for (int t = 0; t < kSilhouetteCount; ++t) {
        if (!common::isCleaned(panelTubes[static_cast<std::size_t>(t)])) return;
    }
    frame.Random_Vocal();
    fx::play(common::asset::kToolEntrySound);
    for (vel::Sprite* t : panelTubes) {
        common::markUsed(t);
        t->runAction(act::easeBackIn(act::scaleTo(0.5f, 0.0f)));
    }
    // The 0.6 second wait outlasts the tubes' half-second shrink, so the panel leaves empty. It
    // goes down by the same kPanelRise that tubesCome added, and the next stage is asked for once
    // it is down.
    tubePanel->runAction(
        act::sequence(act::delay(0.6f), fx::playStep(common::asset::kPanelExit),
                      act::easeBackIn(act::moveTo(0.5f, tubePanel->getPosition() - kPanelRise)),
                      act::call([this] { frame.stages.nextStage(); })));
}

// ---- stage 6: numbers back in order -----------------------------------------------------------

void DrawingRoomView::setUpNumbers() {
    numberBoxTap.setup({.needs = common::pick::kInBox,
                        .sound = common::asset::kTapSound,
                        .byPlace = true,
                        .place = common::designRect(729, 224, 200, 200)});
    // scatterNumbers clears this flag, so further taps on the box do not scatter the numbers
    // again.
    numberBoxTap.accepts = [this](int) { return numberBoxArmed; };
    numberBoxTap.onTap = [this](int) { scatterNumbers(); };

    numberCarry.setup(drawing_room::pieceCarry(10));
    numberCarry.setItems(drawing_room::carryItems(looseNumbers));
    // Numbers run from 0 and carry items from 1, so number 0 is armed as item 1.
    numberCarry.arm(currentNumber + 1);
    // Number n fits only its own slot, met by its own box.
    numberCarry.reached = [this](int k, const vel::Node* carried) {
        const vel::Sprite* slot = numberSlots[static_cast<std::size_t>(k - 1)];
        return carried->getBoundingBox().intersectsRect(slot->getBoundingBox());
    };
    numberCarry.onPick = [this](int k) {
        vel::Sprite* number = looseNumbers[static_cast<std::size_t>(k - 1)];
        vel::Sprite* slot = numberSlots[static_cast<std::size_t>(k - 1)];
        // Ends the bob and any tint still running on the number before it is carried. Its slot
        // then appears and pulses to show where it belongs.
        number->stopAllActions();
        slot->setVisible(true);
        slot->runAction(act::repeatForever(
            act::sequence(act::tintTo(0.5f, 150, 150, 150), act::tintTo(0.5f, 255, 255, 255))));
    };
    numberCarry.onDrop = [this](int k) {
        placeNumber(k - 1);
        numberCarry.settle();
    };
    numberCarry.onHome = [this](int k) {
        const int n = k - 1;
        vel::Sprite* number = looseNumbers[static_cast<std::size_t>(n)];
        // Undoes what onPick showed: the pulse stops and the slot is hidden again until the next
        // pick.
        numberSlots[static_cast<std::size_t>(n)]->stopAllActions();
        numberSlots[static_cast<std::size_t>(n)]->setVisible(false);
        number->stopAllActions();
        number->setPosition(drawing_room::floorSpot(numberSpotOrder[static_cast<std::size_t>(n)]));
        bobNumber(n, 1.0f);
    };
}

// The number waits, brightens to white in one second and then bobs. The bob has to stay last,
// because it never finishes.
void DrawingRoomView::bobNumber(int n, float delay) {
    vel::Sprite* number = looseNumbers[static_cast<std::size_t>(n)];
    number->runAction(
        act::sequence(act::delay(delay), act::tintTo(1.0f, 255, 255, 255), bob(1.0f, 10.0f)));
}

void DrawingRoomView::scatterNumbers() {
    hintHand->setVisible(false);
    numberBoxArmed = false;
    // Nine sounds for the ten numbers.
    frame.background->runAction(act::repeat(
        act::sequence(act::delay(0.1f), fx::playStep(common::asset::kToolEntrySound)), 9));
    vel::Random& random = vel::Random::instance();
    for (int j = 0; j < kNumberCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        vel::Sprite* slot = numberSlots[i];
        vel::Sprite* number = looseNumbers[i];
        // Three full turns of 0.2 seconds and a last one of 0.4 make one second, the same as the
        // flight below, so the number stops spinning as it lands. The random part leaves each one
        // lying at its own angle.
        const float turn = static_cast<float>(random.uniformInt(100, 300));
        slot->setVisible(false);
        slot->setColor({150, 150, 150});
        number->setVisible(true);
        number->runAction(
            act::sequence(act::repeat(act::rotateBy(0.2f, -360.0f), 3), act::rotateBy(0.4f, turn)));
        const float height = static_cast<float>(random.uniformInt(80, 200));
        // The jump has no displacement of its own and runs together with the move, which bends the
        // straight path into an arc. One second of flight and one of tinting pass before the
        // number becomes takeable.
        number->runAction(act::sequence(
            act::spawn(act::jumpBy(1.0f, {0, 0}, height, 1),
                       act::moveTo(1.0f, drawing_room::floorSpot(numberSpotOrder[i]))),
            act::tintTo(1.0f, 150, 180, 200), act::fadeTo(0.0f, common::kTakeable)));
    }
    // The delay matches the one-second flight, so number 0, the first to be carried, starts to
    // brighten on landing.
    bobNumber(0, 1.0f);
}

void DrawingRoomView::placeNumber(int n) {
    vel::Sprite* number = looseNumbers[static_cast<std::size_t>(n)];
    vel::Sprite* slot = numberSlots[static_cast<std::size_t>(n)];
    common::park(number);
    number->setOpacity(common::kCleaned);
    // Stopping has to come before the spin below, which it would cancel too. The pulse may halt at
    // any shade between grey and white, so the colour is then set to plain white.
    slot->stopAllActions();
    common::markTakeable(slot);
    slot->setColor({255, 255, 255});
    slot->runAction(act::spawn(act::rotateBy(0.3f, 360.0f), act::jumpBy(0.3f, {0, 0}, 30.0f, 1)));
    frame.burstAt(slot->getPosition());
    // Number 9 ends the stage and returns, as there is no number after it to arm.
    if (n >= kNumberCount - 1) {
        frame.Random_Vocal();
        frame.stages.nextStage(1.0f);
        return;
    }
    // After number 3, currentNumber is 4: item 5 is armed, and looseNumbers[4] is made takeable
    // and starts to brighten without delay.
    currentNumber = n + 1;
    numberCarry.arm(currentNumber + 1);
    looseNumbers[static_cast<std::size_t>(currentNumber)]->runAction(
        act::fadeTo(0.0f, common::kTakeable));
    bobNumber(currentNumber, 0.0f);
}
