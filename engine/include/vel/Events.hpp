// Touch and key input. Listeners are tied to a node: they receive events only while the node runs
// (in the running scene, not paused; visibility does not matter) and go away when the node is
// cleaned up. One touch is delivered at a time, as a device does.
//
// Touch routing (one-by-one listeners): a touch that begins is offered to the listeners front-most
// first: higher global z first, then the reverse of the tree's drawing order (a node's children
// above it draw after it, so they are asked before it); several listeners of one node are asked
// in the order they were added. A listener whose began returns true claims the touch: its moved,
// ended and cancelled follow. A claiming listener with swallowTouches keeps the touch from the
// listeners behind it. Listeners added during a dispatch are not called by it; listeners removed
// during a dispatch are skipped. While a fade transition runs, no listener gets anything. The
// node of every callback is kept alive until the callback returns.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "vel/Math.hpp"
#include "vel/Ref.hpp"

namespace vel {

class Node;

enum class KeyCode { Unknown, Back, Menu, Enter, Space };

// A touch, in two spaces: view coordinates (design points, y down from the top-left of the
// window) and world coordinates (design points, y up: the root's space).
class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }

    // Used by the dispatcher.
    void setTouchInfo(int id, Vec2 view, bool starting);

private:
    int id_ = 0;
    Vec2 view_, prevView_, startView_;
};

class TouchListener : public Ref {
public:
    static TouchListener* create();
    bool init() { return true; }

    // Return true to claim the touch: moved, ended and cancelled then follow to this listener.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    // When a claiming listener swallows, listeners behind it do not see the touch.
    bool swallowTouches = false;

    Node* getNode() const { return node_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
    bool paused_ = false;
};

class KeyListener : public Ref {
public:
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool removed_ = false;
    bool paused_ = false;
};

class EventDispatcher {
public:
    // Registers a listener in the node's scene-graph priority (its drawing order).
    void addTouchListener(TouchListener* listener, Node* node);
    void addKeyListener(KeyListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListener(KeyListener* listener);
    void removeListenersForNode(Node* node);
    void pauseListenersForNode(Node* node);
    void resumeListenersForNode(Node* node);

    // The engine-wide switch: while off, no touch or key reaches any listener.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Input from the view, in view coordinates (design points, y down).
    void touchBegan(int id, Vec2 view);
    void touchMoved(int id, Vec2 view);
    void touchEnded(int id, Vec2 view);
    void touchCancelled(int id, Vec2 view);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    std::size_t touchListenerCount() const;
    // Drops every listener and touch (director reset).
    void clear();

    std::size_t keyListenerCount() const { return keyListeners_.size(); }
    // Touch listeners in the order a touch that begins now would be offered to them.
    std::vector<TouchListener*> touchListenersInPriorityOrder() const;

private:
    struct ActiveTouch {
        int id = 0;
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };
    enum class Phase { Moved, Ended, Cancelled };

    bool canReceive(const Node* node) const;
    ActiveTouch* findTouch(int id);
    void eraseTouch(int id);
    void dispatchClaimed(int id, Vec2 view, Phase phase);
    void dispatchKey(KeyCode key, bool pressed);

    bool enabled_ = true;
    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
    // Heap-held so that a Touch handed to a callback stays put while others begin or end.
    std::vector<std::unique_ptr<ActiveTouch>> active_;
};

}  // namespace vel
