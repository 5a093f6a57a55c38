// The dog house's wall and decorations: the wall's erase canvas (the dirt baked at the wall
// brush's first pick, erased under the finger, the 40th of its 50 checkpoints ending it) and the
// decoration panel (`Decorat`): eight icons, each tap putting its decoration up in the next of
// five variants, Done once all eight are up, and the scene's end when the panel has gone down.
#include "DogCare.hpp"
#include "House.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

using namespace dog_care;

namespace act = vel::act;

namespace {

// Over the two wall dirts: 1 to 27 and 49 around the right one, the others around the left one.
constexpr vel::Vec2 kWallCheckpoints[kWallCheckpointCount] = {
    {765, 299}, {807, 319}, {853, 321}, {893, 294}, {885, 344}, {831, 405}, {860, 367}, {818, 356},
    {780, 393}, {805, 461}, {755, 439}, {719, 442}, {735, 390}, {759, 351}, {864, 472}, {845, 433},
    {890, 406}, {763, 542}, {724, 498}, {803, 506}, {775, 500}, {870, 512}, {846, 559}, {867, 611},
    {816, 555}, {803, 611}, {756, 596}, {228, 323}, {177, 337}, {118, 358}, {119, 422}, {108, 476},
    {176, 486}, {154, 459}, {167, 406}, {243, 426}, {216, 477}, {253, 550}, {203, 552}, {146, 563},
    {118, 558}, {149, 619}, {205, 593}, {190, 645}, {178, 533}, {128, 515}, {92, 415},  {206, 437},
    {809, 418}, {217, 382}};

// The brush erases under its opaque pixels, one stamp per point of the finger's travel, from
// the current point back towards the previous one; every checkpoint the hit node meets counts.
view::EraseTaskSpec wallSpec() {
    return {.brush = {.picture = common::asset::kBrush,
                      .scale = {2.0f, 2.0f},
                      .blend = vel::BlendFunc::erase(),
                      .minMove = 2.0f,
                      .spacing = 1.0f,
                      .count = common::StampCount::Covering,
                      .from = common::StampFrom::Current},
            .points = kWallCheckpoints,
            .doneCount = kWallDoneCount,
            .marks = {.untouched = common::kTakeable, .touched = common::kMarked},
            .perMove = view::PerMove::All};
}

}  // namespace

// ---- the wall --------------------------------------------------------------------------------

void DogHouseClean::addWallCheckpoints() {
    wall.setup(wallSpec());
    wall.addCheckpoints(this);
}

void DogHouseClean::visitWallDirt() {
    vel::Node* const seeds[] = {wallDirts[0], wallDirts[1]};
    wall.seedOnce(seeds);
}

void DogHouseClean::wallBrushMoved(const common::Finger& finger) {
    // The stamps follow the finger itself, not the touch raised to the floor.
    wall.strokeTo(finger.raw(), this);
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int k = 1; k <= kWallDirtCount; ++k) {
        vel::Sprite* ring = frame.rings.at(k);
        if (ring->getBoundingBox().intersectsRect(hit)) frame.rings.hide(k);
    }
    if (wall.touch(hit) > 0) webClean.play(common::asset::kWebClean);
    if (!wall.done()) return;
    wall.clear();
    const vel::Size win = layout::winSize();
    frame.burstAt({win.width / 2, win.height / 2});
    tray.done(kWallBrush);
}

// ---- the decorations -------------------------------------------------------------------------

void DogHouseClean::Decorat() {
    using Ease = view::PanelMove::Ease;
    vel::Layer* panel = decorating.create(
        frame, {.z = 10,
                .parkedAt = {0, -200},
                .rise = {.seconds = 1.0f, .ease = Ease::ElasticInOut, .period = 0.3f},
                .iconNeeds = common::pick::kInBox,
                .tapSound = nullptr,
                .lockSeconds = 0.3f,
                .done = doneButton,
                .doneSound = common::asset::kTapSound,
                .leave = {.delay = 0.5f,
                          .sound = common::asset::kPanelEntry,
                          .seconds = 1.0f,
                          .ease = Ease::BackIn},
                .leaveTo = {0, -500},
                .endDelay = 1.0f});
    layout::addNode({.into = &panelPicture,
                     .parent = panel,
                     .picture = "DogHouse_Decoration_Panel.png",
                     .at = {.x = 661, .y = 107}});
    std::vector<vel::Node*> choices;
    for (int b = 1; b <= kDecorationCount; ++b) {
        const vel::Vec2 at = kDecorationIcons[b - 1];
        vel::Sprite* icon = layout::addNode({.parent = panel,
                                             .picture = {"DogHouse_Decoration_PnlTool_%d.png", b},
                                             .at = {.x = at.x, .y = at.y}});
        icons[static_cast<std::size_t>(b - 1)] = icon;
        choices.push_back(icon);
    }
    layout::addNode({.into = &highlight,
                     .parent = panel,
                     .picture = "DogHouse_Decoration_ToolSelect.png",
                     .at = layout::kParked});
    highlight->runAction(act::repeatForever(
        act::sequence(act::tintTo(0.5f, 200, 200, 200), act::tintTo(0.5f, 255, 255, 255))));
    decorating.setIcons(std::move(choices));
    decorating.onChoose = [this](int b) { decorate(b); };
    decorating.onGone = [this] {
        fx::play(kCheer);
        frame.shower->resetSystem();
    };
    decorating.onEnd = [this] { popSubScene(this); };
}

void DogHouseClean::decorate(int b) {
    variant = variant == kVariantCount ? 1 : variant + 1;
    vel::Sprite* decoration = decorations[static_cast<std::size_t>(b - 1)];
    if (b == kDecorationCount)
        decoration->setPosition(common::designPoint(eighthDecorationAt(variant)));
    highlight->setPosition(icons[static_cast<std::size_t>(b - 1)]->getPosition());
    decoration->runAction(view::squash(0.15f));
    decoration->setVisible(true);
    decoration->setTexture(layout::numbered("DogHouse_Decoration_%d_%d.png", b, variant));
    frame.burstAt(decoration->getPosition());
    if (variant % 2 == 0) Random_Vocal();
    for (const vel::Sprite* d : decorations) {
        if (!d->isVisible()) return;
    }
    decorating.offerDone();
}
