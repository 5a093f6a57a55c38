// The duster against the three cobwebs (stage 8), the mop against the floor dust (stage 9), and
// the level's end (stage 10).
#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "phase_frame/ToolDoneStar.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace {

constexpr int kDusterTool = 1;
constexpr int kMopTool = 2;
constexpr float kDoneLock = 1.5f;

vel::Vec2 dusterRest() {
    return common::designPoint(512.0f, 384.0f);
}
vel::Vec2 mopRest() {
    return common::designPoint(540.0f, 285.0f);
}

// Both tools pulse while they wait (so a pick tests no running action and stops the pulse),
// leave the cobwebs' arrows shown at a release and fly home in 0.5 s.
common::RubToolSpec toolSpec(common::Throttle* sound) {
    common::RubToolSpec s;
    s.rubSound = common::asset::kWebClean;
    s.throttle = sound;
    s.needs = common::pick::kInBox;
    s.stopsPulse = true;
    return s;
}

}  // namespace

void Phase_1::setUpTools() {
    common::RubToolSpec duster_ = toolSpec(&rubSound);
    duster_.grip = {{-50.0f, 120.0f}, {-20.0f, 80.0f}};
    duster_.rub = {4, 100, 100};
    duster_.target = common::DirtTarget::CentreSquare;
    duster_.barStep = 0.86f;
    std::vector<common::DirtSpot> webs;
    for (int k = 1; k <= 3; ++k) webs.push_back({cobwebs[k - 1], k, {0.0f, 10.0f}});

    common::RubToolSpec mop_ = toolSpec(&rubSound);
    mop_.grip = {{-37.0f, -200.0f}, {-10.0f, -150.0f}};
    mop_.fingerFloor = 400.0f;
    mop_.rub = {1, 100, 100};
    mop_.barStep = 0.63f;
    mop_.restPicture = "ph2_tool_use_4_1.png";

    tools.setup({nullptr, this, hitNode, &arrows, &bar, panel});
    tools.add(duster, duster_, std::move(webs));
    tools.add(mop, mop_, {{floorDust, 1, {0.0f, 30.0f}}});
    tools.arm(kDusterTool);
    tools.onRub = [this](int t, const common::DirtSpot&, bool sounded) {
        if (t != kMopTool) return;
        if (mopFrames.pass()) {
            mop->runAction(vel::act::animate(
                vel::Animation::fromFormat("ph2_tool_use_4_%d.png", 1, 8, 0.15f)));
        }
        if (sounded) {
            dustParticles->setPosition(mop->getPosition() + tools.spec(kMopTool).grip.hitOffset);
            dustParticles->resetSystem();
        }
    };
    tools.onDone = [this](int t) { t == kDusterTool ? dusterDone() : mopDone(); };
    tools.onClean = [this](int, const common::DirtSpot& spot) {
        ToolComplete_Par2(spot.sprite->getPosition());
    };
}

void Phase_1::dusterDone() {
    stage = kTilted;
    tools.finish();
    phase::toolDoneStar(star);
    common::lockInput(room, kDoneLock);
    play_vocal();
    duster->runAction(phase::toolExit(dusterRest(), [this] { mopArrives(); }));
}

void Phase_1::mopArrives() {
    tools.settle();
    tools.arm(kMopTool);
    arrows.show(1, floorDust->getPosition() + vel::Vec2{0.0f, 30.0f});
    stage = kMop;
    mop->runAction(vel::act::sequence(phase::toolEntry(mopRest()),
                                      vel::act::call([this] { bar.set(0); }),
                                      phase::idlePulse(common::layoutScale())));
}

void Phase_1::mopDone() {
    stage = kDone;
    tools.finish();
    phase::toolDoneStar(star);
    play_vocal();
    common::lockInput(room, kDoneLock);
    mop->runAction(phase::toolExit(mopRest(), [this] {
        bar.slideBy(-500.0f);
        tools.settle();
        end.run();
    }));
}
