// The joker close-up's dress-up: the six category thumbs, the item list that slides in for a
// category and scrolls from its top to its bottom, the items chosen by a tap (a touch that ends
// near where it began), the category's done button and the finish button. The buttons answer only
// while the room's background runs no action (their input lock).
#include <array>
#include <string>

#include "Detail.hpp"
#include "JokerClose.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace toy_room {

namespace {

// The list's panel slides this far (design points) onto the side panel and off it again.
constexpr float kListSlide = 800.0f;

// Where a chosen item bursts, by category (a design point; the fourth bursts twice).
constexpr std::array<vel::Vec2, kClothCount> kItemBursts{
    {{358, 213}, {358, 297}, {358, 297}, {538, 433}, {360, 109}, {360, 109}}};
constexpr vel::Vec2 kSecondBurst{181, 433};

// Thumb k goes (or comes back) 0.1 k s from now, with "Tool Entry & Exit 1.mp3".
vel::ActionPtr thumbTo(int k, float scale) {
    return act::sequence(act::delay(0.1f * static_cast<float>(k)),
                         fx::playStep(common::asset::kToolEntrySound),
                         act::easeBackIn(act::scaleTo(0.3f, scale)));
}

}  // namespace

void JokerClose::setUpDressUp(vel::Node* popup) {
    categoryTaps.setup({.space = popup,
                        .nodes = {mainThumbs.begin(), mainThumbs.end()},
                        .needs = common::pick::kTakeable,
                        .sound = common::asset::kTapSound});
    categoryTaps.accepts = [this](int) { return unlocked(); };
    categoryTaps.onTap = [this](int m) { openCategory(m); };
    categoryDone.setup({.space = popup,
                        .nodes = {categoryDoneButton},
                        .needs = common::pick::kVisible,
                        .sound = common::asset::kTapSound});
    categoryDone.accepts = [this](int) { return unlocked(); };
    categoryDone.onTap = [this](int) { closeCategory(); };
    finishDone.setup({.space = popup,
                      .nodes = {finishDoneButton},
                      .needs = common::pick::kVisible,
                      .sound = common::asset::kTapSound});
    finishDone.accepts = [this](int) { return unlocked(); };
    finishDone.onTap = [this](int) { finishDressing(); };
}

bool JokerClose::unlocked() const {
    return !common::isInputLocked(level_.frame.background);
}

// The seam's end: the category thumbs grow in.
void JokerClose::dressUpComes() {
    level_.frame.burstAt(common::designPoint(364, 213));
    for (vel::Sprite* thumb : mainThumbs) {
        thumb->setScale(0.0f);
        thumb->runAction(act::fadeTo(0.0f, common::kTakeable));
        thumb->runAction(act::easeBackOut(act::scaleTo(0.5f, 1.0f)));
    }
}

// Category m: the thumbs go, the list's panel slides in with m's items, the list jumps to its top
// and scrolls to its bottom, and only then takes touches.
void JokerClose::openCategory(int m) {
    vel::Node* guard = level_.frame.background;
    common::lockInput(guard, 2.0f);
    dressCategory = m;
    for (int j = 1; j <= kDressItems; ++j) {
        vel::Sprite* thumb = subThumbs[static_cast<std::size_t>(j - 1)];
        thumb->stopAllActions();
        common::markTakeable(thumb);
        thumb->setTexture(layout::numbered("Toy_Joker_subThumb_%d_%d.png", m, j));
    }
    for (int k = 1; k <= kClothCount; ++k) {
        mainThumbs[static_cast<std::size_t>(k - 1)]->runAction(thumbTo(k, 0.0f));
    }
    const vel::Vec2 slide{kListSlide * common::winScaleX(), 0.0f};
    guard->runAction(act::sequence(
        act::delay(1.0f), act::call([this, guard, slide] {
            itemList->setTouchEnabled(false);
            subPanel->runAction(act::sequence(
                act::moveTo(0.5f, subPanel->getPosition() - slide), act::call([this, guard] {
                    const vel::Size content = itemList->getContentSize();
                    const float top = content.height - itemList->getViewSize().height;
                    itemList->setContentOffset({0, -top});
                    guard->runAction(act::sequence(
                        act::call([this] {
                            itemList->setContentOffsetInDuration({0, 0}, 1.0f);
                        }),
                        act::delay(1.05f), act::call([this] { itemList->setTouchEnabled(true); })));
                })));
        })));
}

// The category is done: the list's panel slides off and the category thumbs come back.
void JokerClose::closeCategory() {
    common::lockInput(level_.frame.background, 2.0f);
    categoryDoneButton->setVisible(false);
    itemList->setTouchEnabled(false);
    const vel::Vec2 slide{kListSlide * common::winScaleX(), 0.0f};
    subPanel->runAction(act::sequence(
        act::moveTo(0.5f, subPanel->getPosition() + slide), act::call([this] {
            for (int k = 1; k <= kClothCount; ++k) {
                mainThumbs[static_cast<std::size_t>(k - 1)]->runAction(thumbTo(k, 1.0f));
            }
        })));
}

void JokerClose::finishDressing() {
    categoryDoneButton->stopAllActions();
    categoryDoneButton->setScale(0.0f);
    common::lockInput(level_.frame.background, 4.0f);
    finishDoneButton->setVisible(false);
    itemList->setTouchEnabled(false);
    if (finish()) close();
}

// ---- choosing an item --------------------------------------------------------------------------

bool JokerClose::ItemChoice::began(const common::Finger& finger) {
    if (drag_.held() || owner_.panel.held()) return false;
    start_ = finger.raw(&owner_.level_);
    drag_.take();
    return true;
}

void JokerClose::ItemChoice::ended(const common::Finger& finger) {
    drag_.settle();
    owner_.chooseAt(start_, finger);
}

// A touch from `start` (a level point) that ends here is a tap on an item when it ended near its
// start, inside the list's window, while the buttons' lock is off, on a thumb that may be chosen
// (the content's own space, wherever the list has scrolled it).
void JokerClose::chooseAt(vel::Vec2 start, const common::Finger& finger) {
    if (!itemList || finger.raw(&level_).distance(start) >= kTapReach) return;
    const vel::Rect window{itemList->getPosition(), itemList->getViewSize()};
    if (!window.containsPoint(finger.raw(subPanel)) || !unlocked()) return;
    const vel::Vec2 inContent = finger.raw(itemList->getContainer());
    for (int j = 1; j <= kDressItems; ++j) {
        const vel::Sprite* thumb = subThumbs[static_cast<std::size_t>(j - 1)];
        if (!thumb->isVisible() || !common::isTakeable(thumb)) continue;
        if (!thumb->getBoundingBox().containsPoint(inContent)) continue;
        choose(j);
        return;
    }
}

void JokerClose::choose(int j) {
    const int m = dressCategory;
    common::lockInput(level_.frame.background, 0.3f);
    for (vel::Sprite* thumb : subThumbs) {
        thumb->stopAllActions();
        common::markTakeable(thumb);
    }
    vel::Sprite* chosen = subThumbs[static_cast<std::size_t>(j - 1)];
    common::markUsed(chosen);
    fx::play(common::asset::kTapSound);
    chosen->runAction(act::sequence(act::scaleTo(0.15f, 1.05f, 0.99f),
                                    act::scaleTo(0.15f, 0.99f, 1.05f), act::scaleTo(0.15f, 1.0f)));
    categoryDoneButton->setVisible(true);
    // The item is put on, here and on the room's joker.
    const std::string worn = layout::numbered("Toy_Joker_UseItm_%d_%d.png", m, j);
    vel::Sprite* layer = clothes[static_cast<std::size_t>(m - 1)];
    layer->setVisible(true);
    layer->setTexture(worn);
    common::markTakeable(layer);
    level_.jokerClothes[static_cast<std::size_t>(m - 1)]->setTexture(worn);
    level_.frame.burstAt(common::designPoint(kItemBursts[static_cast<std::size_t>(m - 1)]));
    if (m == 4) {
        level_.burst2->setPosition(common::designPoint(kSecondBurst));
        level_.burst2->resetSystem();
    }
    ++dressCount;
    if (dressCount % 2 == 0) level_.Random_Vocal();
    for (const vel::Sprite* c : clothes) {
        if (!common::isTakeable(c)) return;
    }
    finishDoneButton->setVisible(true);
}

}  // namespace toy_room
