// The bathroom's creation: the room with its three hotspots and their arrows, the dripping tap,
// the hit node, the erase canvas, the progress bar and the particle systems (a node table in the
// order of the drawing); the routing of touches between the room and the four close-ups; the
// level end, the praise ladder and the tool entry the close-ups share.
#include "BathTub.hpp"
#include "RandomRange.hpp"
#include "Shared.hpp"
#include "ToiletJigsaw.hpp"
#include "ToiletPopup.hpp"
#include "WashBasin.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LevelBase.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"

namespace act = vel::act;
using bathroom_clean::addRunningSystem;
using bathroom_clean::kDrops;
using bathroom_clean::kWaterFall;
using common::designPoint;
using layout::byUniform;
using layout::kHidden;

namespace {

constexpr common::LevelSpec kLevel{
    .screenName = "BathRoomCleanView",
    .event = "Level2",
    .itemId = "Lid.2",
    .panelZ = 10,
    .panelShift = 2.1,
    .logTag = "bathroom",
};
constexpr int kLevelNumber = 2;
constexpr float kHitNodeFactor = 0.23f;
constexpr float kHotspotLock = 1.5f;

// Stop; pause; restart; run; for ever.
void drip(vel::ParticleSystem* system, double pause, double run) {
    system->runAction(act::repeat(act::sequence(act::call([system] { system->stopSystem(); }),
                                                act::delay(static_cast<float>(pause)),
                                                act::call([system] { system->resetSystem(); }),
                                                act::delay(static_cast<float>(run))),
                                  0xffffffffu));
}

}  // namespace

Phase_3::Phase_3() {
    toiletJigsaw = std::make_unique<bathroom_clean::ToiletJigsaw>(*this);
    toiletPopup = std::make_unique<bathroom_clean::ToiletPopup>(*this);
    bathtubPopup = std::make_unique<bathroom_clean::BathTub>(*this);
    basinPopup = std::make_unique<bathroom_clean::WashBasin>(*this);
}

Phase_3::~Phase_3() = default;

vel::Scene* Phase_3::createScene() {
    return common::levelScene<Phase_3>();
}

bool Phase_3::init() {
    if (!openLevel(kLevel)) return false;
    buildRoom();
    buildEffects();
    decorateRoom();
    routeTouches();
    finishLevel({.levelNumber = kLevelNumber, .shower = shower});
    return true;
}

void Phase_3::buildRoom() {
    // clang-format off
    const layout::NodeRow rows[] = {
        {&background, this, "phase_3_bg.png", {512, 384}},
        {&toilet, this, "p3_bg_items_1.png", {78, 245}},
        {&bathtub, this, "p3_bg_items_2.png", {394, 316}},
        {&washBasin, this, "p3_bg_items_3.png", {821, 326}},
        {&toiletHotspot, this, "ph3_Crack_2.png", {97, 217}, byUniform(), 0, kHidden},
        {&bathtubHotspot, this, "ph3_Crack_1.png", {445, 260}, byUniform(), 0, kHidden},
        {&basinDirt, this, "p3_dust_basin.png", {820, 404}},
    };
    // clang-format on
    layout::addNodes(rows);
    dripA = addRunningSystem(this, kDrops, designPoint(405, 244));
    dripB = addRunningSystem(this, kDrops, designPoint(442, 226));
    layout::addNode({&waterFall, this, kWaterFall, {494, 149}, layout::fixedScale(1.0f)});
}

void Phase_3::buildEffects() {
    arrows.create(this, 8, 500);
    const vel::Vec2 roomArrows[3] = {bathroom_clean::toiletArrowAt(),
                                     bathroom_clean::bathtubArrowAt(),
                                     bathroom_clean::basinArrowAt()};
    for (int k = 1; k <= 3; ++k) {
        arrows.at(k)->setLocalZOrder(13);
        arrows.show(k, roomArrows[k - 1]);
    }
    hitNode = common::createHitNode(this, kHitNodeFactor);
    canvas.create(this, {.size = {}, .at = designPoint(512, 384), .z = 16});  // the window's size
    successStars =
        common::addStoppedSystem(this, "successStarsParticles.plist", common::kParkingPoint, 105);
    // The spa burst is not stopped: it runs its course out of sight until a germ or a piece
    // calls it.
    spaBurst = addRunningSystem(this, "tool_spa_particle.plist", common::kParkingPoint, 105);
    colourStars =
        common::addStoppedSystem(this, common::asset::kColourStars, common::kParkingPoint, 105);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
    bar.create(this, bathroom_clean::barOutAt(), 1000);
    toolStar =
        common::addStoppedSystem(this, common::asset::kToolDoneStar, designPoint(50, 490), 1000);
}

void Phase_3::decorateRoom() {
    for (std::size_t k = 0; k < dripDelays.size(); ++k) {
        dripDelays[k] = bathroom_clean::randomBetween(bathroom_clean::kDripRanges[k][0],
                                                      bathroom_clean::kDripRanges[k][1]);
    }
    drip(dripA, dripDelays[0], dripDelays[1]);
    drip(dripB, dripDelays[2], dripDelays[3]);
    const float d = common::designScale();
    waterFall->runAction(
        act::repeatForever(act::sequence(act::scaleTo(7.0f, 0.9f * d), act::scaleTo(7.0f, d))));
}

// While no popup is up a touch goes to the hotspots; else to the first open popup, in the order
// bathtub jigsaw, wash basin, toilet cleaning popup, toilet jigsaw.
void Phase_3::routeTouches() {
    touches.attach(this, {background});
    touches.routes.first(
        {bathtubPopup.get(), basinPopup.get(), toiletPopup.get(), toiletJigsaw.get()});
    touches.routes.otherwise({&hotspots});
    // A hidden sprite keeps its box: the toilet's and the bathtub's hotspots are never drawn. A
    // hotspot answers while its arrow shows.
    hotspots.setup(
        {.nodes = {toiletHotspot, bathtubHotspot, basinDirt}, .needs = common::pick::kInBox});
    hotspots.accepts = [this](int k) { return arrows.at(k)->isVisible(); };
    hotspots.onTap = [this](int k) {
        common::lockInput(background, kHotspotLock);
        if (k == 1) create_toilet_puzzle();
        if (k == 2) Create_BathTub_Jigsaw();
        if (k == 3) Create_WashBesin_Popup();
        arrows.hide(k);
    };
}

void Phase_3::play_vocal() {
    praise.play(common::kTwoThirdsAmazing);
}

void Phase_3::ToolEntry(float delay, vel::Sprite* tool) {
    if (tool) phase::slideToolIn(tool, delay);
}

void Phase_3::ViewComplete() {
    if (toiletDone != 1 || bathtubDone != 1 || basinDone != 1) return;
    end.run();
}

// ---- the close-ups' seams -----------------------------------------------------------------

void Phase_3::create_toilet_puzzle() {
    toiletJigsaw->build();
}
void Phase_3::close_toilet_puzzle() {
    toiletJigsaw->close();
}
void Phase_3::Create_Toilet_Popup() {
    toiletPopup->build();
}
void Phase_3::Close_Toilet_Popup() {
    toiletPopup->close();
}
void Phase_3::GermsActions() {
    toiletPopup->germsActions();
}
void Phase_3::Create_Germs_Popup() {
    toiletPopup->openGermPanel();
}
void Phase_3::PanelGermsActions() {
    toiletPopup->germPanelActions();
}
void Phase_3::Close_Germs_Popup() {
    toiletPopup->closeGermPanel();
}
void Phase_3::Visit_Toilet_Dirt() {
    toiletPopup->visitDirt();
}
void Phase_3::Create_BathTub_Jigsaw() {
    bathtubPopup->build();
}
void Phase_3::Close_BathTub_Popup() {
    bathtubPopup->close();
}
void Phase_3::Create_WashBesin_Popup() {
    basinPopup->build();
}
void Phase_3::Close_WashBesin_Popup() {
    basinPopup->close();
}
