// The dish-washing level's creation: the sink and tap, the bottle and sponge waiting to the right,
// the two baskets with the seven dishes and the five rack slots, the basin's plate, dirt, soap and
// foam, the dustbin waiting to the left, the particle systems, the arrow and the hint hand.
#include <cstdio>
#include <string>

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/LevelFrame.hpp"
#include "dishes/phase_4_Detail.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;

namespace dishes {

namespace {

// Centres in design coordinates. Dishes are numbered from 1 and the table from 0, so dish 6 is
// entry 5, {830, 300}.
constexpr vel::Vec2 kDishHomes[7] = {{793, 310}, {788, 329}, {813, 344}, {804, 363},
                                     {785, 368}, {830, 300}, {813, 272}};
constexpr vel::Vec2 kRackPlaces[5] = {{722, 395}, {760, 404}, {812, 412}, {865, 427}, {899, 431}};

}  // namespace

// n must lie in 1 to 7, as it indexes the table directly. missLeftover also sends a dropped dish
// back to this point.
vel::Vec2 dishHome(int n) {
    const vel::Vec2 p = kDishHomes[n - 1];
    return designPoint(p.x, p.y);
}

// n must lie in 1 to 5. This is where slot n rests once the clean basket has slid in.
vel::Vec2 rackPlace(int n) {
    const vel::Vec2 p = kRackPlaces[n - 1];
    return designPoint(p.x, p.y);
}

// Width and height get separate factors, so a picture can be stretched unevenly. Nodes made with
// this scale need it again as their resting scale in bounce.
common::Scale2 customScale(float factor) {
    return {CustomScaleX * common::winScaleX() * factor,
            CustomScaleY * common::winScaleY() * factor};
}

// The move is relative: a slide out and a slide back cancel exactly if both run to their end. A
// slide cut short would leave the node displaced for the rest of the level.
vel::ActionPtr slideX(float dx, float seconds) {
    return act::moveBy(seconds, {dx, 0.0f});
}

void playSound(const char* file) {
    vel::Audio::instance().playEffect(file);
}

vel::ActionPtr toolSound() {
    return act::call([] { playSound(common::asset::kToolEntrySound); });
}

// Swells to 110% and settles within 0.3 seconds. The end value is absolute, so rest must be the
// scale the node was built with, or the node keeps a wrong size.
vel::ActionPtr bounce(common::Scale2 rest) {
    return act::sequence(act::scaleTo(0.15f, 1.1f * rest.x, 1.1f * rest.y),
                         act::scaleTo(0.15f, rest.x, rest.y));
}

}  // namespace dishes

namespace {

constexpr common::LevelFrame kFrame{"PlateCleanView", "Level4", "Lid.4", 10, 2.0, "dishes"};

std::string numbered(const char* format, int n) {
    // A result longer than 63 characters would be cut. The names made here are short:
    // "p4_dirty_dish_7.png" has 19.
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

vel::Sprite* addSprite(vel::Node* parent, const std::string& picture, vel::Vec2 at,
                       common::Scale2 scale, int z = 0) {
    vel::Sprite* s = vel::Sprite::create(picture);
    common::setScale(s, scale);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

common::Scale2 uniform(float factor = 1.0f) {
    const float d = common::designScale() * factor;
    return {d, d};
}

common::Scale2 window() {
    return {common::winScaleX(), common::winScaleY()};
}

// 1024 to the right of a resting place, from where the node slides in.
vel::Vec2 offRight(float x, float y) {
    return designPoint(x, y) + vel::Vec2{dishes::kSlide, 0.0f};
}

}  // namespace

vel::Scene* phase_4_plates_cleaning::createScene() {
    return common::makeLevelScene<phase_4_plates_cleaning>();
}

// Returning false stops the build before any sprite exists, so later code can rely on panel being
// set. The background is also the node on which the touch handlers look up the input lock.
bool phase_4_plates_cleaning::init() {
    if (!vel::Layer::init()) return false;
    panel = common::beginLevel(this, kFrame);
    if (!panel) return false;
    background = addSprite(this, "p4_bg.png", designPoint(512, 384), uniform());
    create_playarea();
    buildEffects();
    // Input is bound last, when the nodes used by the touch handlers have been built.
    common::bindLevelInput(this);
    return true;
}

void phase_4_plates_cleaning::onKeyReleased(vel::KeyCode) {}

void phase_4_plates_cleaning::create_playarea() {
    buildSink();
    buildBasketsAndDishes();
    buildBasin();
    // With entryStep at 1 this starts dirtyBasketIn, which runs actions on basketFront from
    // buildBasin and on the dishes, so both builders must come first. The hint hand is built
    // later, in buildEffects, which works because the hint waits behind the slide's delays.
    tool_entry();
    buildBin();
}

void phase_4_plates_cleaning::buildSink() {
    const float d = common::designScale();
    basin = addSprite(this, "p4_basin.png", designPoint(523, 295), uniform());
    basinWater =
        addSprite(this, "p4_basin_water.png", designPoint(416, 288), dishes::customScale());
    // The water breathes unseen from the start. waterOn fades it in, and it stays until
    // countCleanDish fades it out after the fifth dish.
    basinWater->setOpacity(0);
    // Both breaths are uniform, so after the first one the water's two scales are equal.
    basinWater->runAction(act::repeatForever(
        act::sequence(act::scaleTo(2.0f, 0.85f * d), act::scaleTo(2.5f, d), act::delay(0.4f))));
    tap = addSprite(this, "p4_tap.png", designPoint(529, 607), uniform());
    bottleShadow = addSprite(this, "Spray_Shedow.png", designPoint(790, 287), uniform());
    // The shadow already stands at its resting place, so it stays hidden until dirtyBasketOut has
    // brought the bottle in.
    bottleShadow->setVisible(false);
    // The bottle later comes in by a relative slide, so this start must be exactly kSlide to the
    // right of its rest. The sponge is moved to an absolute point instead.
    bottle = addSprite(this, "p4_liquid_panle.png", offRight(793, 406), uniform());
    sponge = addSprite(this, "p4_sponge.png", offRight(786, 302), uniform());
    spongeBubbles = vel::ParticleSystem::create("Buble.plist");
    common::setScale(spongeBubbles, uniform(1.3f));
    // As a child of the sponge the bubbles follow it without further code, and their position
    // below is in the sponge's own space.
    sponge->addChild(spongeBubbles, -1);
    spongeBubbles->setPosition(100.0f, 45.0f);
}

void phase_4_plates_cleaning::buildBasketsAndDishes() {
    dirtyBasket = addSprite(this, "p4_basket_dirty.png", offRight(814, 312), dishes::customScale());
    cleanBasketBack =
        addSprite(this, "p4_basket_clean_1.png", offRight(810, 345), dishes::customScale());
    const std::string dishPicture = "p4_dirty_dish_%d.png";
    for (int n = 1; n <= 7; ++n) {
        vel::Sprite* dish = vel::Sprite::create(numbered(dishPicture.c_str(), n));
        common::setScale(dish, dishes::customScale());
        dish->setOpacity(255);
        addChild(dish, 2);
        dishes[n - 1] = dish;
        // Dishes 6 and 7 end in the dustbin unwashed, so they get neither a rack slot nor a dirt
        // overlay.
        if (n > 5) continue;
        vel::Sprite* slot = vel::Sprite::create(numbered(dishPicture.c_str(), n));
        common::setScale(slot, window());
        // Lower numbers lie in front: slot 1 gets z 5 and slot 5 gets z 1.
        addChild(slot, 6 - n);
        slot->setVisible(false);
        // The plate's flight in dragPlate also ends at -90 degrees, so the slot shown in its place
        // has the same angle.
        slot->setRotation(-90.0f);
        rackSlots[n - 1] = slot;
        vel::Sprite* dirt = vel::Sprite::create("p4_dirt_plate.png");
        dish->addChild(dirt, 2);
        dirtOverlays[n - 1] = dirt;
    }
    // Dishes 6 and 7 lie under the five to be washed.
    dish(7)->setLocalZOrder(1);
    dish(6)->setLocalZOrder(1);
    for (int n = 1; n <= 7; ++n) {
        // One kSlide to the right of home, so that the slide in dirtyBasketIn ends exactly at
        // dishHome(n).
        dish(n)->setPosition(dishes::dishHome(n) + vel::Vec2{dishes::kSlide, 0.0f});
    }
    for (int n = 1; n <= 5; ++n) {
        rackSlot(n)->setPosition(dishes::rackPlace(n));
        // The slots wait off to the right with the clean basket. dragPlate reads their current
        // position, so a plate can meet its slot at the rack place only after cleanBasketIn.
        rackSlot(n)->setPosition(rackSlot(n)->getPosition() + vel::Vec2{dishes::kSlide, 0.0f});
        const vel::Size size = dish(n)->getContentSize();
        // In the dish's own space: centred across, 68 below the top edge. A picture 200 wide and
        // 180 high would give (100, 112).
        dirtOverlays[n - 1]->setPosition(size.width / 2.0f, size.height - 68.0f);
    }
}

void phase_4_plates_cleaning::buildBasin() {
    const float d = common::designScale();
    basinPlate =
        addSprite(this, "p4_dirty_dish_1.png", designPoint(387, 236), dishes::customScale());
    // pickPlate accepts the plate only when it is visible and at opacity 255, so its opacity
    // doubles as a ready mark: waterOff and dragPlate set 254 to refuse a pick.
    basinPlate->setVisible(false);
    const char* foamPicture = "bubble_plate_image.png";
    foams[0] = addSprite(this, foamPicture, designPoint(439, 235), dishes::customScale(0.8f), 3);
    foams[0]->setRotation(5.0f);
    foams[1] = addSprite(this, foamPicture, designPoint(333, 236), dishes::customScale(0.75f), 3);
    foams[1]->setRotation(3.0f);
    // rubDish adds 2 per counted rub, so from 0 the foam would be full after 128 rubs. rubDone
    // sets it to 255 in any case.
    for (vel::Sprite* foam : foams) foam->setOpacity(0);
    plateDirt =
        addSprite(this, "p4_dirt_plate.png", designPoint(387, 236), dishes::customScale(), 2);
    // The sponge's rule needs at least 100 to count a rub, so nothing can be rubbed off while the
    // dirt stands at 0.
    plateDirt->setOpacity(0);
    tapWater =
        common::addStoppedSystem(this, "TapWater.plist", designPoint(460, 626), 3, uniform(1.1f));
    // Shares the dirty basket's place but lies at z 3, so the dishes at z 1 and 2 sit between the
    // basket's back and front.
    basketFront =
        addSprite(this, "p4_basket_dirty_front.png", offRight(814, 312), dishes::customScale(), 3);
    // z 10 puts the front over the rack slots at z 1 to 5. Pictures 1 and 2 are the pair that
    // plateInRack sets for a count of 0.
    cleanBasketFront =
        addSprite(this, "p4_basket_clean_2.png", offRight(810, 345), dishes::customScale(), 10);
    // At scale 0 the soap cannot be seen until something enlarges it; rubDish then shrinks it by
    // 0.005 per counted rub.
    soapPuddle = addSprite(this, "dishliquid.png", designPoint(389, 237), {0.0f, 0.0f}, 2);
    drops = addSprite(this, "p4_drops.png", designPoint(407, 475), uniform(), 2);
    drops->setOpacity(0);
    const common::Scale2 bubbleScale{1.1f * d, 1.0f};
    rubBubbles[0] = common::addStoppedSystem(this, "bubblesSoap (4).plist", designPoint(262, 314),
                                             0, bubbleScale);
    rubBubbles[1] = common::addStoppedSystem(this, "bubblesSoap (4).plist", designPoint(429, 305),
                                             0, bubbleScale);
}

void phase_4_plates_cleaning::buildBin() {
    binLayer = vel::Layer::create();
    addChild(binLayer);
    // Only the layer is moved, so the children keep their final design positions in its space. If
    // designPoint gives the bin x 74, it waits at 74 - 1024 = -950 until countCleanDish slides the
    // layer back.
    binLayer->setPositionX(binLayer->getPositionX() - dishes::kSlide);
    bin = addSprite(binLayer, common::asset::kDustbin, designPoint(74, 474), common::layoutScale());
    for (int n = 6; n <= 7; ++n) {
        vel::Sprite* fall = addSprite(binLayer, numbered("p4_dirty_dish_%d.png", n),
                                      designPoint(90, 595), common::layoutScale(0.7f), 2);
        fall->setVisible(false);
        // Dish 6 goes to entry 0 and dish 7 to entry 1.
        binDishes[static_cast<std::size_t>(n - 6)] = fall;
    }
    binFront = addSprite(binLayer, common::asset::kDustbinFront, designPoint(74, 474),
                         common::layoutScale(), 2);
}

void phase_4_plates_cleaning::buildEffects() {
    // One burst serves the whole level: it waits at the parking point and is moved to the spot
    // before each restart.
    burst = common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 105);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
    arrows.create(this, 1, 100);
    // Hiding leaves the position alone, so the arrow can be placed in advance and merely made
    // visible later, as pickLeftover does.
    arrow()->setPosition(designPoint(dishes::kArrowOverBasin.x, dishes::kArrowOverBasin.y));
    arrows.hide(1);
    hand.create(this, common::kParkingPoint, common::layoutScale(0.6f), 50);
}

// ---- voice-over and the panel ---------------------------------------------------------------

namespace {

// Each rung draws a fresh rand(): "amzing.mp3" 1/2, "GOOD_JOB.mp3" 1/4 (two rungs), "owsome.mp3"
// 1/20, "perfect.mp3" 1/30, "Well_Done.mp3" 1/6.
constexpr common::PraiseRung kDishesRungs[] = {{2, "amzing.mp3"},
                                               {3, "GOOD_JOB.mp3"},
                                               {4, "GOOD_JOB.mp3"},
                                               {5, "owsome.mp3"},
                                               {6, "perfect.mp3"}};
// The fallback plays when all five rungs fail: 1/2 * 2/3 * 3/4 * 4/5 * 5/6 = 1/6.
constexpr common::PraiseLadder kDishesPraise{kDishesRungs, "Well_Done.mp3"};

}  // namespace

void phase_4_plates_cleaning::play_vocal() {
    praise.play(kDishesPraise);
}

void phase_4_plates_cleaning::MenuButtonAction() {
    panel->HighLightButton();
}

// ---- helpers --------------------------------------------------------------------------------

void phase_4_plates_cleaning::hintPath(vel::Vec2 from, vel::Vec2 to) {
    // Both points are raw design coordinates. A point already passed through designPoint would be
    // converted twice.
    hand.path(designPoint(from.x, from.y), designPoint(to.x, to.y));
}

// Takes a raw design point too, such as kArrowOverBasin.
void phase_4_plates_cleaning::showArrowAt(vel::Vec2 at) {
    arrows.show(1, designPoint(at.x, at.y));
}

// The flag must match how the item was built: customScale for the dishes, uniform for the bottle
// and sponge. The bounce ends on the chosen scale, so a mismatch would resize the item.
void phase_4_plates_cleaning::grabScale(vel::Sprite* item, bool layoutScaled) {
    item->runAction(dishes::bounce(layoutScaled ? dishes::customScale() : uniform()));
}
