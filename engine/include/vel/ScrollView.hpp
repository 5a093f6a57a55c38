// Scroll views: a clipped window onto a larger container that the finger drags, with a gentle
// deceleration and a bounce at the edges. Children added to the scroll view go into the
// container. Its touch listener never swallows: other listeners see the same touches.
#pragma once

#include "vel/Layer.hpp"

namespace vel {

class TouchListener;

class ScrollView : public Layer {
public:
    enum class Direction { None, Horizontal, Vertical, Both };

    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool init() override;
    bool init(Size viewSize, Node* container);

    void setViewSize(Size s);
    Size getViewSize() const { return viewSize_; }
    // The container's size.
    void setContentSize(const Size& s) override;
    const Size& getContentSize() const;
    Node* getContainer() const { return container_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    // The container's position relative to the view (0, 0: the content's left/bottom edge at the
    // view's left/bottom edge; scrolling right to left makes x negative).
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setTouchEnabled(bool e);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isDragging() const { return dragging_; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZ) override;
    void addChild(Node* child, int localZ, int tag) override;
    void addChild(Node* child, int localZ, const std::string& name) override;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentToWorld,
               std::uint8_t parentOpacity) override;
    using Node::visit;

protected:
    ScrollView() = default;
    ~ScrollView() override;

private:
    Size viewSize_;
    Node* container_ = nullptr;
    Direction direction_ = Direction::Both;
    bool touchEnabled_ = true;
    bool bounceable_ = true;
    bool dragging_ = false;
    TouchListener* listener_ = nullptr;
    Vec2 velocity_;
    Vec2 lastTouch_;

    Vec2 clampOffset(Vec2 offset) const;
    Vec2 restrict(Vec2 delta) const;
    void bounceBack();
};

}  // namespace vel
