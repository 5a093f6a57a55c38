// The playground's creation: the frame's opening, the room (node tables in drawing order), the
// dustbin and its copies, the tools, the frame's indicators; and the routing table of its
// touches. No key listener: the back key does nothing here.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "playground/PlayGround.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using common::designPoint;
using layout::NodeRow;
using playground::kFloorDustCount;
using playground::kJunkCount;
using playground::kRideCount;
using playground::kTowelDirtCount;
using playground::kVacuumDirtCount;

namespace act = vel::act;

namespace {

// The z values form a ranking to keep: panel 50, rings 120, arrow 150, hit node 200, burst 300.
// The close-ups open at 100 (setUpPopups), between the panel and the rings.
constexpr view::FrameSpec kFrame{.level = {.screenName = "PlayGround",
                                           .event = "Level16",
                                           .itemId = "Lid.16",
                                           .panelZ = 50,
                                           .panelShift = 2.1,
                                           .logTag = "playground"},
                                 .levelNumber = 16,
                                 .background = "PlayGroundBg.png",
                                 .rings = playground::kRings,
                                 .ringZ = 120,
                                 .arrowAt = {88.0f, 178.0f},
                                 .arrowZ = 150,
                                 .arrowScale = 0.7f,
                                 .arrowPulseLow = 0.5f,
                                 .arrowPulseHigh = 0.7f,
                                 .hitNodeZ = 200,
                                 .burstZ = 300,
                                 .lock = view::FrameSpec::Lock::Every,
                                 .blackStripZ = 10};

// The junk's pictures, which its copies in the dustbin show too.
constexpr const char* kJunkPictures = "PlayGroundDustBeenItem_%d.png";

constexpr vel::Vec2 kFloorDusts[kFloorDustCount] = {
    {496, 320}, {187, 426}, {791, 383}, {238, 227}, {622, 129}};
constexpr vel::Vec2 kVacuumDirts[kVacuumDirtCount] = {{473, 342}, {519, 138}, {681, 294}};
// The first five are the rides with close-ups, the last four those the hammer mends. Ride 6, at
// (257, 598), pairs with the first of kHammerPoints, (220, 576), so both tables have to keep the
// same order.
constexpr vel::Vec2 kRides[kRideCount] = {{664, 531}, {860, 488}, {461, 488},
                                          {134, 239}, {495, 270}, {257, 598},
                                          {674, 128}, {71, 535},  {883, 293}};
constexpr vel::Vec2 kTowelDirts[kTowelDirtCount] = {
    {847, 260}, {656, 134}, {975, 108}, {59, 531}, {257, 597}};
constexpr vel::Vec2 kJunkHomes[kJunkCount] = {
    {279, 475}, {846, 257}, {504, 178}, {408, 160}, {604, 353}, {754, 192}, {571, 134},
    {167, 437}, {670, 451}, {271, 397}, {668, 302}, {486, 347}, {503, 111}};
// Points in the dustbin's own space, not on the design screen, because the copies are its
// children. Copy k takes entry k - 1.
constexpr vel::Vec2 kBinSlots[kJunkCount] = {
    {131, 164}, {143, 151}, {185, 159}, {190, 171}, {110, 167}, {145, 146}, {205, 167},
    {108, 187}, {136, 150}, {175, 177}, {201, 173}, {129, 167}, {156, 185}};

}  // namespace

vel::Scene* PlayGround::createScene() {
    return common::levelScene<PlayGround>();
}

bool PlayGround::init() {
    // A failed opening ends the creation here, before a node of the room is built.
    if (!openFrame(kFrame)) return false;
    buildRoom();
    buildDustbin();
    frame.addIndicators();
    setUpTools();
    const float handScale = 0.8f * common::designScale();
    hintHand =
        hint.create(this, designPoint(383, 324), {handScale, handScale}, 150, "head_click1.png");
    // setUpPopups hands this same sprite to the close-ups' panel, so it has to be created before
    // that call.
    hintHand->setVisible(false);
    // The throttle runs on the hit node, which must exist by this line. The close-ups' towel,
    // brush and grinder share this throttle with the room.
    rubSound.on(frame.hitNode, 0.8f);
    dustPuff.on(frame.dust, 1.5f);
    setUpStages();
    setUpBin();
    setUpRides();
    setUpPopups();
    routeTouches();
    finishFrame();
    return true;
}

void PlayGround::buildRoom() {
    // The order of these calls is the drawing order: the floor dust goes in first and the junk
    // last, so the junk lies over the dirt and the rides that share its z.
    layout::addFamily({floorDusts, this, "PlayGroundFlorSuast_%d.png", kFloorDusts});
    layout::addFamily(
        {vacuumDirts, this, "PlayGroundWacume_Durt_%d.png", kVacuumDirts, layout::byUniform(), 2});
    layout::addFamily({rides, this, "PlayGroundRitem_%d_1.png", kRides, layout::byUniform(), 2});
    // The repaired swing: its seat rocks for ever.
    const NodeRow swing[] = {{&swingDone,
                              this,
                              "PlayGroundRitem_5_2.png",
                              {494, 220},
                              layout::byUniform(),
                              0,
                              layout::kHidden}};
    // Fills swingDone, which the seat and the centre below need as their parent.
    layout::addNodes(swing);
    vel::Sprite* seat = layout::addNode(
        {.parent = swingDone, .picture = "PlayGroundRitem_5_3.png", .at = {.x = 210, .y = 123}});
    // Puts the seat at exactly (210, 123) in the swing's own space, whatever the layout made of
    // the row's point.
    seat->setPosition({210, 123});
    // The angles are absolute, so the seat rocks between -5 and 5 degrees without drifting, two
    // seconds a round.
    seat->runAction(
        act::repeatForever(act::sequence(act::rotateTo(1.0f, -5.0f), act::rotateTo(1.0f, 5.0f))));
    vel::Sprite* centre =
        layout::addNode({.parent = swingDone, .picture = "PlayGroundRitem_5_4.png"});
    const vel::Size size = swingDone->getContentSize();
    // Half the parent's content size centres the piece: a swing of 400 x 300 would give (200,
    // 150).
    centre->setPosition({size.width / 2, size.height / 2});
    layout::addFamily(
        {towelDirts, this, "PlayGroundTowelDurt_%d.png", kTowelDirts, layout::byUniform(), 2});
    layout::addFamily({junk, this, kJunkPictures, kJunkHomes, layout::byUniform(), 2});
}

// The room's own dustbin (its back, the copies inside it, its front over them), waiting 800 to
// the left of its place.
void PlayGround::buildDustbin() {
    // 105 - 800 = -695, well off the left edge, at the height where the bin will stand.
    const vel::Vec2 waiting = playground::kDustbinRest + vel::Vec2{-800.0f, 0.0f};
    const NodeRow back[] = {{&dustbin,
                             this,
                             "PlayGroundDustbeen_Back.png",
                             {waiting.x, waiting.y},
                             layout::byUniform(),
                             12}};
    layout::addNodes(back);
    // Counts from 1 because the picture names do, while the arrays count from 0: copy 13 takes
    // slot and index 12.
    for (int k = 1; k <= kJunkCount; ++k) {
        vel::Sprite* copy = layout::addNode(
            {.parent = dustbin, .picture = {kJunkPictures, k}, .look = layout::kHidden});
        copy->setPosition(kBinSlots[k - 1]);
        binCopies[static_cast<std::size_t>(k - 1)] = copy;
    }
    // Added after the copies on purpose: an earlier place in the order would leave the junk in
    // front of the bin's rim.
    vel::Sprite* front =
        layout::addNode({.parent = dustbin, .picture = "PlayGroundDustbeen_Up.png"});
    const vel::Size size = dustbin->getContentSize();
    front->setPosition({size.width / 2, size.height / 2});
}

// The popup is put ahead of the stage rows, so an open close-up is asked before the room. kEnd
// gets no row, which leaves just the popup routed once the floor is done.
void PlayGround::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.first({&popup});
    r.on(kJunk, {&bin});
    r.on(kVacuum, {&tray});
    r.on(kTowel, {&tray});
    // Relies on the ride stages being consecutive, 3 to 7: a stage value inserted between them
    // would be sent to the ride taps as well.
    for (int s = kBench; s <= kSwing; ++s) r.on(s, {&rideTaps});
    r.on(kRideHammer, {&tray});
    r.on(kFloorRemover, {&tray});
}
