// The clothes: loaded from the basket into the drum (stage 1), hung from the machine on their own
// places on the line (stage 7), and carried dry from the line into the basket (stage 82); and the
// end of the pass after the fifth.
#include "PassTable.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/PlayAreaFlag.hpp"
#include "common/Rects.hpp"
#include "laundry/Phase_5.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace act = vel::act;

namespace {

// A spin of one turn under a back-out ease, beside a scale to `to`, in 0.15 s.
vel::ActionPtr spinTo(common::Scale2 to) {
    return act::spawn(act::easeBackOut(act::rotateBy(0.15f, 360.0f)),
                      act::scaleTo(0.15f, to.x, to.y));
}

// The square of `side` design points whose lower-left corner is the centre of `node`'s box.
vel::Rect squareAt(const vel::Node* node, float side) {
    return common::rectFromCentre(node, common::windowSize(side, side));
}

}  // namespace

void Phase_5::setUpClothes() {
    // Stage 1: the basket clothes (topmost first) are carried by their copies in the level layer.
    loading.setup({.space = basketLayer,
                   .arrows = &arrows,
                   .targetArrow = 1,
                   .rules = {.needs = common::pick::kVisible,
                             .heldZ = 15,
                             .hidesPanel = false,
                             .dropZ = 3,
                             .lastFirst = true,
                             .homeSeconds = kFlightHome},
                   .heldInLevel = true});
    std::vector<common::CarryItem> basketItems;
    for (int i = 1; i <= kClothes; ++i) {
        basketItems.push_back({.item = basketClothes[i - 1], .carried = carriedClothes[i - 1]});
    }
    loading.setItems(std::move(basketItems));
    loading.targetAt = [this](int) { return doorAt(-60.0f, 10.0f); };
    loading.reached = [this](int, const vel::Node* carried) {
        return common::rectsMeet(squareAt(carried, 60.0f), arrows.at(1)->getBoundingBox());
    };

    // Stage 7: each clean cloth (topmost first) hangs only on its own, still empty place.
    hanging.setup({.rules = {.needs = common::pick::kInBox,
                             .heldZ = 7,
                             .hidesPanel = false,
                             .dropZ = 7,
                             .lastFirst = true,
                             .homeSeconds = kFlightHome}});
    std::vector<common::CarryItem> clean;
    for (vel::Sprite* cloth : cleanClothes) clean.push_back({.item = cloth});
    hanging.setItems(std::move(clean));
    hanging.reached = [this](int k, const vel::Node* carried) {
        const vel::Sprite* place = lineClothes[static_cast<std::size_t>(k - 1)];
        return !place->isVisible() &&
               common::rectsMeet(squareAt(carried, 60.0f), squareAt(place, 30.0f));
    };

    // Stage 82: the dry clothes from the line (first first) onto the arrow at the basket.
    filling.setup({.arrows = &arrows,
                   .targetArrow = 1,
                   .rules = {.needs = common::pick::kInBox,
                             .look = common::blinkLook(200),
                             .heldZ = 10,
                             .hidesPanel = false,
                             .dropZ = 10,
                             .homeSeconds = kFlightHome}});
    std::vector<common::CarryItem> dry;
    for (vel::Sprite* cloth : lineClothes) dry.push_back({.item = cloth});
    filling.setItems(std::move(dry));
    filling.targetAt = [this](int) {
        return basket->getPosition() + vel::Vec2{machineOffset(), 50.0f};
    };
    filling.reached = [this](int, const vel::Node* carried) {
        return common::rectsMeet(squareAt(carried, 100.0f), arrows.at(1)->getBoundingBox());
    };
    filling.onHome = [this](int k) {
        lineShadows[static_cast<std::size_t>(k - 1)]->setVisible(true);
    };

    for (common::CarriedItems* family : {&loading, &hanging, &filling}) {
        family->onPick = [this, family](int k) {
            pickedIndex = k;
            stopHint();
            if (family == &filling) lineShadows[static_cast<std::size_t>(k - 1)]->setVisible(false);
        };
    }
    loading.onDrop = [this](int k) { loadCloth(k); };
    hanging.onDrop = [this](int k) { hangCloth(k); };
    filling.onDrop = [this](int k) { basketCloth(k); };
}

// ---- stage 1 ------------------------------------------------------------------------------

void Phase_5::loadCloth(int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    const vel::Vec2 at = arrows.at(1)->getPosition();
    ToolComplete_Par2(at);
    // In the drum; after the fifth the basket slides away and the arrow shows the door.
    auto inTheDrum = [this, k] {
        drumClothes[k]->setVisible(true);
        loading.settle();
        if (++doneCount < kClothes) return;
        play_vocal();
        stage = kCloseDoor;
        pickedIndex = 0;
        doneCount = 0;
        basketLayer->runAction(basketSlideOut());
        arrows.show(1, machinePoint(890.0f, 440.0f));
    };
    carriedClothes[k]->runAction(act::sequence(
        act::moveTo(0.3f, at), spinTo(common::layoutScale(1.1f)), spinTo(common::layoutScale()),
        act::scaleTo(0.0f, 0.0f), act::call(inTheDrum)));
}

// ---- stage 7 ------------------------------------------------------------------------------

void Phase_5::hangCloth(int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    const vel::Vec2 place = lineClothes[k]->getPosition();
    ToolComplete_Par2(place);
    fx::play(common::asset::kPutSound);
    // On the line; after the fifth the drying clock opens.
    auto onTheLine = [this, k] {
        hanging.settle();
        lineClothes[k]->setVisible(true);
        play_vocal();
        if (++doneCount < kClothes) return;
        pickedIndex = 0;
        doneCount = 0;
        stage = kDrying;
        common::raisePlayAreaFlag(this);
        openClock();
    };
    cleanClothes[k]->runAction(act::sequence(act::place(place),
                                             act::jumpBy(0.3f, {0.0f, 0.0f}, 60.0f, 1),
                                             act::scaleTo(0.0f, 0.0f), act::call(onTheLine)));
}

// ---- stage 82 and the pass's end ----------------------------------------------------------

void Phase_5::basketCloth(int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    lineClothes[k]->setScale(0.0f);
    ToolComplete_Par2(arrows.at(1)->getPosition());
    vel::Sprite* cloth = basketClothes[k];
    cloth->setTexture(common::numbered(table().cleanClothes, i));
    const vel::Vec2 own = cloth->getPosition();
    cloth->setPosition(own + vel::Vec2{0.0f, 150.0f * common::winScaleY()});
    cloth->setVisible(true);
    cloth->runAction(act::sequence(
        act::spawn(act::moveTo(0.15f, own), act::easeBackOut(act::rotateBy(0.15f, 360.0f))),
        act::call([this] {
            filling.settle();
            if (++doneCount == kClothes) endPass();
        })));
}

void Phase_5::endPass() {
    play_vocal();
    stage = kDone;
    pickedIndex = 0;
    doneCount = 0;
    if (pass() == 2) {
        end.run();
        return;
    }
    // The first pass stores the level's key alone; the next button starts the second pass.
    shower->resetSystem();
    vel::Store& store = vel::Store::instance();
    store.setBool(levelCompleteKey(kLevelNumber), true);
    store.flush();
    fx::play(common::asset::kLevelEndSound);
    panel->EnableNextButton();
}
