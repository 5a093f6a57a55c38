// The skimmer jar: its picture slides in like any tool; the first pick puts the jar in use (a
// picture of its own, with the skimmed dust inside it) in the child's hand, and from then on the
// jar in use is what the child sees, takes and drags. Each move skims every dust still on the
// water under the hit node: the dust hides and its copy slides into the jar, under the jar's
// throttled sound. The last dust sends the jar off from wherever the finger holds it. The dusts
// are spots of the kit's rub tools that a rub wipes away.
//
//   jar.setup({.frame = &frame, .picture = tools[1], .inUse = jarInUse, .dusts = ..., ...});
//   jar.onGone = [this] { frame.stages.nextTool(1.0f); };
//   stages.on(kTools, [this] { if (toolIndex() == kJar) jar.enter(); });
#pragma once

#include <functional>
#include <vector>

#include "PoolTool.hpp"
#include "vel/Math.hpp"

namespace common {
class Throttle;
}

namespace vel {
class Sprite;
}

namespace view {
class ViewFrame;
}

namespace swimming_pool {

struct JarSetup {
    view::ViewFrame* frame = nullptr;
    vel::Sprite* picture = nullptr;      // the jar as it slides in (hidden from the first pick)
    vel::Sprite* inUse = nullptr;        // the jar in hand and at rest after its first pick
    std::vector<vel::Sprite*> dusts{};   // on the water
    std::vector<vel::Sprite*> copies{};  // dust k's copy, a hidden child of the jar in use
    vel::Vec2 rest{};                    // the jar's rest place (a design point)
    common::Throttle* sound = nullptr;   // the skimming sound's throttle
};

class SkimmerJar : public PoolTool {
public:
    void setup(const JarSetup& setup);
    // The jar's picture slides in to its rest place; the jar may be taken from now on.
    void enter();

    // The jar's exit is over (1.5 s after its last dust).
    std::function<void()> onGone;

    // What the child sees and takes: the picture until the first pick, then the jar in use.
    vel::Sprite* shown() const override;
    bool inUse() const { return inUse_; }
    int skimmed() const { return skimmed_; }
    bool done() const { return skimmed_ == static_cast<int>(setup_.dusts.size()); }

private:
    void picked() override;
    void skim(vel::Sprite* dust);
    void finished();

    JarSetup setup_;
    bool inUse_ = false;
    int skimmed_ = 0;
};

}  // namespace swimming_pool
