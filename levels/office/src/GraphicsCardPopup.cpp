// The graphics card close-up's content, its nine steps and its touch pieces: the cover (off onto
// the arrow below the card, back onto the arrow over it, its dirt with it), the panel tools (two
// towels, the brush, the two new fans, each carried as the board's own fan onto its ring) and the
// popup dustbin for the old fans.
#include "GraphicsCardPopup.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "office/OfficeView.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace office {

namespace act = vel::act;
using view::byNumber;
using view::byPlace;

namespace {

constexpr vel::Vec2 kCardAt{430, 358};
constexpr std::array<vel::Vec2, 2> kFanSlots = {{{290, 367}, {567, 366}}};
// The cover lands below the card, where the arrow shows while it is carried off, and back on it.
constexpr vel::Vec2 kCoverAside{455, 704};
constexpr vel::Vec2 kArrowAside{440, 709};
constexpr vel::Vec2 kArrowBack{430, 380};
constexpr int kCoverOverFans = 8;
constexpr vel::Vec2 kHintOn{434, 360};
constexpr vel::Vec2 kHintOff{430, 650};
// A new fan: its ring shows over its slot 0.2 s after the pick; placed, it snaps (0.2 s each
// way) at z 5, and the next step follows 0.8 s later.
constexpr float kFanRingDelay = 0.2f;
constexpr int kFanZ = 5;
constexpr float kFanSnap = 0.2f;
constexpr float kAfterFan = 0.8f;
constexpr const char* kNewFan = "GraphiceFun_3.png";
constexpr const char* kSpinningFan = "GraphiceFun_4.png";
// The new fans spin three turns of 0.5 s; the room's card runs its three frames for ever.
constexpr float kFanTurn = 0.5f;
constexpr int kFanTurns = 3;
constexpr float kCardFrames = 0.05f;

}  // namespace

vel::Vec2 GraphicsCardPopup::fanSlot(int k) {
    return kFanSlots.at(static_cast<std::size_t>(k - 1));
}

void GraphicsCardPopup::define() {
    auto spin = [this] {
        for (vel::Sprite* fan : fans) {
            fan->setTexture(kSpinningFan);
            fan->runAction(act::repeat(act::rotateTo(kFanTurn, 720.0f), kFanTurns));
        }
    };
    auto running = [this] {
        vel::Animation frames =
            vel::Animation::fromFormat("Main_Graphics_Card_%d.png", 1, 3, kCardFrames);
        room().graphicsCard->runAction(act::repeatForever(act::animate(frames)));
    };
    popup().define(
        type(), {.build = [this](vel::Layer* layer) { build(layer); },
                 .steps = {
                     {1,
                      {.run =
                           [this] {
                               hintDrag(kHintOn, kHintOff);
                               cover->setTag(10);
                           }}},
                     {2, {.binComes = true}},
                     {3, {.in = byNumber({kTowel, kBrush}), .arm = {{.tool = kTowel}}}},
                     {4, {.arm = {{.tool = kBrush}}}},
                     {5,
                      {.retire = {kTowel, kBrush},
                       .in = byNumber({kFirstFan, kSecondFan}),
                       .arm = {{.tool = kFirstFan, .how = {.pulseRest = 0.5f}}}}},
                     {6, {.arm = {{.tool = kSecondFan}}}},
                     {7,
                      {.run =
                           [this] {
                               hintDrag(kHintOff, kHintOn);
                               cover->setLocalZOrder(kCoverOverFans);
                               dirts[1]->setLocalZOrder(kCoverOverFans);
                               cover->setTag(20);
                           }}},
                     {8, {.in = byPlace({kCoverTowel}, 0), .arm = {{.tool = kCoverTowel}}}},
                     {9,
                      {.run = spin,
                       .close =
                           view::PopupClose{
                               .delay = 2.5f, .repaired = running, .part = room().graphicsCard}}},
                 }});
    popup().route(type(), {&coverPiece, &panel(), &popup().bin});
}

void GraphicsCardPopup::build(vel::Layer* layer) {
    base = add(layer, "GraphiceBackPart.png", kCardAt);
    dirts[2] = add(layer, "GraphiceTowelDurt_3.png", kCardAt);
    dirts[0] = add(layer, "GraphiceTowelDurt_1.png", kCardAt);
    for (int k = 1; k <= 2; ++k) {
        fans[static_cast<std::size_t>(k - 1)] = add(layer, {"GraphiceFun_%d.png", k}, fanSlot(k));
    }
    cover = add(layer, "GraphiceUpPart.png", kCardAt);
    dirts[1] = add(layer, "GraphiceTowelDurt_2.png", kCardAt);
    popup().addBin({.rest = kPopupBinRest,
                    .arrowAt = kPopupBinArrow,
                    .items = {fans.begin(), fans.end()},
                    .copyPicture = "GraphiceFun_%d.png",
                    .copyPlaces = {{78, 155}, {93, 123}},
                    .copyScale = 0.5f,
                    .holdOffset = {0, 0},
                    .fingerFloor = kWipeFloor,
                    .leaveHidesItems = true,
                    .missZ = 2});

    view::PanelTools& tools = panel();
    tools.add(wiper(common::asset::kTowel, kTowelHome), {dirts[0]});
    tools.add(brush("PBrushTool.png", kBrushHome), {dirts[2]});
    tools.add(part("Fan_For_Panl.png", {942, 467}, fans[0]));
    tools.add(part("Fan_For_Panl.png", {942, 248}, fans[1]));
    tools.add(wiper(common::asset::kTowel, {941, 334}), {dirts[1]});
    popup().addDust();
    coverPiece.setup(
        frame(),
        {.cover = cover,
         .follower = dirts[1],
         .ways = {{{.tag = 10, .arrowAt = kArrowAside, .landAt = kCoverAside, .next = 2},
                   {.tag = 20, .arrowAt = kArrowBack, .landAt = kCardAt, .next = 8}}},
         .landing = CoverLanding::Pause,
         .blocksOtherTags = true},
        [this](int s) { step(s); }, room().hint.sprite(), layer);
    // A new fan is the board's own, with its new picture, and its ring marks its slot.
    tools.onPick = [this](int t) {
        if (t != kFirstFan && t != kSecondFan) return;
        const int k = t - kFirstFan + 1;
        fans[static_cast<std::size_t>(k - 1)]->setTexture(kNewFan);
        frame().rings.showAt(t, inLevel(fanSlot(k)), kFanRingDelay);
    };
    tools.onDrag = [this](int t, const common::Finger&) { dragged(t); };
    tools.beforeExit = [this](int t) {
        if (t == kTowel) stepAfter(kAfterWipe, 4);
        if (t == kBrush) stepAfter(kAfterWipe, 5);
        if (t == kCoverTowel) stepAfter(kAfterWipe, 9);
    };
}

void GraphicsCardPopup::dragged(int t) {
    if (t != kFirstFan && t != kSecondFan) {
        panel().tools.rubSpots(t);
        return;
    }
    // Placed on its ring while the ring shows.
    const vel::Sprite* ring = frame().rings.at(t);
    if (!ring->isVisible() || !hitMeets(ring)) return;
    frame().rings.hideAll();
    const int k = t - kFirstFan + 1;
    fit(t, fans[static_cast<std::size_t>(k - 1)], fanSlot(k), kFanZ, kFanSnap, t + 3, kAfterFan);
}

}  // namespace office
