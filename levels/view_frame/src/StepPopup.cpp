/*
 * Runs a popup in numbered steps: tools come and go on a panel, a dustbin may collect items, and a
 * last step closes the popup and moves the level to its next stage. openPopup looks up the defined
 * type, builds the layer and runs step 1; later steps come through runStep or runStepAfter. type_
 * marks the open popup, and delayed steps are checked against it. Closing goes from closeWith
 * through shrinking to handOver, with closing_ carrying the details between them. setup and define
 * must come before openPopup.
 */
#include "view_frame/StepPopup.hpp"

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

namespace act = vel::act;

namespace {

// The panel tools' times in a step: 0.5 + 0.2 i s.
constexpr float kFirstTime = 0.5f;
constexpr float kTimeStep = 0.2f;
// The popup dustbin: its way in, where it waits and goes (this far to the left of its place), the
// z of what it carries, the rings' delay as it comes, and the next step after the last landing.
constexpr float kBinEntrySeconds = 0.3f;
constexpr float kBinAway = -800.0f;
constexpr int kBinZ = 12;
constexpr int kCarriedZ = 15;
constexpr float kBinRingDelay = 0.5f;
constexpr float kAfterLastLanding = 0.8f;
constexpr float kBinHomeSeconds = 0.3f;
// The close's shrink and its pause before callback B.
constexpr float kShrinkSeconds = 0.2f;
constexpr float kAfterShrink = 0.2f;
constexpr int kDustZ = 9;

float timeOf(int i) {
    return kFirstTime + kTimeStep * static_cast<float>(i);
}

}  // namespace

// The delay follows the tool's own number, whatever its place in the list: tools 1 and 4 come
// after 0.7 and 1.3 s.
std::vector<ToolTime> byNumber(std::initializer_list<int> tools) {
    std::vector<ToolTime> times;
    for (const int t : tools) times.push_back({.tool = t, .after = timeOf(t)});
    return times;
}

// The delay follows the place in the list, counted from first: with first 0, tools 5 and 2 come
// after 0.5 and 0.7 s.
std::vector<ToolTime> byPlace(std::initializer_list<int> tools, int first) {
    std::vector<ToolTime> times;
    int i = first;
    for (const int t : tools) times.push_back({.tool = t, .after = timeOf(i++)});
    return times;
}

void StepPopup::setup(const StepPopupSetup& setup) {
    setup_ = setup;
}

void StepPopup::define(int type, PopupType popupType) {
    types_[type] = std::move(popupType);
}

void StepPopup::route(int type, std::initializer_list<common::TouchPiece*> pieces) {
    routes.on(type, pieces);
}

// ---- the opening ---------------------------------------------------------------------------

void StepPopup::openPopup(int type) {
    const auto found = types_.find(type);
    // A type that was not defined leaves everything as it is.
    if (found == types_.end()) return;
    const PopupType& t = found->second;
    ViewFrame& frame = *setup_.frame;
    const common::CloseUpSpec spec{
        .arrival = {.kind = common::Arrival::Kind::InPlace, .z = setup_.z, .replacesLayer = true},
        .dimmer = {.picture = t.dimmer},
        .popIn = {.kind = common::PopIn::Kind::GrowLayer, .sound = common::asset::kToolEntrySound},
        .closing = {.kind = common::Closing::Kind::Shrink},
        .closeButton = common::kNoCloseButton,
        .raisesFlag = true,
    };
    vel::Layer* layer = open(frame.level(), spec);
    setPhase(type);
    // Must be set before step 1 runs below, because runStep drops a step whose type differs from
    // type_.
    type_ = type;
    binStep_ = 0;
    if (t.framed) {
        addFramePicture();
        addSidePanel();
    }
    // What the last popup left goes with its layer.
    puff_ = DustPuff{};
    dustbin_ = nullptr;
    bin.setup(frame, {});
    // A copy is filled in for this popup, so the parts set below don't leak into setup_ and the
    // next opening.
    PanelSetup panelSetup = setup_.panel;
    panelSetup.frame = &frame;
    panelSetup.popup = layer;
    panelSetup.z = t.toolZ;
    panelSetup.armedByTag = true;
    panelSetup.releaseLock = setup_.releaseLock;
    // The panel gets the address of the member, so dust that addDust() puts into puff_ later, for
    // example from t.build, is reached through the same pointer.
    panelSetup.dust = &puff_;
    panelSetup.parksDust = setup_.parksDust;
    panel.setup(panelSetup);
    // The build callback gets a layer whose panel is already set up, and it runs before the copies
    // are made and before step 1 needs its tools.
    if (t.build) t.build(layer);
    panel.makeCopies();
    runStep(type, 1);
    startOpening();
}

// Needs an open popup and gives null without one. The particle system becomes a child of the
// popup's layer, so the pointer must not be used after that layer is gone.
vel::ParticleSystem* StepPopup::addDust() {
    vel::Layer* popup = layer();
    if (!popup) return nullptr;
    vel::ParticleSystem* dust = common::addStoppedSystem(popup, common::asset::kDustPuff,
                                                         common::kParkingPoint, kDustZ, {1, 1});
    puff_.on(dust, setup_.dustSeconds);
    return dust;
}

vel::Sprite* StepPopup::addBin(const PopupBin& spec) {
    vel::Layer* popup = layer();
    if (!popup) return nullptr;
    ViewFrame& frame = *setup_.frame;
    const vel::Vec2 away{kBinAway, 0.0f};
    // The bin starts 800 to the left of its resting place, and the same offset goes to bin.setup
    // as the place to wait.
    addDustbin(popup, &dustbin_, kBinZ, spec.rest + away);
    std::vector<vel::Sprite*> copies;
    for (std::size_t k = 0; k < spec.copyPlaces.size(); ++k) {
        const vel::Vec2 at = spec.copyPlaces[k];
        // The copies are children of the dustbin, so they travel with it, and they start hidden.
        // Picture numbers begin at 1: index 0 takes picture 1.
        copies.push_back(layout::addNode({.parent = dustbin_,
                                          .picture = {spec.copyPicture, static_cast<int>(k) + 1},
                                          .at = {.x = at.x, .y = at.y},
                                          .scale = layout::byUniform(spec.copyScale),
                                          .look = layout::kHidden}));
    }
    coverDustbin(dustbin_);
    bin.setup(frame, {.dustbin = dustbin_,
                      .rest = spec.rest,
                      .waitOffset = away,
                      .items = spec.items,
                      .copies = std::move(copies),
                      .space = popup,
                      .holdOffset = spec.holdOffset,
                      .fingerFloor = spec.fingerFloor,
                      .heldZ = kCarriedZ,
                      .entry = {.ease = Entry::Ease::None,
                                .seconds = kBinEntrySeconds,
                                .sound = common::asset::kPanelEntry},
                      .byTag = true,
                      .arrowAt = spec.arrowAt,
                      .dropByHitNode = spec.dropByHitNode,
                      .lastFirst = spec.lastFirst,
                      .missLock = setup_.releaseLock,
                      .homeSeconds = kBinHomeSeconds,
                      .missZ = spec.missZ,
                      .leaveHidesItems = spec.leaveHidesItems});
    // binStep_ is read when the last item is in, not now. If step 2 brought the bin, step 3 runs
    // 0.8 s after that.
    bin.onAllIn = [this] { runStepAfter(kAfterLastLanding, binStep_ + 1); };
    return dustbin_;
}

// ---- the steps -----------------------------------------------------------------------------

void StepPopup::runStep(int type, int step) {
    // A delayed step can fire after its popup has closed or another type has opened; it is dropped
    // here. A step number with no entry does nothing either.
    if (type != type_ || !layer()) return;
    const auto& steps = types_.at(type).steps;
    const auto found = steps.find(step);
    if (found == steps.end()) return;
    const PopupStep& s = found->second;
    // The order is fixed: tools out, retired, in, armed, then the step's own code, the bin and the
    // close. Timed moves are started here together and wait out their own delays, so later parts
    // don't wait for them.
    for (const ToolTime& t : s.out) panel.goOut(t.tool, t.after);
    for (const int t : s.retire) panel.retire(t);
    for (const ToolTime& t : s.in) panel.comeIn(t.tool, t.after);
    for (const ToolArming& a : s.arm) panel.arm(a.tool, a.how);
    if (s.run) s.run();
    if (s.binComes) {
        // Noted before the bin comes in, because its onAllIn callback works out the next step from
        // this value.
        binStep_ = step;
        bin.enter(nullptr);
        bin.armAll(kBinRingDelay);
    }
    // Comes last, so the rest of the step has been carried out while the popup is still open.
    if (s.close) closeWith(*s.close);
}

void StepPopup::runStepAfter(float seconds, int step) {
    // The wait runs on the level's background rather than on the popup, so it outlives the popup's
    // layer. That is why the type is captured now and compared again in runStep.
    setup_.frame->background->runAction(act::sequence(
        act::delay(seconds), act::call([this, type = type_, step] { runStep(type, step); })));
}

// ---- the snap ------------------------------------------------------------------------------

bool StepPopup::meets(const vel::Rect& inPopup) const {
    const ViewFrame& frame = *setup_.frame;
    // The hit node is tested in level space, so a rectangle given in the popup layer's space has
    // to be converted before the boxes can be compared.
    const vel::Rect place = common::rectInSpace(inPopup, layer(), frame.level());
    return frame.hitNode->getBoundingBox().intersectsRect(place);
}

bool StepPopup::snappedAt(vel::Vec2 spot, float side) const {
    if (!layer()) return false;
    const vel::Size size = common::windowSize(side, side);
    const vel::Vec2 centre = common::designPoint(spot);
    // Rectangles start at a corner, so half the size is taken off the centre to put the square
    // around the spot.
    return meets({centre - vel::Vec2{size.width / 2, size.height / 2}, size});
}

bool StepPopup::snapped(const vel::Node* ghost, const PartSnap& snap) const {
    if (!layer() || !ghost) return false;
    // The ghost's whole box counts here; otherwise a square of snap.side around its position does,
    // whatever the size of its picture.
    if (snap.onto == PartSnap::Onto::GhostBox) return meets(ghost->getBoundingBox());
    const vel::Size size = common::windowSize(snap.side, snap.side);
    return meets({ghost->getPosition() - vel::Vec2{size.width / 2, size.height / 2}, size});
}

void StepPopup::stopHint() const {
    // The hint hand is optional. Its actions are stopped before it is parked, or a running move
    // could carry it back into view.
    if (vel::Sprite* hand = setup_.panel.hintHand) {
        hand->stopAllActions();
        common::park(hand);
    }
}

// ---- the close -----------------------------------------------------------------------------

void StepPopup::closeWith(const PopupClose& how) {
    // When finish() refuses, nothing is changed, so closing_ keeps the details of a close already
    // under way.
    if (!finish()) return;
    // Stored because shrinking() and handOver() run later and read it.
    closing_ = how;
    close({.kind = common::Closing::Kind::Shrink,
           .shrink = {.delay = how.delay,
                      .seconds = kShrinkSeconds,
                      .eased = false,
                      .sound = nullptr,
                      // Step B's pause runs beside the shrink: the shrink, then its own pause.
                      .fadeSeconds = kShrinkSeconds + kAfterShrink,
                      .dimmerFades = false}});
}

void StepPopup::shrinking() {
    if (closing_.repaired) closing_.repaired();
}

// Callback B: the play-area flag is down already (the close-up's own step).
void StepPopup::handOver() {
    // Taken out and cleared before nextStage(), which can run the next stage's block at once; that
    // block then finds no popup type and no old close details.
    const PopupClose how = std::move(closing_);
    closing_ = {};
    type_ = 0;
    ViewFrame& frame = *setup_.frame;
    // The part may sit deeper in the node tree, so its place is converted to level space for the
    // burst.
    if (how.part) frame.burstAt(frame.levelPoint(how.part));
    frame.stages.nextStage();
}

// Drops the references without advancing the stage or touching the nodes themselves.
void StepPopup::forget() {
    type_ = 0;
    dustbin_ = nullptr;
    puff_ = DustPuff{};
}

}  // namespace view
