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
    s.on(kBlowing, [this] { tray.enter(kBlower); });
    s.on(kPlate, [this] { plateComes(toolIndex()); });
    s.on(kRinsing, [this] { tray.enter(kShower); });
    s.on(kWiping, [this] { tray.enter(kTowel); });
    s.on(kWelding, [this] { tray.enter(kWelder); });
    s.on(kDrying, [this] { tray.enter(kWaterMachine); });
    s.on(kSweeping, [this] { tray.enter(kFloorTool); });
    s.on(kPolishing, [this] {
        for (vel::Sprite* foam : foams) common::markUsed(foam);
        tray.enter(kPolishTowel);
    });
    // The last block makes no sound: the hand shows.
    s.on(
        kTyres, [this] { hintHand->setVisible(true); }, nullptr);
}

// ---- stage kJunk: the junk into the dustbin ----------------------------------------------------

void CarCleanView::setUpBin() {
    bin.setup(frame, {.dustbin = dustbin,
                      .rest = car_wash::kDustbinRest,
                      .waitOffset = car_wash::kDustbinAway,
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()},
                      .heldZ = 15,
                      .entry = {.ease = view::Entry::Ease::BackOut, .seconds = 0.5f}});
    // The dustbin squashes at each drop, as the copy jumps in.
    bin.onDrop = [this](int) { dustbin->runAction(view::squash(0.15f)); };
    bin.onAllIn = [this] { frame.stages.nextStage(kBlowerAfterLanding); };
}
