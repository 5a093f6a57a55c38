#include "TestPopup.hpp"

#include "common/AssetNames.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace view_test {

namespace {

constexpr common::CloseUpSpec kSpec{
    .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 0},
    .dimmer = {.picture = common::asset::kDimmer, .opacity = 0, .fadeSeconds = 0.5f},
    .popIn = {.kind = common::PopIn::Kind::Elastic},
    .closing = {.kind = common::Closing::Kind::Shrink, .shrink = {.dimmerAtOnce = true}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};

}  // namespace

void TestPopup::build() {
    vel::Layer* popup = open(&level_, kSpec);
    addFramePicture();
    layout::addNode({&picture, popup, "test_popup_picture.png", {433, 348}});
    for (std::size_t k = 0; k < dirts.size(); ++k) {
        layout::addNode({&dirts[k], popup, "test_popup_dirt.png", {kDirts[k].x, kDirts[k].y}});
    }
    layout::addNode({&ghost,
                     popup,
                     "test_popup_part.png",
                     {kGhost.x, kGhost.y},
                     layout::byUniform(),
                     3,
                     {common::kGhost, true, 0.0f}});
    addSidePanel();

    panel.setup({&level_.frame, popup, &index});
    view::PanelRow towel;
    towel.picture = common::asset::kTowel;
    towel.rest = kPlaces[0];
    towel.fingerFloor = 150;
    towel.step = 50;
    towel.copy = common::asset::kTowel;
    panel.add(towel, {dirts[0], dirts[1]});
    view::PanelRow part;
    part.picture = "test_popup_part.png";
    part.rest = kPlaces[1];
    part.fingerFloor = 150;
    part.hitOffset = {0, 30};
    part.toolOffset = {0, 30};
    part.ringDelay = -1.0f;
    panel.add(part);
    view::PanelRow spare;
    spare.picture = "test_popup_spare.png";
    spare.rest = kPlaces[2];
    panel.add(spare);
    panel.makeCopies();
    panel.bring(1, 0.5f);

    panel.onPick = [this](int t) {
        if (t == 2) ghost->setVisible(true);
    };
    panel.onRelease = [this](int t) {
        if (t == 2) ghost->setVisible(false);
    };
    panel.ownDrag = [this](int t, const common::Finger&) {
        if (t != 2) return false;
        if (level_.frame.hitNode->getBoundingBox().intersectsRect(ghost->getBoundingBox())) {
            panel.fitted(2);
            common::markTakeable(ghost);
            close();
        }
        return true;
    };
    panel.afterExit = [this](int t) {
        ++exits;
        if (t == 1) panel.bring(2);
    };
    routes.otherwise({&panel});
    startOpening();
}

}  // namespace view_test
