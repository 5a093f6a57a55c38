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
// director's ordinary replace). While it runs, touch and key dispatch ignore both scenes.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float seconds, Scene* incoming, Color3B color = Color3B::black());
    bool init(float seconds, Scene* incoming, Color3B color);

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentToWorld, std::uint8_t parentOpacity) override;
    using Node::visit;

protected:
    TransitionFade() = default;
    ~TransitionFade() override;

private:
    void finish();

    Scene* in_ = nullptr;   // retained
    Scene* out_ = nullptr;  // retained
    Color3B color_;
    float seconds_ = 0.0f;
    Ticks elapsed_ = 0;
};

}  // namespace vel
