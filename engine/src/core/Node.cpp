/*
 * Keeps the tree of nodes: who owns whom, where each one sits, and whether it is running. A parent
 * holds one reference to each child, while parent_ is a plain back pointer. Setters that affect
 * placement only mark the cached matrix dirty; it is rebuilt on the next read and chained through
 * the parents for world space. Entering, exiting and cleaning up walk down the tree over a held
 * copy of the children, because callbacks may change it. Actions, timers and listeners live in the
 * Director's managers, keyed by the node's address.
 */
#include "vel/Node.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "vel/Action.hpp"
#include "vel/ActionManager.hpp"
#include "vel/Director.hpp"
#include "vel/Events.hpp"
#include "vel/Log.hpp"
#include "vel/Scene.hpp"
#include "vel/Scheduler.hpp"

namespace vel {
namespace {

// Order of arrival shared by every node, so that equal z draws in order of insertion (or of the
// last z change).
std::uint64_t g_arrival = 0;
// The last serial given (nodes are made on the game's thread only).
std::uint64_t g_serial = 0;

bool isFinite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

// Counts up before storing, so the first node made gets serial 1.
Node::Node() : serial_(++g_serial) {}

// The managers know this node by plain pointer, so its entries must go before the memory does.
Node::~Node() {
    Director& d = Director::instance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAllForTarget(this);
    d.getScheduler().unscheduleUpdate(this);
    d.getEventDispatcher().removeListenersForNode(this);
    for (Node* child : children_) {
        // Cleared before the release because a child with another owner outlives this node and
        // must not point back to it.
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return finishCreate(new (std::nothrow) Node(), [](Node* n) { return n->init(); });
}

bool Node::init() {
    return true;
}

// ---- transform -------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    toParentDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    toParentDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    toParentDirty_ = true;
}

void Node::setContentSize(const Size& s) {
    contentSize_ = s;
    // The anchor in points is a fraction of the content size, so a new size moves the content as
    // well.
    toParentDirty_ = true;
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    toParentDirty_ = true;
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    toParentDirty_ = true;
}

// ---- drawing state ---------------------------------------------------------------------------

void Node::setVisible(bool v) {
    visible_ = v;
}
void Node::setOpacity(std::uint8_t o) {
    opacity_ = o;
}
void Node::setColor(Color3B c) {
    color_ = c;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again must not take a new arrival number, or the node would jump ahead of
    // its equals.
    if (z == localZ_) return;
    localZ_ = z;
    // A node moved to z 5 is drawn after the siblings already at 5.
    arrival_ = ++g_arrival;
    if (parent_) parent_->sortedDirty_ = true;
}

// ---- spaces ----------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    if (toParentDirty_) {
        const Vec2 ap = getAnchorPointInPoints();
        // With the anchor ignored, an unscaled and unrotated node has its local origin, not its
        // anchor, at position_.
        const Vec2 at = ignoreAnchor_ ? position_ + ap : position_;
        Affine t = Affine::translation(at.x, at.y);
        if (rotation_ != 0.0f) t = t * Affine::rotationClockwise(rotation_);
        // The rightmost factor acts first: anchor to the origin, then scale, rotate and move. With
        // content 100 by 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the corner (0, 0)
        // goes to (-50, -25), (-100, -50) and finally (100, 50).
        t = t * Affine::scaling(scaleX_, scaleY_) * Affine::translation(-ap.x, -ap.y);
        toParent_ = t;
        toParentDirty_ = false;
    }
    return toParent_;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each parent is multiplied on the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

// Tests each link separately, by the same rule that makes convertToNodeSpace give up.
bool Node::isWorldInvertible() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->nodeToParentTransform().isInvertible()) return false;
    }
    return true;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    if (isUnreachable(world)) return kUnreachablePoint;
    // world -> node is inv(this) * inv(parent) * ... * inv(root); each factor must exist.
    Affine m = Affine::identity();
    for (const Node* n = this; n; n = n->parent_) {
        const Affine t = n->nodeToParentTransform();
        if (!t.isInvertible()) return kUnreachablePoint;
        m = m * t.inverse();
    }
    const Vec2 p = m.apply(world);
    // Invertible factors can still overflow once multiplied, so the result is checked too.
    return isFinite(p) ? p : kUnreachablePoint;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    if (isUnreachable(local)) return kUnreachablePoint;
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    const Vec2 p = convertToNodeSpace(world);
    // Subtracting the anchor would shift the marker value, and callers could no longer recognise
    // it.
    if (p == kUnreachablePoint) return p;
    return p - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* t) const {
    if (!t) return kUnreachablePoint;
    return convertToNodeSpace(t->getLocation());
}

Rect Node::getBoundingBox() const {
    const Affine t = nodeToParentTransform();
    // One zero axis is enough: content of 100 by 50 with scaleX_ 0 gives a 0 by 0 box, not 0 by
    // 50.
    if (scaleX_ == 0.0f || scaleY_ == 0.0f) {
        // The content collapses onto the anchor's place: an empty box there.
        return Rect(t.apply(getAnchorPointInPoints()), Size(0, 0));
    }
    // The box is in the parent's space and covers this node's own content; children do not enlarge
    // it.
    return t.applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) {
        logLine(LogLevel::Error, kEngineTag, "addChild: null child ignored");
        return;
    }
    addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int localZ) {
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, int tag) {
    // A child that already has a parent will be refused by insertChild, so its tag is left alone.
    if (child && !child->parent_) child->tag_ = tag;
    addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (child && !child->parent_) child->name_ = name;
    addChild(child, localZ);
}

// The addChild overloads all end here. A refused child is logged and left unretained, with its
// parent and z unchanged.
void Node::insertChild(Node* child, int localZ) {
    if (!child) {
        logLine(LogLevel::Error, kEngineTag, "addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        logf(LogLevel::Error, kEngineTag, "addChild: the %s already has a parent; ignored",
             child->className().c_str());
        return;
    }
    if (child == this) {
        logLine(LogLevel::Error, kEngineTag, "addChild: a node cannot be its own child");
        return;
    }
    // This reference belongs to children_; detachChild or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    sortedDirty_ = true;
    // Comes last, so that onEnter finds the child fully linked. Under a parent that is not
    // running, the child waits for the parent's own onEnter.
    if (running_ && !child->running_) child->onEnter();
}

// Looks at direct children only, in order of insertion whatever their z; with duplicate tags the
// earliest added one wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

// Sorts only after a change and returns a copy, so the caller's list stays intact if the tree
// changes. The copy holds plain pointers and keeps no node alive.
std::vector<Node*> Node::getSortedChildren() const {
    if (sortedDirty_) {
        sorted_ = children_;
        // std::sort is not stable, so arrival_ settles ties: A at z 1, then B and C at z 0, come
        // out as B, C, A.
        std::sort(sorted_.begin(), sorted_.end(), [](const Node* a, const Node* b) {
            if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
            return a->arrival_ < b->arrival_;
        });
        sortedDirty_ = false;
    }
    return sorted_;
}

void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    child->setLocalZOrder(localZ);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // A pointer that is not a direct child is ignored without a log line.
    if (it == children_.end()) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its own exit and cleanup callbacks.
    RefPtr<Node> hold(child);
    // Exit runs before cleanup, and both run while the child is still linked, so the callbacks can
    // reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The callbacks may have changed the children already.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a callback has already taken the child out, its list reference is gone too, and a second
    // release would be one too many.
    if (it == children_.end()) return;
    children_.erase(it);
    sortedDirty_ = true;
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

// Takes the front anew each round, as callbacks may change children_ and break an iterator.
// Children added by a callback are removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.front(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The topmost ancestor counts, starting from the node itself: a Scene without a parent returns
// itself, and a detached branch returns null.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    if (!action) {
        logLine(LogLevel::Error, kEngineTag, "runAction: null action ignored");
        return nullptr;
    }
    return Director::instance().getActionManager().addAction(std::move(action), this);
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::instance().getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- timers ----------------------------------------------------------------------------------

void Node::scheduleOnce(TimerFn fn, float delay, const std::string& key) {
    // Interval 0 with a budget of one call: the delay alone decides when it fires. A pending timer
    // of this node with the same key is replaced.
    Director::instance().getScheduler().schedule(this, key, std::move(fn), 0, 1, toTicks(delay));
}

void Node::scheduleEvery(TimerFn fn, float interval, const std::string& key, std::uint32_t repeat,
                         float delay) {
    const Ticks every = toTicks(interval);
    // The scheduler reads 0 calls as endless, so a repeat of 0 is raised to 1. Otherwise repeat is
    // the total: 3 means three calls, not one and three more.
    const std::uint64_t calls = repeat == kRepeatForever ? 0 : std::max<std::uint32_t>(repeat, 1);
    // A negative delay means one full interval first: with interval 0.5, delay -1 fires first at
    // 0.5 seconds, while delay 0 is due at once.
    const Ticks first = delay < 0.0f ? every : toTicks(delay);
    Director::instance().getScheduler().schedule(this, key, std::move(fn), every, calls, first);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    Director::instance().getScheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
}
void Node::update(float) {}

// ---- lifecycle -------------------------------------------------------------------------------

namespace {
// Children held for the length of a walk over them: callbacks may remove them.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}
}  // namespace

void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered by insertChild straight away.
    running_ = true;
    for (const RefPtr<Node>& c : snapshot(children_)) {
        // Skips children that an earlier callback moved away or that are already running, so none
        // is entered twice.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    for (const RefPtr<Node>& c : snapshot(children_)) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
    // Lowered after the walk: children still see a running parent while they exit.
    running_ = false;
}

// Drops the same registrations as the destructor, but for the whole subtree and while the nodes
// live on. Removing a child with cleanup false skips this step.
void Node::cleanup() {
    Director& d = Director::instance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAllForTarget(this);
    d.getScheduler().unscheduleUpdate(this);
    d.getEventDispatcher().removeListenersForNode(this);
    for (const RefPtr<Node>& c : snapshot(children_)) {
        if (c->parent_ == this) c->cleanup();
    }
}

// Sets this node's own flag; nothing is passed down to the children.
void Node::pause() {
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

// ---- introspection ---------------------------------------------------------------------------

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw name if demangling fails. The text is copied here because the buffer
    // is freed next; freeing null is harmless.
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Drop the namespaces of the class itself (not of template arguments).
    const std::size_t open = name.find('<');
    // Searching backwards from the '<' leaves template arguments whole: "vel::Box<vel::Node>"
    // becomes "Box<vel::Node>".
    const std::size_t cut = name.rfind("::", open == std::string::npos ? std::string::npos : open);
    if (cut != std::string::npos) name.erase(0, cut + 2);
    return name;
}

}  // namespace vel
