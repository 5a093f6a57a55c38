// The toilet cleaning popup: the bowl close up with five germs wandering on it; a tap on one
// opens the germ panel, where five more germs must be tapped dead; then the tools (see
// Phase_3_ToiletTools.cpp) and the erase canvas (Phase_3_ToiletCanvas.cpp). Its close button
// abandons everything, back to the toilet jigsaw.
#include "bathroom_clean/Phase_3.hpp"
#include "bathroom_clean/Phase_3_Build.hpp"
#include "bathroom_clean/Phase_3_Toilet.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/legacy/Legacy.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"

namespace act = vel::act;
using bathroom::addSprite;
using bathroom::numbered;
using bathroom::widthTimes;
using common::designPoint;

namespace {

// As in the toilet jigsaw, except that the drop takes 0.1 s.
constexpr common::PopupSpec kPopupSpec{15, 5000.0f, 0.1f, 0.4f, true, true};
// The germ panel drops into the popup; the popup already holds the play-area flag.
constexpr common::PopupSpec kGermPanelSpec{15, 5000.0f, 0.1f, 0.4f, false, false};

constexpr vel::Vec2 kGerms[5] = {{384, 606}, {546, 642}, {681, 509}, {326, 453}, {665, 376}};
// Arrows 4 to 8 over germs 1 to 5, offset in multiples of `I5_Width`.
constexpr double kGermArrowOffsets[5][2] = {{0.5, 0.5}, {0, 0}, {-0.8, 0.5}, {1, 0.5}, {-0.5, 0.5}};
constexpr vel::Vec2 kPanelGerms[5] = {{283, 505}, {590, 520}, {335, 255}, {510, 380}, {700, 450}};
constexpr float kPanelGermFactor[5] = {1.0f, 0.7f, 0.8f, 1.0f, 1.0f};

constexpr float kGermLock = 1.5f;
constexpr float kCloseLock = 0.7f;
constexpr float kKillLock = 0.6f;
// Covers the 0.5 s before the germ panel starts to close and the 1.1 s delay before the first tool
// enters.
constexpr float kLastKillLock = 1.7f;

// A germ lives while it runs exactly its two endless actions: its frames and its path.
bool alive(const vel::Node* germ) {
    // The count must be exact. A killed germ runs one dying sequence and then nothing, so it fails
    // the test; a third action put on a living germ would make it deaf to taps.
    return germ->getNumberOfRunningActions() == 2;
}

// The name is filled in twice: numbered puts in the germ and turns %% into %, so germ 2 gives
// "pimple_germ_2_%d.png", and fromFormat then fills in frames 1 to 3.
vel::ActionPtr germFrames(int number, float seconds) {
    return act::repeatForever(act::animate(vel::Animation::fromFormat(
        numbered("pimple_germ_%d_%%d.png", number).c_str(), 1, 3, seconds)));
}

}  // namespace

// ---- building -----------------------------------------------------------------------------

void Phase_3::Create_Toilet_Popup() {
    ToiletPopup& t = toiletPopup;
    vel::Layer* popup = common::openCloseUp(this, t.popup, kPopupSpec);

    // Starts on the set for tool 1. The count of 20 must agree with stampAndCount, which ends a
    // task at 20 touches and adds 5 % for each, 100 % in all.
    t.checkpoints.create(popup, "SettingItem1.png",
                         {0.4f * common::designScale(), 0.4f * common::designScale()}, -1000,
                         bathroom::toiletCheckpointSet(1), 20, {255, 0, false});
    vel::Sprite* frame = addSprite(popup, "ph3_mini2_bg.png", designPoint(512, 384));
    if (isIphone5) frame->setScaleX(1.3f);
    t.popup.closeButton = addSprite(popup, common::asset::kCloseButton,
                                    designPoint(955, 695) + vel::Vec2{widthTimes(2.6), 0.0f});
    addSprite(popup, "ph3_mini2_bgshadow.png", designPoint(513, 379));
    addSprite(popup, "ph3_mini2_toilet_1.png", designPoint(509, 407), 1.0f, 1);
    addSprite(popup, "ph3_mini2_toilet_2.png", designPoint(509, 407));
    addSprite(popup, "ph3_mini2_toilet_3.png", designPoint(509, 407));
    // Shown from the start. The first stroke of tool 1 captures it into the canvas and then hides
    // it, so wiping the canvas bares the clean bowl.
    t.dirtLayer = addSprite(popup, "ph3_mini2_toilet_dirt.png", designPoint(508, 438), 1.0f, 1);
    t.yellowDirt = addSprite(popup, "ph3_mini2_toilet_yellowdirt.png", designPoint(508, 445));
    // This pump belongs to the popup and goes with it; tool 4, made below from the same picture,
    // is a separate sprite in the level layer.
    t.pump = addSprite(popup, "ph3_mini2_use_tool_4.png", designPoint(512, 447), 0.7f);
    t.pump->setVisible(false);
    const float hand = 0.7f * common::designScale();
    t.hand.create(popup, designPoint(514, 570), {hand, hand}, 0);
    t.hand.sprite()->setVisible(false);
    t.hand.stroke({0.0f, -150.0f}, 2.0f);
    t.water1 = addSprite(popup, "ph3_mini2_toilet_water_1.png", designPoint(510, 307));
    t.water1->setOpacity(200);
    t.water2 = addSprite(popup, "ph3_mini2_toilet_water_2.png", designPoint(510, 307), 0.5f);
    t.water2->setOpacity(200);
    // Stays hidden until tool 2's first stroke, which captures the popup without it and then shows
    // it under the canvas, so the wiping seems to spread it.
    t.liquid = addSprite(popup, "ph3_mini2_harpic_liq.png", designPoint(507, 430));
    t.liquid->setVisible(false);
    for (int k = 1; k <= 5; ++k) {
        t.germs[k - 1] =
            addSprite(popup, numbered("pimple_germ_%d_%d.png", k, 1),
                      designPoint(kGerms[k - 1].x, kGerms[k - 1].y), k == 2 ? 0.65f : 0.85f);
    }

    // The tools and the green drops stand in the level layer, over the erase canvas. A set left
    // from an earlier visit goes first, so each visit has one set.
    removeToiletTools();
    for (int k = 1; k <= 4; ++k) {
        vel::Sprite* tool = vel::Sprite::create(numbered("ph3_mini2_use_tool_%d.png", k));
        common::setLayoutScale(tool);
        // Off to the right until ToolEntry slides it in: tool 1 rests at (900, 290) and so waits
        // at (1924, 290).
        tool->setPosition(bathroom::toiletToolWaitingAt(k));
        addChild(tool, 20);
        t.tools[k - 1] = tool;
    }
    t.greenDrops = common::addStoppedSystem(this, "dropsBlue.plist", common::kParkingPoint, 30);
    t.greenDrops->setStartColor({0.0f, 1.0f, 0.0f, 1.0f});
    t.greenDrops->setEndColor({0.0f, 1.0f, 0.0f, 1.0f});

    for (int k = 1; k <= 5; ++k) {
        // Taken before GermsActions starts the wandering, so each arrow is set from its germ's
        // starting place and does not follow it. Germ 3 gets arrow 6, 0.8 of a width to the left
        // and 0.5 up.
        const vel::Vec2 offset{widthTimes(kGermArrowOffsets[k - 1][0]),
                               widthTimes(kGermArrowOffsets[k - 1][1])};
        arrows.show(3 + k, t.germs[k - 1]->getPosition() + offset);
    }
    GermsActions();
}

// Empty slots are skipped and every slot is nulled afterwards, so this may run when there is no
// set to remove. Closing the popup does not remove these sprites, because they are not its
// children.
void Phase_3::removeToiletTools() {
    ToiletPopup& t = toiletPopup;
    for (vel::Sprite*& tool : t.tools) {
        if (tool) tool->removeFromParent();
        tool = nullptr;
    }
    if (t.greenDrops) t.greenDrops->removeFromParent();
    t.greenDrops = nullptr;
}

// Gives each germ the two endless actions that alive() counts. The steps of every path add up to
// zero, so a germ ends each round where it began and does not drift. The delays are part of the
// round and recur: germ 5 waits 2 s and moves for 2 s, over and over.
void Phase_3::GermsActions() {
    struct Wander {
        float frameSeconds;
        vel::ActionPtr path;
    };
    Wander wanders[5] = {
        {0.18f, act::sequence(act::moveBy(1.0f, {0, -20}), act::moveBy(1.0f, {0, 20}))},
        {0.22f,
         act::sequence(act::delay(0.5f), act::moveBy(1.0f, {0, -20}), act::moveBy(1.0f, {0, 20}))},
        {0.21f,
         act::sequence(act::delay(1.0f), act::moveBy(1.2f, {-15, 0}), act::moveBy(1.2f, {0, 5}),
                       act::moveBy(1.2f, {15, 0}), act::moveBy(1.2f, {0, -5}))},
        {0.23f,
         act::sequence(act::delay(1.5f), act::moveBy(1.0f, {20, 0}), act::moveBy(1.3f, {0, -10}),
                       act::moveBy(1.0f, {-20, 0}), act::moveBy(1.5f, {0, 10}))},
        {0.19f,
         act::sequence(act::delay(2.0f), act::moveBy(1.0f, {-20, 0}), act::moveBy(1.0f, {20, 0}))},
    };
    for (int k = 1; k <= 5; ++k) {
        vel::Sprite* germ = toiletPopup.germs[k - 1];
        germ->runAction(germFrames(k, wanders[k - 1].frameSeconds));
        germ->runAction(act::repeatForever(std::move(wanders[k - 1].path)));
    }
}

// ---- touches ------------------------------------------------------------------------------

void Phase_3::toiletBegan() {
    // The order decides who gets the tap: an open germ panel takes it whole, so nothing beneath it
    // can be reached; then comes the close button, and last the current phase.
    ToiletPopup& t = toiletPopup;
    if (!t.popup.up()) return;
    const vel::Vec2 p = t.popup.touch;
    if (t.germPanel.up()) {
        germPanelTap(p);
        return;
    }
    // Tested here as well because toiletCloseButton resets the progress before it asks
    // tapCloseButton. A button still running an action is passed over and the tap goes on to the
    // phase.
    if (t.popup.closeButton && t.popup.closeButton->getBoundingBox().containsPoint(p) &&
        t.popup.closeButton->getNumberOfRunningActions() == 0) {
        toiletCloseButton(p);
        return;
    }
    switch (t.phase) {
        case kPhaseGerms:
            germTap(p);
            break;
        case kPhaseTools:
            // With a tool already held, a further touch matches neither state and is ignored.
            if (holdState == kIdle) {
                pickToiletTool();
            } else if (holdState == kPumpPlaced) {
                grabPump(p);
            }
            break;
        default:
            break;
    }
}

void Phase_3::toiletMoved() {
    // A held tool has first claim on the move; the pump is pulled only when no tool is held and
    // its handle has been grabbed.
    if (holdState == kHeld) {
        dragToiletTool();
        return;
    }
    if (toiletPopup.grabState == 1) pullPump();
}

void Phase_3::toiletEnded() {
    if (holdState == kHeld) {
        releaseToiletTool();
        return;
    }
    // Lifting the finger before a pull counts lets the handle go.
    if (toiletPopup.grabState == 1) toiletPopup.grabState = 0;
}

// ---- germs --------------------------------------------------------------------------------

void Phase_3::germTap(vel::Vec2 p) {
    ToiletPopup& t = toiletPopup;
    // The first living germ under the finger wins, in array order. Whichever it is, the same panel
    // with all five germs opens.
    for (vel::Sprite* germ : t.germs) {
        if (!germ->getBoundingBox().containsPoint(p) || !alive(germ)) continue;
        bathroom::play(common::asset::kTapSound);
        common::lockInput(room, kGermLock);
        // Left in this phase, a tap that comes while the panel is not up falls to the default case
        // in toiletBegan and cannot open a second panel.
        t.phase = kPhaseGermPanel;
        Create_Germs_Popup();
        for (int k = 4; k <= 8; ++k) arrows.hide(k);
        return;
    }
}

void Phase_3::Create_Germs_Popup() {
    ToiletPopup& t = toiletPopup;
    if (!t.popup.layer) return;
    // Each opening starts from nothing, so kills made before the panel was closed do not carry
    // over.
    t.kills = 0;
    // The panel hangs on the popup's layer, not the level's, so closing the popup takes it along.
    vel::Layer* panelLayer = common::openCloseUp(t.popup.layer, t.germPanel, kGermPanelSpec);
    addSprite(panelLayer, common::asset::kDimmer, designPoint(512, 384));
    addSprite(panelLayer, "ph3_mini2_germ_panel.png", designPoint(512, 384));
    t.germPanel.closeButton =
        addSprite(panelLayer, common::asset::kCloseButton, designPoint(807, 582));
    for (int k = 1; k <= 5; ++k) {
        t.panelGerms[k - 1] = addSprite(panelLayer, numbered("pimple_germ_%d_%d.png", k, 1),
                                        designPoint(kPanelGerms[k - 1].x, kPanelGerms[k - 1].y),
                                        kPanelGermFactor[k - 1]);
    }
    PanelGermsActions();
}

// The legs go to fixed points, so repeating them cannot drift. The last leg ends at a design point
// that need not be the start: germ 1 goes from (283, 505) to (753, 505), (283, 250) and (273,
// 515), and its second round sets out from there.
void Phase_3::PanelGermsActions() {
    for (int k = 1; k <= 5; ++k) {
        vel::Sprite* germ = toiletPopup.panelGerms[k - 1];
        if (!germ) continue;
        // The path's targets are taken once, from where the germ stands now.
        const vel::Vec2 p = germ->getPosition();
        vel::ActionPtr path;
        switch (k) {
            case 1:
                path = act::sequence(
                    act::spawn(act::rotateBy(2.0f, 0.0f), act::moveTo(2.0f, p + vel::Vec2{470, 0})),
                    act::moveTo(2.0f, p + vel::Vec2{0, -255}),
                    act::moveTo(2.0f, designPoint(273, 515)));
                break;
            case 2:
                // Only germ 2 spins, one full turn on its first leg, which leaves it upright for
                // the next round. The spawns of germs 1 and 3 turn by 0 degrees.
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
                // The third leg returns to the start, (700, 450), which is also the last target,
                // so the germ rests there for the final 3 s of its 12 s round.
                path =
                    act::sequence(act::moveTo(3.0f, p + vel::Vec2{-410, 0}),
                                  act::moveTo(3.0f, p + vel::Vec2{0, -210}), act::moveTo(3.0f, p),
                                  act::moveTo(3.0f, designPoint(700, 450)));
                break;
        }
        germ->runAction(germFrames(k, 0.2f));
        germ->runAction(act::repeatForever(std::move(path)));
    }
}

void Phase_3::germPanelTap(vel::Vec2 p) {
    ToiletPopup& t = toiletPopup;
    // Closing early forfeits the kills and returns to the germ phase, where a tap can open the
    // panel again. The arrows are only made visible, with no new place given.
    const bool closing = common::tapCloseButton(t.germPanel.closeButton, p, [this] {
        toiletPopup.phase = kPhaseGerms;
        toiletPopup.kills = 0;
        Close_Germs_Popup();
        for (int k = 4; k <= 8; ++k) arrows.at(k)->setVisible(true);
    });
    if (closing) {
        common::lockInput(room, kCloseLock);
        return;
    }
    for (int k = 1; k <= 5; ++k) {
        vel::Sprite* germ = t.panelGerms[k - 1];
        // The alive test keeps a dying germ from being killed twice, so five kills mean five
        // different germs.
        if (germ && germ->getBoundingBox().containsPoint(p) && alive(germ)) {
            killPanelGerm(k);
            return;
        }
    }
}

void Phase_3::killPanelGerm(int k) {
    ToiletPopup& t = toiletPopup;
    vel::Sprite* germ = t.panelGerms[k - 1];
    bathroom::play(common::asset::kTapSound);
    common::lockInput(room, kKillLock);
    // Ends the frames and the path at once, so the germ dies where it stands and no longer passes
    // alive().
    germ->stopAllActions();
    vel::Animation dying;
    dying.frames = {numbered("pimple_germ_%d_3.png", k), numbered("pimple_germ_%d_4.png", k)};
    dying.delayPerUnit = 0.2f;
    // Two frames of 0.2 s and then a shrink of 0.5 s, 0.9 s in all. The sprite stays in its slot
    // at scale 0 until the panel is gone.
    germ->runAction(act::sequence(act::animate(dying), act::easeBackOut(act::scaleTo(0.5f, 0.0f))));
    bathroom::play("germ 2.mp3");
    common::burstAt(spaBurst, germ->getPosition(), common::asset::kParticleSound);
    ++t.kills;
    if (t.kills < 5) return;

    common::lockInput(room, kLastKillLock);
    // Set while the panel is still up; toiletBegan asks about the panel first, so no tool can be
    // picked before it has gone.
    t.phase = kPhaseTools;
    for (vel::Sprite* g : t.germs) {
        // The popup's own germs die with the panel's: without actions they fail alive(), and at
        // scale 0 they are out of sight of the captures for the canvas.
        g->stopAllActions();
        g->setScale(0.0f);
    }
    // The wait lets the last burst show before the panel leaves. The first tool's entry is timed
    // from the same moment, so it starts 0.6 s after the close does.
    scheduleOnce([this](float) { Close_Germs_Popup(); }, 0.5f, "Close_Germs_Popup");
    ToolEntry(1.1f, t.tools[0]);
}

void Phase_3::Close_Germs_Popup() {
    ToiletPopup& t = toiletPopup;
    // The slots are nulled in the callback, not here, and the loops over the panel's germs skip
    // null slots.
    common::closeCloseUp(t.germPanel, [this] { toiletPopup.panelGerms.fill(nullptr); });
}

// ---- the close button ---------------------------------------------------------------------

void Phase_3::toiletCloseButton(vel::Vec2 p) {
    // Progress is wiped before the button's own answer is known, which holds because toiletBegan
    // has already checked that the tap is on an idle button. The rest of the clearing up is in
    // abandonToilet.
    ToiletPopup& t = toiletPopup;
    t.checkpoints.setTouched(0);
    arrows.hide(5);
    bar.set(0.0f);
    bar.slideTo(bathroom::barOutAt());
    const bool closing =
        common::tapCloseButton(t.popup.closeButton, p, [this] { abandonToilet(); });
    if (closing) common::lockInput(room, kCloseLock);
}

void Phase_3::abandonToilet() {
    ToiletPopup& t = toiletPopup;
    // Read before the state is reset on the next line, since the parking of the hit node and the
    // drops further down depends on it.
    const bool toolInHand = holdState == kHeld;
    holdState = kIdle;
    t.grabState = 0;
    t.pullCount = 0;
    t.phase = kPhaseGerms;
    t.kills = 0;
    canvas.clear();
    // Marks the canvas as not captured. Left at 254, the next visit's first stroke would skip the
    // capture and wipe an empty canvas.
    room->setOpacity(255);
    for (int k = 1; k <= 4; ++k) {
        vel::Sprite* tool = t.tools[k - 1];
        if (!tool) continue;
        // A flight home or an entry still under way would bring the tool back into the room.
        tool->stopAllActions();
        // The tools outlive the popup in the level layer, so they are sent out of view here and
        // replaced at the next visit.
        tool->setPosition(bathroom::toiletToolWaitingAt(k));
    }
    if (toolInHand) {
        // A tool still held (a second finger on the close button) is let go with the popup.
        common::park(hitNode);
        if (t.greenDrops) {
            t.greenDrops->stopSystem();
            common::park(t.greenDrops);
        }
    }
    for (int k = 4; k <= 8; ++k) arrows.hide(k);
    Close_Toilet_Popup();
    arrows.show(1, bathroom::toiletArrowAt());
}

void Phase_3::Close_Toilet_Popup() {
    ToiletPopup& t = toiletPopup;
    // The pointers are cleared in the callback given to closeCloseUp. The tools and green drops
    // are left out because they hang on the level layer; removeToiletTools deals with them.
    common::closeCloseUp(t.popup, [this] {
        ToiletPopup& gone = toiletPopup;
        // Everything in the popup went with it.
        gone.germPanel = {};
        gone.germs.fill(nullptr);
        gone.panelGerms.fill(nullptr);
        gone.pump = nullptr;
        gone.hand = {};
        gone.water1 = gone.water2 = nullptr;
        gone.dirtLayer = gone.yellowDirt = gone.liquid = nullptr;
        gone.checkpoints.forget();
    });
}
