// The car wash's tyre choice (stage kTyres): the hint hand's tap raises the tyre panel from below
// the window; a tap on one of its ten spinning thumbnails (one a second: the background's lock)
// flies that tyre onto the car, whose landing swaps the car's tyres, bursts, praises and offers
// Done; Done sends the panel down, and the level ends once it is there. From Done's tap on nothing
// of the level answers a touch: the panel takes no tap while it leaves, and a tyre still flying
// lands without offering Done again.
#include "Detail.hpp"
#include "car_wash/CarCleanView.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using Ease = view::PanelMove::Ease;

namespace {

constexpr const char* kTyrePictures = "CarClean_Tyre_%d.png";
// Points of the panel's own space (design points).
constexpr vel::Vec2 kThumbs[car_wash::kTyreCount] = {{43, 108},  {145, 111}, {248, 110}, {354, 112},
                                                     {459, 112}, {563, 109}, {667, 109}, {772, 110},
                                                     {877, 111}, {979, 111}};
constexpr int kStripZ = 20;
constexpr int kFlyingZ = 10;
constexpr float kFlightSeconds = 0.5f;
// The burst that joins the second one at a landing.
constexpr vel::Vec2 kLandingBurst{464, 279};

view::ChoicePanelSpec tyrePanel(vel::Sprite* done) {
    return {.z = 0,
            .parkedAt = {0, -500},
            .rise = {.delay = 0.5f,
                     .sound = common::asset::kPanelEntry,
                     .seconds = 1.0f,
                     .ease = Ease::BackOut},
            .iconNeeds = common::pick::kInBox,  // the thumbnails spin for ever
            .tapSound = common::asset::kTapSound,
            .lockSeconds = 1.0f,
            .done = done,
            .doneSound = common::asset::kTapSound,
            .leave = {.delay = 0.5f,
                      .sound = common::asset::kPanelEntry,
                      .seconds = 1.0f,
                      .ease = Ease::BackIn},
            .leaveTo = {0, -500},
            .endDelay = 0.0f};
}

}  // namespace

void CarCleanView::WheelPanel() {
    vel::Layer* layer = tyres.create(frame, tyrePanel(doneButton));
    layout::addNode({.parent = layer,
                     .picture = "CarClean_Wheel_Panel.png",
                     .at = {.x = 512, .y = 110},
                     .scale = layout::fixedScale(1.0f),
                     .z = kStripZ});
    std::vector<vel::Node*> icons;
    for (int n = 1; n <= car_wash::kTyreCount; ++n) {
        const vel::Vec2 at = kThumbs[n - 1];
        vel::Sprite* thumb = layout::addNode({.into = &thumbs[static_cast<std::size_t>(n - 1)],
                                              .parent = layer,
                                              .picture = {"CarClean_Tyre_Thumb_%d.png", n},
                                              .at = {.x = at.x, .y = at.y},
                                              .scale = layout::fixedScale(1.0f),
                                              .z = kStripZ});
        thumb->runAction(act::repeatForever(act::rotateBy(10.0f, n % 2 ? -360.0f : 360.0f)));
        icons.push_back(thumb);
    }
    tyres.setIcons(std::move(icons));
}

void CarCleanView::setUpTyres() {
    handTap.setup(
        {.nodes = {hintHand}, .needs = common::pick::kVisible, .sound = common::asset::kTapSound});
    handTap.onTap = [this](int) {
        hintHand->setVisible(false);
        tyres.rise();
    };
    tyres.onChoose = [this](int n) { flyTyre(n); };
    tyres.onEnd = [this] {
        const vel::Size win = layout::winSize();
        Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
        Random_Vocal();
    };
}

// Tyre n grows from its thumbnail onto the car's wheels (the car's place, as a point of the
// panel, which stands at the level's origin while it is up).
void CarCleanView::flyTyre(int n) {
    vel::Sprite* flying = vel::Sprite::create(layout::numbered(kTyrePictures, n));
    flying->setPosition(tyres.icon(n)->getPosition());
    flying->setScale(0.0f);
    tyres.layer()->addChild(flying, kFlyingZ);
    flying->runAction(act::sequence(
        act::spawn(act::scaleTo(kFlightSeconds, 1.0f),
                   act::moveTo(kFlightSeconds, common::designPoint(car_wash::kCarAt))),
        act::call([this, n] {
            tyre = n;
            tyreOverlay->setTexture(layout::numbered(kTyrePictures, n));
            tyres.offerDone();
            tyreBurst->resetSystem();
            frame.burstAt(common::designPoint(kLandingBurst));
            Random_Vocal();
        }),
        act::removeSelf()));
}
