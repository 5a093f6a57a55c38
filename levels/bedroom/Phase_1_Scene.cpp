// The bedroom's creation: the room, everything to be tidied, the bucket and dustbin sub-layers,
// the two tools, the hit node, the progress bar, the arrow pool and the particle systems.
#include <cstdio>
#include <string>

#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/Layout.hpp"
#include "common/LevelFrame.hpp"
#include "shell/Globals.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using common::designPoint;

namespace {

// Builds the level's whole node tree once, in init, and keeps a pointer to each node in the
// members that the stage and touch code works on later. Most sprites go through addSprite, which
// picks a picture, a scale and a parent. Pieces needed later are made now too, and wait off
// screen, at scale 0, hidden or transparent. Input is bound last, after the room, the two
// sub-layers, the tools and the effects exist, because the touch handlers use those pointers
// without testing them.
constexpr common::LevelFrame kFrame{"BadRoomView", "Level1", "Lid1", 20, 2.1, "bedroom"};

// The format must take exactly one int. snprintf cuts a longer result to 63 characters and still
// ends it with a zero, so the buffer cannot overflow; numbered("ph1_cleanobj_%d.png", 8) gives
// "ph1_cleanobj_8.png".
std::string numbered(const char* format, int k) {
    char name[64];
    std::snprintf(name, sizeof name, format, k);
    return name;
}

// Design-point offsets in multiples of `I5_Width`, added without the window factor.
vel::Vec2 widthOffset(double x, double y) {
    // The products are worked out in double and narrowed to float only at the end.
    return {static_cast<float>(x * I5_Width), static_cast<float>(y * I5_Width)};
}

// How addSprite scales a new sprite. Zero makes a sprite that is in its place but has no size, so
// it stays unseen until something scales it up.
enum class Form { Uniform, Layout, Zero };

// The scale is set by form, then the place, then the sprite joins its parent. The position is in
// the parent's space, so the same numbers mean the same spot only while the sub-layers stand at
// the level's origin.
vel::Sprite* addSprite(vel::Node* parent, const std::string& picture, vel::Vec2 at, Form form,
                       int z = 0) {
    vel::Sprite* s = vel::Sprite::create(picture);
    switch (form) {
        case Form::Uniform:
            common::setUniformScale(s);
            break;
        case Form::Layout:
            common::setLayoutScale(s);
            break;
        case Form::Zero:
            s->setScale(0.0f);
            break;
    }
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

// Three places for four pictures: the fourth needs an offset that depends on I5_Width, so
// buildRoom works it out itself.
constexpr vel::Vec2 kTiltedAt[3] = {{274, 670}, {374, 672}, {893, 261}};
constexpr vel::Vec2 kTiltedArrow[3] = {{285, 716}, {387, 691}, {910, 363}};
constexpr vel::Vec2 kCobweb[3] = {{751, 428}, {501, 736}, {150, 720}};
constexpr vel::Vec2 kFloorItem[7] = {{137, 365}, {254, 380}, {205, 356}, {375, 162},
                                     {548, 533}, {739, 194}, {957, 497}};
// Entry k is where bucket item k lies in the bucket, while kFloorItem holds where floor item k
// starts in the room.
constexpr vel::Vec2 kBucketItem[7] = {{214, 78},  {221, 86},  {208, 90}, {214, 117},
                                      {205, 107}, {205, 122}, {238, 131}};
constexpr vel::Vec2 kDustbinItem[7] = {{491, 207}, {599, 124}, {192, 425}, {629, 245},
                                       {634, 199}, {499, 146}, {407, 352}};

vel::Vec2 dp(vel::Vec2 p) {
    return designPoint(p.x, p.y);
}

}  // namespace

vel::Scene* Phase_1::createScene() {
    return common::makeLevelScene<Phase_1>();
}

// A false return from the base layer or a null panel stops creation before any bedroom node is
// made. The build steps then run in a fixed order, since the tools and effects are laid over the
// room and the sub-layers.
bool Phase_1::init() {
    if (!vel::Layer::init()) return false;
    panel = common::beginLevel(this, kFrame);
    if (!panel) return false;
    buildRoom();
    buildBucketAndDustbin();
    buildTools();
    buildEffects();
    common::bindLevelInput(this);
    return true;
}

void Phase_1::onKeyReleased(vel::KeyCode) {}

void Phase_1::buildRoom() {
    room = addSprite(this, "phase_1_bg.png", designPoint(512, 384), Form::Uniform);
    brokenGlass = addSprite(this, "ph1_brokenglass.png", designPoint(855, 621), Form::Uniform);
    floorDust = addSprite(this, "ph1_floordust.png", designPoint(635, 183), Form::Uniform);
    // Opacity doubles as the state of the dirt: 255 is untouched, and mopDone sets 0 when the
    // floor is finished.
    floorDust->setOpacity(255);
    for (int k = 1; k <= 4; ++k) {
        // k counts from 1 to match the picture names, so the tables are read at k - 1. For k = 4
        // the table has no entry and the place is (622, 343) plus 0.2 and 0.1 of I5_Width.
        const vel::Vec2 at =
            k <= 3 ? dp(kTiltedAt[k - 1]) : designPoint(622, 343) + widthOffset(0.2, 0.1);
        tilted[k - 1] = addSprite(this, numbered("ph1_unstableimg_%d.png", k), at, Form::Layout);
        tilted[k - 1]->setOpacity(255);
        // There are only three cobwebs, so the fourth pass must not touch cobwebs or kCobweb.
        if (k <= 3) {
            cobwebs[k - 1] = addSprite(this, "ph1_spider.png", dp(kCobweb[k - 1]), Form::Layout);
            cobwebs[k - 1]->setOpacity(255);
        }
    }
    phoneStand = addSprite(this, "ph1_mobile_stand.png", designPoint(248, 485), Form::Layout);
    pillow = addSprite(this, "ph1_pillow.png", designPoint(94, 181), Form::Layout);
    pillowInHand = addSprite(this, "ph1_pillow_Use.png", common::kParkingPoint, Form::Layout);
    toy = addSprite(this, "ph1_stableimg_5.png", designPoint(719, 553), Form::Layout);
    book = addSprite(this, "ph1_book1.png", designPoint(728, 253), Form::Layout);
    bedsheet = addSprite(this, "ph1_chadar.png", designPoint(617, 156), Form::Layout);
    wallHole = addSprite(this, "ph1_wall_break.png", designPoint(613, 437), Form::Uniform);
    // Replaces the plain uniform scale that addSprite has just given the hole with one a hundredth
    // smaller.
    common::setUniformScale(wallHole, 0.99f);
    drawer = addSprite(this, "ph1_bgDrawer.png", designPoint(448, 576), Form::Uniform);
}

void Phase_1::buildBucketAndDustbin() {
    bucketLayer = vel::Layer::create();
    // The bucket's layer is at z 1 and the dustbin's at z 0, so the bucket and its items are drawn
    // over the dustbin's.
    addChild(bucketLayer, 1);
    // The bucket starts far off to the left at x -806, but its front is made at x 218, where the
    // bucket will stand, and is only hidden.
    bucket = addSprite(bucketLayer, "ph1_bucket.png", designPoint(-806, 130), Form::Layout);
    bucketFront =
        addSprite(bucketLayer, "ph1_bucket_front.png", designPoint(218, 130), Form::Layout, 2);
    bucketFront->setVisible(false);

    dustbinLayer = vel::Layer::create();
    addChild(dustbinLayer, 0);
    dustbin =
        addSprite(dustbinLayer, common::asset::kDustbin, designPoint(-806, 130), Form::Layout);
    dustbinFront = addSprite(dustbinLayer, common::asset::kDustbinFront, designPoint(-806, 130),
                             Form::Layout, 2);

    shelfBook = addSprite(this, "ph1_book2.png", designPoint(175, 610), Form::Zero);
    spreadBedsheet = addSprite(this, "ph1_chadar1.png", designPoint(311, 309), Form::Uniform);
    spreadBedsheet->setVisible(false);
    phone = addSprite(this, "ph1_bed_phone.png", designPoint(274, 313), Form::Layout);
    placedToy = addSprite(this, "ph1_placed_toy_3.png", designPoint(57, 426), Form::Zero, 2);

    for (int k = 1; k <= 7; ++k) {
        // Floor item k has z k inside the bucket's layer, so later items are drawn over earlier
        // ones where they overlap.
        floorItems[k - 1] = addSprite(bucketLayer, numbered("ph1_cleanobj_%d.png", k),
                                      dp(kFloorItem[k - 1]), Form::Layout, k);
        // 254 looks the same as full opacity to the eye, yet differs from the 255 given to the
        // pictures and cobwebs.
        floorItems[k - 1]->setOpacity(254);
    }
    for (int k = 1; k <= 7; ++k) {
        // These stay at z 0, above the bucket added before them and below its front at z 2, which
        // makes them look as if they lie inside.
        bucketItems[k - 1] = addSprite(bucketLayer, numbered("ph1_bucketitem_%d.png", k),
                                       dp(kBucketItem[k - 1]), Form::Layout);
        bucketItems[k - 1]->setOpacity(0);
    }
    for (int k = 1; k <= 7; ++k) {
        // The junk comes from two picture series: k = 1 to 3 gives ph1_cleanobj_8 to 10, going on
        // from the floor items' 1 to 7, and k = 4 to 7 gives ph2_dustbinitem_5 to 8.
        const std::string picture = k <= 3 ? numbered("ph1_cleanobj_%d.png", k + 7)
                                           : numbered("ph2_dustbinitem_%d.png", k + 1);
        dustbinItems[k - 1] =
            addSprite(dustbinLayer, picture, dp(kDustbinItem[k - 1]), Form::Layout, k);
        dustbinItems[k - 1]->setOpacity(254);
    }
}

void Phase_1::buildTools() {
    // Both tools start to the right of the room and at z 30, over the room and both sub-layers.
    duster = addSprite(this, "ph1_tooluse2.png", designPoint(1536, 384), Form::Layout, 30);
    mop = addSprite(this, "ph2_tool_use_4_1.png", designPoint(1564, 285), Form::Layout, 30);
    hitNode = common::createHitNode(this, 0.2f);
    // The bar starts left of the screen at x -450; mopDone sends it back by 500 when the level is
    // finished.
    bar.create(this, designPoint(-450, 380), 2);
}

void Phase_1::buildEffects() {
    star = common::addStoppedSystem(this, common::asset::kToolDoneStar, designPoint(50, 490), 105);
    arrows.create(this, 11, 19);
    // Arrows are numbered from 1, and arrow k belongs to picture k here. The pool must be created
    // before any arrow is shown.
    for (int k = 1; k <= 3; ++k) arrows.show(k, dp(kTiltedArrow[k - 1]));
    // Uses the same offset as picture 4, so the arrow keeps its distance of 18 by 6 design points
    // from the picture whatever I5_Width is.
    arrows.show(4, designPoint(640, 349) + widthOffset(0.2, 0.1));
    buildingBurst =
        common::addStoppedSystem(this, "buildingFixed.plist", common::kParkingPoint, 105);
    dustParticles =
        common::addStoppedSystem(this, "tub_smallDustParticles.plist", common::kParkingPoint, 20);
    toolBurst =
        common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 105);
    colourStars =
        common::addStoppedSystem(this, common::asset::kColourStars, common::kParkingPoint, 105);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
}

void Phase_1::ToolComplete_Par(vel::Vec2 at) {
    common::burstAt(buildingBurst, at, common::asset::kParticleSound);
}

// rubCobwebs calls this for each web cleaned and mopDone for the floor, so one particle system
// serves both and is moved to the new place each time.
void Phase_1::ToolComplete_Par2(vel::Vec2 at) {
    common::burstAt(toolBurst, at, common::asset::kParticleSound);
}

namespace {

constexpr common::PraiseRung kBedroomRungs[] = {
    {2, "amzing.mp3"}, {3, "GOOD_JOB.mp3"}, {4, "owsome.mp3"}, {5, "perfect.mp3"}};
constexpr common::PraiseLadder kBedroomPraise{kBedroomRungs, "Well_Done.mp3"};

}  // namespace

void Phase_1::play_vocal() {
    praise.play(kBedroomPraise);
}

void Phase_1::MenuButtonAction() {}
