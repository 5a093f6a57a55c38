// Scenes: the roots that the director runs, and the fade transition between two scenes.
#pragma once

#include "vel/Layer.hpp"

namespace vel {

// A scene covers the window; its position places its lower-left corner, and it scales about its
// anchor (the centre unless set otherwise).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

// Fades the outgoing scene to a colour over the first half of the duration and the incoming scene
// in from it over the second half, then replaces itself with the incoming scene (through the
// director's ordinary replace, so the scene-switch observer sees that replace too). On entering it
// takes the previously running scene as the outgoing one; the incoming scene enters together with
// the transition (its actions run during the fade) and is not entered again by the final replace.
// The outgoing scene stopped when it was replaced (vel/Director.hpp): it is shown as it stood,
// running none of its actions or timers, and cleaned up at the end. While the fade runs, touch
// and key dispatch ignore both scenes. Replaced before its end, it ends (and cleans up) both
// scenes with itself.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float seconds, Scene* incoming, Color3B color = Color3B::black());
    bool init(float seconds, Scene* incoming, Color3B color);

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    Color3B getFadeColor() const { return color_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentToWorld,
               std::uint8_t parentOpacity) override;
    using Node::visit;

protected:
    TransitionFade() = default;
    ~TransitionFade() override;

private:
    friend class Director;
    void finish();

    Scene* in_ = nullptr;   // retained
    Scene* out_ = nullptr;  // retained
    Color3B color_;
    float seconds_ = 0.0f;
    Ticks elapsed_ = 0;
    Ticks length_ = 0;
    bool cleanupOut_ =
        true;  // the outgoing scene left the stack (replace) rather than being covered
    bool finished_ = false;
};

}  // namespace vel
