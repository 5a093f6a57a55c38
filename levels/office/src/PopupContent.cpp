/*
 * Gives the office's close-ups short ways to the level's shared nodes, ready-made rows for their
 * panel tools, the snap of a new part, and a cover that is carried aside and back. A row built
 * here goes to the panel, and step() or stepAfter() hands control on to the level under the
 * close-up's own type. PopupCover hangs its callbacks on a CarriedItems: the cover's tag picks the
 * way, the way gives the target and the landing place, and land() ends in the step callback.
 * Covers and hit tests share the frame's one hit node, which must be placed before a meeting is
 * tested.
 */
#include "PopupContent.hpp"

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "office/OfficeView.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ToolRow.hpp"

namespace office {

namespace act = vel::act;

namespace {

// A pass of the hint hand's drag or swing.
constexpr float kHintSeconds = 1.0f;
// A cover: its flight home at a release under its lock, its glide and jump when dropped, the
// pause after a glide, and the next step after a jump.
constexpr float kCoverMissLock = 0.5f;
constexpr float kCoverHomeSeconds = 0.3f;
constexpr float kCoverGlide = 0.3f;
constexpr float kCoverJump = 0.3f;
constexpr float kCoverJumpHeight = 5.0f;
constexpr float kAfterCoverJump = 0.8f;
// A new part's snap grows it to this, x the design scale.
constexpr float kSnapGrowth = 1.2f;

}  // namespace

// ---- the base ------------------------------------------------------------------------------

Parts& PopupContent::room() const {
    return level_;
}

view::ViewFrame& PopupContent::frame() const {
    return level_.frame;
}

view::StepPopup& PopupContent::popup() const {
    return room().popup;
}

view::PanelTools& PopupContent::panel() const {
    return popup().panel;
}

vel::Sprite* PopupContent::tool(int t) const {
    return panel().tool(t);
}

vel::Node* PopupContent::level() const {
    return &level_;
}

vel::Sprite* PopupContent::add(vel::Node* parent, layout::Picture picture, vel::Vec2 at, int z,
                               layout::NodeLook look) {
    return layout::addNode({.parent = parent,
                            .picture = picture,
                            .at = {.x = at.x, .y = at.y},
                            .scale = layout::byUniform(),
                            .z = z,
                            .look = look});
}

void PopupContent::step(int s) const {
    level_.PopupTooEffect(type_, s);
}

void PopupContent::stepAfter(float seconds, int s) const {
    popup().runStepAfter(seconds, s);
}

bool PopupContent::hitMeets(const vel::Node* node) const {
    // A node's bounding box is in its parent's space, so it is converted to the level's before the
    // test. The hit node's box is used as it is, which holds only while that node stands in the
    // level's space.
    const vel::Rect box = common::rectInSpace(node->getBoundingBox(), node->getParent(), level());
    return frame().hitNode->getBoundingBox().intersectsRect(box);
}

vel::Vec2 PopupContent::inLevel(vel::Vec2 at) const {
    // Two conversions in this order: the design point is first scaled to the popup layer's points,
    // then carried over to the level's space, where the bursts are placed.
    return common::pointInSpace(common::designPoint(at), popup().layer(), level());
}

void PopupContent::burst(vel::Vec2 at) const {
    frame().burstAt(inLevel(at));
}

void PopupContent::praise() const {
    frame().Random_Vocal();
}

void PopupContent::hintDrag(vel::Vec2 from, vel::Vec2 to) const {
    // The hand is one sprite shared by the hints, so its picture is set anew before each drag.
    room().hint.sprite()->setTexture(common::asset::kHandClick1);
    room().hint.path(common::designPoint(from), common::designPoint(to), kHintSeconds);
}

void PopupContent::hintSwing(vel::Vec2 from, vel::Vec2 a, vel::Vec2 b) const {
    room().hint.sprite()->setTexture(common::asset::kHandClick1);
    room().hint.swing(common::designPoint(from), common::designPoint(a), common::designPoint(b),
                      kHintSeconds);
}

void PopupContent::hintTap(vel::Vec2 at, float delay, bool seenAtOnce) const {
    room().hint.tap(common::designPoint(at), delay, seenAtOnce);
}

view::PanelRow PopupContent::wiper(const char* picture, vel::Vec2 home, bool dusts) const {
    view::ToolRow row{.picture = picture,
                      .rest = home,
                      .spec = view::toolSpec({.fingerFloor = kWipeFloor,
                                              .rub = view::rubRule(1),
                                              .everySpot = true,
                                              .rubSound = common::asset::kTowelRub,
                                              .throttle = &room().rubSound,
                                              .doneBeforeClean = false,
                                              .silencesAtEnd = false}),
                      .ringDelay = -1.0f};
    // Set on the finished spec, so brush(), which starts from this row, gets it as well.
    row.spec.restScale = layout::byUniform();
    if (dusts) row.dust = &popup().dustPuff();
    return {.tool = row};
}

view::PanelRow PopupContent::brush(const char* picture, vel::Vec2 home) const {
    // Everything not replaced below, such as the rub rule, the sound and its throttle, comes from
    // wiper(), so a change there reaches the brushes too.
    view::PanelRow row = wiper(picture, home, false);
    // The hit offset counts from the tool, not from the finger: -30 - 30 = -60 and 50 + 30 = 80,
    // so the hit node is 60 left of the finger and 80 above it.
    row.tool.spec.grip = {.toolOffset = {-30.0f, 50.0f}, .hitOffset = {-30.0f, 30.0f}};
    row.tool.spec.fingerFloor = kBrushFloor;
    return row;
}

view::PanelRow PopupContent::part(const char* picture, vel::Vec2 home, vel::Sprite* carrier,
                                  common::ToolGrip grip, float floor) const {
    // One description serves both cases: with a carrier it goes through copySpec and the carrier
    // also takes the grip's tool offset as its pick offset; without one the panel's own sprite is
    // dragged through toolSpec.
    const common::RubToolSpec held{.grip = grip,
                                   .fingerFloor = floor,
                                   .rub = view::rubRule(1),
                                   .doneBeforeClean = false,
                                   .silencesAtEnd = false};
    view::ToolRow row{.picture = picture,
                      .rest = home,
                      .spec = carrier ? view::copySpec(held) : view::toolSpec(held),
                      .ringDelay = -1.0f};
    row.spec.restScale = layout::byUniform();
    if (carrier) row.spec.pickOffset = grip.toolOffset;
    return {.tool = row, .carrier = carrier};
}

void PopupContent::fit(int t, vel::Sprite* fitted, vel::Vec2 slot, int z, float seconds, int next,
                       float lock) const {
    // The snap and the next step run on separate clocks. The move, the growth and the shrinking
    // take `seconds` each, so at 0.2 the burst comes after 0.6 s; `lock` must be at least three
    // times `seconds` if the step is to wait for it.
    panel().fitted(t);
    fitted->setTag(common::kFree);
    fitted->setLocalZOrder(z);
    const float scale = common::designScale();
    fitted->runAction(act::sequence(act::moveTo(seconds, common::designPoint(slot)),
                                    act::scaleTo(seconds, kSnapGrowth * scale),
                                    act::scaleTo(seconds, scale), act::call([this, slot] {
                                        burst(slot);
                                        praise();
                                    })));
    stepAfter(lock, next);
}

// ---- the cover -----------------------------------------------------------------------------

void PopupCover::setup(view::ViewFrame& frame, const CoverSpec& spec, std::function<void(int)> step,
                       vel::Sprite* hintHand, const vel::Node* space) {
    // The frame, the hint hand and the space are kept as pointers and must outlive this piece,
    // while the spec is copied. The spec needs a cover, as way() reads its tag without a check.
    frame_ = &frame;
    spec_ = spec;
    step_ = std::move(step);
    hintHand_ = hintHand;
    space_ = space;
    // One way without a zone is enough to need the arrow as the carry's target; `reached` below
    // still decides for each way which of the two it tests.
    const bool byArrow = !spec.ways[0].zone || !spec.ways[1].zone;
    carry.setup({.space = space,
                 .rules = {.needs = common::pick::kInBox,
                           .look = common::kNoLook,
                           .heldOffset = {0.0f, 0.0f},
                           .fingerFloor = kWipeFloor,
                           .heldZ = spec.heldZ,
                           .hidesPanel = false,
                           .dropZ = std::nullopt,
                           .homeSeconds = kCoverHomeSeconds,
                           .restoresZ = false},
                 .target = byArrow ? frame.arrow : nullptr});
    carry.setItems({{.item = spec.cover}});
    carry.accepts = [this](int) { return way() != nullptr; };
    carry.targetAt = [this](int) {
        const CoverWay* w = way();
        return common::designPoint(w ? w->arrowAt : vel::Vec2{});
    };
    carry.reached = [this](int, const vel::Node*) {
        const CoverWay* w = way();
        if (!w) return false;
        const vel::Rect hit = frame_->hitNode->getBoundingBox();
        if (w->zone) {
            const vel::Rect zone = common::designRect(w->zone->origin.x, w->zone->origin.y,
                                                      w->zone->size.width, w->zone->size.height);
            return hit.intersectsRect(zone);
        }
        // A hidden arrow still has a bounding box, so without the visibility test a cover could be
        // dropped on a target nobody sees.
        return frame_->arrow->isVisible() && hit.intersectsRect(frame_->arrow->getBoundingBox());
    };
    carry.onPick = [this](int) {
        if (hintHand_) {
            hintHand_->stopAllActions();
            common::park(hintHand_);
        }
    };
    carry.onMove = [this](int) {
        // The hit node goes to the touch itself, so `reached` judges by the finger and not by the
        // cover. The follower copies the cover's position as it is, so both need the same parent.
        frame_->hitNode->setPosition(frame_->level()->touches.point());
        if (spec_.follower) spec_.follower->setPosition(spec_.cover->getPosition());
    };
    carry.onDrop = [this](int) {
        // Looked up before land() clears the cover's tag, after which no way would be found by it.
        const CoverWay* w = way();
        carry.settle();
        if (w) land(*w);
    };
    carry.onMiss = [this](int) {
        // The lock of 0.5 s outlasts the 0.3 s flight home, so the cover cannot be picked up on
        // its way. The follower is no item of the carry and needs its own move, to the same home
        // in the same time.
        common::lockInput(frame_->background, kCoverMissLock);
        if (spec_.follower) {
            spec_.follower->runAction(act::moveTo(kCoverHomeSeconds, carry.home()));
        }
    };
}

// The tag is the cover's whole state: a step sets one of the two ways' tags, and another tag gives
// null and refuses the pick. Both ways should be filled in, since a default one has tag 0 and
// would match a landed cover.
const CoverWay* PopupCover::way() const {
    const int tag = spec_.cover->getTag();
    for (const CoverWay& w : spec_.ways) {
        if (w.tag == tag) return &w;
    }
    return nullptr;
}

// The carry gets the touch first. Only if it refuses, and holds nothing, may a touch in the
// cover's box be claimed without picking anything up.
bool PopupCover::began(const common::Finger& finger) {
    if (carry.began(finger)) return true;
    return spec_.blocksOtherTags && !carry.holding() &&
           spec_.cover->getBoundingBox().containsPoint(finger.at(space_));
}

void PopupCover::land(const CoverWay& way) {
    vel::Sprite* cover = spec_.cover;
    cover->setTag(common::kFree);
    const vel::Vec2 at = common::designPoint(way.landAt);
    // Copied out, so that the delayed calls carry the number itself and no reference into spec_.
    const int next = way.next;
    if (spec_.landing == CoverLanding::Jump) {
        cover->runAction(act::sequence(act::moveTo(kCoverGlide, at),
                                       act::jumpTo(kCoverJump, at, kCoverJumpHeight, 1),
                                       act::call([this, at] {
                                           frame_->burstAt(common::pointInSpace(
                                               at, spec_.cover->getParent(), frame_->level()));
                                       })));
        // Run on the background, so the next step does not depend on the cover's own actions and
        // still comes if those are stopped.
        frame_->background->runAction(
            act::sequence(act::delay(kAfterCoverJump), act::call([this, next] { step_(next); })));
        return;
    }
    if (spec_.follower) spec_.follower->runAction(act::moveTo(kCoverGlide, at));
    // Here the step hangs on the cover's own sequence: 0.3 s of glide and 0.3 s of pause, then
    // burst, praise and step at 0.6 s.
    cover->runAction(act::sequence(
        act::moveTo(kCoverGlide, at), act::delay(kCoverGlide), act::call([this, at, next] {
            frame_->burstAt(common::pointInSpace(at, spec_.cover->getParent(), frame_->level()));
            frame_->Random_Vocal();
            step_(next);
        })));
}

}  // namespace office
