// The scene graph's node: a transform, drawing state, children, actions, timers and listeners.
//
// Coordinates are y-up. A node's position is where its anchor point stands in its parent's space
// (or, with "ignore anchor for position", where its lower-left corner stands). Rotation is in
// degrees, positive clockwise, and reads back exactly as set. Opacity is 0-255 and reads back
// exactly as set: game code stores state in it.
//
// Ownership: parents retain their children. Game code keeps plain non-owning pointers to nodes
// that the tree owns. A node's actions, timers and listeners run only while the node is running
// (in the running scene and not paused); they are discarded when the node is cleaned up (removed
// with cleanup, or its scene ends), and never fire afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vel/Math.hpp"
#include "vel/Ref.hpp"
#include "vel/Time.hpp"

namespace vel {

class Action;
class Renderer;
class Scene;
class Touch;

using ActionPtr = std::unique_ptr<Action>;
// Timer callbacks receive the seconds since their previous call (or since scheduling).
using TimerFn = std::function<void(float dt)>;

inline constexpr int kInvalidTag = -1;
// Repeat count meaning "for ever" for Node::scheduleEvery.
inline constexpr std::uint32_t kRepeatForever = 0xffffffffu;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // ---- transform -------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Anchor as a fraction of the content size (0.5, 0.5 is the centre).
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the node's lower-left corner; rotation and scale still turn
    // about the anchor. Layers and scenes set it.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The x scale (the two are expected to be equal when this is used).
    float getScale() const { return scaleX_; }

    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }

    // ---- drawing state ---------------------------------------------------------------------
    virtual void setVisible(bool v);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o);
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c);
    Color3B getColor() const { return color_; }
    // Children multiply their opacity by this node's when enabled (off by default).
    void setCascadeOpacityEnabled(bool e) { cascadeOpacity_ = e; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // Local z orders siblings; equal z draws in order of arrival (insertion; setting a new z
    // counts as a new arrival, so the node draws above siblings that already had that z).
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Global z orders drawing across the whole scene: nodes with a higher global z draw after
    // (above) every node with a lower one; ties keep the tree's drawing order.
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    std::uint64_t getOrderOfArrival() const { return arrival_; }
    // A number no other node of the run has (from 1, in order of making). Unlike the node's
    // address, which a node made after this one is freed may take, it is never given again: it
    // tells whether a node seen at one time is the one seen at another.
    std::uint64_t serial() const { return serial_; }

    // ---- spaces ----------------------------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    // Whether every transform from this node up to the root can be inverted.
    bool isWorldInvertible() const;
    // World (the root's space) to this node's local space. A chain that cannot be inverted (some
    // node at scale 0) gives kUnreachablePoint. Both ways an unreachable point stays one.
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    Vec2 convertTouchToNodeSpace(const Touch* t) const;

    // Axis-aligned box of the transformed content rectangle, in the parent's space. A node at
    // scale 0 (on either axis) has an empty box at the anchor's place, which is its position
    // unless it ignores the anchor for position. Hidden nodes keep their box.
    Rect getBoundingBox() const;

    // ---- tree ------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    virtual void addChild(Node* child, int localZ, const std::string& name);
    Node* getParent() const { return parent_; }
    // Children in insertion order (index 0 is the first added).
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order (local z, then arrival).
    std::vector<Node*> getSortedChildren() const;
    void reorderChild(Node* child, int localZ);

    // With cleanup the child's actions, timers and listeners are discarded (the default).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    // The scene this node belongs to, if any.
    Scene* getScene() const;

    // ---- actions ---------------------------------------------------------------------------
    // Runs the action on this node; returns a non-owning handle, valid while the action runs.
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions that have not finished (an endless action counts). The input locks and sound
    // throttles of the game are "the guard node runs any action".
    std::size_t getNumberOfRunningActions() const;

    // ---- timers ----------------------------------------------------------------------------
    // Scheduling a key that is already scheduled on this node replaces it: the old timer is
    // dropped and the new one starts counting from now.
    // One call after `delay` seconds.
    void scheduleOnce(TimerFn fn, float delay, const std::string& key);
    // Calls every `interval` seconds, `repeat` calls in all (kRepeatForever: endless; 0 counts
    // as 1); the first call comes after `delay` seconds (negative: after one interval). Calls
    // land on exact multiples of the interval; an interval of 0 calls once a frame. A callback
    // may unschedule or re-schedule its own key. Timers count only while the node runs (see
    // vel/Scheduler.hpp for the full rules).
    void scheduleEvery(TimerFn fn, float interval, const std::string& key,
                       std::uint32_t repeat = kRepeatForever, float delay = -1.0f);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // ---- lifecycle -------------------------------------------------------------------------
    // Entering the running scene starts (or resumes) the node's actions, timers and listeners;
    // leaving pauses them. Cleanup discards them. All three recurse into the children.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses or resumes this node's own actions, timers and listeners (not the children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Running and not paused: its actions, timers and listeners are live.
    bool isActive() const { return running_ && !paused_; }

    // ---- drawing (implemented by the graphics module) --------------------------------------
    // Draws the node and its subtree; `parentToWorld` maps the parent's space to the target.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld, std::uint8_t parentOpacity);
    // Draws this node alone; `nodeToWorld` maps its local space to the target.
    virtual void draw(Renderer& renderer, const Affine& nodeToWorld, std::uint8_t displayedOpacity);
    // Draws the node (with its own transform to its parent, ancestors ignored) into the render
    // texture that is between begin() and end(); does nothing when none is.
    void visit();

    // ---- introspection (tests, traces) -----------------------------------------------------
    // The picture the node shows ("" for nodes that show none).
    virtual std::string pictureName() const { return {}; }
    // Unqualified class name of the dynamic type, e.g. "Phase_1".
    std::string className() const;

protected:
    Node();
    ~Node() override;

    // Every addChild overload ends here: attaches the child with its local z (and starts it when
    // this node runs). Classes that forward children elsewhere override addChild instead.
    virtual void insertChild(Node* child, int localZ);

private:
    void detachChild(Node* child, bool cleanup);

    // What a frame's actions read and write, at the front beside the reference count: stepping
    // a node's actions touches as few cache lines of it as can be.
    bool running_ = false;
    bool paused_ = false;
    bool visible_ = true;
    mutable bool toParentDirty_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Vec2 anchor_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    mutable bool sortedDirty_ = true;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZ_ = 0;
    float globalZ_ = 0.0f;
    std::uint64_t arrival_ = 0;
    std::uint64_t serial_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    mutable Affine toParent_;
    mutable std::vector<Node*> sorted_;  // drawing order cache
};

}  // namespace vel
