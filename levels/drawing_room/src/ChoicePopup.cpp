/*
 * Lets the player pick the picture to colour and hands the pick to the colouring popup. build()
 * makes the nodes while the layer is parked out of view and must run first, since the other
 * methods use them; open() brings the layer in and activate() then frees the strip. A touch goes
 * through began(), which notes where it started, to ended(), which acts on Done or lets pickAt()
 * search the thumbnails. The pick reaches the colouring popup at once, so Done has only to swap
 * the two layers.
 */
#include "ChoicePopup.hpp"

#include "ColouringPopup.hpp"
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "drawing_room/DrawingRoomView.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace drawing_room {

namespace {

// Parked 1500 above over the dimmer, which fades in as it comes; it slides away to the left.
constexpr common::CloseUpSpec kChoiceSpec{
    .arrival = {.kind = common::Arrival::Kind::Parked, .z = 20, .parkedAt = {0.0f, 1500.0f}},
    .dimmer = {.picture = common::asset::kDimmer,
               .z = 20,
               .opacity = common::kCleaned,
               .fadeSeconds = 1.5f},
    .closing = kSlideAway,
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};
constexpr float kStripX = 70.0f;
constexpr float kStripWidth = 890.0f;
// The content must hold the last thumbnail: number 10 is centred at 512 + 9 * 550 = 5462, which
// leaves 438 to the end.
constexpr float kContentWidth = 5900.0f;

}  // namespace

// Shared with the colouring popup. The layer's height is read when the action is made, not when it
// runs, and the layer must already stand at its starting x, because the move only names the end, x
// = 0. The callback runs about a second after the start.
vel::ActionPtr slideIn(const vel::Node* layer, std::function<void()> then) {
    return act::sequence(act::delay(0.5f), fx::playStep(common::asset::kPanelEntry),
                         act::easeBackOut(act::moveTo(0.5f, {0.0f, layer->getPositionY()})),
                         act::call(std::move(then)));
}

void ChoicePopup::build() {
    vel::Layer* popup = park(&level_, kChoiceSpec);
    layout::addNode(
        {&stripBack, popup, "DRoom_SelectionBGPart.png", {512, 384}, layout::byUniform(), 20});

    // The strip: 890 across and half as high again as its back, over content 5900 across that
    // starts scrolled to its far end (the last thumbnails in view); it takes no touches yet.
    const float height = stripBack->getContentSize().height;
    strip = vel::ScrollView::create({kStripWidth, 1.5f * height});
    strip->setContentSize({kContentWidth, height});
    strip->setAnchorPoint({0, 0});
    strip->setPosition(common::designPoint(kStripX, 0));
    strip->setDirection(vel::ScrollView::Direction::Horizontal);
    popup->addChild(strip, 20);
    // The offset is -(5900 - 890) = -5010, the furthest the content can go left before its right
    // edge enters the view.
    strip->setContentOffset({-(kContentWidth - kStripWidth), 0});
    strip->setTouchEnabled(false);
    vel::Node* content = strip->getContainer();
    for (int i = 1; i <= kThumbnails; ++i) {
        vel::Sprite* thumb =
            layout::addNode({&thumbnails[static_cast<std::size_t>(i - 1)],
                             content,
                             {"DRoom_DrawingThumb_%d.png", i},
                             {512.0f + 550.0f * static_cast<float>(i - 1), height / 2 + 140.0f}});
        thumb->setTag(2000 + i);
    }
    pickStars = common::addStoppedSystem(content, "DrawSelectPart.plist", common::kParkingPoint, 50,
                                         {1.0f, 1.0f});

    // Added after the strip at the same z, so this picture draws over the strip's edges, while
    // stripBack, added before it, lies beneath.
    layout::addNode({nullptr, popup, "DRoom_SelectionBG.png", {512, 384}, layout::byUniform(), 20});
    vel::ParticleSystem* stars = vel::ParticleSystem::create("DrawTextStarPart.plist");
    // Without the particle file the popup goes on with no stars.
    if (stars) {
        stars->setPosition(common::designPoint(512, 662));
        stars->setPositionType(vel::ParticleSystem::PositionType::Grouped);
        popup->addChild(stars, 20);
    }
    vel::Sprite* text = layout::addNode(
        {nullptr, popup, "DRoom_SelectText.png", {512, 662}, layout::byUniform(), 20});
    text->runAction(view::pulse(1.1f, 1.0f, 1.0f));
    layout::addNode({&done, popup, common::asset::kDoneButton, kDoneAt, layout::byUniform(), 50,
                     layout::kHidden});
    done->runAction(view::pulse(1.1f, 1.0f, 1.0f));
}

void ChoicePopup::open() {
    common::markUsed(level_.table);
    level_.hintHand->setVisible(false);
    bringIn(act::sequence(act::delay(0.3f), fx::playStep(common::asset::kPanelEntry),
                          view::elasticEntry({layer()->getPositionX(), 0.0f}, 1.0f, 0.3f),
                          act::call([this] {
                              // The strip scrolls to its start, then the choice takes taps.
                              level_.frame.background->runAction(act::sequence(
                                  act::delay(0.3f), act::call([this] {
                                      // The scroll takes 1 second and activate() follows 1.05
                                      // seconds after its start, so touches cannot disturb it;
                                      // lengthening one means lengthening the other.
                                      strip->setContentOffsetInDuration({0, 0}, 1.0f);
                                  }),
                                  act::delay(1.05f), act::call([this] { activate(); })));
                          })));
}

void ChoicePopup::activate() {
    opened();
    strip->setTouchEnabled(true);
}

// The strip needs no new scroll or unlocking here: activate() enabled its touches on the first
// visit and they stay enabled.
void ChoicePopup::comeBack() {
    layer()->setPositionX(kSlideInFromX);
    bringIn(slideIn(layer(), [this] {
        opened();
        // A picture is already chosen: Done leads on to the colouring again.
        done->setVisible(picked_ > 0);
    }));
}

bool ChoicePopup::began(const common::Finger& finger) {
    // Only a touch the close-up accepts sets held_, and ended() ignores the others.
    if (!CloseUp::began(finger)) return false;
    held_ = true;
    start_ = finger.at();
    return true;
}

void ChoicePopup::ended(const common::Finger& finger) {
    if (!held_) return;
    held_ = false;
    if (active() && done->isVisible() && done->getBoundingBox().containsPoint(finger.at(layer()))) {
        doneTapped();
    }
    // Done ends the choice: the same touch picks nothing more.
    if (active() && isTap(start_, finger.at())) pickAt(finger);
}

void ChoicePopup::doneTapped() {
    done->setVisible(false);
    close();
    level_.colouring->comeIn();
}

void ChoicePopup::pickAt(const common::Finger& finger) {
    const vel::Vec2 p = finger.at();
    const vel::Rect area{common::designPoint(kStripX, 0), strip->getViewSize()};
    // The finger is tested against the strip's view first, because thumbnails scrolled out of it
    // still have boxes in the content that could be hit.
    if (!area.containsPoint(p) || !level_.guard.open()) return;
    const vel::Vec2 inContent = finger.at(strip->getContainer());
    for (int i = 1; i <= kThumbnails; ++i) {
        vel::Sprite* thumb = thumbnails[static_cast<std::size_t>(i - 1)];
        if (!common::isTakeable(thumb) || !thumb->getBoundingBox().containsPoint(inContent)) {
            continue;
        }
        // Holding the guard keeps a second tap from picking another picture for 2 seconds.
        level_.guard.hold(2.0f);
        done->setVisible(true);
        thumb->runAction(nod());
        picked_ = i;
        // The page is loaded now, while the colouring popup is still out of view, and not when
        // Done is tapped.
        level_.colouring->takePicture(i);
        pickStars->setPosition(thumb->getPosition());
        pickStars->resetSystem();
        fx::play("particle 2.mp3");
        return;
    }
}

}  // namespace drawing_room
