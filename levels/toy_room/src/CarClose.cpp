#include "CarClose.hpp"

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "shell/NodeTable.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace toy_room {

namespace {

// No pop-in; 1 s after the last wheel the layer shrinks away with "Tool Entry & Exit 1.mp3" while
// the dimmer then fades out in 1 s, and the room takes over.
const common::CloseUpSpec kSpec = closeUpSpec(common::PopIn::Kind::None, {});

constexpr std::array<vel::Vec2, kCarWheelCount> kDamagedWheels{
    {{222, 204}, {509, 178}, {644, 232}}};
// The wheel places: ghost 2 stands where damaged wheel 3 was, ghost 3 near damaged wheel 2.
constexpr std::array<vel::Vec2, kCarWheelCount> kWheelGhosts{{{222, 182}, {643, 233}, {502, 164}}};
constexpr std::array<vel::Vec2, kCarPartCount> kPartGhosts{{{367, 427}, {437, 376}}};
constexpr vel::Vec2 kCarPlace{444, 337};
constexpr vel::Vec2 kToolHomes[] = {{942, 518}, {943, 368}, {943, 266}, {943, 159}};
// The tools wait dimmed at z 5; the one in hand stands at z 10.
constexpr int kToolZ = 5;
constexpr int kHeldZ = 10;
// Rings come back over the wheels left this long after a release short of the arrow.
constexpr float kWheelRingDelay = 0.5f;

}  // namespace

void CarClose::build() {
    if (isOpen()) return;
    step = kTowel;
    vel::Layer* popup = open(&level_, kSpec);
    addFramePicture();
    addSidePanel();
    buildNodes(popup);
    setUpTools(popup);
    routes.otherwise({&panel, &level_.popupBinTrip});
    startOpening();
    panel.bring(kTowel, 0.5f);
}

void CarClose::buildNodes(vel::Node* popup) {
    layout::addNode({&floor, popup, "CarPopup_Floor.png", {434, 180}});
    layout::addFamily({damagedWheels, popup, "CarPopup_Car_DamageWheel_%d.png", kDamagedWheels,
                       layout::byUniform(), 0, layout::withOpacity(common::kUsed)});
    for (int k = 1; k <= kCarWheelCount; ++k) {
        const vel::Vec2 at = kWheelGhosts[static_cast<std::size_t>(k - 1)];
        vel::Sprite* ghost = layout::addNode({&wheelGhosts[static_cast<std::size_t>(k - 1)],
                                              popup,
                                              "CarPopup_Car_Use_Wheel.png",
                                              {at.x, at.y},
                                              layout::byUniform(),
                                              0,
                                              {.opacity = common::kGhost, .hidden = true}});
        ghost->runAction(ghostPulse(10, 100));
    }
    layout::addFamily({bodies, popup, "CarPopup_Car_%d.png",
                       std::array<vel::Vec2, kCarPartCount>{kCarPlace, kCarPlace},
                       layout::byUniform(), 2});
    layout::addNode({&dirt,
                     popup,
                     "CarPopup_Car_Dirt.png",
                     {kCarPlace.x, kCarPlace.y},
                     layout::byUniform(),
                     2});
    layout::addFamily({partGhosts,
                       popup,
                       "CarPopup_Car_Use_Part_%d.png",
                       kPartGhosts,
                       layout::byUniform(),
                       2,
                       {.opacity = 100, .hidden = true}});
    for (vel::Sprite* ghost : partGhosts) ghost->runAction(ghostPulse(10, 100));
}

void CarClose::setUpTools(vel::Node* popup) {
    panel.setup({.frame = &level_.frame, .popup = popup, .index = &step, .z = kToolZ});
    // The car's tools are their own hit boxes; the towel goes straight home when its dirt is
    // clean.
    panel.add({.tool = {.picture = common::asset::kTowel,
                        .rest = kToolHomes[0],
                        .spec = rubbing(level_.rubSound, common::HitBy::ToolBox),
                        .exit = {.delay = 0.0f, .sound = nullptr, .seconds = 0.0f}}},
              {dirt});
    const common::RubToolSpec part = view::toolSpec(
        {.hitBy = common::HitBy::ToolBox, .doneBeforeClean = false, .silencesAtEnd = false});
    const char* pictures[] = {"CarPopup_PnlTool_1.png", "CarPopup_PnlTool_2.png",
                              "CarPopup_PnlTool_3.png"};
    for (int t = kFirstPart; t <= kNewWheel; ++t) {
        panel.add({.tool = {.picture = pictures[t - kFirstPart],
                            .rest = kToolHomes[t - 1],
                            .spec = part,
                            .ringDelay = -1.0f,
                            .exit = {.delay = 0.0f, .sound = nullptr, .seconds = 0.0f}}});
    }
    panel.makeCopies();

    panel.onPick = [this](int t) {
        panel.tool(t)->setLocalZOrder(kHeldZ);
        if (t == kFirstPart || t == kSecondPart) {
            partGhosts[static_cast<std::size_t>(t - kFirstPart)]->setVisible(true);
        }
        if (t == kNewWheel) unplacedWheelGhosts(true);
    };
    panel.onDrag = [this](int t, const common::Finger&) {
        if (t == kTowel) {
            panel.tools.rubSpots(t);
        } else if (t == kNewWheel) {
            fitWheels();
        } else if (meets(t, partGhosts[static_cast<std::size_t>(t - kFirstPart)])) {
            fitPart(t);
        }
    };
    panel.onRelease = [this](int t) {
        panel.tool(t)->setLocalZOrder(kToolZ);
        if (t == kFirstPart || t == kSecondPart) {
            partGhosts[static_cast<std::size_t>(t - kFirstPart)]->setVisible(false);
        }
        if (t == kNewWheel && !fitting_) unplacedWheelGhosts(false);
    };
    panel.beforeExit = [this](int t) {
        if (t == kTowel) wheelsIntoBin();
        if (t == kNewWheel && finish()) close();
    };
}

bool CarClose::meets(int t, const vel::Sprite* ghost) const {
    return panel.tool(t)->getBoundingBox().intersectsRect(ghost->getBoundingBox());
}

void CarClose::unplacedWheelGhosts(bool shown) {
    for (vel::Sprite* ghost : wheelGhosts) {
        if (!common::isTakeable(ghost)) ghost->setVisible(shown);
    }
}

// The dirt is clean: the towel is home; the wheels come alive under their rings and the bin
// comes in for them.
void CarClose::wheelsIntoBin() {
    // The bin comes in with the exit's sound.
    view::BinTrip& bin =
        level_.popupBinFor({.items = {damagedWheels.begin(), damagedWheels.end()},
                            .copies = {level_.binWheels.begin(), level_.binWheels.end()},
                            .space = layer(),
                            .heldZ = 0,
                            .entry = {.sound = common::asset::kPanelExit}});
    // A wheel in hand is drawn over everything, the bin included.
    bin.onPick = [this](int k) {
        damagedWheels[static_cast<std::size_t>(k - 1)]->setGlobalZOrder(5.0f);
    };
    bin.onHome = [this](int k) {
        damagedWheels[static_cast<std::size_t>(k - 1)]->setGlobalZOrder(0.0f);
        for (int j = 1; j <= kCarWheelCount; ++j) {
            vel::Sprite* wheel = damagedWheels[static_cast<std::size_t>(j - 1)];
            if (wheel->isVisible())
                level_.frame.rings.showAt(j, wheel->getPosition(), kWheelRingDelay);
        }
    };
    bin.onAllIn = [this] { panel.bring(kFirstPart, 0.5f); };
    bin.armAll(kWheelRingDelay);
    level_.popupBin->runAction(
        act::sequence(act::delay(0.2f), act::call([this] { level_.popupBinTrip.enter(nullptr); })));
}

void CarClose::fitPart(int t) {
    vel::Sprite* ghost = partGhosts[static_cast<std::size_t>(t - kFirstPart)];
    panel.fitted(t);
    level_.Random_Vocal();
    level_.frame.burstAt(level_.frame.levelPoint(ghost));
    placeOnGhost(ghost);
    panel.bring(t + 1, 0.5f);
}

// Each wheel place not yet taken is tried in turn against the tool where it stands: a wheel
// placed sends the tool home (the next wheel needs its own drag), so no later place meets it.
void CarClose::fitWheels() {
    for (vel::Sprite* ghost : wheelGhosts) {
        if (common::isTakeable(ghost) || !panel.held() || !meets(kNewWheel, ghost)) continue;
        placeOnGhost(ghost);
        level_.frame.burstAt(level_.frame.levelPoint(ghost));
        bool all = true;
        for (const vel::Sprite* g : wheelGhosts) all = all && common::isTakeable(g);
        if (all) {
            panel.done(kNewWheel);
            return;
        }
        fitting_ = true;
        panel.tools.release();
        fitting_ = false;
    }
}

void CarClose::handOver() {
    // The popup bin's trip belongs to the next close-up from now on.
    routes.otherwise({});
    level_.carRepaired();
}

}  // namespace toy_room
