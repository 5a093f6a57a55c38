// The duster against the three cobwebs (stage 8), the mop against the floor dust (stage 9), and
// the level's end (stage 10).
#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/ItemDrag.hpp"
#include "common/Layout.hpp"
#include "common/LevelEnd.hpp"
#include "common/Rub.hpp"
#include "common/Throttle.hpp"
#include "common/Tool.hpp"
#include "common/ToolDoneStar.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

// Runs the last two cleaning jobs, which share one pattern: a touch takes the tool, each move
// grips it at the finger and rubs the dirt under the hit node, and a release sends it home. The
// rub that finishes the last dirt ends the job instead and sends the tool out. The duster's exit
// calls mopArrives, and the mop's exit calls levelEnd, so each step waits for the animation before
// it. The drag state, dragHome, the hit node and the progress bar are shared by both tools.
constexpr common::ToolGrip kDusterGrip{{-50.0f, 120.0f}, {-20.0f, 80.0f}};
constexpr common::ToolGrip kMopGrip{{-37.0f, -200.0f}, {-10.0f, -150.0f}};
constexpr common::RubRule kDusterRub{4, 100, 100};
constexpr common::RubRule kMopRub{1, 100, 100};
// Added to the bar for each rub that counts, so ten duster rubs add 8.6 and ten mop rubs 6.3.
constexpr float kDusterBarStep = 0.86f;
constexpr float kMopBarStep = 0.63f;
constexpr float kMopFloorY = 400.0f;
constexpr float kRubSoundSeconds = 0.42f;

vel::Vec2 dusterRest() {
    return common::designPoint(512.0f, 384.0f);
}
vel::Vec2 mopRest() {
    return common::designPoint(540.0f, 285.0f);
}

// Takes the duster or the mop at the finger `p` while nothing is held: the tap sound, the idle
// pulse stopped, the blink, the drag state taken and the tool held by its grip.
bool takeTool(Phase_1& level, vel::Sprite* tool, vel::Vec2 p, const common::ToolGrip& grip) {
    if (!level.drag.idle() || !tool->getBoundingBox().containsPoint(p)) return false;
    vel::Audio::instance().playEffect(common::asset::kTapSound);
    common::stopIdlePulse(tool, common::layoutScale());
    common::blink(tool);
    level.drag.take();
    // The home must be read before the tool jumps to the finger, or a release would send it back
    // to where it was picked up by the hand.
    level.dragHome = tool->getPosition();
    tool->setPosition(p + grip.toolOffset);
    return true;
}

}  // namespace

// ---- duster -------------------------------------------------------------------------------

void Phase_1::pickDuster(vel::Vec2 p) {
    if (!takeTool(*this, duster, p, kDusterGrip)) return;
    for (int k = 1; k <= 3; ++k) {
        vel::Sprite* web = cobwebs[k - 1];
        // Only webs that can still be rubbed get an arrow: with the second web clean, a new pick
        // shows arrows 1 and 3.
        if (common::takesRub(web, kDusterRub)) {
            arrows.show(k, web->getPosition() + vel::Vec2{0.0f, 10.0f});
        }
    }
    panel->HideSettingPanel();
}

void Phase_1::rubCobwebs(vel::Vec2 p) {
    common::gripTool(duster, hitNode, p, kDusterGrip);
    vel::Node* const webs[3] = {cobwebs[0], cobwebs[1], cobwebs[2]};
    // Gives the index of one web under the hit node, or a negative number for none. The index
    // counts from 0 and arrows from 1, so web 1 hides arrow 2.
    const int k = common::firstDirtUnder(hitNode->getBoundingBox(), webs,
                                         common::DirtTarget::CentreSquare, kDusterRub);
    if (k < 0) return;
    vel::Sprite* web = cobwebs[static_cast<std::size_t>(k)];
    arrows.hide(k + 1);
    const common::RubResult result = common::rubOnce(web, kDusterRub);
    bar.add(kDusterBarStep);
    common::throttledSound(this, kRubSoundSeconds, common::asset::kWebClean);
    if (result != common::RubResult::Cleaned) return;
    // Reached only by the rub that finishes a web. The job is done when all three webs have
    // opacity 0, in whatever order they were cleaned.
    bool allClean = true;
    for (vel::Sprite* w : cobwebs) allClean = allClean && w->getOpacity() == 0;
    if (allClean) dusterDone();
    ToolComplete_Par2(web->getPosition());
}

// Does nothing when letGo reports no drag to end. The drag is settled only after the half-second
// move home; settled sooner, a new pick could store a halfway point as dragHome.
void Phase_1::releaseDuster() {
    if (!drag.letGo()) return;
    panel->ShowSettingPanel();
    common::endRubbing(this);
    common::park(hitNode);
    duster->runAction(
        act::sequence(act::moveTo(0.5f, dragHome), act::call([this] { drag.settle(); })));
}

void Phase_1::dusterDone() {
    // Leaving kDuster at once stops further moves of the same finger from reaching rubCobwebs
    // while the duster flies out.
    stage = kTilted;
    panel->ShowSettingPanel();
    common::endRubbing(this);
    common::toolDoneStar(star);
    common::lockInput(room, 1.5f);
    play_vocal();
    common::park(hitNode);
    duster->runAction(common::toolExit(dusterRest(), [this] { mopArrives(); }));
}

// ---- mop ----------------------------------------------------------------------------------

void Phase_1::mopArrives() {
    // The duster left without going through releaseDuster, so its drag may still be open; takeTool
    // would then refuse the mop.
    drag.settle();
    arrows.show(1, floorDust->getPosition() + vel::Vec2{0.0f, 30.0f});
    stage = kMop;
    // The bar is emptied once the mop has come in, and the idle pulse starts after that, until
    // takeTool stops it.
    mop->runAction(act::sequence(common::toolEntry(mopRest()), act::call([this] { bar.set(0); }),
                                 common::idlePulse(common::layoutScale())));
}

void Phase_1::pickMop(vel::Vec2 p) {
    if (!takeTool(*this, mop, p, kMopGrip)) return;
    if (common::takesRub(floorDust, kMopRub)) {
        arrows.show(1, floorDust->getPosition() + vel::Vec2{0.0f, 30.0f});
    }
    panel->HideSettingPanel();
}

void Phase_1::rubFloor(vel::Vec2 p) {
    // Keeps the mop from following the finger too low: a finger at y 250 counts as 400, while one
    // at 520 is left as it is. The clamp comes before the grip so that tool and hit node both use
    // it.
    if (p.y < kMopFloorY) p.y = kMopFloorY;
    common::gripTool(mop, hitNode, p, kMopGrip);
    if (!common::takesRub(floorDust, kMopRub)) return;
    if (!hitNode->getBoundingBox().intersectsRect(floorDust->getBoundingBox())) return;

    arrows.hide(1);
    const common::RubResult result = common::rubOnce(floorDust, kMopRub);
    bar.add(kMopBarStep);
    // The phone stand only serves as the node the throttle is kept on. Eight frames of 0.15 s last
    // 1.2 s, the same as the throttle, so one run of the animation ends before the next begins.
    if (common::throttle(phoneStand, 1.2f)) {
        mop->runAction(
            act::animate(vel::Animation::fromFormat("ph2_tool_use_4_%d.png", 1, 8, 0.15f)));
    }
    // The dust puff shares the sound's throttle, so it restarts with each sound and not on every
    // move.
    if (common::throttledSound(this, kRubSoundSeconds, common::asset::kWebClean)) {
        dustParticles->setPosition(mop->getPosition() + kMopGrip.hitOffset);
        dustParticles->resetSystem();
    }
    if (result == common::RubResult::Cleaned) mopDone();
}

void Phase_1::releaseMop() {
    if (!drag.letGo()) return;
    panel->ShowSettingPanel();
    common::endRubbing(this);
    common::park(hitNode);
    // The frame animation must stop before the texture is set, or its next frame would replace the
    // resting picture. The move home has to start after this call, which would cancel it too.
    mop->stopAllActions();
    mop->setTexture("ph2_tool_use_4_1.png");
    mop->runAction(
        act::sequence(act::moveTo(0.5f, dragHome), act::call([this] { drag.settle(); })));
}

void Phase_1::mopDone() {
    floorDust->setOpacity(0);
    panel->ShowSettingPanel();
    stage = kDone;
    common::endRubbing(this);
    common::toolDoneStar(star);
    play_vocal();
    ToolComplete_Par2(floorDust->getPosition());
    common::lockInput(room, 1.5f);
    common::park(hitNode);
    // The level ends only when the mop is out of sight; the bar leaves and the drag is settled
    // first.
    mop->runAction(common::toolExit(mopRest(), [this] {
        bar.slideBy(-500.0f);
        drag.settle();
        levelEnd();
    }));
}

void Phase_1::levelEnd() {
    common::endLevel({this, panel, shower, 1, [this] { MenuButtonAction(); }});
}
