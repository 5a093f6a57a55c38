// Scroll views: a container dragged behind a clipped window, with deceleration and bounce.
#include "vel/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <new>

#include "vel/Action.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"
#include "vel/Events.hpp"
#include "vel/Renderer.hpp"

namespace vel {

namespace {
// The tag of the container's scrolling animation.
constexpr int kScrollActionTag = 0x5C7011;
// Per 1/60 s frame: how much of the release speed is kept, and the speed under which it stops.
constexpr float kDeceleration = 0.95f;
// A glide released at 10 units a frame drops below this after 59 frames, about a second: 10 *
// 0.95^59 is about 0.49.
constexpr float kStopSpeed = 0.5f;
// Outside the edges a drag moves the content half as far, and a bounce back takes this long.
constexpr float kEdgeResistance = 0.5f;
constexpr float kBounceSeconds = 0.2f;
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return finishCreate(new (std::nothrow) ScrollView(),
                        [&](ScrollView* s) { return s->init(viewSize, container); });
}

bool ScrollView::init() {
    return init(Size(200, 200), nullptr);
}

// Without a container, a plain layer the size of the view is made, so there is nothing to scroll
// until its content size grows.
bool ScrollView::init(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) {
        container = Layer::create();
        if (!container) return false;
        container->setContentSize(viewSize);
    }
    // The scroll offset is simply the container's position, and the limits in minContainerOffset()
    // hold only while that position is its lower corner, also when it is scaled.
    container->setIgnoreAnchorPointForPosition(true);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    container_ = container;
    // The base class's addChild is named because this class's own hands children to container_,
    // which would add the container to itself.
    Node::addChild(container_, 0);
    setViewSize(viewSize);

    listener_ = TouchListener::create();
    if (!listener_) return false;
    listener_->retain();
    listener_->swallowTouches = false;
    listener_->onTouchBegan = [this](Touch* t) {
        if (!touchEnabled_ || !isVisible() || direction_ == Direction::None) return false;
        // A hidden ancestor hides this view too, so the touch is refused if one is found on the
        // way up.
        for (Node* n = getParent(); n; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        const Vec2 local = convertToNodeSpace(t->getLocation());
        if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
        // A running scroll animation would go on setting the position against the finger; clearing
        // velocity_ below halts a glide the same way.
        container_->stopActionByTag(kScrollActionTag);
        dragging_ = true;
        velocity_ = {};
        lastTouch_ = local;
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t) {
        if (!dragging_) return;
        if (!touchEnabled_) {
            dragging_ = false;
            return;
        }
        const Vec2 local = convertToNodeSpace(t->getLocation());
        Vec2 delta = restrict(local - lastTouch_);
        // The finger's full position is kept even when the content moves less, so turning back at
        // an edge moves the content at once.
        lastTouch_ = local;
        const Vec2 offset = getContentOffset();
        const Vec2 target = offset + delta;
        const Vec2 inside = clampOffset(target);
        // With offsets from -300 to 0, offset -10 and a move of 30 give target 20 and inside 0.
        // Without bounce the move is cut to 10; with it the whole move is halved to 15, ending at
        // 5.
        if (!(inside == target)) {
            if (!bounceable_) {
                delta = inside - offset;
            } else {
                // Past an edge the content follows the finger only partly.
                if (inside.x != target.x) delta.x *= kEdgeResistance;
                if (inside.y != target.y) delta.y *= kEdgeResistance;
            }
        }
        container_->setPosition(offset + delta);
        // update() takes this last move as the distance per 1/60 s frame once the finger lifts.
        velocity_ = delta;
    };
    auto release = [this](Touch*) {
        if (!dragging_) return;
        dragging_ = false;
        // A faster release keeps velocity_ for update() to glide on. A slow one must bounce back
        // here, since update() does nothing at zero velocity.
        if (std::fabs(velocity_.x) < kStopSpeed && std::fabs(velocity_.y) < kStopSpeed) {
            velocity_ = {};
            bounceBack();
        }
    };
    listener_->onTouchEnded = release;
    listener_->onTouchCancelled = release;
    Director::instance().getEventDispatcher().addTouchListener(listener_, this);
    return true;
}

// The listener's callbacks hold `this`, so it is removed before the view goes. It is null if
// init() failed early.
ScrollView::~ScrollView() {
    if (listener_) {
        Director::instance().getEventDispatcher().removeListener(listener_);
        listener_->release();
    }
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::setViewSize(Size s) {
    viewSize_ = s;
    // This class's setContentSize sizes the container, so the window's own size has to go through
    // Node.
    Node::setContentSize(s);
}

void ScrollView::setContentSize(const Size& s) {
    if (container_) container_->setContentSize(s);
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2{};
}

// A view 200 wide over content 500 wide at scale 1 gives -300. Content smaller than the view gives
// 0, which pins it and keeps the lower limit no greater than the upper, as std::clamp requires.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size c = container_->getContentSize();
    return {std::min(0.0f, viewSize_.width - c.width * container_->getScaleX()),
            std::min(0.0f, viewSize_.height - c.height * container_->getScaleY())};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

Vec2 ScrollView::restrict(Vec2 d) const {
    switch (direction_) {
        case Direction::Horizontal:
            return {d.x, 0};
        case Direction::Vertical:
            return {0, d.y};
        case Direction::None:
            return {};
        case Direction::Both:
            break;
    }
    return d;
}

// The offset is not clamped: one beyond the edges stays there until a later drag or glide.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    if (animated) {
        setContentOffsetInDuration(offset, 0.15f);
        return;
    }
    container_->stopActionByTag(kScrollActionTag);
    velocity_ = {};
    container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (!container_) return;
    container_->stopActionByTag(kScrollActionTag);
    // Otherwise update() would keep gliding the container while the action moves it.
    velocity_ = {};
    ActionPtr move = act::moveTo(std::max(0.0f, seconds), offset);
    move->setTag(kScrollActionTag);
    container_->runAction(std::move(move));
}

void ScrollView::setTouchEnabled(bool e) {
    touchEnabled_ = e;
    if (!e) dragging_ = false;
}

void ScrollView::bounceBack() {
    if (!bounceable_ || !container_) return;
    const Vec2 offset = getContentOffset();
    const Vec2 inside = clampOffset(offset);
    if (inside == offset) return;
    setContentOffsetInDuration(inside, kBounceSeconds);
}

void ScrollView::update(float dt) {
    if (dragging_ || !container_) return;
    if (velocity_.x == 0.0f && velocity_.y == 0.0f) return;
    const float frames = std::max(0.0f, dt * 60.0f);
    Vec2 offset = getContentOffset() + velocity_ * frames;
    const Vec2 inside = clampOffset(offset);
    // The power makes the slowdown depend on time, not frame rate: a dt of 1/30 s counts as two
    // frames and keeps 0.9025.
    float keep = std::pow(kDeceleration, frames);
    if (!(inside == offset)) {
        if (!bounceable_) {
            offset = inside;
            velocity_ = {};
        } else {
            // At 60 updates a second this leaves 0.475 of the speed each time, so 10 falls below
            // kStopSpeed in five updates, and bounceBack() then takes over.
            keep *= kEdgeResistance;  // the edge brakes the glide quickly
        }
    }
    container_->setPosition(offset);
    velocity_ = velocity_ * keep;
    if (std::fabs(velocity_.x) < kStopSpeed && std::fabs(velocity_.y) < kStopSpeed) {
        velocity_ = {};
        bounceBack();
    }
}

// Children go into the container so that they scroll with it; init() must have succeeded first.
void ScrollView::addChild(Node* child) {
    container_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZ) {
    container_->addChild(child, localZ);
}
void ScrollView::addChild(Node* child, int localZ, int tag) {
    container_->addChild(child, localZ, tag);
}
void ScrollView::addChild(Node* child, int localZ, const std::string& name) {
    container_->addChild(child, localZ, name);
}

void ScrollView::visit(Renderer& renderer, const Affine& parentToWorld,
                       std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    const Affine toWorld = parentToWorld * nodeToParentTransform();
    renderer.pushClip(toWorld.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    // Layer::visit is given the parent's transform, as toWorld serves only to place the clip. The
    // clip must be popped after the children are drawn, or it would cut off whatever is drawn
    // next.
    Layer::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

}  // namespace vel
