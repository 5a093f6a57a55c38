// Frame animations: the animate action swaps the sprite's frame as time passes.
#include "vel/Animation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TimedAction.hpp"
#include "vel/Sprite.hpp"
#include "vel/SpriteFrame.hpp"

namespace vel {

// `format` takes one int: "run_%02d.png" with 1 and 3 names run_01.png to run_03.png, both ends
// included. A null format or a last below first gives no frames.
Animation Animation::fromFormat(const char* format, int first, int last, float delayPerUnit) {
    Animation a;
    a.delayPerUnit = delayPerUnit;
    if (!format) return a;
    for (int i = first; i <= last; ++i) {
        char buf[512];
        std::snprintf(buf, sizeof buf, format, i);
        a.frames.emplace_back(buf);
    }
    return a;
}

namespace {

class Animate final : public TimedAction {
public:
    // The length in ticks is frames * delay * loops, so 4 frames of 10 ticks shown twice last 80.
    // Zero loops count as one and a negative delay as none.
    explicit Animate(const Animation& a)
        : TimedAction(static_cast<Ticks>(a.frames.size()) *
                      std::max<Ticks>(0, toTicks(a.delayPerUnit)) *
                      static_cast<Ticks>(std::max<std::uint32_t>(1, a.loops))),
          animation_(a) {}

    std::unique_ptr<Action> clone() const override { return std::make_unique<Animate>(animation_); }

    void start(Node* target) override {
        TimedAction::start(target);
        // A target that is no Sprite leaves sprite_ null, and running() and update() then do
        // nothing.
        sprite_ = dynamic_cast<Sprite*>(target);
        // -1 matches no frame, so show(0) below sets the first one even on a restart.
        shown_ = -1;
        if (!sprite_ || animation_.frames.empty()) return;
        if (frames_.empty()) {
            // Frames resolve through the sheets, then the picture files, then placeholders.
            for (const auto& name : animation_.frames)
                frames_.emplace_back(SpriteFrameCache::instance().getSpriteFrameByName(name));
        }
        original_ = SpriteFrameCache::instance().getSpriteFrameByName(sprite_->pictureName());
        show(0);
    }

    // Whole ticks, so a frame changes exactly on its delay boundary.
    void running() override {
        const Ticks delay = toTicks(animation_.delayPerUnit);
        // The remainder starts the next loop: with 4 frames of 10 ticks, tick 45 gives 45 / 10 =
        // 4, then 4 % 4 = frame 0.
        if (sprite_ && !frames_.empty() && delay > 0)
            show(static_cast<std::size_t>(elapsed_ / delay) % frames_.size());
    }

    void update(float t) override {
        if (!sprite_ || frames_.empty()) return;
        const std::size_t n = frames_.size();
        const std::size_t loops = std::max<std::uint32_t>(1, animation_.loops);
        if (t >= 1.0f) {
            if (animation_.restoreOriginalFrame && original_)
                sprite_->setSpriteFrame(original_.get());
            else
                show(n - 1);
            return;
        }
        // The slot among all frames of all loops: t = 0.6 with 4 frames twice is slot 4, shown as
        // frame 0. The min keeps a product rounded up to the total on the last frame.
        const auto slot = static_cast<std::size_t>(std::floor(t * static_cast<float>(n * loops)));
        show(std::min(slot, n * loops - 1) % n);
    }

private:
    void show(std::size_t index) {
        if (static_cast<long>(index) == shown_ || index >= frames_.size()) return;
        shown_ = static_cast<long>(index);
        if (frames_[index]) sprite_->setSpriteFrame(frames_[index].get());
    }

    Animation animation_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
};

}  // namespace

namespace act {
ActionPtr animate(const Animation& animation) {
    return std::make_unique<Animate>(animation);
}
}  // namespace act

}  // namespace vel
