#include "ToiletJigsaw.hpp"

#include <vector>

#include "Shared.hpp"
#include "ToiletPopup.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"

namespace act = vel::act;
using layout::byUniform;

namespace bathroom_clean {

namespace {

constexpr vel::Vec2 kSlots[4] = {{546, 149}, {570, 204}, {664, 297}, {612, 319}};
constexpr layout::Place kTray[4] = {
    {180 - 500, 609, -2.6}, {180 - 500, 489, -2.6}, {180 - 500, 369, -2.6}, {180 - 500, 249, -2.6}};
// The toilet jigsaw's drag floor, below the level's usual 150.
constexpr float kFloorY = 90.0f;
// The toilet jigsaw is in place from the next frame on (its drop lasts no time), and it goes
// without a flight.
constexpr common::CloseUpSpec kPopupSpec{
    .arrival = {.z = 15, .seconds = 0.0f},
    .closing = {.kind = common::Closing::Kind::AtOnce},
    .closeButton = {.lockSeconds = kCloseLock},
};

}  // namespace

void ToiletJigsaw::build() {
    jigsaw_.resetPlaced();
    level_.toiletReady = false;
    // The toilet tap: the finger's 150 by 100 rectangle in the room meets the bowl's box.
    toiletTap.setup({.sound = common::asset::kBubblePop,
                     .byPlace = true,
                     .finger = {150.0f, 100.0f},
                     .place = {common::designPoint(568, 409), {150.0f, 150.0f}}});
    toiletTap.accepts = [this](int) { return level_.toiletReady; };
    toiletTap.onTap = [this](int) { tapToilet(); };
    vel::Layer* popup = openJigsaw(kPopupSpec, kFloorY, toiletTap);

    vel::Sprite* germs[3] = {};
    vel::Sprite* close = nullptr;
    // clang-format off
    const layout::NodeRow rows[] = {
        {nullptr, popup, "p3_tp_bg.png", {512, 384}, layout::wideUniform()},
        {nullptr, popup, "p3_tp_bathtube.png", {1230, 270}},
        {nullptr, popup, "p3_tp_backpart.png", {574, 402}},
        {&germs[0], popup, {kGermPicture, 1}, {502, 382}, byUniform(0.6f)},
        {&germs[1], popup, {kGermPicture, 3}, {554, 375}, byUniform(0.6f)},
        {&germs[2], popup, {kGermPicture, 5}, {608, 381}, byUniform(0.6f)},
        {&frontPart, popup, "p3_tp_frontpart.png", {574, 402}},
        {&piecePanel_, popup, "p3_tp_panel.png", {174 - 500, 424, -2.6}},
    };
    // clang-format on
    layout::addNodes(rows);
    std::vector<common::JigsawPiece> pieces =
        common::addPieces(popup, {.slots = kSlots,
                                  .pieceFormat = "p3_tp_move_%d.png",
                                  .trayFormat = "p3_tp_thumb_%d.png",
                                  .trayPlaces = kTray,
                                  .slotsHidden = true});
    layout::addNode({&close, popup, common::asset::kCloseButton, {955, 695, 2.6}});
    setCloseButton(close, level_.background);

    wander(germs[0], 1, 0.18f,
           act::sequence(act::moveBy(2.5f, {0, -70}), act::moveBy(3.5f, {0, 70})));
    wander(germs[1], 3, 0.21f,
           act::sequence(act::delay(2.0f), act::moveBy(6.0f, {0, -100}), act::delay(0.5f),
                         act::moveBy(6.0f, {0, 100})));
    wander(
        germs[2], 5, 0.19f,
        act::sequence(act::delay(2.0f), act::moveBy(2.0f, {-70, 0}), act::moveBy(1.0f, {70, 0})));
    startJigsaw(std::move(pieces));
}

void ToiletJigsaw::completed() {
    frontPart->setTexture("p3_tp_frontpart_1.png");
    completeAt(frontPart->getPosition(), [this] { level_.toiletReady = true; });
    showArrow(5, common::designPoint(574, 446));
}

void ToiletJigsaw::closeTapped() {
    hideArrow(5);
}

void ToiletJigsaw::abandoned() {
    PanelJigsaw::abandoned();
    level_.toiletReady = false;
    level_.arrows.show(1, toiletArrowAt());
}

void ToiletJigsaw::tapToilet() {
    // The jigsaw's finish: it gives way to the toilet cleaning popup at the same z, and the
    // brush's rub sound waits a tenth of a second.
    if (!finish()) return;
    level_.toiletReady = false;
    close();
    level_.Create_Toilet_Popup();
    level_.toiletPopup->holdRubSound(0.1f);
}

void ToiletJigsaw::forget() {
    PanelJigsaw::forget();
    frontPart = nullptr;
}

}  // namespace bathroom_clean
