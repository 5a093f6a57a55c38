// The mouse close-up's content, its twelve steps and its touch pieces: the cover (aside onto its
// square and back), the panel tools (the towel on the cover's dirt, then on the base's; the brush;
// the five new parts) and the popup dustbin for the five dirty parts.
#include "MousePopup.hpp"

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "office/OfficeView.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace office {

namespace act = vel::act;
using view::byNumber;

namespace {

constexpr vel::Vec2 kMouseAt{544, 343};
constexpr std::array<vel::Vec2, kMousePartCount> kPartSlots = {
    {{541, 498}, {536, 362}, {494, 256}, {539, 182}, {601, 258}}};
constexpr std::array<vel::Vec2, kMousePartCount> kPartHomes = {
    {{943, 582}, {942, 467}, {941, 334}, {943, 224}, {946, 117}}};
constexpr vel::Vec2 kBrushAt{941, 237};
// The cover: set aside onto a square left of the mouse, and back onto one over it.
constexpr vel::Vec2 kCoverAside{197, 345};
constexpr vel::Rect kAsideSquare{{172, 320}, {50, 50}};
constexpr vel::Rect kBackSquare{{519, 318}, {50, 50}};
constexpr int kCoverHeldZ = 3;
// The hint hand's drags of the cover and its swings over the base, from the tool's place.
constexpr vel::Vec2 kCoverHintFrom{536, 318};
constexpr vel::Vec2 kCoverHintTo{178, 330};
constexpr vel::Vec2 kTowelHint{946, 449};
constexpr vel::Vec2 kBrushHint{944, 231};
constexpr vel::Vec2 kSwingA{473, 329};
constexpr vel::Vec2 kSwingB{622, 326};
// A new part placed: the input locked 1 s; it flies to its slot in 0.3 s, where the board's part
// shows (growing to 1.2 and back, 0.3 s each); the next step 0.6 s later.
constexpr float kPlaceLock = 1.0f;
constexpr float kPlaceFlight = 0.3f;
constexpr float kPlaceGrow = 0.3f;
constexpr float kAfterPlace = 0.6f;
constexpr int kPartZ = 2;

}  // namespace

void MousePopup::define() {
    auto coverTag = [this](int tag) { return [this, tag] { cover->setTag(tag); }; };
    popup().define(
        type(),
        {.build = [this](vel::Layer* layer) { build(layer); },
         .steps = {
             {1, {.in = byNumber({kTowel, kBrush}), .arm = {{.tool = kTowel}}}},
             {2,
              {.run =
                   [this, coverTag] {
                       hintDrag(kCoverHintFrom, kCoverHintTo);
                       coverTag(10)();
                   }}},
             {3,
              {.arm = {{.tool = kTowel, .how = {.pulses = false}}},
               .run =
                   [this] {
                       hintSwing(kTowelHint, kSwingA, kSwingB);
                       // The towel's second task: the base's dirt, now that the cover is off.
                       panel().tools.retask(kTowel, panel().tools.spec(kTowel),
                                            {{.sprite = baseDirt, .arrow = 1}});
                   }}},
             {4, {.binComes = true}},
             {5,
              {.arm = {{.tool = kBrush}},
               .run = [this] { hintSwing(kBrushHint, kSwingA, kSwingB); }}},
             {6,
              {.out = byNumber({kTowel, kBrush}),
               .in = byNumber({3, 4, 5, 6, 7}),
               .arm = {{.tool = kFirstPart}}}},
             {7, {.arm = {{.tool = 4}}}},
             {8, {.arm = {{.tool = 5}}}},
             {9, {.arm = {{.tool = 6}}}},
             {10, {.arm = {{.tool = 7}}}},
             {11,
              {.run =
                   [this, coverTag] {
                       hintDrag(kCoverHintTo, kCoverHintFrom);
                       coverTag(20)();
                   }}},
             {12,
              {.close =
                   view::PopupClose{.delay = 0.5f,
                                    .repaired = [this] { room().mouse->setTexture("Mouse_1.png"); },
                                    .part = room().mouse}}},
         }});
    popup().route(type(), {&coverPiece, &panel(), &popup().bin});
}

void MousePopup::build(vel::Layer* layer) {
    base = add(layer, "PopupMouse_BackPart.png", kMouseAt);
    grime = add(layer, "Mouse_Back_Durt_2.png", kMouseAt);
    for (int k = 1; k <= kMousePartCount; ++k) {
        vel::Sprite* part = add(layer, {"Mouse_Durt_Part_%d.png", k},
                                kPartSlots[static_cast<std::size_t>(k - 1)], kPartZ);
        part->setTag(common::kInHand);
        mouseParts[static_cast<std::size_t>(k - 1)] = part;
    }
    baseDirt = add(layer, "Mouse_Back_Durt_1.png", kMouseAt, kPartZ);
    cover = add(layer, "PopupMouse_UpPart.png", kMouseAt, kPartZ);
    cover->setTag(common::kInHand);
    coverDirt = add(layer, "Mouse_Frent_Durt_1.png", kMouseAt, kPartZ);

    view::PanelTools& tools = panel();
    tools.add(wiper(common::asset::kTowel, kTowelHome), {coverDirt});
    tools.add(brush("PBrushTool.png", kBrushAt), {grime});
    static constexpr std::array<const char*, kMousePartCount> kNewParts = {
        {"Mouse_Penal_Part_1.png", "Mouse_Penal_Part_2.png", "Mouse_Penal_Part_3.png",
         "Mouse_Penal_Part_4.png", "Mouse_Penal_Part_5.png"}};
    for (int k = 1; k <= kMousePartCount; ++k) {
        tools.add(part(kNewParts[static_cast<std::size_t>(k - 1)],
                       kPartHomes[static_cast<std::size_t>(k - 1)]));
    }
    popup().addDust();
    popup().addBin({.rest = kPopupBinRest,
                    .arrowAt = kPopupBinArrow,
                    .items = {mouseParts.begin(), mouseParts.end()},
                    .copyPicture = "Mouse_DustBeen_Part_%d.png",
                    .copyPlaces = {{94, 134}, {93, 123}, {37, 170}, {106, 157}, {93, 141}},
                    .holdOffset = {0, 40},
                    .fingerFloor = 100.0f});
    coverPiece.setup(
        frame(),
        {.cover = cover,
         .ways = {{{.tag = 10, .zone = kAsideSquare, .landAt = kCoverAside, .next = 3},
                   {.tag = 20, .zone = kBackSquare, .landAt = kMouseAt, .next = 12}}},
         .landing = CoverLanding::Jump,
         .heldZ = kCoverHeldZ,
         .blocksOtherTags = true},
        [this](int s) { step(s); }, room().hint.sprite(), layer);
    tools.onDrag = [this](int t, const common::Finger&) { dragged(t); };
    tools.beforeExit = [this](int t) {
        if (t == kTowel) {
            // The cover's dirt leads to the cover's step, the base's to the dustbin's.
            stepAfter(kAfterWipe, common::isCleaned(baseDirt) ? 4 : 2);
        } else if (t == kBrush) {
            stepAfter(kAfterWipe, 6);
        }
    };
}

void MousePopup::dragged(int t) {
    if (t < kFirstPart) {
        panel().tools.rubSpots(t);
        return;
    }
    if (popup().snappedAt(kPartSlots[static_cast<std::size_t>(t - kFirstPart)])) placePart(t);
}

// New part t - 2 flies into its slot, where the board's part shows it mended.
void MousePopup::placePart(int t) {
    const int k = t - kFirstPart + 1;
    const vel::Vec2 slot = kPartSlots[static_cast<std::size_t>(k - 1)];
    common::lockInput(frame().background, kPlaceLock);
    panel().tools.putDown();
    tool(t)->runAction(act::sequence(
        act::moveTo(kPlaceFlight, common::designPoint(slot)), act::call([this, t, k, slot] {
            panel().fitted(t);
            vel::Sprite* part = mouseParts[static_cast<std::size_t>(k - 1)];
            const float ds = common::designScale();
            part->setLocalZOrder(kPartZ);
            part->setPosition(common::designPoint(slot));
            part->setTexture(common::numbered("Mouse_CleanPart_%d.png", k));
            part->runAction(act::sequence(act::show(), act::scaleTo(kPlaceGrow, 1.2f * ds),
                                          act::scaleTo(kPlaceGrow, ds)));
            frame().background->runAction(
                act::sequence(act::delay(kAfterPlace), act::call([this, t] {
                                  fx::play(common::asset::kBurstSound);
                                  praise();
                                  step(t + 4);
                              })));
        })));
}

}  // namespace office
