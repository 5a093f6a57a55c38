/*
 * Sets up the parts that view levels have in common, such as the background, hit node, rings,
 * arrow and particle systems, and offers helpers for bursts and level positions. open stores the
 * level and spec that everything else reads, addIndicators creates the visual aids, and finish
 * starts the first stage. They must run in that order, with the level's own pieces set up before
 * finish. Positions given to bursts and rings are in level space, which levelPoint provides.
 */
#include "view_frame/ViewFrame.hpp"

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Log.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace view {

namespace act = vel::act;

void ViewFrame::open(common::LevelBase* level, const FrameSpec& spec) {
    level_ = level;
    spec_ = spec;
    stages.attach(level);
    if (!spec.panelAcross) level->panel->setScaleX(1.0f);
    background = spec.background ? vel::Sprite::create(spec.background) : vel::Sprite::create();
    background->setPosition(common::designPoint(512, 384));
    common::setUniformScale(background);
    level->addChild(background, 0);
    if (spec.backgroundDelay > 0.0f) background->runAction(act::delay(spec.backgroundDelay));
    // The hit node is never seen, so it can be made before the level's objects (their pieces
    // hold it from their set-up on).
    hitNode = vel::Sprite::create(common::asset::kDummy);
    common::park(hitNode);
    hitNode->setVisible(false);
    level->addChild(hitNode, spec.hitNodeZ);
    // Without a lock the touch handling gets no background node; Lock::Every is passed on as a
    // separate flag.
    const bool locked = spec.lock != FrameSpec::Lock::None;
    level->touches.attach(level, {locked ? background : nullptr,
                                  spec.lock == FrameSpec::Lock::Every, spec.fingerFloor});
    // The level end works from here on without a shower; addIndicators() sets it up again once the
    // shower exists.
    level->end.setup({level, level->panel, nullptr, spec.levelNumber, {}, false});
}

void ViewFrame::addIndicators() {
    vel::Layer* level = level_;
    const common::Scale2 design{common::designScale(), common::designScale()};
    burst = common::addStoppedSystem(level, common::asset::kToolBurst, common::kParkingPoint,
                                     spec_.burstZ, design);
    const vel::Size win = layout::winSize();
    // The shower stands 500 above the middle of the window and stays stopped until something
    // starts it.
    shower = common::addStoppedSystem(level, common::asset::kLevelEndShower,
                                      {win.width / 2, win.height / 2 + 500}, spec_.showerZ, design);
    dust = common::addStoppedSystem(level, common::asset::kDustPuff, common::kParkingPoint,
                                    spec_.dustZ, {1.0f, 1.0f});
    level_->end.setup({level, level_->panel, shower, spec_.levelNumber, {}, false});

    rings.create(level, spec_.rings, spec_.ringScale, spec_.ringZ);

    arrow = vel::Sprite::create(common::asset::kArrow);
    arrow->setPosition(common::designPoint(spec_.arrowAt));
    common::setUniformScale(arrow, spec_.arrowScale);
    arrow->setFlippedY(true);
    arrow->setVisible(false);
    level->addChild(arrow, spec_.arrowZ);
    // One cycle lasts a second: 30 down while scaling to the low value, then 30 up while scaling
    // to the high one. The two moves cancel out, so the arrow doesn't drift however long it
    // repeats.
    arrow->runAction(act::repeatForever(act::sequence(
        act::spawn(act::scaleTo(0.5f, spec_.arrowPulseLow), act::moveBy(0.5f, {0.0f, -30.0f})),
        act::spawn(act::scaleTo(0.5f, spec_.arrowPulseHigh), act::moveBy(0.5f, {0.0f, 30.0f})))));
}

void ViewFrame::finish() {
    // Scheduled (or run, without a delay) once every piece of the level is set up.
    stages.comeAfter(spec_.firstToolCome);
    if (isIphone5 && spec_.wideLayerScaleX != 1.0f) level_->setScaleX(spec_.wideLayerScaleX);
    // A negative z means that the level has no strip.
    if (spec_.blackStripZ >= 0) {
        vel::Sprite* strip = vel::Sprite::create(common::asset::kBlackStrip);
        strip->setAnchorPoint({0.5f, 1.0f});
        strip->setPosition(common::designPoint(512, 0));
        level_->addChild(strip, spec_.blackStripZ);
    }
}

void ViewFrame::Random_Vocal() {
    level_->praise.playEven(common::asset::kPraise);
}

void ViewFrame::burstAt(vel::Vec2 at) {
    common::burstAt(burst, at, common::asset::kBurstSound);
}

void ViewFrame::Tool_Complete_Particle(vel::Vec2 at, bool final) {
    // A final call ends the level and ignores the point; any other call just bursts at it. A
    // sub-scene leaves early with a warning, without touching the level end.
    if (final) {
        // A pushed sub-scene ends its own way (it pops itself): it has no record to write.
        if (spec_.level.subScene) {
            vel::logLine(vel::LogLevel::Warn, spec_.level.logTag,
                         "a sub-scene has no level end of its own");
            return;
        }
        level_->end.run();
        return;
    }
    burstAt(at);
}

vel::Vec2 ViewFrame::levelPoint(const vel::Node* node) const {
    const vel::Node* from = node->getParent();
    // A node without a parent, or directly in the level, already has its position in level space;
    // deeper nodes are converted from their parent's space.
    if (!from || from == level_) return node->getPosition();
    return common::pointInSpace(node->getPosition(), from, level_);
}

void ViewFrame::cleanAway(vel::Sprite* target) {
    // The burst comes first because parking moves the target, and levelPoint would then give the
    // parking place.
    burstAt(levelPoint(target));
    common::park(target);
}

void ViewFrame::ringsOver(const std::vector<vel::Sprite*>& targets, float delay) const {
    for (std::size_t j = 0; j < targets.size(); ++j) {
        // Cleaned targets are skipped but the numbers stay tied to the list: with the second of
        // three cleaned, rings 1 and 3 are shown.
        if (common::isCleaned(targets[j])) continue;
        rings.showAt(static_cast<int>(j) + 1, levelPoint(targets[j]), delay);
    }
}

}  // namespace view
