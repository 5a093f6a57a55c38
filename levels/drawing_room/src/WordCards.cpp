/*
 * Runs the popup where four word cards are dragged onto four shapes. build() makes the nodes and
 * hooks up the carry, whose drops come back through place(); the last drop schedules closeCards(),
 * which closes the popup and moves the stage on. No count is stored: a shape's takeable mark is
 * the record that its card has been placed. Cards and shapes share an index from 0, while the
 * carry numbers its items from 1, so its callbacks subtract one.
 */
#include "WordCards.hpp"

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "drawing_room/DrawingRoomView.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace act = vel::act;

namespace drawing_room {

namespace {

// Indexed by slot, top to bottom, and not by card; slotOf() does the translation.
constexpr vel::Vec2 kSlots[kCardCount] = {{940, 560}, {940, 420}, {940, 280}, {940, 140}};
// The cards come out of the middle of the side panel.
constexpr vel::Vec2 kCardStart{940, 400};

// In place at z 10 over the dimmer that fades in, grown in under a back-out ease with "Panel
// Entry.mp3"; 1 s after its last task its children (not the layer) shrink while the dimmer fades
// out.
constexpr common::CloseUpSpec kCardsSpec{
    .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 10},
    .dimmer = {.picture = common::asset::kDimmer, .opacity = 0, .fadeSeconds = 0.5f},
    .popIn = {.kind = common::PopIn::Kind::BackOut, .sound = common::asset::kPanelEntry},
    .closing = {.kind = common::Closing::Kind::Shrink,
                .shrink = {.part = common::ShrinkSpec::Part::Children, .sound = nullptr}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};

// A shape's wiggle: 10 degrees each way and back, twice, after `delay`.
vel::ActionPtr wiggle(float delay) {
    // The turns pass through -10, 0, 10 and 0 degrees, so a shape ends upright. The delay is
    // inside the repeat and is waited twice: a run lasts 2 x (delay + 1.2) s.
    return act::repeat(
        act::sequence(act::delay(delay), act::rotateBy(0.3f, -10.0f), act::rotateBy(0.3f, 10.0f),
                      act::rotateBy(0.3f, 10.0f), act::rotateBy(0.3f, -10.0f)),
        2);
}

}  // namespace

// If wordSlotOrder[0] is 2, card 0 rests at design point (940, 280). The order's values index
// kSlots unchecked, so they must stay within 0 to 3.
vel::Vec2 WordCards::slotOf(int i) const {
    const vel::Vec2 s = kSlots[level_.wordSlotOrder[static_cast<std::size_t>(i)]];
    return common::designPoint(s);
}

int WordCards::placed() const {
    int n = 0;
    for (const vel::Sprite* shape : shapes) n += common::isTakeable(shape) ? 1 : 0;
    return n;
}

// A call while the popup is open returns before any node is made, so the stored pointers keep
// naming the nodes on show.
void WordCards::build() {
    if (isOpen()) return;
    vel::Layer* popup = open(&level_, kCardsSpec);
    addFramePicture();
    addSidePanel();
    layout::addNode({&kidPicture, popup, "DRoom_Kids_Popup_Kids.png", {433, 348}});
    for (int i = 0; i < kCardCount; ++i) {
        // The shapes stand at x 259, 379, 499 and 619. They must start without the takeable mark,
        // or placed() would count them as filled.
        vel::Sprite* shape = layout::addNode({&shapes[static_cast<std::size_t>(i)],
                                              popup,
                                              {"DRoom_Kids_Popup_Shap_%d.png", i},
                                              {259.0f + 120.0f * static_cast<float>(i), 584},
                                              layout::byUniform(),
                                              0,
                                              layout::withOpacity(common::kUsed)});
        // Anchored at the middle of its top edge, the shape hangs from its point and the wiggle
        // swings it from there.
        shape->setAnchorPoint({0.5f, 1.0f});
    }
    for (int i = 0; i < kCardCount; ++i) {
        vel::Sprite* card = layout::addNode({&cards[static_cast<std::size_t>(i)],
                                             popup,
                                             {"DRoom_Kids_Popup_PanelWord_%d.png", i},
                                             {kCardStart.x, kCardStart.y},
                                             layout::byUniform(),
                                             0,
                                             layout::withOpacity(common::kUsed)});
        // The takeable mark comes last, 1.5 s in, when the move no longer drives the card's
        // position.
        card->runAction(act::sequence(act::delay(1.0f), act::moveTo(0.5f, slotOf(i)),
                                      act::fadeTo(0.0f, common::kTakeable)));
    }
    setUpCarry();
    routes.otherwise({&carry});
    startOpening();
}

void WordCards::setUpCarry() {
    carry.setup(pieceCarry(2, layer()));
    carry.setItems(carryItems(cards));
    // Card i fits only shape i.
    carry.reached = [this](int k, const vel::Node* card) {
        // Any overlap of the two boxes is enough. Both nodes are children of the popup, so their
        // boxes can be compared directly.
        const vel::Sprite* shape = shapes[static_cast<std::size_t>(k - 1)];
        return card->getBoundingBox().intersectsRect(shape->getBoundingBox());
    };
    carry.onPick = [this](int k) {
        vel::Sprite* card = cards[static_cast<std::size_t>(k - 1)];
        card->runAction(view::squash());
    };
    carry.onDrop = [this](int k) {
        carry.retire(k);
        place(k - 1);
        carry.settle();
    };
    carry.onHome = [this](int k) {
        vel::Sprite* card = cards[static_cast<std::size_t>(k - 1)];
        card->setPosition(slotOf(k - 1));
    };
}

void WordCards::place(int i) {
    vel::Sprite* card = cards[static_cast<std::size_t>(i)];
    vel::Sprite* shape = shapes[static_cast<std::size_t>(i)];
    card->setOpacity(common::kCleaned);
    shape->setTexture(card->pictureName());
    // The mark must precede the count below: on the fourth card placed() then gives 4 and the
    // ending runs.
    common::markTakeable(shape);
    shape->runAction(view::squash());
    // The shape's position is in the popup's space and the burst belongs to the level, hence the
    // conversion.
    level_.frame.burstAt(common::pointInSpace(shape->getPosition(), layer(), &level_));
    if (placed() < kCardCount) return;
    level_.Random_Vocal();
    fx::play("cheer.mp3");
    for (int k = 0; k < kCardCount; ++k) {
        shapes[static_cast<std::size_t>(k)]->runAction(wiggle(0.1f * static_cast<float>(k)));
    }
    // 3 s is just what the last shape's wiggle takes: 2 x (0.3 + 1.2). The call captures this
    // object, which must still exist by then.
    level_.frame.background->runAction(
        act::sequence(act::delay(3.0f), act::call([this] { closeCards(); })));
}

void WordCards::closeCards() {
    level_.kid->setTexture("DRoom_Kids_2.png");
    for (int k = 0; k < kCardCount; ++k) {
        shapes[static_cast<std::size_t>(k)]->runAction(act::sequence(
            act::delay(0.1f * static_cast<float>(k)), fx::playStep(common::asset::kToolEntrySound),
            act::easeBackIn(act::scaleTo(0.3f, 0.0f))));
    }
    // The stage moves on only if close() reports true, so a refused close cannot advance it.
    if (!close()) return;
    level_.frame.stages.nextStage(2.0f);
}

void WordCards::handOver() {
    // The kid's position needs no conversion here, unlike the shape's in place().
    level_.frame.burstAt(level_.kid->getPosition());
    level_.Random_Vocal();
}

}  // namespace drawing_room
