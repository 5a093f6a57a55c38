// The bathroom's creation: the room with its three hotspots and their arrows, the dripping tap,
// the hit node, the erase canvas, the progress bar and the particle systems; the level end, the
// praise ladder and the tool entry the close-ups share.
#include "bathroom_clean/Phase_3.hpp"
#include "bathroom_clean/Phase_3_Build.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/Layout.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/LevelFrame.hpp"
#include "common/RandomRange.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"

namespace act = vel::act;
using bathroom::addSprite;
using common::designPoint;

namespace {

constexpr common::LevelFrame kFrame{"BathRoomCleanView", "Level2", "Lid.2", 10, 2.1, "bathroom"};
constexpr int kLevelNumber = 2;
// Passed to createHitNode in buildEffects; the box of the node made there is what toiletHitBox
// compares with the checkpoints.
constexpr float kHitNodeFactor = 0.23f;

// The dripping tap's delays: drip A pauses 0.5 to 1 s and runs 2 to 2.2 s, drip B pauses 0.3 to
// 0.7 s and runs 1 to 1.2 s.
constexpr double kDripRanges[4][2] = {{0.5, 1.0}, {2.0, 2.2}, {0.3, 0.7}, {1.0, 1.2}};

// The system is left running, unlike those made with addStoppedSystem.
vel::ParticleSystem* addRunningSystem(vel::Node* parent, const char* file, vel::Vec2 at, int z) {
    vel::ParticleSystem* system = vel::ParticleSystem::create(file);
    common::setLayoutScale(system);
    system->setPosition(at);
    parent->addChild(system, z);
    return system;
}

// Stop; pause; restart; run; for ever.
void drip(vel::ParticleSystem* system, double pause, double run) {
    // The cycle opens with the stop, so a tap is silent first and drips after. With a pause of 0.7
    // s and a run of 2.1 s, one cycle lasts 2.8 s.
    system->runAction(act::repeat(act::sequence(act::call([system] { system->stopSystem(); }),
                                                act::delay(static_cast<float>(pause)),
                                                act::call([system] { system->resetSystem(); }),
                                                act::delay(static_cast<float>(run))),
                                  0xffffffffu));
}

constexpr common::PraiseRung kBathroomRungs[] = {{2, "amzing.mp3"},
                                                 {3, "amzing.mp3"},
                                                 {4, "GOOD_JOB.mp3"},
                                                 {5, "owsome.mp3"},
                                                 {6, "perfect.mp3"}};
constexpr common::PraiseLadder kBathroomPraise{kBathroomRungs, "Well_Done.mp3"};

}  // namespace

vel::Scene* Phase_3::createScene() {
    return common::makeLevelScene<Phase_3>();
}

// The order matters: beginLevel must yield the panel before anything is built, decorateRoom
// animates the drips and the waterfall that buildRoom made, and input is bound last, when the
// nodes that the touch handlers use exist.
bool Phase_3::init() {
    if (!vel::Layer::init()) return false;
    panel = common::beginLevel(this, kFrame);
    if (!panel) return false;
    buildRoom();
    buildEffects();
    decorateRoom();
    // The source adds nothing and the canvas pixel is multiplied by one minus its own alpha: an
    // opaque pixel is multiplied by 0 and vanishes, and a clear one stays clear. stampAndCount
    // gives this blend to its brush.
    stampBlend = {vel::gl::GL_ZERO, vel::gl::GL_ONE_MINUS_DST_ALPHA};
    common::bindLevelInput(this);
    return true;
}

void Phase_3::onKeyReleased(vel::KeyCode) {}

void Phase_3::buildRoom() {
    // The room's opacity doubles as a flag. At 255 the next toilet stroke captures the popup into
    // the canvas and sets 254; finishing a tool or abandoning the popup sets 255 again. A fade on
    // this sprite would upset that.
    room = addSprite(this, "phase_3_bg.png", designPoint(512, 384));
    toilet = addSprite(this, "p3_bg_items_1.png", designPoint(78, 245));
    bathtub = addSprite(this, "p3_bg_items_2.png", designPoint(394, 316));
    washBasin = addSprite(this, "p3_bg_items_3.png", designPoint(821, 326));
    toiletTapBox = addSprite(this, "ph3_Crack_2.png", designPoint(97, 217));
    toiletTapBox->setVisible(false);
    bathtubTapBox = addSprite(this, "ph3_Crack_1.png", designPoint(445, 260));
    bathtubTapBox->setVisible(false);
    basinDirt = addSprite(this, "p3_dust_basin.png", designPoint(820, 404));
    dripA = addRunningSystem(this, "dropsWater.plist", designPoint(405, 244), 0);
    dripB = addRunningSystem(this, "dropsWater.plist", designPoint(442, 226), 0);
    waterFall = vel::Sprite::create("p3_water_fall.png");
    waterFall->setPosition(designPoint(494, 149));
    addChild(waterFall, 0);
}

void Phase_3::buildEffects() {
    // Arrows are numbered from 1. Arrows 1 to 3 mark the room's hotspots and 4 to 8 the toilet
    // popup's germs; 5 also points at the mended toilet in the jigsaw.
    arrows.create(this, 8, 500);
    const vel::Vec2 roomArrows[3] = {bathroom::toiletArrowAt(), bathroom::bathtubArrowAt(),
                                     bathroom::basinArrowAt()};
    for (int k = 1; k <= 3; ++k) {
        arrows.at(k)->setLocalZOrder(13);
        arrows.show(k, roomArrows[k - 1]);
    }
    hitNode = common::createHitNode(this, kHitNodeFactor);
    common::EraseCanvasSpec canvasSpec;
    canvasSpec.at = designPoint(512, 384);
    // Above the room arrows at 13 and below the toilet tools at 20, so a tool is drawn over the
    // picture it wipes away.
    canvasSpec.z = 16;
    canvas.create(this, canvasSpec);
    successStars =
        common::addStoppedSystem(this, "successStarsParticles.plist", common::kParkingPoint, 105);
    // The spa burst is not stopped: it runs its course out of sight until a germ or a piece
    // calls it.
    spaBurst = addRunningSystem(this, "tool_spa_particle.plist", common::kParkingPoint, 105);
    colourStars =
        common::addStoppedSystem(this, common::asset::kColourStars, common::kParkingPoint, 105);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
    bar.create(this, bathroom::barOutAt(), 1000);
    toolStar =
        common::addStoppedSystem(this, common::asset::kToolDoneStar, designPoint(50, 490), 1000);
}

void Phase_3::decorateRoom() {
    // Drawn once per level, so each drip keeps its rhythm throughout. The order is pause A, run A,
    // pause B, run B, and kDripRanges needs a row for each entry.
    for (std::size_t k = 0; k < dripDelays.size(); ++k) {
        dripDelays[k] = common::randomBetween(kDripRanges[k][0], kDripRanges[k][1]);
    }
    drip(dripA, dripDelays[0], dripDelays[1]);
    drip(dripB, dripDelays[2], dripDelays[3]);
    const float d = common::designScale();
    waterFall->runAction(
        act::repeatForever(act::sequence(act::scaleTo(7.0f, 0.9f * d), act::scaleTo(7.0f, d))));
}

// Placed toilet jigsaw pieces and finished toilet tools both come through here, so they share one
// praise object.
void Phase_3::play_vocal() {
    praise.play(kBathroomPraise);
}

// A null tool is skipped, so callers may pass an empty slot.
void Phase_3::ToolEntry(float delay, vel::Sprite* tool) {
    if (tool) common::slideToolIn(tool, delay);
}

// Does nothing until all three flags are 1, so the three jobs may be finished in any order.
void Phase_3::ViewComplete() {
    if (toiletDone != 1 || bathtubDone != 1 || basinDone != 1) return;
    common::endLevel({this, panel, shower, kLevelNumber, [this] { MenuButtonAction(); }});
}

void Phase_3::MenuButtonAction() {
    panel->HighLightButton();
}
