#include "Trowel.hpp"

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ToolRow.hpp"
#include "view_frame/ViewFrame.hpp"

namespace swimming_pool {

namespace act = vel::act;

namespace {

constexpr const char* kLoadedPicture = "Swimming_Lelu_2.png";
constexpr const char* kFilledCrack = "Swimming_FloorCrack_2.png";
// The trowel at the finger + (-30, 0) (as at its pick), its hit node 20 further left.
constexpr common::ToolGrip kGrip{.toolOffset = {-30.0f, 0.0f}, .hitOffset = {-20.0f, 0.0f}};
// The arrow over the tub, where the trowel dips.
constexpr vel::Vec2 kArrowOverTub{769.0f, 435.0f};
// The dip: the trowel over the tub, a scoop to the left, back to its rest place loaded.
constexpr vel::Vec2 kDipAt{861.0f, 393.0f};
constexpr vel::Vec2 kScoop{-30.0f, 0.0f};
// The fill: from beside the crack, a turn down onto it, a smoothing stroke, then home upright.
constexpr vel::Vec2 kFillFrom{50.0f, 30.0f};
constexpr float kTurn = 45.0f;
constexpr vel::Vec2 kFillDown{50.0f, 50.0f};
constexpr vel::Vec2 kSmooth{-30.0f, -30.0f};
constexpr float kStep = 0.5f;
// The tub and the trowel leave this far right (plain moves), and the next stage comes after.
constexpr vel::Vec2 kLeaveBy{1000.0f, 0.0f};

}  // namespace

void Trowel::setup(const TrowelSetup& setup) {
    setup_ = setup;
    loaded_ = false;
    dips_ = 0;
    fills_ = 0;
    setUpTool(*setup_.frame, setup_.trowel, setup_.rest, {.grip = kGrip, .silencesAtEnd = false});
}

void Trowel::enter() {
    arm();
    setup_.trowel->runAction(toolEntry(setup_.rest));
    setup_.tub->runAction(toolEntry(setup_.tubAt));
}

int Trowel::filled() const {
    int n = 0;
    for (const vel::Sprite* crack : setup_.cracks) n += common::isUsed(crack) ? 1 : 0;
    return n;
}

// Empty, the arrow over the tub shows where to dip; loaded, the rings over the open cracks.
void Trowel::picked() {
    view::ViewFrame& frame = *setup_.frame;
    frame.arrow->setPosition(common::designPoint(kArrowOverTub));
    if (!loaded_) {
        frame.arrow->setVisible(true);
        return;
    }
    for (std::size_t c = 0; c < setup_.cracks.size(); ++c) {
        vel::Sprite* crack = setup_.cracks[c];
        if (common::isTakeable(crack)) {
            frame.rings.showAt(static_cast<int>(c) + 1, crack->getPosition(), kRingDelay);
        }
    }
}

void Trowel::dragged() {
    view::ViewFrame& frame = *setup_.frame;
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    if (!loaded_) {
        if (frame.arrow->isVisible() && hit.intersectsRect(frame.arrow->getBoundingBox())) dip();
        return;
    }
    // One crack a dip: the first open one under the hit node.
    for (std::size_t c = 0; c < setup_.cracks.size(); ++c) {
        const vel::Sprite* crack = setup_.cracks[c];
        if (common::isTakeable(crack) && crack->getBoundingBox().intersectsRect(hit)) {
            fill(static_cast<int>(c) + 1);
            return;
        }
    }
}

void Trowel::released() {
    view::ViewFrame& frame = *setup_.frame;
    frame.arrow->setVisible(false);
    frame.rings.hideAll();
}

void Trowel::dip() {
    ++dips_;
    loaded_ = true;
    setup_.frame->arrow->setVisible(false);
    leaveTheFinger();
    vel::Sprite* trowel = setup_.trowel;
    trowel->setPosition(common::designPoint(kDipAt));
    fx::play(common::asset::kPanelEntry);
    trowel->runAction(act::sequence(act::easeBackIn(act::moveBy(kStep, kScoop)),
                                    act::call([trowel] { trowel->setTexture(kLoadedPicture); }),
                                    act::moveTo(kStep, common::designPoint(setup_.rest)),
                                    act::call([trowel] {
                                        common::markTakeable(trowel);
                                        trowel->runAction(toolPulse());
                                    })));
}

void Trowel::fill(int c) {
    view::ViewFrame& frame = *setup_.frame;
    ++fills_;
    vel::Sprite* crack = setup_.cracks[static_cast<std::size_t>(c - 1)];
    vel::Sprite* trowel = setup_.trowel;
    frame.rings.hideAll();
    leaveTheFinger();
    common::markUsed(crack);
    trowel->setPosition(crack->getPosition() + kFillFrom);
    trowel->runAction(act::sequence(
        act::spawn(act::rotateBy(kStep, -kTurn), act::moveBy(kStep, kFillDown)),
        act::easeBackOut(act::moveBy(kStep, kSmooth)), act::call([this, crack, trowel] {
            fx::play(common::asset::kPanelEntry);
            trowel->setTexture(toolPicture(kTrowel));
            crack->setTexture(kFilledCrack);
            setup_.frame->burstAt(crack->getPosition());
            setup_.frame->Random_Vocal();
        }),
        act::spawn(act::rotateBy(kStep, kTurn),
                   act::moveTo(kStep, common::designPoint(setup_.rest))),
        act::call([this] { backFromFill(); })));
}

void Trowel::backFromFill() {
    loaded_ = false;
    vel::Sprite* trowel = setup_.trowel;
    if (filled() < static_cast<int>(setup_.cracks.size())) {
        trowel->runAction(toolPulse());
        common::markTakeable(trowel);
        return;
    }
    disarm();
    fx::play(common::asset::kPanelEntry);
    vel::Sprite* tub = setup_.tub;
    tub->runAction(act::moveTo(kStep, tub->getPosition() + kLeaveBy));
    trowel->runAction(act::moveTo(kStep, common::designPoint(setup_.rest) + kLeaveBy));
    if (onDone) onDone();
}

}  // namespace swimming_pool
