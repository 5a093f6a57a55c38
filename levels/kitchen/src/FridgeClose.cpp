/*
 * Drives the fridge close-up as a chain of callbacks in which each finished step starts the next.
 * build() makes the sprites and wires them into the tap targets, the bin trip, the tool panel and
 * the carry. From there doorOpens() releases the waste, the last fruit brings the towel, exited()
 * leads from tool to tool and then to the things, and thingPlaced() counts these until the closing
 * tap is armed. shuts() calls close(), and handOver() updates the room and ends the level. Opacity
 * doubles as a sprite's state mark, so changing one can change whether the sprite may be taken.
 */
#include "FridgeClose.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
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

constexpr vel::Vec2 kTowelDirts[6] = {{584, 560}, {590, 394}, {586, 252},
                                      {762, 539}, {778, 316}, {774, 181}};
constexpr vel::Vec2 kSprayDirts[6] = {{578, 481}, {591, 317}, {586, 167},
                                      {771, 599}, {755, 396}, {758, 256}};
constexpr vel::Vec2 kSpongeDirts[5] = {{547, 477}, {614, 488}, {533, 302}, {642, 322}, {554, 161}};
constexpr vel::Vec2 kFruitPlaces[9] = {{523, 525}, {619, 526}, {522, 364}, {519, 200}, {591, 357},
                                       {654, 338}, {636, 198}, {587, 193}, {647, 181}};
// Pairs by index with kFridgePlaces: thing 8 waits on the shelf at (110, 411) and its ghost stands
// at (729, 306). Reordering one table without the other sends things to the wrong places. The
// first seven entries form the first group, the last seven the second.
constexpr vel::Vec2 kShelfPlaces[14] = {{112, 561}, {260, 561}, {275, 409}, {112, 404}, {263, 194},
                                        {142, 208}, {79, 202},  {110, 411}, {260, 411}, {114, 235},
                                        {73, 542},  {140, 542}, {233, 542}, {294, 542}};
constexpr vel::Vec2 kFridgePlaces[14] = {{522, 525}, {624, 525}, {639, 368}, {525, 362}, {641, 196},
                                         {574, 206}, {511, 204}, {729, 306}, {764, 299}, {791, 304},
                                         {725, 415}, {746, 415}, {768, 412}, {792, 409}};
// Shared by the interior, the door and the door's front, so that the door's open and closed
// pictures can be swapped without moving the node.
constexpr vel::Vec2 kInside{619, 360};

}  // namespace

void FridgeClose::build() {
    // A second call while the close-up is open would add every node again and overwrite the
    // pointers in FridgeParts.
    if (isOpen()) return;
    // The popup tool index stays as the oven's end left it (1).
    vel::Layer* popup = open(&level_, closeUpSpec(1.5f));
    // The nodes come first because the set-ups below copy sprite pointers out of the dirt and
    // fruit arrays, which are still null before this call.
    buildNodes(popup);
    setUpTools(popup);
    setUpThings(popup);
    setUpWaste(popup);
    doorTap.setup(
        {.sound = nullptr, .byPlace = true, .place = common::designRect(496, 303, 50, 150)});
    // The door is built with the used mark and gets the takeable one from a delayed action, so
    // earlier taps are refused. doorOpens() marks it used again, which keeps a second tap from
    // restarting the waste step.
    doorTap.accepts = [this](int) { return common::isTakeable(door); };
    doorTap.onTap = [this](int) { doorOpens(); };
    closeTap.setup(
        {.sound = nullptr, .byPlace = true, .place = common::designRect(730, 466, 100, 90)});
    // This target has no accepts test of its own, so arming is what ties it to the fourteenth
    // thing. Left armed here, it could run shuts() in the middle of the game.
    closeTap.arm(false);
    closeTap.onTap = [this](int) { shuts(); };
    routes.otherwise({&doorTap, &waste, &panel, &carry, &closeTap});
    startOpening();
}

void FridgeClose::buildNodes(vel::Node* popup) {
    addFramePicture();
    addSidePanel();
    const NodeRow back[] = {
        {&fruitPanel, popup, "Fridge_Popup_Fruit_Panel.png", {189, 328}},
        {&interior, popup, "Fridge_Popup_Freez.png", {kInside.x, kInside.y}},
    };
    layout::addNodes(back);
    // The dirts carry the takeable mark from the start but stay invisible until doorOpens() shows
    // them.
    const layout::NodeLook hiddenDirt{.opacity = common::kTakeable, .hidden = true};
    layout::addFamily({towelDirts, popup, "Fridge_Popup_TowlDirt_%d.png", kTowelDirts,
                       layout::byUniform(), 6, hiddenDirt});
    layout::addFamily({sprayDirts, popup, "Fridge_Popup_SprayDirt_%d.png", kSprayDirts,
                       layout::byUniform(), 6, hiddenDirt});
    layout::addFamily({spongeDirts, popup, "Fridge_Popup_SpongeDirt_%d.png", kSpongeDirts,
                       layout::byUniform(), 6, hiddenDirt});
    layout::addFamily({fruits, popup, kWasteFruits, kFruitPlaces, layout::byUniform(), 6,
                       layout::withOpacity(common::kUsed)});
    // The closed door at z 10 covers the dirts and fruits at 6 and the ghosts at 4. The front, at
    // 5, lies over the ghosts but under the fruits.
    const NodeRow doors[] = {
        {&door,
         popup,
         "Fridge_Popup_Door_Close.png",
         {kInside.x, kInside.y},
         layout::byUniform(),
         10,
         layout::withOpacity(common::kUsed)},
        {&doorFront,
         popup,
         "Fridge_Popup_Door_Open_Front.png",
         {kInside.x, kInside.y},
         layout::byUniform(),
         5,
         layout::kHidden},
    };
    layout::addNodes(doors);
    // The door answers 2 s after the building.
    door->runAction(act::sequence(act::delay(2.0f), act::fadeTo(0.0f, common::kTakeable)));
}

void FridgeClose::setUpTools(vel::Node* popup) {
    panel.setup({.frame = &level_.frame, .popup = popup, .index = &level_.popupToolIndex});
    // The order of the add() calls must match the Tool enum, since the callbacks below address the
    // tools by those numbers: towel 1, spray 2, sponge 3.
    panel.add(
        {.tool = {.picture = common::asset::kTowel,
                  .rest = {942, 530},
                  .spec = view::copySpec(rubbing(5, common::asset::kWebClean, level_.webClean))},
         .copy = common::asset::kTowel},
        {towelDirts.begin(), towelDirts.end()});
    panel.add({.tool = {.picture = kSprayPanelPicture,
                        .rest = {944, 350},
                        .spec = view::copySpec(
                            spraySpec({.toolOffset = {0, -50}, .hitOffset = {-60, 80}}, 5))},
               .copy = common::asset::kSprayTool},
              {sprayDirts.begin(), sprayDirts.end()});
    panel.add(
        {.tool = {.picture = kSpongePicture,
                  .rest = {944, 180},
                  .spec = view::copySpec(rubbing(5, common::asset::kSpongeRub, level_.spongeRub))},
         .copy = kSpongePicture},
        {spongeDirts.begin(), spongeDirts.end()});
    // Needed before the mist and the bubbles, which are attached to the carried copies.
    panel.makeCopies();
    spray = addSprayMist(panel.carried(kSpray));
    panel.row(kSpray).effect = spray;
    // The sponge's bubbles run from a second after the building on.
    bubbles = addSpongeBubbles(panel.carried(kSponge), 1.0f);

    panel.onPick = [this](int t) {
        if (t == kSpray) panel.carried(kSpray)->setScale(0.8f);
    };
    panel.onClean = [this](int t, vel::Sprite*) {
        if (t == kTowel) level_.dustPuff.stop();
    };
    panel.beforeExit = [this](int t) {
        if (t == kSponge) vel::Audio::instance().stopAllEffects();
        // The spray and the sponge have their panel picture's running actions stopped before they
        // leave; the towel is left alone.
        if (t != kTowel) panel.tool(t)->stopAllActions();
    };
    panel.afterExit = [this](int t) { exited(t); };
}

void FridgeClose::setUpWaste(vel::Node* popup) {
    waste.setup(level_.frame, {.dustbin = level_.dustbin,
                               .items = {fruits.begin(), fruits.end()},
                               .copies = {level_.fruitCopies.begin(), level_.fruitCopies.end()},
                               .space = popup,
                               .holdOffset = {0, 40},
                               .fingerFloor = kFloor,
                               .heldZ = 6});
    // A carried fruit draws over everything; put back, fruit 7 goes under the door's front.
    waste.onPick = [this](int k) {
        fruits[static_cast<std::size_t>(k - 1)]->setGlobalZOrder(20.0f);
    };
    waste.onHome = [this](int k) {
        // Fruits are numbered from 1 and the array from 0, so fruit 7 is fruits[6], the one placed
        // at (636, 198).
        vel::Sprite* fruit = fruits[static_cast<std::size_t>(k - 1)];
        fruit->setGlobalZOrder(0.0f);
        fruit->setLocalZOrder(k == 7 ? 5 : 6);
    };
    waste.onAllIn = [this] { panel.bring(kTowel, 0.5f); };
}

void FridgeClose::setUpThings(vel::Node* popup) {
    layout::addFamily({things,
                       popup,
                       "Fridge_Popup_SetItm_%d.png",
                       kShelfPlaces,
                       layout::byUniform(),
                       10,
                       {.opacity = common::kUsed, .hidden = true}});
    layout::addFamily({ghosts,
                       popup,
                       "Fridge_Popup_SetItm_%d.png",
                       kFridgePlaces,
                       layout::byUniform(),
                       4,
                       {.opacity = common::kGhost, .hidden = true}});
    // The endless tint makes each ghost pulse between two greys. It runs from the building on, and
    // thingPlaced() has to stop it for each filled place.
    for (vel::Sprite* ghost : ghosts) {
        ghost->runAction(act::repeatForever(
            act::sequence(act::tintTo(0.5f, 150, 170, 190), act::tintTo(0.5f, 100, 100, 100))));
    }
    // Only things with the takeable mark can be picked. They are built as used, so the two groups
    // become available when exited() and thingPlaced() mark them.
    carry.setup({.things = {things.begin(), things.end()},
                 .ghosts = {ghosts.begin(), ghosts.end()},
                 .space = popup,
                 .fingerFloor = kFloor,
                 .heldZ = 12,
                 .needs = common::pick::kTakeable});
    carry.onPlaced = [this](int k) { thingPlaced(k); };
}

void FridgeClose::doorOpens() {
    // At its old z of 10 the opened door would still cover the dirts, the fruits and the ghosts.
    door->setLocalZOrder(0);
    level_.hintHand->setVisible(false);
    common::markUsed(door);
    fx::play(common::asset::kDoorOpenSound);
    door->setTexture("Fridge_Popup_Door_Open.png");
    doorFront->runAction(act::sequence(act::delay(0.1f), act::show()));
    for (vel::Sprite* d : towelDirts) d->setVisible(true);
    for (vel::Sprite* d : sprayDirts) d->setVisible(true);
    for (vel::Sprite* d : spongeDirts) d->setVisible(true);
    // The fruits become takeable inside the callback rather than at the tap, so none can be picked
    // before the bin trip has run it.
    waste.enter([this] {
        for (int k = 1; k <= 9; ++k) {
            vel::Sprite* fruit = fruits[static_cast<std::size_t>(k - 1)];
            common::markTakeable(fruit);
            level_.frame.rings.showAt(k, level_.frame.levelPoint(fruit), 0.1f);
        }
    });
}

// Completes the swap from thing to ghost: the thing gets the cleaned mark, and the ghost, in full
// colour, stands for it in the fridge from now on.
void FridgeClose::thingPlaced(int k) {
    vel::Sprite* ghost = ghosts[static_cast<std::size_t>(k - 1)];
    things[static_cast<std::size_t>(k - 1)]->setOpacity(common::kCleaned);
    // Comes before the colour and the bounce: a tint still running would paint over the white, and
    // stopping later would cancel the bounce too.
    ghost->stopAllActions();
    common::markTakeable(ghost);
    ghost->setColor(vel::Color3B::white());
    ghost->runAction(act::sequence(act::scaleTo(0.3f, 1.05f), act::scaleTo(0.3f, 1.0f)));
    level_.frame.burstAt(level_.frame.levelPoint(ghost));
    const int placed = carry.placed();
    // The count can reach 7 only with the whole first group in, because things 8 to 14 are not
    // takeable before this branch. They are things[7] to things[13] and grow together, without the
    // stagger of the first group.
    if (placed == kGroup) {
        level_.Random_Vocal();
        for (std::size_t j = kGroup; j < things.size(); ++j) {
            vel::Sprite* next = things[j];
            next->setScale(0.0f);
            next->setVisible(true);
            common::markTakeable(next);
            next->runAction(act::easeElasticInOut(act::scaleTo(1.0f, 1.0f), 0.3f));
        }
    } else if (placed == 2 * kGroup) {
        level_.Random_Vocal();
        // The hand points into closeTap's rectangle, so the two must be moved together.
        level_.showHint(common::designPoint(810, 474));
        closeTap.arm(true);
    }
}

void FridgeClose::exited(int t) {
    switch (t) {
        case kTowel:
            panel.bring(kSpray);
            break;
        case kSpray:
            panel.bring(kSponge, 0.5f);
            break;
        default:
            // Reached when the sponge has left. The first seven things pop up one after another,
            // thing 1 after 0.1 s and thing 7 after 0.7 s; scale 0 is set before they are shown so
            // that they don't flash at full size.
            panel.carried(kSponge)->setVisible(false);
            for (int k = 1; k <= kGroup; ++k) {
                vel::Sprite* thing = things[static_cast<std::size_t>(k - 1)];
                thing->setScale(0.0f);
                common::markTakeable(thing);
                thing->setVisible(true);
                thing->runAction(act::sequence(act::delay(0.1f * static_cast<float>(k)),
                                               fx::playStep(common::asset::kToolEntrySound),
                                               act::easeBackOut(act::scaleTo(1.0f, 1.0f))));
            }
            break;
    }
}

void FridgeClose::shuts() {
    level_.hintHand->setVisible(false);
    fx::play(common::asset::kDoorCloseSound);
    // Disarmed before close(), so that a second tap can't shut the door twice.
    closeTap.arm(false);
    door->setTexture("Fridge_Popup_Door_Close.png");
    // Back to the z it was built with, over the fridge's contents.
    door->setLocalZOrder(10);
    doorFront->setVisible(false);
    for (vel::Sprite* ghost : ghosts) ghost->setVisible(false);
    level_.frame.burstAt(common::designPoint(565, 390));
    level_.Random_Vocal();
    close();
}

void FridgeClose::poppedIn() {
    vel::Sprite* hand = level_.hintHand;
    // Points the hand at the door; doorOpens() hides it again.
    hand->setPosition(common::designPoint(535, 370));
    hand->runAction(act::sequence(act::delay(1.0f), act::show()));
}

void FridgeClose::handOver() {
    level_.frost->setVisible(true);
    level_.frost->setTexture("KClean_FreezDirt_2.png");
    level_.frame.burstAt(common::designPoint(829, 411));
    level_.Random_Vocal();
    // The level ends a second later; the close-up's layer stays, shrunk to nothing.
    dimmer()->runAction(
        act::sequence(act::delay(1.0f), act::call([this] {
                          // The window's size is read when the delayed call runs, and the final
                          // effect goes to its centre.
                          const vel::Size win = layout::winSize();
                          level_.Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
                      })));
}

}  // namespace kitchen
