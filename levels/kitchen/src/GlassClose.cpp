#include "GlassClose.hpp"

#include "common/AssetNames.hpp"
#include "common/EraseCanvas.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "kitchen/KitchenClean.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace kitchen {

namespace {

// The crack's lines, one run of checkpoints each, 12 to 20 points apart: 1-20 from the right
// edge down to the middle, 21-31 and 32-48 to the lower left, 50-83 across the top, 84-93 and
// 94-96 at the upper left; 49 and 97 where lines meet. Every box lies inside the crack's picture
// (x 123 to 743, y 153 to 543), so that only strokes over the crack take them.
constexpr vel::Vec2 kCheckpoints[97] = {
    {732, 491}, {719, 487}, {706, 486}, {695, 481}, {684, 476}, {673, 471}, {662, 467}, {651, 462},
    {640, 457}, {629, 452}, {615, 447}, {601, 443}, {587, 438}, {573, 433}, {559, 428}, {545, 424},
    {531, 419}, {517, 414}, {503, 410}, {489, 405}, {540, 441}, {526, 450}, {511, 459}, {497, 467},
    {483, 476}, {468, 485}, {454, 494}, {440, 502}, {425, 511}, {411, 520}, {393, 521}, {361, 417},
    {347, 421}, {334, 425}, {320, 429}, {306, 433}, {292, 437}, {278, 441}, {265, 445}, {251, 448},
    {237, 452}, {224, 456}, {210, 460}, {196, 464}, {182, 468}, {168, 472}, {155, 476}, {141, 480},
    {444, 467}, {679, 306}, {667, 302}, {654, 299}, {642, 296}, {629, 292}, {617, 288}, {604, 285},
    {592, 282}, {580, 278}, {567, 274}, {555, 271}, {542, 268}, {530, 264}, {517, 260}, {505, 257},
    {492, 254}, {480, 250}, {468, 245}, {456, 240}, {443, 235}, {431, 230}, {419, 225}, {407, 220},
    {395, 215}, {383, 210}, {370, 204}, {358, 199}, {346, 194}, {334, 189}, {322, 184}, {310, 179},
    {297, 174}, {285, 169}, {273, 164}, {297, 313}, {288, 302}, {278, 291}, {269, 281}, {259, 270},
    {250, 259}, {240, 248}, {231, 238}, {221, 227}, {212, 216}, {242, 270}, {256, 284}, {270, 297},
    {692, 311}};

// Checkpoints the glue and the polish take before they are done.
constexpr int kGlueDone = 90;
constexpr int kPolishDone = 80;

constexpr vel::Vec2 kDirts[2] = {{425, 471}, {440, 233}};
constexpr vel::Vec2 kCentre{433, 348};
constexpr const char* kGlueSound = "GlueSound.mp3";

view::EraseTaskSpec canvasSpec() {
    return {
        // Window-sized at the window's centre; the strokes go at the scene's full height here,
        // with the banner's scale read once a move.
        .canvas = {.at = {512.0f, 384.0f}, .z = 2, .scale = 1.0f, .fullHeight = false},
        .brush = {.picture = common::asset::kBrush,
                  .blend = vel::BlendFunc::erase(),
                  .minMove = 2.0f,
                  .spacing = 1.0f,
                  .count = common::StampCount::WholeSteps,
                  .from = common::StampFrom::Previous},
        .checkpointZ = 10,
        .points = kCheckpoints,
        .doneCount = kGlueDone,
        .marks = {.untouched = common::kTakeable, .touched = common::kUsed, .parkTouched = false},
        .perMove = view::PerMove::First,
    };
}

// The glue and the polish, carried 10 above the finger with their hit node `hitOffset` from the
// copy: they have no dirts (the canvas counts their strokes), and their release and their end
// silence every sound.
common::RubToolSpec crackToolSpec(vel::Vec2 hitOffset) {
    return view::copySpec({.grip = {.toolOffset = {0, 10}, .hitOffset = hitOffset},
                           .fingerFloor = kFloor,
                           .rub = view::rubRule(3),
                           .everySpot = true,
                           .doneBeforeClean = false,
                           .silencesAtEnd = true});
}

// The stamps' offset from the stroke for `tool` and the stored banner scale: without a banner
// they sit under the hit node; with one, a little lower.
vel::Vec2 stampOffset(int tool, float banner) {
    if (banner != 1.0f) return {-50, -5};
    return tool == GlassClose::kGlue ? vel::Vec2{-50, 5} : vel::Vec2{-50, 30};
}

}  // namespace

std::span<const vel::Vec2> GlassClose::checkpoints() {
    return kCheckpoints;
}

void GlassClose::build() {
    if (isOpen()) return;
    vel::Layer* popup = open(&level_, closeUpSpec());
    buildNodes(popup);
    setUpTools(popup);
    canvas.setup(canvasSpec());
    canvas.addCheckpoints(popup);
    canvas.createCanvas(popup);
    routes.otherwise({&panel});
    startOpening();
}

void GlassClose::buildNodes(vel::Node* popup) {
    layout::addNode({&crackGlue,
                     popup,
                     "Kclean_Popup_crackGlue.png",
                     {kCentre.x, kCentre.y},
                     layout::byUniform(),
                     2,
                     layout::kHidden});
    addFramePicture();
    const NodeRow pane[] = {
        {&glass, popup, "KClean_Popup_Glasss.png", {kCentre.x, kCentre.y}},
        {&crack, popup, "Kclean_Popup_CrackPart.png", {kCentre.x, kCentre.y}},
    };
    layout::addNodes(pane);
    layout::addFamily({dirts, popup, "KClean_Popup_Dirt_%d.png", kDirts, layout::byUniform(), 0,
                       layout::withOpacity(common::kTakeable)});
    addSidePanel();
}

void GlassClose::setUpTools(vel::Node* popup) {
    panel.setup({.frame = &level_.frame, .popup = popup, .index = &level_.popupToolIndex});
    panel.add(
        {.tool = {.picture = common::asset::kTowel,
                  .rest = {942, 530},
                  .spec = view::copySpec(rubbing(3, common::asset::kWebClean, level_.webClean))},
         .copy = common::asset::kTowel},
        {dirts[0], dirts[1]});
    panel.add({.tool = {.picture = "KClean_PanelTool_Glue.png",
                        .rest = {936, 368},
                        .spec = crackToolSpec({-50, -10}),
                        .ringDelay = -1.0f},
               .copy = "KClean_PanelTool_Glue.png"});
    panel.add({.tool = {.picture = "KClean_PanelTool_GlassPolish.png",
                        .rest = {944, 180},
                        .spec = crackToolSpec({-50, 20}),
                        .ringDelay = -1.0f},
               .copy = "KClean_Use_GlassPolish_1.png"});
    panel.makeCopies();
    common::startToolFrames(panel.carried(kPolish),
                            {"KClean_Use_GlassPolish_1.png", "KClean_Use_GlassPolish_2.png"}, 0.1f);
    panel.bring(kTowel, 0.5f);

    panel.onPick = [this](int t) { picked(t); };
    panel.onDrag = [this](int t, const common::Finger& f) {
        if (!stroked(t, f)) panel.tools.rubSpots(t);
    };
    panel.onClean = [this](int, vel::Sprite*) { level_.dustPuff.stop(); };
    panel.beforeExit = [this](int t) {
        if (t == kTowel) return;
        const vel::Size win = layout::winSize();
        level_.frame.burstAt({win.width / 2, win.height / 2});
        canvas.clear();
    };
    panel.onRelease = [this](int t) { released(t); };
    panel.afterExit = [this](int t) { exited(t); };
}

void GlassClose::CrackVisit() {
    if (panel.index() == kGlue) {
        vel::Node* const seeds[] = {framePicture(), glass, crack};
        // The pane stays under the canvas; the glue line waits beneath it.
        if (canvas.seedOnce(seeds, false)) crackGlue->setVisible(true);
    } else if (panel.index() == kPolish) {
        vel::Node* const seeds[] = {crack, crackGlue};
        canvas.seedOnce(seeds);
    }
}

void GlassClose::picked(int t) {
    if (t == kTowel) return;
    if (t == kGlue) {
        vel::Sprite* copy = panel.carried(kGlue);
        copy->stopAllActions();
        copy->runAction(act::rotateBy(0.3f, -95.0f));
    }
    CrackVisit();
    canvas.startStroke(common::pointInSpace(level_.touches.point(), &level_, layer()));
}

bool GlassClose::stroked(int t, const common::Finger& finger) {
    if (t == kTowel) return false;
    vel::Layer* popup = layer();
    const vel::Rect hit = level_.frame.hitNode->getBoundingBox();
    if (hit.intersectsRect(crack->getBoundingBox())) {
        common::Throttle& sound = t == kGlue ? level_.glueSound : level_.polishSound;
        if (sound.pass()) {
            if (t == kGlue) panel.carried(kGlue)->setTexture("KClean_PanelTool_Glue_1.png");
            fx::play(t == kGlue ? kGlueSound : kVacuumSound);
        }
    }
    // The stroke follows the touch point under the floor; the banner's scale is read once a move.
    const vel::Vec2 p = finger.at(popup, kFloor);
    common::BrushSpec& brush = canvas.brush();
    brush.scale = t == kGlue ? common::Scale2{0.5f, 0.5f} : common::Scale2{1.0f, 1.0f};
    brush.offset = stampOffset(t, vel::Store::instance().getFloat("AdScale"));
    common::atFullHeight([&] { canvas.strokeTo(p, popup); });
    canvas.touch(hit);
    if (canvas.touched() >= (t == kGlue ? kGlueDone : kPolishDone)) panel.done(t);
    return true;
}

void GlassClose::released(int t) {
    vel::Audio::instance().stopAllEffects();
    if (t == kGlue) {
        vel::Sprite* copy = panel.carried(kGlue);
        copy->stopAllActions();
        copy->setRotation(0.0f);
    }
    level_.frame.ringsOver({dirts[0], dirts[1]}, kRingDelay);
}

void GlassClose::exited(int t) {
    switch (t) {
        case kTowel:
            panel.bring(kGlue);
            break;
        case kGlue:
            // The polish bakes the glued crack anew and counts every checkpoint again.
            canvas.allowSeed();
            panel.bring(kPolish);
            canvas.checkpoints.setTouched(0);
            canvas.checkpoints.untouchAll();
            break;
        default: {
            level_.upperGlass->setTexture("KClean_KitchenUpperGlass_2.png");
            level_.lowerGlass->setTexture("KClean_KitchenLowerGlass_2.png");
            panel.setIndex(kTowel);
            close();
            // The toaster is tappable with the hint over it, 2 s later (with step B).
            vel::Sprite* hand = level_.hintHand;
            hand->setPosition(level_.toaster->getPosition() + vel::Vec2{10, -30});
            hand->runAction(act::sequence(act::delay(2.0f), act::show(), act::call([this] {
                                              common::markTakeable(level_.toaster);
                                          })));
            break;
        }
    }
}

void GlassClose::handOver() {
    applianceDone(level_, level_.lowerGlass, {level_.lowerGlass, level_.upperGlass});
}

}  // namespace kitchen
