/*
 * Runs the toilet popup from its opening to its abandonment, with the germ panel nested inside it.
 * The phase decides which pieces get touches: a tap on a toilet germ opens the panel, and the
 * fifth kill there clears the toilet's germs and hands over to the tools. The tools and green
 * drops are children of the level layer, so they outlive the popup and are removed or reset by
 * hand, while nodes inside the popup are just dropped in forget(). Counters stay in the object
 * between visits, so build() and abandoned() both reset them.
 */
#include "ToiletPopup.hpp"

#include "Shared.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"

namespace act = vel::act;
using common::designPoint;
using layout::byUniform;
using layout::numbered;

namespace bathroom_clean {

namespace {

constexpr common::CloseUpSpec kPopupSpec{
    .arrival = {.z = 15},
    .closeButton = {.lockSeconds = kCloseLock},
};
// The germ panel drops into the popup over a dimmer of its own, without an x scale of its own;
// the popup already holds the play-area flag.
constexpr common::CloseUpSpec kGermPanelSpec{
    .arrival = {.z = 15, .scaleX = false},
    .dimmer = {.picture = common::asset::kDimmer},
    .closeButton = {.lockSeconds = kCloseLock},
    .raisesFlag = false,
};

constexpr vel::Vec2 kGerms[kGermCount] = {
    {384, 606}, {546, 642}, {681, 509}, {326, 453}, {665, 376}};
// Arrows 4 to 8 over germs 1 to 5, offset in multiples of `I5_Width`.
constexpr double kGermArrowOffsets[kGermCount][2] = {
    {0.5, 0.5}, {0, 0}, {-0.8, 0.5}, {1, 0.5}, {-0.5, 0.5}};
constexpr vel::Vec2 kPanelGerms[kGermCount] = {
    {283, 505}, {590, 520}, {335, 255}, {510, 380}, {700, 450}};
constexpr float kPanelGermFactor[kGermCount] = {1.0f, 0.7f, 0.8f, 1.0f, 1.0f};
// Resting places of tools 1 to 4 in design units; toolWaitingAt() derives the waiting places from
// them.
constexpr vel::Vec2 kToolRest[4] = {{900, 290}, {855, 465}, {785, 455}, {907, 380}};

constexpr float kGermLock = 1.5f;
constexpr float kKillLock = 0.6f;
// Longer than kKillLock because it has to outlast the 0.5 s wait before the panel closes.
constexpr float kLastKillLock = 1.7f;
constexpr layout::NodeLook kWatery = layout::withOpacity(200);

// A germ lives while it runs exactly its two endless actions: its frames and its path.
bool alive(const vel::Node* germ) {
    // A killed germ runs one action, its death sequence, and then none, so it stops counting as
    // alive at once. Giving a live germ a third action would make it untappable.
    return germ && germ->getNumberOfRunningActions() == 2;
}

}  // namespace

// The parts base is built before level_, so it takes the constructor's argument. The germ panel
// inside it gets a reference to a popup still under construction, which holds because its
// constructor just stores the reference.
ToiletPopup::ToiletPopup(Phase_3& level) : ToiletPopupParts(level, *this), level_(level) {}

// k counts from 1. Tool 1 rests at (900, 290), so it waits at (1924, 290), shifted in design units
// before designPoint() converts it.
vel::Vec2 ToiletPopup::toolWaitingAt(int k) {
    return designPoint(kToolRest[k - 1] + vel::Vec2{1024, 0});
}

void ToiletPopup::holdRubSound(float seconds) {
    rubSounds[0].hold(seconds);
}

// ---- building -----------------------------------------------------------------------------

void ToiletPopup::build() {
    vel::Layer* popup = open(&level_, kPopupSpec);
    lendArrows(&level_.arrows);
    // A finished visit leaves grabState at 2 and pullCount at 3; without this reset the pump
    // handle would refuse every grab on the next visit.
    kills = grabState = pullCount = 0;
    pumpPlaced = false;
    // The panel and the close button are routed in every phase. kPhaseGermPanel has no line of its
    // own, so while the panel is up the toilet's germs and tools get no touches.
    routes.first({&germPanel, closeButtonPiece()});
    routes.on(kPhaseGerms, {&germTaps});
    routes.on(kPhaseTools, {&toolSet, &pumpHandle});

    // The checkpoints start on set 1, the brush's; picking tool 2 moves them to set 2. Their z of
    // -1000 keeps them behind the popup's pictures.
    checkpoints.create(popup, "SettingItem1.png",
                       {0.4f * common::designScale(), 0.4f * common::designScale()}, -1000,
                       toiletCheckpointSet(1), kCheckpointCount, {.untouched = 255, .touched = 0});
    vel::Sprite* close = nullptr;
    // clang-format off
    const layout::NodeRow rows[] = {
        {nullptr, popup, "ph3_mini2_bg.png", {512, 384}, layout::wideUniform()},
        {&close, popup, common::asset::kCloseButton, {955, 695, 2.6}},
        {nullptr, popup, "ph3_mini2_bgshadow.png", {513, 379}},
        {nullptr, popup, "ph3_mini2_toilet_1.png", {509, 407}, byUniform(), 1},
        {nullptr, popup, "ph3_mini2_toilet_2.png", {509, 407}},
        {nullptr, popup, "ph3_mini2_toilet_3.png", {509, 407}},
        {&dirtLayer, popup, "ph3_mini2_toilet_dirt.png", {508, 438}, byUniform(), 1},
        {&yellowDirt, popup, "ph3_mini2_toilet_yellowdirt.png", {508, 445}},
        {&pump, popup, kPumpPicture, {512, 447}, byUniform(0.7f), 0, layout::kHidden},
    };
    // clang-format on
    layout::addNodes(rows);
    // Has to follow addNodes(), which fills in the close pointer.
    setCloseButton(close, level_.background);
    const float handScale = 0.7f * common::designScale();
    vel::Sprite* hint = hand.create(popup, designPoint(514, 570), {handScale, handScale}, 0);
    // The stroke is set up now but stays unseen until placePump() shows the hand.
    hint->setVisible(false);
    hand.stroke({0.0f, -150.0f}, 2.0f);
    // clang-format off
    const layout::NodeRow waters[] = {
        {&water1, popup, "ph3_mini2_toilet_water_1.png", {510, 307}, byUniform(), 0, kWatery},
        {&water2, popup, "ph3_mini2_toilet_water_2.png", {510, 307}, byUniform(0.5f), 0, kWatery},
        {&liquid, popup, "ph3_mini2_harpic_liq.png", {507, 430}, byUniform(), 0, layout::kHidden},
    };
    // clang-format on
    layout::addNodes(waters);
    // Germs count from 1, as their pictures and tap callbacks do, so germ k is always germs[k -
    // 1].
    for (int k = 1; k <= kGermCount; ++k) {
        layout::addNode({&germs[k - 1],
                         popup,
                         {kGermPicture, k},
                         {kGerms[k - 1].x, kGerms[k - 1].y},
                         byUniform(k == 2 ? 0.65f : 0.85f)});
    }
    // The tools and drops must exist before setUpToolSet(), which hands their pointers to the tool
    // set.
    buildTools();
    setUpToolSet();

    germTaps.setup(
        {.space = popup, .nodes = {germs.begin(), germs.end()}, .needs = common::pick::kInBox});
    // Keeps a germ whose two actions have been stopped from opening the panel.
    germTaps.accepts = [this](int k) { return alive(germs[static_cast<std::size_t>(k - 1)]); };
    germTaps.onTap = [this](int) { tapGerm(); };
    for (int k = 1; k <= kGermCount; ++k) {
        const vel::Vec2 offset{common::widthTimes(kGermArrowOffsets[k - 1][0]),
                               common::widthTimes(kGermArrowOffsets[k - 1][1])};
        // Germ k gets arrow 3 + k, so germ 3 has arrow 6, set 0.8 widths to its left and half a
        // width up. The place is worked out before the germs start to move.
        showArrow(3 + k, germs[k - 1]->getPosition() + offset);
    }
    // Starts the two actions that alive() looks for; until then no toilet germ accepts a tap.
    germsActions();
}

// The tools and the green drops stand in the level layer, over the erase canvas. A set left from
// an earlier visit goes first, so each visit has one set.
void ToiletPopup::buildTools() {
    removeTools();
    for (int k = 1; k <= 4; ++k) {
        vel::Sprite* tool = nullptr;
        layout::addNode(
            {&tool, &level_, {"ph3_mini2_use_tool_%d.png", k}, {0, 0}, layout::byLayout(), 20});
        // Replaces the row's {0, 0}, so the tool starts at its waiting place to the right.
        tool->setPosition(toolWaitingAt(k));
        tools[k - 1] = tool;
    }
    // The drops stay stopped and parked until tool 2 is held. Start and end colour are both set to
    // green, so they hold one hue for their whole life.
    greenDrops = common::addStoppedSystem(&level_, "dropsBlue.plist", common::kParkingPoint, 30);
    greenDrops->setStartColor({0.0f, 1.0f, 0.0f, 1.0f});
    greenDrops->setEndColor({0.0f, 1.0f, 0.0f, 1.0f});
}

// Clears the sprites, the pointers to them and the tool set's own list together, so nothing keeps
// a removed tool. Null entries are skipped, which makes it fit for a first visit too.
void ToiletPopup::removeTools() {
    for (vel::Sprite*& tool : tools) {
        if (tool) tool->removeFromParent();
        tool = nullptr;
    }
    if (greenDrops) greenDrops->removeFromParent();
    greenDrops = nullptr;
    toolSet.clearTools();
}

// Each path's moves add up to zero, so a germ can repeat it without drifting: germ 3 goes -15 and
// +15 in x, +5 and -5 in y. The delays of 0 to 2 s are part of the path and so come back in every
// round.
void ToiletPopup::germsActions() {
    struct Wander {
        float frameSeconds;
        vel::ActionPtr path;
    };
    Wander wanders[kGermCount] = {
        {.frameSeconds = 0.18f,
         .path = act::sequence(act::moveBy(1.0f, {0, -20}), act::moveBy(1.0f, {0, 20}))},
        {.frameSeconds = 0.22f,
         .path = act::sequence(act::delay(0.5f), act::moveBy(1.0f, {0, -20}),
                               act::moveBy(1.0f, {0, 20}))},
        {.frameSeconds = 0.21f,
         .path =
             act::sequence(act::delay(1.0f), act::moveBy(1.2f, {-15, 0}), act::moveBy(1.2f, {0, 5}),
                           act::moveBy(1.2f, {15, 0}), act::moveBy(1.2f, {0, -5}))},
        {.frameSeconds = 0.23f,
         .path = act::sequence(act::delay(1.5f), act::moveBy(1.0f, {20, 0}),
                               act::moveBy(1.3f, {0, -10}), act::moveBy(1.0f, {-20, 0}),
                               act::moveBy(1.5f, {0, 10}))},
        {.frameSeconds = 0.19f,
         .path = act::sequence(act::delay(2.0f), act::moveBy(1.0f, {-20, 0}),
                               act::moveBy(1.0f, {20, 0}))},
    };
    for (int k = 1; k <= kGermCount; ++k) {
        wander(germs[k - 1], k, wanders[k - 1].frameSeconds, std::move(wanders[k - 1].path));
    }
}

// ---- the germs ----------------------------------------------------------------------------

void ToiletPopup::tapGerm() {
    // Whichever germ is tapped, the result is the same. The lock and the phase change keep a
    // second tap from opening the panel again.
    common::lockInput(level_.background, kGermLock);
    setPhase(kPhaseGermPanel);
    openGermPanel();
    for (int k = 4; k <= 8; ++k) hideArrow(k);
}

void ToiletPopup::openGermPanel() {
    // Without an open popup there is no layer to hold the panel.
    if (!layer()) return;
    kills = 0;
    germPanel.build();
}

void GermPanel::build() {
    // The panel's parent is the popup's layer, so it goes when the popup goes.
    vel::Layer* panel = open(toilet_.layer(), kGermPanelSpec);
    vel::Sprite* close = nullptr;
    // clang-format off
    const layout::NodeRow rows[] = {
        {nullptr, panel, "ph3_mini2_germ_panel.png", {512, 384}},
        {&close, panel, common::asset::kCloseButton, {807, 582}},
    };
    // clang-format on
    layout::addNodes(rows);
    setCloseButton(close, level_.background);
    for (int k = 1; k <= kGermCount; ++k) {
        layout::addNode({&germs[k - 1],
                         panel,
                         {kGermPicture, k},
                         {kPanelGerms[k - 1].x, kPanelGerms[k - 1].y},
                         byUniform(kPanelGermFactor[k - 1])});
    }
    // The panel's taps read the finger in the toilet popup's space.
    germTaps.setup({.space = toilet_.layer(),
                    .nodes = {germs.begin(), germs.end()},
                    .needs = common::pick::kInBox});
    // A dying germ fails this test, so a second tap on it cannot add another kill.
    germTaps.accepts = [this](int k) { return alive(germs[static_cast<std::size_t>(k - 1)]); };
    germTaps.onTap = [this](int k) { kill(k); };
    // The panel has no phases, so one route serves throughout.
    routes.otherwise({closeButtonPiece(), &germTaps});
    germsActions();
}

void GermPanel::germsActions() {
    for (int k = 1; k <= kGermCount; ++k) {
        vel::Sprite* germ = germs[k - 1];
        if (!germ) continue;
        // The path's targets are taken once, from where the germ stands now.
        const vel::Vec2 p = germ->getPosition();
        vel::ActionPtr path;
        switch (k) {
            case 1:
                // Each leg is measured from the start p, not from the leg before: germ 1 goes 470
                // right of p, then to 255 below p, then to (273, 515), close to its start at (283,
                // 505). Later rounds set out from that last point.
                path = act::sequence(
                    act::spawn(act::rotateBy(2.0f, 0.0f), act::moveTo(2.0f, p + vel::Vec2{470, 0})),
                    act::moveTo(2.0f, p + vel::Vec2{0, -255}),
                    act::moveTo(2.0f, designPoint(273, 515)));
                break;
            case 2:
                path = act::sequence(act::spawn(act::rotateBy(2.5f, 360.0f),
                                                act::moveTo(2.5f, p + vel::Vec2{170, -280})),
                                     act::moveTo(2.5f, p + vel::Vec2{-320, 0}),
                                     act::moveTo(2.5f, designPoint(640, 520)));
                break;
            case 3:
                path = act::sequence(
                    act::spawn(act::rotateBy(3.0f, 0.0f), act::moveTo(3.0f, p + vel::Vec2{425, 0})),
                    act::moveTo(3.0f, p + vel::Vec2{-70, 285}),
                    act::moveTo(3.0f, designPoint(320, 240)));
                break;
            case 4:
                path = act::sequence(act::moveTo(3.0f, p + vel::Vec2{240, 0}),
                                     act::moveTo(3.0f, p + vel::Vec2{-240, -130}),
                                     act::moveTo(2.8f, p + vel::Vec2{0, 150}),
                                     act::moveTo(2.9f, designPoint(510, 380)));
                break;
            default:
                // The last target has the same numbers as germ 5's entry in kPanelGerms, so after
                // returning to p it rests there for about 3 s.
                path =
                    act::sequence(act::moveTo(3.0f, p + vel::Vec2{-410, 0}),
                                  act::moveTo(3.0f, p + vel::Vec2{0, -210}), act::moveTo(3.0f, p),
                                  act::moveTo(3.0f, designPoint(700, 450)));
                break;
        }
        wander(germ, k, 0.2f, std::move(path));
    }
}

void GermPanel::kill(int k) {
    vel::Sprite* germ = germs[static_cast<std::size_t>(k - 1)];
    common::lockInput(level_.background, kKillLock);
    // Must come before the death sequence: it ends both endless actions, which makes alive() false
    // and lets the shrink run undisturbed.
    germ->stopAllActions();
    const vel::Animation dying{
        .frames = {numbered("pimple_germ_%d_3.png", k), numbered("pimple_germ_%d_4.png", k)},
        .delayPerUnit = 0.2f,
    };
    // Two frames of 0.2 s and a 0.5 s shrink take 0.9 s, longer than the 0.6 s lock, so the next
    // germ can be tapped while this one is still vanishing.
    germ->runAction(act::sequence(act::animate(dying), act::easeBackOut(act::scaleTo(0.5f, 0.0f))));
    fx::play("germ 2.mp3");
    common::burstAt(level_.spaBurst, germ->getPosition(), common::asset::kParticleSound);
    // The count lives in the toilet popup. Kills 1 to 4 return here; the fifth makes it 5 and goes
    // on.
    if (++toilet_.kills < kGermCount) return;

    // The fifth kill is the panel's finish: the toilet's germs go and the first tool comes.
    if (!finish()) return;
    common::lockInput(level_.background, kLastKillLock);
    toilet_.setPhase(ToiletPopup::kPhaseTools);
    // The toilet's germs are shrunk to nothing rather than removed, so their pointers stay valid
    // until forget().
    for (vel::Sprite* g : toilet_.germs) {
        g->stopAllActions();
        g->setScale(0.0f);
    }
    level_.scheduleOnce([this](float) { close(); }, 0.5f, "Close_Germs_Popup");
    level_.ToolEntry(1.1f, toilet_.tools[0]);
}

// The toilet's germs are stopped only by the fifth kill, so after an early close they are still
// wandering and can be tapped again.
void GermPanel::abandoned() {
    toilet_.setPhase(ToiletPopup::kPhaseGerms);
    toilet_.kills = 0;
    for (int k = 4; k <= 8; ++k) level_.arrows.at(k)->setVisible(true);
}

// ---- the close button ---------------------------------------------------------------------

void ToiletPopup::closeTapped() {
    checkpoints.setTouched(0);
    hideArrow(5);
    level_.bar.set(0.0f);
    level_.bar.slideTo(barOutAt());
}

void ToiletPopup::abandoned() {
    // Read before settle(), because the answer is needed further down and settling the tools may
    // change it.
    const bool toolInHand = toolSet.drag().held();
    toolSet.settle();
    grabState = pullCount = kills = 0;
    pumpPlaced = false;
    setPhase(kPhaseGerms);
    level_.canvas.clear();
    // pickTool() slides the bar in for the brush only when this opacity is exactly 255, so a new
    // attempt needs it restored.
    level_.background->setOpacity(255);
    for (int k = 1; k <= 4; ++k) {
        vel::Sprite* tool = tools[k - 1];
        if (!tool) continue;
        // A flight home or an entry still under way would bring the tool back into the room.
        tool->stopAllActions();
        tool->setPosition(toolWaitingAt(k));
    }
    if (toolInHand) {
        // A tool still held (a second finger on the close button) is let go with the popup.
        common::park(level_.hitNode);
        // The drops belong to the level layer and would otherwise stay in the room after the popup
        // has gone.
        if (greenDrops) {
            greenDrops->stopSystem();
            common::park(greenDrops);
        }
    }
    for (int k = 4; k <= 8; ++k) level_.arrows.hide(k);
    level_.arrows.show(1, toiletArrowAt());
}

// The tools and greenDrops are left out on purpose: they stand in the level layer, and
// removeTools() needs their pointers at the next build().
void ToiletPopup::forget() {
    // Everything in the popup went with it, the germ panel too.
    germPanel.lost();
    germs.fill(nullptr);
    pump = nullptr;
    hand = {};
    water1 = water2 = nullptr;
    dirtLayer = yellowDirt = liquid = nullptr;
    checkpoints.forget();
}

}  // namespace bathroom_clean
