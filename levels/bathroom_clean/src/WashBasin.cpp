/*
 * Builds the close-up of a basin and runs its cleaning as a chain of callbacks. Tool 1 rubs the
 * five green patches and tool 2 the two stains; the tool set's onDone leads to toolDone, which
 * slides the finished bottle out and arms what comes next, at the end the tap. A tap there leads
 * to tapOn, which runs the water, closes the popup and marks the basin done in the level. The
 * progress bar, arrows, hit node and room sprites belong to the level, so closing early has to put
 * back what the popup changed.
 */
#include "WashBasin.hpp"

#include "Shared.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "phase_frame/ToolDoneStar.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"

namespace act = vel::act;
using common::designPoint;
using layout::byUniform;

namespace bathroom_clean {

namespace {

// Entry k - 1 is the place of green patch picture k, whose arrow is 3 + k, so the order must
// follow the picture numbers.
constexpr vel::Vec2 kGreenDirts[5] = {{613, 286}, {705, 466}, {307, 466}, {340, 320}, {479, 341}};
constexpr vel::Vec2 kDecorations[3] = {{77, 653}, {502, 701}, {1001, 487}};
// Its close button answers only while it is at 255 (it goes once the tap is on).
constexpr common::CloseUpSpec kPopupSpec{
    .arrival = {.z = 15},
    .closeButton = {.lockSeconds = kCloseLock, .needsTakeable = true},
};
constexpr float kTool1DoneLock = 1.8f;
constexpr float kTool2DoneLock = 2.2f;
// Passed to arm after tool 2; tools are numbered from 1, so it matches neither.
constexpr int kNoTool = -1;
// Shared by the dirts and the close button: they start at the takeable opacity, and the button
// stops answering when tapOn sets it to 0.
constexpr layout::NodeLook kDirty = layout::withOpacity(common::kTakeable);

}  // namespace

// The order matters: the popup layer comes first as the parent of the rest, and setUpTools must
// follow the creation of the bottles, dirts and spray because it hands their pointers to the tool
// set.
void WashBasin::build() {
    vel::Layer* popup = open(&level_, kPopupSpec);
    lendArrows(&level_.arrows);
    vel::Sprite* close = nullptr;
    // clang-format off
    const layout::NodeRow frame[] = {
        {nullptr, popup, "ph3_mini3_bg.png", {512, 384}, layout::wideUniform()},
        {&close, popup, common::asset::kCloseButton, {955, 695, 1.6}, byUniform(), 1, kDirty},
        {nullptr, popup, "ph3_mini3_washbesin.png", {499, 287}},
    };
    // clang-format on
    layout::addNodes(frame);
    // close is null until addNodes has filled it through the first field of its row, so this has
    // to follow that call.
    setCloseButton(close, level_.background);
    jugWater = addRunningSystem(popup, "WaterFallingFromJug.plist", designPoint(494, 458));
    // clang-format off
    const layout::NodeRow basin[] = {
        {nullptr, popup, "p3_upper_tap.png", {495, 510}},
        {nullptr, popup, "basin_water.png", {486, 320}},
        {&stains[0], popup, "ph3_mini3_dirt.png", {506, 370}, byUniform(), 0, kDirty},
        {&stains[1], popup, "ph3_mini3_dirt2.png", {622, 431}, byUniform(), 0, kDirty},
    };
    // clang-format on
    layout::addNodes(basin);
    // Picture numbers run from 1 and array slots from 0, hence k - 1. Decorations exist only for k
    // up to 3 and keep no pointer, since nothing changes them later.
    for (int k = 1; k <= 5; ++k) {
        layout::addNode({&greenDirts[k - 1],
                         popup,
                         {"ph3_mini3_greendirt%d.png", k},
                         {kGreenDirts[k - 1].x, kGreenDirts[k - 1].y},
                         byUniform(),
                         0,
                         kDirty});
        if (k <= 3) {
            layout::addNode({nullptr,
                             popup,
                             {"p3_basin_extra_%d.png", k},
                             {kDecorations[k - 1].x, kDecorations[k - 1].y}});
        }
    }
    // Both bottles start at x = 880 + 1024 = 1904, one design width to the right of 880, and so
    // out of view until their ToolEntry.
    layout::addNode(
        {&tools[0], popup, common::asset::kSprayBottle1, {880 + 1024, 320}, byUniform(), 20});
    layout::addNode(
        {&tools[1], popup, common::asset::kSprayBottle2, {880 + 1024, 320}, byUniform(), 20});
    spray = addRunningSystem(popup, common::asset::kSprayMist, common::kParkingPoint, 30);
    // Both systems are created running. The jug's water has to wait for tapOn, and the spray for a
    // tool in the hand.
    jugWater->stopSystem();
    spray->stopSystem();
    setUpTools();
    level_.ToolEntry(0.5f, tools[0]);

    tapTest.setup({.space = popup,
                   .sound = nullptr,
                   .byPlace = true,
                   .finger = {100.0f, 100.0f},
                   .place = common::designRect(500, 522, 100, 100)});
    // The flag is read at each touch, so the tap can be routed from the start and stay dead until
    // toolDone sets tapArmed.
    tapTest.accepts = [this](int) { return tapArmed; };
    tapTest.onTap = [this](int) { tapOn(); };
    routes.otherwise({&toolSet, closeButtonPiece(), &tapTest});
}

// The two sprayers: a bounce at the pick, their frames, the looped spray sound and the spray
// while held; each rub steps a dirt by 3 and the bar by its share.
void WashBasin::setUpTools() {
    // The tool set is a member and outlives a single popup, so tools from an earlier build are
    // dropped before new ones are added.
    toolSet.clearTools();
    toolSet.setup({.space = layer(),
                   .owner = &level_,
                   .hitNode = level_.hitNode,
                   .arrows = &level_.arrows,
                   .bar = &level_.bar,
                   .spray = spray});
    for (int t = 1; t <= 2; ++t) {
        common::RubToolSpec s = phase::sprayBottle(t);
        s.rub = {.step = 3, .gate = 100, .threshold = 100};
        s.look = common::bounceLook(0.95f, byUniform());
        s.hidesPanel = false;
        s.hidesArrows = true;
        std::vector<common::DirtSpot> spots;
        if (t == 1) {
            s.grip = {.toolOffset = designPoint(-10, 60), .hitOffset = {-35, 74}};
            s.sprayOffset = {-23, 73};
            // The share makes up for the number of spots: five patches at 0.36 give 1.8 for one
            // rub on each, two stains at 0.94 give 1.88, so the bar fills at about the same pace
            // for both tools.
            s.barStep = 0.36;
            // Patches take arrows 4 to 8 and the stains reuse 4 and 5. Arrow 3 is left out because
            // it marks the basin in the room.
            for (int k = 1; k <= 5; ++k) {
                spots.push_back(
                    {.sprite = greenDirts[k - 1], .arrow = 3 + k, .arrowOffset = {0, 50}});
            }
        } else {
            s.grip = {.toolOffset = designPoint(-15, 60), .hitOffset = {-30, 70}};
            s.pickOffset = designPoint(-35, 60);
            s.sprayOffset = {-25, 65};
            s.sprayRotation = 20.0f;
            s.barStep = 0.94;
            for (int k = 1; k <= 2; ++k) {
                spots.push_back({.sprite = stains[k - 1], .arrow = 3 + k, .arrowOffset = {0, 50}});
            }
        }
        toolSet.add(tools[t - 1], s, std::move(spots));
    }
    toolSet.arm(1);
    toolSet.onPick = [this](int t) {
        // barIn keeps later picks of tool 1 from sliding the bar in again; closeTapped clears it.
        if (t == 1 && !barIn) {
            barIn = true;
            level_.bar.slideTo(barInAt());
        }
        if (t == 2) level_.hitNode->setPosition(tools[1]->getPosition() + vel::Vec2{-15, 70});
    };
    toolSet.onClean = [this](int, const common::DirtSpot& spot) {
        // After a tool's completion has stopped every effect, so the burst's sound is heard.
        common::burstAt(level_.spaBurst, spot.sprite->getPosition(), common::asset::kParticleSound);
    };
    toolSet.onDone = [this](int t) { toolDone(t); };
}

// Follows the last dirt of tool t. Tool 1 hands over to tool 2; tool 2 hands over to the tap.
void WashBasin::toolDone(int t) {
    vel::Sprite* tool = tools[static_cast<std::size_t>(t - 1)];
    // The rub shares need not add up to exactly 100, so tool 1's bar is forced full here and
    // emptied by the slide-out's callback. Tool 2's is emptied at once.
    level_.bar.set(t == 1 ? 100.0f : 0.0f);
    phase::toolDoneStar(level_.toolStar);
    // The finger is let go as if it had been lifted.
    toolSet.release();
    common::lockInput(level_.background, t == 1 ? kTool1DoneLock : kTool2DoneLock);
    level_.play_vocal();
    if (t == 1) {
        phase::slideToolOut(
            tool, 0.6f, [this] { toolSet.arm(2); }, [this] { level_.bar.set(0.0f); });
        level_.ToolEntry(1.1f, tools[1]);
        return;
    }
    phase::slideToolOut(
        tool, 0.6f, [this] { toolSet.arm(kNoTool); },
        [this, tool] {
            // Arrow 5 served the second stain and is free again now that both stains are clean.
            // The flag and the arrow are set together, so the hint appears just when the tap
            // starts to answer.
            tool->runAction(act::sequence(act::delay(0.5f), act::call([this] {
                                              tapArmed = true;
                                              showArrow(5, designPoint(499, 544));
                                              level_.bar.slideTo(barOutAt());
                                          })));
        });
}

// The tap is the popup's finish: its close button goes, and 2.5 s of water later it closes.
void WashBasin::tapOn() {
    if (!finish()) return;
    // At opacity 0 the button no longer counts as takeable, so the popup cannot be closed by hand
    // while the water runs.
    closeButton()->setOpacity(0);
    tapArmed = false;
    jugWater->resetSystem();
    hideArrow(5);
    level_.rubSoundId = fx::play(common::asset::kShowerSound);
    // The sequence runs on the level, not on a popup node, because its last step closes the popup
    // and still has work to do in the room.
    level_.runAction(act::sequence(act::delay(2.0f), act::call([this] {
                                       jugWater->stopSystem();
                                       jugWater->setVisible(false);
                                   }),
                                   act::delay(0.5f), act::call([this] {
                                       // The level is taken into a local before close(), and what
                                       // follows close() goes through it instead of through this
                                       // popup's members.
                                       Phase_3& l = level_;
                                       vel::Audio::instance().stopEffect(l.rubSoundId);
                                       close();
                                       common::burstAt(l.successStars, l.basinDirt->getPosition(),
                                                       common::asset::kParticleSound);
                                       l.basinDirt->setVisible(false);
                                       // Set before ViewComplete is called, so that the basin
                                       // already counts as done there.
                                       l.basinDone = 1;
                                       l.ViewComplete();
                                   })));
}

// ---- the close ----------------------------------------------------------------------------

void WashBasin::closeTapped() {
    // The bar is emptied and sent out, and barIn is cleared so that the first pick after reopening
    // brings it in again.
    hideArrow(5);
    level_.bar.set(0.0f);
    level_.bar.slideTo(barOutAt());
    barIn = false;
}

void WashBasin::abandoned() {
    // Read before settle(), which ends the drag and with it the answer.
    const bool toolInHand = toolSet.drag().held();
    toolSet.settle();
    toolSet.arm(1);
    tapArmed = false;
    if (toolInHand) {
        // A tool still held (a second finger on the close button) is let go with the popup: its
        // looped spray stops and its arrows and hit node go.
        vel::Audio::instance().stopAllEffects();
        // Arrows 4 to 8 cover the spots of both tools, as the stains use 4 and 5.
        for (int k = 4; k <= 8; ++k) level_.arrows.hide(k);
        common::park(level_.hitNode);
    }
    // The room's basin gets its arrow back, since it is still dirty and can be opened again.
    level_.arrows.show(3, basinArrowAt());
}

// Drops each pointer to the popup's nodes, including those held by the tool set, so that none is
// used after the nodes are gone.
void WashBasin::forget() {
    toolSet.clearTools();
    tools.fill(nullptr);
    stains.fill(nullptr);
    greenDirts.fill(nullptr);
    jugWater = spray = nullptr;
}

}  // namespace bathroom_clean
