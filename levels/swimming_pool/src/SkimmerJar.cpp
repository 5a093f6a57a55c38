#include "SkimmerJar.hpp"

#include <algorithm>

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"
#include "view_frame/ViewFrame.hpp"

namespace swimming_pool {

namespace act = vel::act;

namespace {

constexpr const char* kSkimSound = "NetWaterSound.mp3";
// The jar in use at the finger itself, the hit node 10 left of it and 80 below.
constexpr common::ToolGrip kGrip{.hitOffset = {-10.0f, -80.0f}};
// A skimmed dust's copy slides this far right into its place in the jar.
constexpr float kCopySlide = 50.0f;
constexpr float kCopySeconds = 0.5f;
// The last dust's burst, over the middle of the water.
constexpr vel::Vec2 kDoneBurstAt{430.0f, 219.0f};
// The jar's exit: 1 s after its last dust, 1200 points right in 0.5 s eased back-in.
constexpr view::Leave kExit{.delay = 1.0f, .sound = common::asset::kPanelExit, .seconds = 0.5f};
constexpr vel::Vec2 kExitBy{1200.0f, 0.0f};

}  // namespace

void SkimmerJar::setup(const JarSetup& setup) {
    setup_ = setup;
    inUse_ = false;
    skimmed_ = 0;
    std::vector<common::DirtSpot> spots;
    for (vel::Sprite* dust : setup_.dusts) spots.push_back({.sprite = dust});
    setUpTool(*setup_.frame, setup_.inUse, setup_.rest,
              {.grip = kGrip,
               .pickOffset = vel::Vec2{0.0f, 0.0f},
               .wipes = true,
               .everySpot = true,
               .rubSound = kSkimSound,
               .throttle = setup_.sound,
               .doneBeforeClean = false,
               .silencesAtEnd = false},
              std::move(spots));
    tool_.onRub = [this](int, const common::DirtSpot& spot, bool) { skim(spot.sprite); };
    tool_.onDone = [this](int) { finished(); };
}

void SkimmerJar::enter() {
    arm();
    setup_.picture->runAction(toolEntry(setup_.rest));
}

// The jar in use goes back to the rest place at every release, and is taken there.
vel::Sprite* SkimmerJar::shown() const {
    return inUse_ ? setup_.inUse : setup_.picture;
}

void SkimmerJar::picked() {
    inUse_ = true;
    setup_.picture->setVisible(false);
}

void SkimmerJar::skim(vel::Sprite* dust) {
    const auto it = std::ranges::find(setup_.dusts, dust);
    if (it == setup_.dusts.end()) return;
    ++skimmed_;
    const auto k = static_cast<std::size_t>(it - setup_.dusts.begin());
    if (k >= setup_.copies.size()) return;
    // Each dust is skimmed once: its copy still stands at its place in the jar.
    vel::Sprite* copy = setup_.copies[k];
    copy->setPosition(copy->getPosition() - vel::Vec2{kCopySlide, 0.0f});
    copy->setVisible(true);
    copy->runAction(act::moveBy(kCopySeconds, {kCopySlide, 0.0f}));
}

void SkimmerJar::finished() {
    view::ViewFrame& frame = *setup_.frame;
    leaveTheFinger();
    disarm();
    vel::Sprite* picture = setup_.picture;
    picture->stopAllActions();
    common::markUsed(picture);
    common::park(picture);
    frame.burstAt(common::designPoint(kDoneBurstAt));
    frame.Random_Vocal();
    vel::Sprite* jar = setup_.inUse;
    jar->runAction(view::leave(kExit, jar->getPosition() + kExitBy, [this] {
        if (onGone) onGone();
    }));
}

}  // namespace swimming_pool
