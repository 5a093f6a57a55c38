// The car wash's stages: the stage switch's blocks, and the dustbin trip (stage kJunk). The tray's
// tools are in Tools.cpp and Canvases.cpp, the tool plate in Plate.cpp, the tyres in Tyres.cpp;
// each task's end moves the switch on where its steps say.
#include "Detail.hpp"
#include "car_wash/CarCleanView.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace {

// The rings over the junk as the dustbin comes in.
constexpr float kJunkRingDelay = 0.1f;
// From the last copy's landing: the dustbin's 1 s wait and 0.5 s exit, then 1 s to the blower.
constexpr float kBlowerAfterLanding = 2.5f;

}  // namespace

void CarCleanView::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kJunk, [this] {
        bin.enter(nullptr);
        bin.armAll(kJunkRingDelay);  // the junk may be taken from the first frame
    });
    s.on(kBlowing, [this] { toolComes(kBlower); });
    s.on(kPlate, [this] { plateComes(toolIndex()); });
    s.on(kRinsing, [this] { toolComes(kShower); });
    s.on(kWiping, [this] { toolComes(kTowel); });
    s.on(kWelding, [this] { toolComes(kWelder); });
    s.on(kDrying, [this] { toolComes(kWaterMachine); });
    s.on(kSweeping, [this] { toolComes(kFloorTool); });
    s.on(kPolishing, [this] {
        for (vel::Sprite* foam : foams) common::markUsed(foam);
        toolComes(kPolishTowel);
    });
    // The last block makes no sound: the hand shows.
    s.on(
        kTyres, [this] { hintHand->setVisible(true); }, nullptr);
}

// TEMPORARY, until the tray's entries under the level's ease: the tool takeable once in.
void CarCleanView::toolComes(int t) {
    tray.enter(t);
    tray.tool(t)->runAction(vel::act::sequence(
        vel::act::delay(0.5f), vel::act::call([this, t] { common::markTakeable(tray.tool(t)); })));
}

// ---- stage kJunk: the junk into the dustbin ----------------------------------------------------

void CarCleanView::setUpBin() {
    bin.setup(frame, {.dustbin = dustbin,
                      .rest = car_wash::kDustbinRest,
                      .waitOffset = car_wash::kDustbinAway,
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()},
                      .heldZ = 15,
                      .entrySeconds = 0.5f});
    // The dustbin squashes at each drop, as the copy jumps in.
    bin.onDrop = [this](int) { dustbin->runAction(view::squash(0.15f)); };
    bin.onAllIn = [this] { frame.stages.nextStage(kBlowerAfterLanding); };
}
