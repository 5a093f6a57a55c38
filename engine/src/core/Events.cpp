/*
 * Delivers touches and keys to listeners that are each tied to a node. A new touch gets a record
 * in active_ and is offered to listeners from the front of the drawing to the back; those whose
 * callback returns true become its claimers, and its later moves, end or cancellation go to them
 * alone. Keys have no claiming and go to the eligible listeners in the order they were added.
 * Callbacks may add or remove listeners, erase touches or disable the dispatcher, so the loops run
 * over copies that hold references and check the current state again before each call.
 */
#include "vel/Events.hpp"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "vel/Director.hpp"
#include "vel/Log.hpp"
#include "vel/Node.hpp"
#include "vel/Scene.hpp"

namespace vel {

// ---- Touch -----------------------------------------------------------------------------------

Vec2 Touch::getLocation() const {
    // Touches store view coordinates and convert them on each call, so the result follows the
    // Director's conversion at that moment.
    return Director::instance().convertToGL(view_);
}
Vec2 Touch::getPreviousLocation() const {
    return Director::instance().convertToGL(prevView_);
}
Vec2 Touch::getStartLocation() const {
    return Director::instance().convertToGL(startView_);
}

// On a start all three positions become equal. Later calls shift the current position into the
// previous one first, so the order of assignments matters: starting at (10, 10) and moving to (14,
// 10) leaves start and previous at (10, 10).
void Touch::setTouchInfo(int id, Vec2 view, bool starting) {
    id_ = id;
    if (starting) {
        startView_ = view;
        prevView_ = view;
    } else {
        prevView_ = view_;
    }
    view_ = view;
}

// ---- listeners -------------------------------------------------------------------------------

TouchListener* TouchListener::create() {
    // Returns null when the allocation fails, so callers have to check.
    auto* l = new (std::nothrow) TouchListener();
    if (l) l->autorelease();
    return l;
}

KeyListener* KeyListener::create() {
    auto* l = new (std::nothrow) KeyListener();
    if (l) l->autorelease();
    return l;
}

// ---- EventDispatcher -------------------------------------------------------------------------

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (!listener || !node) {
        logLine(LogLevel::Error, kEngineTag, "addTouchListener: needs a listener and a node");
        return;
    }
    // A non-null node_ marks a listener as registered, which limits it to one node and one entry
    // in the list. Removal clears it, after which the listener can be added again.
    if (listener->node_) {
        logLine(LogLevel::Error, kEngineTag, "addTouchListener: the listener is already added");
        return;
    }
    listener->node_ = node;
    listener->removed_ = false;
    listener->paused_ = false;
    touchListeners_.emplace_back(listener);
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    if (!listener || !node) {
        logLine(LogLevel::Error, kEngineTag, "addKeyListener: needs a listener and a node");
        return;
    }
    if (listener->node_) {
        logLine(LogLevel::Error, kEngineTag, "addKeyListener: the listener is already added");
        return;
    }
    listener->node_ = node;
    listener->removed_ = false;
    listener->paused_ = false;
    keyListeners_.emplace_back(listener);
}

void EventDispatcher::removeListener(TouchListener* listener) {
    if (!listener) return;
    // Erasing the entries may drop the last reference, so this one keeps the listener alive until
    // the function is done with it.
    RefPtr<TouchListener> hold(listener);
    // A dispatch in progress works on its own copy of the list, which erasing here does not touch;
    // the flag is what makes it skip the listener.
    listener->removed_ = true;
    listener->node_ = nullptr;
    std::erase_if(touchListeners_, [&](const auto& l) { return l.get() == listener; });
    // Claims go too, so touches already under way no longer reach the listener.
    for (auto& t : active_) {
        std::erase_if(t->claimers, [&](const auto& l) { return l.get() == listener; });
    }
}

void EventDispatcher::removeListener(KeyListener* listener) {
    if (!listener) return;
    RefPtr<KeyListener> hold(listener);
    listener->removed_ = true;
    listener->node_ = nullptr;
    std::erase_if(keyListeners_, [&](const auto& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersForNode(Node* node) {
    if (!node) return;
    // The listeners are collected first because removeListener() erases from the very list being
    // walked.
    std::vector<TouchListener*> touch;
    for (const auto& l : touchListeners_) {
        if (l->node_ == node) touch.push_back(l.get());
    }
    for (TouchListener* l : touch) removeListener(l);
    std::vector<KeyListener*> keys;
    for (const auto& l : keyListeners_) {
        if (l->node_ == node) keys.push_back(l.get());
    }
    for (KeyListener* l : keys) removeListener(l);
}

// Pausing only sets a flag: the listeners stay registered and keep their claims. One that is
// resumed while its touch is still down receives that touch's following events again.
void EventDispatcher::pauseListenersForNode(Node* node) {
    for (const auto& l : touchListeners_) {
        if (l->node_ == node) l->paused_ = true;
    }
    for (const auto& l : keyListeners_) {
        if (l->node_ == node) l->paused_ = true;
    }
}

void EventDispatcher::resumeListenersForNode(Node* node) {
    for (const auto& l : touchListeners_) {
        if (l->node_ == node) l->paused_ = false;
    }
    for (const auto& l : keyListeners_) {
        if (l->node_ == node) l->paused_ = false;
    }
}

std::size_t EventDispatcher::touchListenerCount() const {
    return touchListeners_.size();
}

void EventDispatcher::clear() {
    // The tables are moved to locals, so the members are already empty when the listeners and
    // touch records are released at the end of the function.
    auto touch = std::move(touchListeners_);
    auto keys = std::move(keyListeners_);
    auto active = std::move(active_);
    touchListeners_.clear();
    keyListeners_.clear();
    active_.clear();
    // As in removeListener(), the flag stops a dispatch that is still going through its copy, and
    // the cleared node lets a listener be added again.
    for (auto& l : touch) {
        l->removed_ = true;
        l->node_ = nullptr;
    }
    for (auto& l : keys) {
        l->removed_ = true;
        l->node_ = nullptr;
    }
}

// Requires an active node whose topmost ancestor is the running scene, so nodes detached or in
// another scene get nothing. While a TransitionFade is the running scene, nobody receives input.
bool EventDispatcher::canReceive(const Node* node) const {
    if (!node || !node->isActive()) return false;
    const Scene* running = Director::instance().getRunningScene();
    if (!running || dynamic_cast<const TransitionFade*>(running)) return false;
    const Node* root = node;
    while (root->getParent()) root = root->getParent();
    return root == running;
}

namespace {

// Assigns drawing-order indices to the nodes in `wanted`, walking the tree as it is drawn:
// children below zero, the node, then the other children.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& wanted,
                          std::size_t& counter, std::size_t& found) {
    // Relies on the children being in ascending local z order, as the first loop stops at the
    // first one that is not below zero. A node with children at -1 and 0 gives the first child 0,
    // itself 1 and the second child 2.
    const std::vector<Node*> kids = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(kids[i], wanted, counter, found);
    }
    if (auto it = wanted.find(node); it != wanted.end()) {
        it->second = counter;
        ++found;
    }
    // Nodes nobody asked about use up a number as well; only the relative order matters.
    ++counter;
    for (; i < kids.size(); ++i) numberInDrawingOrder(kids[i], wanted, counter, found);
}

}  // namespace

// Numbers the whole running scene once and then sorts, so that the listener whose node is drawn
// last comes first. The raw pointers returned hold no references; touchBegan() wraps them before
// it calls anything.
std::vector<TouchListener*> EventDispatcher::touchListenersInPriorityOrder() const {
    std::vector<TouchListener*> out;
    const Scene* running = Director::instance().getRunningScene();
    if (!running || touchListeners_.empty()) return out;

    constexpr std::size_t kNotInTree = static_cast<std::size_t>(-1);
    std::unordered_map<const Node*, std::size_t> order;
    for (const auto& l : touchListeners_) {
        // Two listeners on one node share an entry, since emplace leaves an existing key alone.
        // The marker stays on nodes the walk does not reach, and their listeners are left out
        // below.
        if (l->node_) order.emplace(l->node_, kNotInTree);
    }
    std::size_t counter = 0, found = 0;
    numberInDrawingOrder(running, order, counter, found);

    struct Item {
        TouchListener* listener;
        float globalZ;
        std::size_t drawIndex;
        std::size_t added;
    };
    std::vector<Item> items;
    items.reserve(touchListeners_.size());
    for (std::size_t i = 0; i < touchListeners_.size(); ++i) {
        TouchListener* l = touchListeners_[i].get();
        if (!l->node_) continue;
        const std::size_t idx = order[l->node_];
        if (idx == kNotInTree) continue;
        items.push_back({l, l->node_->getGlobalZOrder(), idx, i});
    }
    // Global z decides first, then the later drawing position, then the earlier registration.
    // Listeners at global z 0 with drawing indices 3 and 7 are tried 7 first, but one at global z
    // 1 precedes both.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
        if (a.drawIndex != b.drawIndex) return a.drawIndex > b.drawIndex;
        return a.added < b.added;
    });
    out.reserve(items.size());
    for (const Item& it : items) out.push_back(it.listener);
    return out;
}

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
    for (auto& t : active_) {
        if (t->id == id) return t.get();
    }
    return nullptr;
}

void EventDispatcher::eraseTouch(int id) {
    std::erase_if(active_, [&](const auto& t) { return t->id == id; });
}

void EventDispatcher::touchBegan(int id, Vec2 view) {
    eraseTouch(id);  // a touch that never ended: forget it
    // The check comes after the erase, so a stale record goes even while the dispatcher is
    // disabled.
    if (!enabled_) return;

    auto owned = std::make_unique<ActiveTouch>();
    owned->id = id;
    owned->touch.setTouchInfo(id, view, true);
    ActiveTouch* touch = owned.get();
    // The record enters the table before any callback runs, so that looking up the id tells
    // whether this touch still stands.
    active_.push_back(std::move(owned));

    std::vector<RefPtr<TouchListener>> order;
    for (TouchListener* l : touchListenersInPriorityOrder()) order.emplace_back(l);

    for (const auto& l : order) {
        // An earlier callback may have disabled the dispatcher, or ended or restarted this touch;
        // the remaining listeners are then not asked.
        if (!enabled_ || findTouch(id) != touch) break;
        // Without an onTouchBegan a listener cannot claim, so its other touch callbacks are not
        // reached either.
        if (l->removed_ || l->paused_ || !l->enabled_ || !l->onTouchBegan) continue;
        if (!canReceive(l->node_)) continue;
        RefPtr<Node> hold(l->node_);
        auto began = l->onTouchBegan;  // the callback may replace itself
        const bool claimed = began(&touch->touch);
        // This has to come before `touch` is used again, because the callback may have caused the
        // record to be destroyed.
        if (findTouch(id) != touch) break;
        if (claimed && !l->removed_) {
            touch->claimers.push_back(l);
            // Swallowing takes effect only together with a claim: listeners further back never see
            // the touch, while those already asked keep their claims.
            if (l->swallowTouches) break;
        }
    }
    // A touch nobody claimed is dropped, so its later events find no record and return early.
    if (findTouch(id) == touch && touch->claimers.empty()) eraseTouch(id);
}

void EventDispatcher::dispatchClaimed(int id, Vec2 view, Phase phase) {
    ActiveTouch* found = findTouch(id);
    if (!found) return;
    found->touch.setTouchInfo(id, view, false);

    // Ended and cancelled touches leave the table first; the record lives on in `owned`.
    std::unique_ptr<ActiveTouch> owned;
    if (phase != Phase::Moved) {
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const auto& t) { return t.get() == found; });
        owned = std::move(*it);
        active_.erase(it);
    }
    // By now the position is updated and a finished touch has left the table, so both happen even
    // while the dispatcher is disabled.
    if (!enabled_) return;

    // A copy, because removeListener() edits the record's own claimers while callbacks run.
    const std::vector<RefPtr<TouchListener>> claimers = found->claimers;
    for (const auto& l : claimers) {
        if (!enabled_) break;
        // Only moves need this check: an ended or cancelled touch is no longer in the table and is
        // kept alive by `owned`.
        if (phase == Phase::Moved && findTouch(id) != found) break;
        if (l->removed_ || l->paused_ || !l->enabled_ || !canReceive(l->node_)) continue;
        // Copied out so that the callback can replace or clear itself on the listener while it
        // runs.
        std::function<void(Touch*)> fn = phase == Phase::Moved   ? l->onTouchMoved
                                         : phase == Phase::Ended ? l->onTouchEnded
                                                                 : l->onTouchCancelled;
        if (!fn) continue;
        // Keeps the node alive until the callback returns, even if the callback removes it from
        // the tree.
        RefPtr<Node> hold(l->node_);
        fn(&found->touch);
    }
}

void EventDispatcher::touchMoved(int id, Vec2 view) {
    dispatchClaimed(id, view, Phase::Moved);
}
void EventDispatcher::touchEnded(int id, Vec2 view) {
    dispatchClaimed(id, view, Phase::Ended);
}
void EventDispatcher::touchCancelled(int id, Vec2 view) {
    dispatchClaimed(id, view, Phase::Cancelled);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    // The copy fixes who is asked: a listener added by a callback waits for the next key event,
    // and one removed is skipped through its flag.
    const std::vector<RefPtr<KeyListener>> listeners = keyListeners_;
    for (const auto& l : listeners) {
        if (!enabled_) break;
        if (l->removed_ || l->paused_ || !canReceive(l->node_)) continue;
        std::function<void(KeyCode)> fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!fn) continue;
        RefPtr<Node> hold(l->node_);
        fn(key);
    }
}

void EventDispatcher::keyPressed(KeyCode key) {
    dispatchKey(key, true);
}
void EventDispatcher::keyReleased(KeyCode key) {
    dispatchKey(key, false);
}

}  // namespace vel
