/*
 * Drives the oven close-up, where two kinds of step alternate: rubbing dirt away and moving knobs.
 * build() wires the tool panel, the bin trip for the broken knobs and the door's tap target, and
 * callbacks then carry the game on. The towel's exit frees the broken knobs, the last of them in
 * the bin brings the first new knob, and fitted() leads through both new knobs to the door.
 * doorOpens() swaps the tool set for the spray and the sponge, and the sponge's exit closes the
 * close-up. The tool index is shared with the level's other close-ups, so handOver() resets it for
 * the next one.
 */
#include "OvenClose.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "kitchen/KitchenClean.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace kitchen {

namespace {

// Each place serves both the broken knob and the ghost of its replacement, so a new knob ends up
// exactly where the old one was.
constexpr vel::Vec2 kKnobPlaces[2] = {{735, 433}, {736, 348}};
constexpr vel::Vec2 kSpongeDirts[3] = {{493, 328}, {233, 349}, {359, 365}};
// The hint hand is itself the door's tap target, so moving this point also moves the spot where
// the tap is taken.
constexpr vel::Vec2 kDoorHint{599, 386};

}  // namespace

void OvenClose::build() {
    if (isOpen()) return;
    // The index lives in the level and may hold another close-up's last tool, so it is set before
    // the panel is given a pointer to it.
    level_.popupToolIndex = kTowel;
    vel::Layer* popup = open(&level_, closeUpSpec());
    // Must precede the two set-ups below, which copy the dirt and knob pointers.
    buildNodes(popup);
    setUpTools(popup);
    setUpKnobs(popup);
    doorTap.setup({.nodes = {level_.hintHand}, .needs = common::pick::kInBox, .sound = nullptr});
    // The target is the hint hand, which other steps of the level use too; unarmed, it can't open
    // the door before both new knobs are in.
    doorTap.arm(false);
    doorTap.onTap = [this](int) { doorOpens(); };
    routes.otherwise({&panel, &knobs, &doorTap});
    startOpening();
}

void OvenClose::buildNodes(vel::Node* popup) {
    addFramePicture();
    addSidePanel();
    const layout::NodeLook active = layout::withOpacity(common::kTakeable);
    const NodeRow inside[] = {
        {&picture, popup, "Popup_Oven.png", {433, 348}},
        {&sprayDirt,
         popup,
         "Ovn_Popup_Inner_SpreyDirt.png",
         {361, 413},
         layout::byUniform(),
         0,
         active},
    };
    layout::addNodes(inside);
    layout::addFamily({spongeDirts, popup, "Ovn_Popup_Inner_Sponge_Dirt_%d.png", kSpongeDirts,
                       layout::byUniform(), 0, active});
    layout::addNode({&door, popup, "Oven_Popup_Door_1.png", {329, 323}});
    for (int k = 1; k <= 2; ++k) {
        const vel::Vec2 at = kKnobPlaces[k - 1];
        // The ghosts start hidden and pulse between two tints; picking up the matching new knob
        // shows its ghost as the place to aim for.
        vel::Sprite* ghost = layout::addNode({&knobGhosts[static_cast<std::size_t>(k - 1)],
                                              popup,
                                              {"Ovn_Popup_Use_Btn_%d.png", k},
                                              {at.x, at.y},
                                              layout::byUniform(),
                                              0,
                                              {.opacity = common::kGhost, .hidden = true}});
        ghost->runAction(act::repeatForever(
            act::sequence(act::tintTo(0.5f, 150, 200, 220), act::tintTo(0.5f, 150, 150, 150))));
        // Built with the used mark, so the broken knobs can't be taken until the towel's exit
        // marks them takeable.
        layout::addNode({&brokenKnobs[static_cast<std::size_t>(k - 1)],
                         popup,
                         {kBrokenKnobs, k},
                         {at.x, at.y},
                         layout::byUniform(),
                         0,
                         layout::withOpacity(common::kUsed)});
    }
    layout::addNode(
        {&mainDirt, popup, "Ovn_Popup_Main_Dirt.png", {436, 432}, layout::byUniform(), 0, active});
}

void OvenClose::setUpTools(vel::Node* popup) {
    panel.setup({.frame = &level_.frame,
                 .popup = popup,
                 .index = &level_.popupToolIndex,
                 .z = 4,
                 .copyZ = 4});
    panel.add(
        {.tool = {.picture = common::asset::kTowel,
                  .rest = {942, 530},
                  .spec = view::copySpec(rubbing(3, common::asset::kWebClean, level_.webClean))},
         .copy = common::asset::kTowel},
        {mainDirt});
    // The new knobs: carried by copies, each fitted onto its own ghost (the hit node plays no
    // part).
    const common::RubToolSpec knob = view::copySpec({.grip = {.toolOffset = {0, 50}},
                                                     .fingerFloor = kFloor,
                                                     .rub = view::rubRule(3),
                                                     .everySpot = true,
                                                     .doneBeforeClean = false,
                                                     .silencesAtEnd = false});
    // The order of the add() calls gives the tools their numbers: towel 1, knobs 2 and 3, spray 4,
    // sponge 5. The loops in doorOpens() and poppedIn() rely on the spray and the sponge coming
    // last and side by side.
    panel.add({.tool = {.picture = "Ovn_Popup_Panel_Btn_1.png",
                        .rest = {944, 350},
                        .spec = knob,
                        .ringDelay = -1.0f},
               .copy = "Ovn_Popup_Use_Btn_1.png"});
    panel.add({.tool = {.picture = "Ovn_Popup_Panel_Btn_2.png",
                        .rest = {944, 180},
                        .spec = knob,
                        .ringDelay = -1.0f},
               .copy = "Ovn_Popup_Use_Btn_2.png"});
    // The spray takes over the towel's rest place, and the sponge's is almost that of the first
    // knob. The two sets therefore must not be in view together.
    panel.add({.tool = {.picture = kSprayPanelPicture,
                        .rest = {942, 530},
                        .spec = view::copySpec(
                            spraySpec({.toolOffset = {0, -30}, .hitOffset = {-60, 80}}, 3)),
                        .ringDelay = 0.0f},
               .copy = common::asset::kSprayTool},
              {sprayDirt});
    panel.add(
        {.tool = {.picture = "Popup_Sponge_PanelTool.png",
                  .rest = {936, 368},
                  .spec = view::copySpec(rubbing(3, common::asset::kSpongeRub, level_.spongeRub))},
         .copy = kSpongePicture},
        {spongeDirts.begin(), spongeDirts.end()});
    // Needed before the mist and the bubbles, which hang on the carried copies.
    panel.makeCopies();
    // Tools 4 and 5 wait out of sight until the door opens.
    panel.tool(kSpray)->setVisible(false);
    panel.tool(kSponge)->setVisible(false);
    spray = addSprayMist(panel.carried(kSpray));
    panel.row(kSpray).effect = spray;
    // The sponge's bubbles run from a second after the building on.
    bubbles = addSpongeBubbles(panel.carried(kSponge), 1.0f);
    panel.bring(kTowel, 0.5f);

    panel.onPick = [this](int t) {
        // The subtraction turns a tool number into an array index: kKnob1 gives 0, kKnob2 gives 1.
        if (t == kKnob1 || t == kKnob2)
            knobGhosts[static_cast<std::size_t>(t - kKnob1)]->setVisible(true);
    };
    panel.onDrag = [this](int t, const common::Finger&) {
        // fitted() answers true for both knobs even when nothing was fitted, so that a dragged
        // knob never rubs at spots; the other tools fall through to the rubbing.
        if (!fitted(t)) panel.tools.rubSpots(t);
    };
    panel.onClean = [this](int t, vel::Sprite*) {
        if (t == kTowel) level_.dustPuff.stop();
    };
    panel.beforeExit = [this](int t) {
        if (t == kSpray) {
            // Two praises, the first cut at once by the silence: one is heard.
            level_.Random_Vocal();
            vel::Audio::instance().stopAllEffects();
        }
        if (t == kSponge) vel::Audio::instance().stopAllEffects();
        if (t == kSpray || t == kSponge) panel.tool(t)->stopAllActions();
    };
    panel.onRelease = [this](int t) {
        if (t == kKnob1 || t == kKnob2)
            knobGhosts[static_cast<std::size_t>(t - kKnob1)]->setVisible(false);
    };
    panel.afterExit = [this](int t) { exited(t); };
}

void OvenClose::setUpKnobs(vel::Node* popup) {
    knobs.setup(level_.frame, {.dustbin = level_.dustbin,
                               .items = {brokenKnobs.begin(), brokenKnobs.end()},
                               .copies = {level_.knobCopies.begin(), level_.knobCopies.end()},
                               .space = popup,
                               .holdOffset = {0, 50},
                               .fingerFloor = kFloor,
                               .heldZ = 0});
    // A knob once taken draws over the whole close-up, also when it is put back.
    knobs.onPick = [this](int k) {
        brokenKnobs[static_cast<std::size_t>(k - 1)]->setGlobalZOrder(5.0f);
    };
    knobs.onDrop = [this](int k) {
        // The cleaned mark replaces the takeable one, so a knob that has gone into the bin no
        // longer counts as one to take.
        brokenKnobs[static_cast<std::size_t>(k - 1)]->setOpacity(common::kCleaned);
    };
    knobs.onAllIn = [this] { panel.bring(kKnob1, 0.5f); };
}

// Tests the carried knob against its own ghost on each drag. Overlapping bounding boxes are
// enough, so the knob needn't be centred. True means that the drag was dealt with here, not that
// the knob went in.
bool OvenClose::fitted(int t) {
    if (t != kKnob1 && t != kKnob2) return false;
    vel::Sprite* ghost = knobGhosts[static_cast<std::size_t>(t - kKnob1)];
    // A ghost that is already takeable has been filled, so further drags do nothing and can't
    // repeat the praise or bring the next tool twice.
    if (!panel.carried(t)->getBoundingBox().intersectsRect(ghost->getBoundingBox()) ||
        common::isTakeable(ghost)) {
        return true;
    }
    panel.fitted(t);
    ghost->setVisible(true);
    common::markTakeable(ghost);
    // The endless tint has to end before the white is set, or it would colour the fitted knob
    // again.
    ghost->stopAllActions();
    ghost->setColor(vel::Color3B::white());
    level_.frame.burstAt(level_.frame.levelPoint(ghost));
    level_.Random_Vocal();
    if (t == kKnob1) {
        panel.bring(kKnob2, 0.5f);
        return true;
    }
    // Only the second knob gets here, since the first returned above after bringing it.
    doorTap.arm(true);
    level_.showHint(common::designPoint(kDoorHint));
    return true;
}

void OvenClose::doorOpens() {
    // Comes first so that another tap can't restart the spray's entry.
    doorTap.arm(false);
    level_.hintHand->setVisible(false);
    // The hand is moved away as well as hidden, as it serves as a tap target.
    common::park(level_.hintHand);
    fx::play(common::asset::kDoorOpenSound);
    door->setTexture("Oven_Popup_Door_2.png");
    // The towel and the knobs shrink away; the spray and the sponge grow in.
    for (int t = kTowel; t < kSpray; ++t) panel.tool(t)->setScale(0.0f);
    // Both tools start from scale 0, so the growth is seen whatever scale they had before.
    for (int t = kSpray; t <= kSponge; ++t) {
        panel.tool(t)->setScale(0.0f);
        panel.tool(t)->runAction(act::easeBackOut(act::scaleTo(0.1f, 1.0f)));
    }
    panel.bring(kSpray, 0.5f);
}

void OvenClose::exited(int t) {
    switch (t) {
        case kTowel:
            for (int k = 1; k <= 2; ++k) {
                vel::Sprite* knob = brokenKnobs[static_cast<std::size_t>(k - 1)];
                common::markTakeable(knob);
                level_.frame.rings.showAt(k, level_.frame.levelPoint(knob), kRingDelay);
            }
            // No callback is passed because the marks and rings are already set above; the fridge
            // does that work inside its callback instead.
            knobs.enter(nullptr);
            break;
        case kSpray:
            panel.bring(kSponge, 0.5f);
            break;
        case kSponge:
            panel.carried(kSponge)->setVisible(false);
            // The sponge ends the work: the door shuts again and the room's oven gets its new
            // picture before close(), so the room is up to date when the close-up goes.
            fx::play(common::asset::kDoorOpenSound);
            door->setTexture("Oven_Popup_Door_1.png");
            level_.oven->setTexture("KClean_Oven_2.png");
            close();
            break;
        // The knobs have no follow-up here, as fitted() has already chosen what comes next.
        default:
            break;
    }
}

void OvenClose::poppedIn() {
    // Tools 4 and 5 are shown at scale 0: still out of sight until the door opens.
    dimmer()->runAction(act::sequence(act::delay(2.0f), act::call([this] {
                                          // This has to run before the door is opened; any later,
                                          // it would shrink the spray and the sponge after they
                                          // had grown in.
                                          for (int t = kSpray; t <= kSponge; ++t) {
                                              panel.tool(t)->setScale(0.0f);
                                              panel.tool(t)->setVisible(true);
                                          }
                                      })));
}

void OvenClose::handOver() {
    applianceDone(level_, level_.oven, {level_.oven});
    level_.showHint(common::designPoint(852, 471));
    // Makes the next close-up reachable, with the hint shown just before.
    level_.armFridgeTap();
    // FridgeClose::build() doesn't set the shared index itself and expects to find the towel's
    // number, 1, in it.
    panel.setIndex(kTowel);
}

}  // namespace kitchen
