// The power supply close-up's content, its thirteen steps and its touch pieces: the switch and
// the gear (each tap once: off, then on again), the panel tools (the towel, the brush, the spray
// that fills the oil drops, the sponge that wipes them off with their stains, three new parts,
// each the board's own part carried into its place) and the popup dustbin for the old parts.
#include "SmpsPopup.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rub.hpp"
#include "office/OfficeView.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace office {

namespace act = vel::act;
using view::byNumber;
using view::byPlace;

namespace {

constexpr vel::Vec2 kSmpsAt{430, 358};
constexpr vel::Vec2 kSwitchAt{719, 239};
constexpr vel::Vec2 kGearAt{334, 230};
constexpr std::array<vel::Vec2, kSmpsPartCount> kPartSlots = {{{533, 314}, {527, 318}, {238, 212}}};
constexpr vel::Vec2 kThirdPartAnchor{0.05f, 0.95f};
constexpr std::array<vel::Vec2, 2> kDropsAt = {{{428, 180}, {436, 454}}};
constexpr std::array<vel::Vec2, 2> kStainsAt = {{{430, 182}, {430, 450}}};
constexpr std::array<vel::Vec2, kSmpsPartCount> kPanelParts = {
    {{940, 544}, {945, 354}, {941, 148}}};
constexpr std::array<const char*, kSmpsPartCount> kPanelPartPictures = {
    {"PSMPSPenalPart_1.png", "PSMPSPenalPart_2.png", "PSMPSPenalPart_3.png"}};
// The hint hand over the switch and over the gear.
constexpr vel::Vec2 kSwitchHint{725, 212};
constexpr vel::Vec2 kGearHint{338, 192};
constexpr float kSwitchHintDelay = 1.0f;
constexpr float kGearHintDelay = 0.5f;
// A tap's next step, and the fan's five turns of 0.5 s once the switch is on.
constexpr float kAfterTap = 0.3f;
constexpr float kFanTurn = 0.5f;
constexpr int kFanTurns = 5;
// The spray: held 30 left and 50 above the finger (floor 50), its nozzle's hit node 40 left and
// 120 above; it fills every drop under its hit node a unit a move, a drop full from 251 on (then
// at 255, with its burst and the praise). Its pulse starts 0.7 s after its arming, as it comes in.
constexpr common::ToolGrip kSprayGrip{.toolOffset = {-30, 50}, .hitOffset = {-30, 70}};
constexpr float kSprayFloor = 50.0f;
constexpr common::FillRule kSprayFill{.step = 1, .gate = 254, .full = 251};
constexpr float kSprayPulseAfter = 0.7f;
constexpr const char* kSprayAtRest = "PSMPSSPryPenalBallat.png";
constexpr const char* kSpongeAtRest = "PSMPSSPenalSponge.png";
// The sponge takes a drop and its stain down a unit a move, to 5 or less.
constexpr common::RubRule kSpongeRub{.step = 1, .gate = 5, .threshold = 5};
// A new part placed: its snap (0.1 s each way) at z 4, the next step 0.5 s later.
constexpr int kPartZ = 4;
constexpr float kPartSnap = 0.1f;
constexpr float kAfterPart = 0.5f;
constexpr float kSmpsFrames = 0.05f;

}  // namespace

vel::Vec2 SmpsPopup::partSlot(int k) {
    return kPartSlots.at(static_cast<std::size_t>(k - 1));
}

void SmpsPopup::define() {
    auto running = [this] {
        vel::Animation frames = vel::Animation::fromFormat("SMPS_%d.png", 1, 3, kSmpsFrames);
        room().smps->runAction(act::repeatForever(act::animate(frames)));
        smpsParts[0]->stopAllActions();
    };
    popup().define(
        type(),
        {.build = [this](vel::Layer* layer) { build(layer); },
         .steps = {
             {1, {.in = byNumber({kTowel, kBrush}), .arm = {{.tool = kTowel}}}},
             {2, {.arm = {{.tool = kBrush}}}},
             {3,
              {.out = byNumber({kTowel, kBrush}),
               .run =
                   [this] {
                       hintTap(kSwitchHint, kSwitchHintDelay, true);
                       powerSwitch->setTag(10);
                   }}},
             {4,
              {.run =
                   [this] {
                       hintTap(kGearHint, kGearHintDelay, true);
                       gear->setTag(10);
                   }}},
             {5, {.binComes = true}},
             {6,
              {.in = byPlace({kSpray, kSponge}),
               .arm = {{.tool = kSpray, .how = {.pulses = false}}},
               .run =
                   [this] {
                       tool(kSpray)->runAction(act::sequence(act::delay(kSprayPulseAfter),
                                                             view::pulse(0.9f, 1.0f, 1.0f)));
                   }}},
             {7, {.arm = {{.tool = kSponge}}}},
             {8,
              {.out = byPlace({kSpray, kSponge}),
               .in = byPlace({5, 6, 7}, 3),
               .arm = {{.tool = kFirstPart}}}},
             {9, {.arm = {{.tool = 6}}}},
             {10, {.arm = {{.tool = 7}}}},
             {11,
              {.run =
                   [this] {
                       hintTap(kGearHint, kGearHintDelay, true);
                       gear->setTag(20);
                   }}},
             {12,
              {.run =
                   [this] {
                       hintTap(kSwitchHint, kSwitchHintDelay, true);
                       powerSwitch->setTag(20);
                   }}},
             {13,
              {.close = view::PopupClose{.delay = 1.5f, .repaired = running, .part = room().smps}}},
         }});
    popup().route(type(), {&switchTap, &gearTap, &panel(), &popup().bin});
}

void SmpsPopup::build(vel::Layer* layer) {
    base = add(layer, "PSMPSMain.png", kSmpsAt);
    powerSwitch = add(layer, "PSMPSSwitch_On.png", kSwitchAt);
    gear = add(layer, "PSMPSGear_On.png", kGearAt);
    for (int k = 1; k <= 2; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        smpsParts[i] = add(layer, {"PSMPSDurtTool_%d_2.png", k}, kPartSlots[i]);
        oilDrops[i] = add(layer, {"PSMPSOilDrop_%d.png", k}, kDropsAt[i], 4,
                          layout::withOpacity(common::kCleaned));
    }
    smpsParts[2] =
        add(layer, "PSMPSDurtTool_3_1.png", kPartSlots[2], 5, layout::anchoredAt(kThirdPartAnchor));
    common::park(smpsParts[2]);
    for (int k = 1; k <= 2; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        dirts[i] = add(layer, {"PSmpsDurt_%d.png", k}, kStainsAt[i]);
    }
    dirts[2] = add(layer, "PSmpsDurt_3.png", kSmpsAt, 4);
    dirts[3] = add(layer, "PSmpsDurt_4.png", kSmpsAt);

    view::PanelTools& tools = panel();
    tools.add(wiper(common::asset::kTowel, kTowelHome), {dirts[2]});
    tools.add(brush("PBrushTool.png", kBrushHome), {dirts[3]});
    // The spray fills the drops, their rings at once at its pick; it loops its sound while held,
    // and its release and its end silence every sound.
    view::PanelRow spray = part(kSprayAtRest, kTowelHome, nullptr, kSprayGrip, kSprayFloor);
    spray.tool.spec.fill = kSprayFill;
    spray.tool.spec.everySpot = true;
    spray.tool.ringDelay = 0.0f;
    spray.tool.spec.heldFrames = {"PSMPSSPryUseBallat_1.png", "PSMPSSPryUseBallat_2.png"};
    spray.tool.spec.frameSeconds = 0.2f;
    spray.tool.spec.restPicture = kSprayAtRest;
    spray.tool.spec.loop = common::asset::kSprayLoop;
    spray.tool.spec.silencesAtEnd = true;
    tools.add(spray, {oilDrops.begin(), oilDrops.end()});
    view::PanelRow sponge = wiper(kSpongeAtRest, kBrushHome, false);
    sponge.tool.spec.rub = kSpongeRub;
    sponge.tool.spec.rubSound = "tool4_tissue_rub.mp3";
    sponge.tool.spec.silencesAtEnd = true;
    sponge.tool.ringDelay = 0.0f;
    tools.add(sponge, {oilDrops.begin(), oilDrops.end()});
    for (int k = 1; k <= kSmpsPartCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        tools.add(part(kPanelPartPictures[i], kPanelParts[i], smpsParts[i]));
    }
    popup().addDust();
    popup().addBin({.rest = kPopupBinRest,
                    .arrowAt = kPopupBinArrow,
                    .items = {smpsParts[0], smpsParts[1]},
                    .copyPicture = "PSMPSDusbbenItme_%d.png",
                    .copyPlaces = {{78, 155}, {93, 123}},
                    .copyScale = 0.5f,
                    .holdOffset = {0, 0},
                    .fingerFloor = kWipeFloor,
                    .dropByHitNode = true,
                    .lastFirst = true,
                    .leaveHidesItems = true,
                    .missZ = 2});
    setUpTaps(layer);

    tools.onPick = [this](int t) {
        if (t == kSponge) {
            tool(kSponge)->setTexture("PSMPSSUseSponge.png");
        } else if (t == kFirstPart || t == kFirstPart + 1) {
            const int k = t - kFirstPart + 1;
            smpsParts[static_cast<std::size_t>(k - 1)]->setTexture(
                common::numbered("PSMPSDurtTool_%d_1.png", k));
        }
    };
    tools.onDrag = [this](int t, const common::Finger&) { dragged(t); };
    // The sponge takes the drop's stain down with it.
    tools.onRub = [this](int t, vel::Sprite* drop) {
        if (t != kSponge) return;
        common::addOpacity(dirts[drop == oilDrops[0] ? 0 : 1], -1);
    };
    // A drop filled is praised; one wiped off takes its stain with it.
    tools.onClean = [this](int t, vel::Sprite* drop) {
        if (t == kSpray) praise();
        if (t != kSponge) return;
        dirts[drop == oilDrops[0] ? 0 : 1]->setOpacity(common::kCleaned);
        drop->setTag(common::kFree);
        praise();
    };
    // Every release silences every sound first (the spray's loop among them).
    tools.onRelease = [this](int t) {
        vel::Audio::instance().stopAllEffects();
        if (t == kSponge) tool(kSponge)->setTexture(kSpongeAtRest);
    };
    tools.beforeExit = [this](int t) {
        switch (t) {
            case kTowel:
                stepAfter(kAfterWipe, 2);
                break;
            case kBrush:
                stepAfter(kAfterWipe, 3);
                break;
            case kSpray:
                tool(kSpray)->stopAllActions();
                tool(kSpray)->setTexture(kSprayAtRest);
                stepAfter(kAfterWipe, 7);
                break;
            case kSponge:
                tool(kSponge)->setTexture(kSpongeAtRest);
                stepAfter(kAfterWipe, 8);
                break;
            default:
                break;
        }
    };
}

// The switch and the gear: each tap starts its step once (the tag is spent with the tap).
void SmpsPopup::setUpTaps(vel::Layer* layer) {
    auto armed = [](const vel::Sprite* node) {
        return node->getTag() == 10 || node->getTag() == 20;
    };
    switchTap.setup(
        {.space = layer, .nodes = {powerSwitch}, .needs = common::pick::kInBox, .sound = nullptr});
    switchTap.accepts = [this, armed](int) { return armed(powerSwitch); };
    switchTap.onTap = [this](int) {
        if (powerSwitch->getTag() == 10) {
            tapped(powerSwitch, "switch on.mp3", "PSMPSSwitch_Off.png", 4);
            return;
        }
        tapped(powerSwitch, "switch on.mp3", "PSMPSSwitch_On.png", 13);
        smpsParts[0]->runAction(act::repeat(act::rotateTo(kFanTurn, 720.0f), kFanTurns));
    };
    gearTap.setup(
        {.space = layer, .nodes = {gear}, .needs = common::pick::kInBox, .sound = nullptr});
    gearTap.accepts = [this, armed](int) { return armed(gear); };
    gearTap.onTap = [this](int) {
        if (gear->getTag() == 10) {
            tapped(gear, "switch off.mp3", "PSMPSGear_Off.png", 5);
        } else {
            tapped(gear, "switch off.mp3", "PSMPSGear_On.png", 12);
        }
    };
}

void SmpsPopup::tapped(vel::Sprite* node, const char* sound, const char* picture, int next) {
    node->setTag(common::kFree);
    room().hint.park();
    fx::play(sound);
    node->setTexture(picture);
    stepAfter(kAfterTap, next);
}

void SmpsPopup::dragged(int t) {
    if (t < kFirstPart) {
        panel().tools.rubSpots(t);
        return;
    }
    const int k = t - kFirstPart + 1;
    if (!popup().snappedAt(partSlot(k))) return;
    fit(t, smpsParts[static_cast<std::size_t>(k - 1)], partSlot(k), kPartZ, kPartSnap, t + 4,
        kAfterPart);
}

}  // namespace office
