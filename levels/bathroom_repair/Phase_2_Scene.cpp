// The bathroom's creation: the room with its tap and water, the five kinds of dirt, the bin layer
// with the litter, the side panel with the tool icons, the tools in hand, the hit node, the arrow
// pool and the particle systems; then the bin's arrival, the completion poll and the listeners.
#include <cstdio>
#include <string>

#include "bathroom_repair/Phase_2.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/CompletionPoll.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LevelFrame.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using common::designPoint;

namespace act = vel::act;

namespace {

constexpr common::LevelFrame kFrame{"BathRoomRepairView", "Level3", "Lid.3", 10, 2.1,
                                    "bathroom_repair"};

// Fills the number into a picture name: "ph2_greendurt_%d.png" with 3 gives "ph2_greendurt_3.png".
// The format must hold exactly one %d, and a result longer than 63 characters is cut off.
std::string numbered(const char* format, int k) {
    char name[64];
    std::snprintf(name, sizeof name, format, k);
    return name;
}

// The tables below hold plain design coordinates; they are converted here at the time of use.
vel::Vec2 dp(vel::Vec2 p) {
    return designPoint(p.x, p.y);
}

// Picks which of the two scale helpers addSprite applies.
enum class Form { Uniform, Layout };

// The position must already be converted with designPoint or dp, as it is set unchanged. The
// sprite becomes a child of parent; the returned pointer is for later access.
vel::Sprite* addSprite(vel::Node* parent, const std::string& picture, vel::Vec2 at, Form form,
                       int z = 0) {
    vel::Sprite* s = vel::Sprite::create(picture);
    if (form == Form::Uniform) {
        common::setUniformScale(s);
    } else {
        common::setLayoutScale(s);
    }
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

// In this and the following tables entry k - 1 belongs to spot k, the number that also picks its
// arrow in buildSpotLists.
constexpr vel::Vec2 kCobwebAt[3] = {{854, 636}, {687, 528}, {62, 684}};
constexpr vel::Vec2 kWallDirtAt[6] = {{66, 193},  {482, 291}, {829, 267},
                                      {265, 365}, {543, 376}, {353, 303}};
constexpr vel::Vec2 kGreenDirtAt[9] = {{846, 301}, {690, 440}, {81, 158},  {81, 256}, {43, 338},
                                       {962, 425}, {291, 250}, {517, 250}, {398, 355}};
constexpr vel::Vec2 kNormalDirtAt[5] = {{328, 665}, {527, 667}, {151, 491}, {632, 472}, {812, 595}};
constexpr vel::Vec2 kFloorWaterAt[7] = {{222, 144}, {391, 143}, {537, 142}, {686, 163},
                                        {674, 145}, {836, 156}, {917, 147}};
constexpr vel::Vec2 kLitterAt[8] = {{488, 205}, {223, 143}, {679, 164}, {588, 142},
                                    {628, 211}, {367, 188}, {325, 130}, {225, 197}};
// The icons' places in the side panel, once they have come in.
constexpr vel::Vec2 kIconAt[4] = {{935, 650}, {935, 532}, {947, 418}, {931, 301}};

// The bin waits 1500 right of its place.
constexpr float kBinShift = 1500.0f;
constexpr vel::Vec2 kBinAt{904, 131};
constexpr float kPollSeconds = 2.0f;
// Matches the bin's arrival, a wait of 1.0 s and a slide of 0.5 s, so touches start to count once
// the bin stands in its place.
constexpr float kStartLock = 1.5f;

}  // namespace

vel::Scene* Phase_2::createScene() {
    return common::makeLevelScene<Phase_2>();
}

// The build steps depend on their order: the arrows read the litter's positions and the spot lists
// take the dirt sprites' pointers, so both come after those sprites exist. The poll and the input
// are bound last, when there is a complete room for them to work on. A failed base init or a
// missing panel gives up before anything is built.
bool Phase_2::init() {
    if (!vel::Layer::init()) return false;
    panel = common::beginLevel(this, kFrame);
    if (!panel) return false;
    buildRoom();
    buildDirt();
    buildBinAndLitter();
    buildSidePanelAndTools();
    buildArrowsAndEffects();
    buildSpotLists();

    // View_Complete also arms the tap, so its true answer is both the end of the poll and the
    // start of the tap phase. With a 2 s interval the tap may follow the last cleaned spot with a
    // short delay.
    common::pollUntilDone(this, "View_Complete", kPollSeconds, [this] { return View_Complete(); });
    common::bindLevelInput(this);
    return true;
}

// Key releases are deliberately without effect here.
void Phase_2::onKeyReleased(vel::KeyCode) {}

void Phase_2::buildRoom() {
    background = addSprite(this, "phase_2_bg.png", designPoint(512, 384), Form::Uniform);
    common::lockInput(background, kStartLock);
    tap = addSprite(this, "p2_tap_1.png", designPoint(563, 412), Form::Uniform);
    water = addSprite(this, "ph2_water_1.png", designPoint(391, 351), Form::Uniform);
    // Invisible until tapTest fades it in.
    water->setOpacity(0);
    pour = common::addStoppedSystem(this, "waterPotPour.plist", designPoint(529, 415), 0);
}

// A spot's opacity is its dirt: 255 is untouched, rubbing lowers it, and familyClean takes a
// family as clean only when its spots are at 0. No separate mark is kept per spot.
void Phase_2::buildDirt() {
    for (int k = 1; k <= 3; ++k) {
        cobwebs[k - 1] = addSprite(this, "ph1_spider.png", dp(kCobwebAt[k - 1]), Form::Layout);
        cobwebs[k - 1]->setOpacity(255);
    }
    for (int k = 1; k <= 6; ++k) {
        // Spot 6 shows the third picture again.
        const std::string picture = numbered("ph2_walldurt_%d.png", k == 6 ? 3 : k);
        wallDirt[k - 1] = addSprite(this, picture, dp(kWallDirtAt[k - 1]), Form::Uniform);
        wallDirt[k - 1]->setOpacity(255);
    }
    for (int k = 1; k <= 9; ++k) {
        greenDirt[k - 1] = addSprite(this, numbered("ph2_greendurt_%d.png", k),
                                     dp(kGreenDirtAt[k - 1]), Form::Uniform);
        greenDirt[k - 1]->setOpacity(255);
    }
    for (int k = 1; k <= 5; ++k) {
        normalDirt[k - 1] = addSprite(this, numbered("ph2_normaldirt_%d.png", k),
                                      dp(kNormalDirtAt[k - 1]), Form::Uniform);
        normalDirt[k - 1]->setOpacity(255);
    }
    for (int k = 1; k <= 7; ++k) {
        floorWater[k - 1] =
            addSprite(this, "ph2_floorwater_1.png", dp(kFloorWaterAt[k - 1]), Form::Uniform);
        floorWater[k - 1]->setOpacity(255);
    }
}

// The bin, its front and the litter share one layer, so that afterTrip can send them all away with
// a single slide.
void Phase_2::buildBinAndLitter() {
    binLayer = vel::Layer::create();
    addChild(binLayer);
    // The shift is added after the conversion, so the 1500 is not a design distance. Both bin
    // pictures start from the same point and move to the same point, which keeps them aligned.
    const vel::Vec2 parked = dp(kBinAt) + vel::Vec2{kBinShift, 0.0f};
    bin = addSprite(binLayer, common::asset::kDustbin, parked, Form::Layout);
    binFront = addSprite(binLayer, common::asset::kDustbinFront, parked, Form::Layout, 2);
    // Piece k has z-order k, the value releaseLitter restores after a miss. The bin's front is at
    // 2, so piece 1 lies behind it and pieces 3 to 8 in front.
    for (int k = 1; k <= kLitterCount; ++k) {
        litter[k - 1] = addSprite(binLayer, numbered("ph2_dustbinitem_%d.png", k),
                                  dp(kLitterAt[k - 1]), Form::Layout, k);
    }

    // The bin and its front slide in together after 1 s; only the bin's slide has a sound.
    auto slideIn = [](bool withSound) {
        return act::sequence(
            act::delay(1.0f),
            act::spawn(act::call([withSound] {
                           if (withSound) {
                               vel::Audio::instance().playEffect(common::asset::kToolEntrySound);
                           }
                       }),
                       act::easeIn(act::moveTo(0.5f, dp(kBinAt)), 0.4f)));
    };
    bin->runAction(slideIn(true));
    binFront->runAction(slideIn(false));
}

void Phase_2::buildSidePanelAndTools() {
    std::vector<common::ToolIcon> icons;
    for (int k = 1; k <= kToolCount; ++k) {
        icons.push_back({numbered("ph2_tools_panel_%d.png", k), dp(kIconAt[k - 1])});
    }
    sidePanel.create(this, "ph2_panel.png", designPoint(945, 465), icons);

    // Tool k is the sprite for the hand and is separate from icon k in the panel. It stays parked
    // until pickTool moves it to the finger. Tool 4 starts on the first of its eight mop frames.
    for (int k = 1; k <= kToolCount; ++k) {
        const std::string picture =
            k <= 3 ? numbered("ph2_tool_use_%d.png", k) : std::string("ph2_tool_use_4_1.png");
        tools[k - 1] = addSprite(this, picture, common::kParkingPoint, Form::Layout, 20);
    }
    hitNode = common::createHitNode(this, 0.2f);
}

void Phase_2::buildArrowsAndEffects() {
    // Fifteen arrows are enough for each stage: the litter uses 1 to 8 with 9 over the bin, and
    // tool 2 needs the most for spots, 1 to 11. releaseTool hides 1 to 15, so the two counts must
    // agree.
    arrows.create(this, 15, 19);
    // All pieces are marked at once because they may be taken in any order. The offset of 20 is
    // the one used when an arrow returns after a miss.
    for (int k = 1; k <= kLitterCount; ++k) {
        arrows.show(k, litter[k - 1]->getPosition() + vel::Vec2{0.0f, 20.0f});
    }
    burst = common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 105);
    spray = common::addStoppedSystem(this, "spraying.plist", common::kParkingPoint, 30);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
}

// The order inside a list is a priority: rubWithTool rubs the first spot it meets and stops, so
// where two spots overlap the earlier one is cleaned first.
void Phase_2::buildSpotLists() {
    // Emptied first so that filling them again would not list a spot twice.
    for (auto& list : spots_) list.clear();
    // Tool 1: the green dirt; the arrows of spots 4, 5 and 9 stand lower.
    for (int k = 1; k <= 9; ++k) {
        const bool low = k == 4 || k == 5 || k == 9;
        spots_[0].push_back({greenDirt[k - 1], kGreen, k, {-10.0f, low ? 30.0f : 100.0f}});
    }
    // Tool 2: wall spot k, then normal spot k, for k = 1 to 6 (there are five normal spots).
    for (int k = 1; k <= 6; ++k) {
        spots_[1].push_back({wallDirt[k - 1], kWall, k, {0.0f, 0.0f}});
        // Normal spots take arrows 7 to 11, clear of the wall spots' 1 to 6, because both families
        // are marked at the same time.
        if (k <= 5) spots_[1].push_back({normalDirt[k - 1], kNormal, 6 + k, {0.0f, 30.0f}});
    }
    for (int k = 1; k <= 3; ++k) spots_[2].push_back({cobwebs[k - 1], kCobweb, k, {0.0f, 30.0f}});
    for (int k = 1; k <= 7; ++k) {
        spots_[3].push_back({floorWater[k - 1], kFloorWater, k, {0.0f, 30.0f}});
    }
}

namespace {

// Each rung draws a fresh rand(); the odds are 2/3 "amzing.mp3", 1/12 "GOOD_JOB.mp3", 1/20
// "owsome.mp3", 1/30 "perfect.mp3" and 1/6 "Well_Done.mp3".
constexpr common::PraiseRung kBathroomRungs[] = {{2, "amzing.mp3"},
                                                 {3, "amzing.mp3"},
                                                 {4, "GOOD_JOB.mp3"},
                                                 {5, "owsome.mp3"},
                                                 {6, "perfect.mp3"}};
// Rung {n, sound} plays with chance 1/n, and the last sound is left when all rungs miss: 1/2 * 2/3
// * 3/4 * 4/5 * 5/6 = 1/6.
constexpr common::PraiseLadder kBathroomPraise{kBathroomRungs, "Well_Done.mp3"};

}  // namespace

void Phase_2::play_vocal() {
    praise.play(kBathroomPraise);
}
