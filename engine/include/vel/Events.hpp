// Touch and key input. Listeners are tied to a node: they receive events only while the node runs
// (in the running scene, not paused) and go away when the node is cleaned up. Touch listeners are
// asked front-most first, in drawing order. One touch is delivered at a time, as a device does.
#pragma once

#include <cstddef>
#include <functional>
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

private:
    struct Entry;
    bool enabled_ = true;
    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
    struct ActiveTouch {
        int id;
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };
    std::vector<ActiveTouch> active_;
};

}  // namespace vel
