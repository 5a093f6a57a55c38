/*
 * Builds a close-up with three panel tools and closes it when the part meets its ghost. build
 * opens the popup layer, fills it, registers the tools and hooks the panel's callbacks, and starts
 * the opening last. The towel comes first, its exit brings the part, and the part's fit ends the
 * popup; the third tool is added but not brought.
 */
#include "TestPopup.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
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

// Rows stand in the order of the tool numbers, so index 0 is tool 1. The towel alone names a copy,
// which is why it takes copySpec and the others toolSpec.
std::array<view::PanelRow, 3> TestPopup::kitchenRows() {
    return {{
        {.tool = {.picture = common::asset::kTowel,
                  .rest = kPlaces[0],
                  .spec = view::copySpec({.fingerFloor = 150,
                                          .rub = view::rubRule(50),
                                          .everySpot = true,
                                          .doneBeforeClean = false,
                                          .silencesAtEnd = false})},
         .copy = common::asset::kTowel},
        {.tool = {.picture = "test_popup_part.png",
                  .rest = kPlaces[1],
                  .spec = view::toolSpec({.grip = {.toolOffset = {0, 30}},
                                          .fingerFloor = 150,
                                          .rub = view::rubRule(4),
                                          .everySpot = true,
                                          .doneBeforeClean = false,
                                          .silencesAtEnd = false}),
                  .ringDelay = -1.0f}},
        {.tool = {.picture = "test_popup_spare.png",
                  .rest = kPlaces[2],
                  .spec = view::toolSpec({.fingerFloor = 100,
                                          .rub = view::rubRule(4),
                                          .everySpot = true,
                                          .doneBeforeClean = false,
                                          .silencesAtEnd = false})}},
    }};
}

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

    panel.setup({.frame = &level_.frame, .popup = popup, .index = &index});
    // A separate carrier changes how the part is held, so the row's spec is turned into the copy
    // form before the row is added. The carrier lies at z 4, above the ghost's 3.
    if (partHasCarrier) {
        layout::addNode({&carrier, popup, "test_popup_part.png", {0, 0}, layout::byUniform(), 4});
        common::park(carrier);
        carrier->setVisible(false);
        rows[1].carrier = carrier;
        rows[1].tool.spec = view::copySpec(rows[1].tool.spec);
    }
    // Both dirts belong to the towel; the other two tools are added without targets.
    panel.add(rows[0], {dirts[0], dirts[1]});
    panel.add(rows[1]);
    panel.add(rows[2]);
    panel.makeCopies();
    panel.bring(1, 0.5f);

    panel.onPick = [this](int t) {
        if (t == 2) ghost->setVisible(true);
    };
    panel.onRelease = [this](int t) {
        if (t == 2) ghost->setVisible(false);
    };
    panel.onDrag = [this](int t, const common::Finger&) {
        if (t != 2) {
            panel.tools.rubSpots(t);
            return;
        }
        // The fit is judged by the hit node's box against the ghost's, not by the part's own
        // picture. The panel is told of the fit before the closing starts.
        if (level_.frame.hitNode->getBoundingBox().intersectsRect(ghost->getBoundingBox())) {
            panel.fitted(2);
            common::markTakeable(ghost);
            close();
        }
    };
    panel.afterExit = [this](int t) {
        ++exits;
        // Only the towel's exit leads on to another tool; any other exit is just counted.
        if (t == 1) panel.bring(2);
    };
    routes.otherwise({&panel});
    startOpening();
}

}  // namespace view_test
