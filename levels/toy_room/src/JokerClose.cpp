// The joker close-up's build and its repair: the cut, the patch and the seam of staples. The
// dress-up that follows is in JokerDress.cpp.
#include "JokerClose.hpp"

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace toy_room {

namespace {

// The elastic pop-in; 1 s after the finish button every node but the dimmer shrinks away with
// "Tool Entry & Exit 1.mp3", the dimmer then fades out in 1 s, and the room takes over.
const common::CloseUpSpec kSpec =
    closeUpSpec(common::PopIn::Kind::Elastic, {.part = common::ShrinkSpec::Part::Children});

constexpr vel::Vec2 kToolHomes[] = {{939, 518}, {945, 319}, {940, 140}};
constexpr vel::Vec2 kClothPlace{141, -90};  // in the face's space
// Where the cutter cuts (it meets the line's rectangle), where it then rests, where its ring
// shows; where the patch goes down; where the stapler's hit node stands from the finger.
constexpr vel::Rect kCutPlace{{321, 196}, {65, 30}};
constexpr vel::Vec2 kCutterRest{391, 207};
constexpr vel::Vec2 kCutRing{359, 209};
constexpr vel::Rect kPatchPlace{{395, 278}, {70, 70}};
constexpr vel::Vec2 kStapleFromFinger{-75, 15};
constexpr const char* kStapleSound = "Stapler Sound Effect.mp3";

// The seam runs right to left along the bottom, down the left side, left to right along the top
// and down the right side back to the start.
constexpr std::array<vel::Vec2, kStapleCount> kStaples{{
    {681, 317}, {656, 301}, {630, 288}, {603, 275}, {578, 263}, {551, 252}, {521, 248},
    {493, 237}, {459, 233}, {429, 225}, {395, 219}, {360, 218}, {329, 213}, {292, 214},
    {263, 215}, {241, 310}, {240, 285}, {241, 263}, {241, 239}, {258, 327}, {285, 329},
    {317, 329}, {349, 331}, {384, 335}, {419, 338}, {453, 347}, {486, 353}, {522, 366},
    {557, 379}, {589, 394}, {629, 410}, {663, 405}, {674, 378}, {686, 354}, {691, 335},
}};

float stapleTurn(int k) {
    if (k >= 16 && k <= 19) return 90.0f;
    if (k >= 32) return 75.0f;
    return 0.0f;
}

// Each panel tool is carried by its copy at the finger.
common::RubToolSpec carried(common::ToolGrip grip = {}) {
    common::RubToolSpec spec{.grip = grip, .doneBeforeClean = false, .silencesAtEnd = false};
    spec.pickOffset = vel::Vec2{0, 0};
    return view::copySpec(spec);
}

}  // namespace

void JokerClose::build() {
    if (isOpen()) return;
    step = kCutter;
    stapleIndex = 1;
    vel::Layer* popup = open(&level_, kSpec);
    addFramePicture();
    addSidePanel();
    buildNodes(popup);
    setUpDressUp(popup);
    routes.otherwise({&panel, &categoryTaps, &categoryDone, &finishDone, &choice_});
    startOpening();
    panel.bring(kCutter, 0.5f);
}

void JokerClose::buildNodes(vel::Node* popup) {
    layout::addNode({&face, popup, "Toy_Joker_Face.png", {357, 497}, layout::byUniform(), 10});
    for (int m = 1; m <= kClothCount; ++m) {
        const int z = m == 2 ? -1 : (m == 4 ? -2 : 0);
        layout::addNode({&clothes[static_cast<std::size_t>(m - 1)],
                         face,
                         {"Toy_Joker_UseItm_%d_0.png", m},
                         {kClothPlace.x, kClothPlace.y},
                         layout::byUniform(),
                         z,
                         {.opacity = common::kUsed, .hidden = m == kClothCount}});
    }
    const NodeRow onFace[] = {
        {&clothFront, face, "Toy_Joker_ClothFront.png", {kClothPlace.x, kClothPlace.y}},
        {&cutLine, face, "Toy_Joker_Cut.png", {140, -155}, layout::byUniform(), 2},
        {&patchBoard,
         popup,
         "Toy_Joker_SubPopup_BG.png",
         {433, 348},
         layout::byUniform(),
         15,
         layout::kHidden},
        {&patchGhost,
         popup,
         "Toy_Joker_Use_Tool_2.png",
         {465, 318},
         layout::byUniform(),
         15,
         {.opacity = 50, .hidden = true}},
    };
    layout::addNodes(onFace);
    patchBoard->setScale(0.0f);
    patchGhost->runAction(ghostPulse(10, 100));
    for (int k = 1; k <= kStapleCount; ++k) {
        const vel::Vec2 at = kStaples[static_cast<std::size_t>(k - 1)];
        vel::Sprite* mark =
            layout::addNode({&stapleMarks[static_cast<std::size_t>(k - 1)],
                             popup,
                             "Toy_Joker_Popup_Doro.png",
                             {at.x, at.y},
                             layout::byUniform(),
                             15,
                             {.opacity = 100, .hidden = true, .rotation = stapleTurn(k)}});
        mark->runAction(
            act::sequence(act::tintTo(0.25f, 10, 10, 10), act::tintTo(0.25f, 50, 50, 50)));
    }
    setUpTools(popup);
    for (int m = 1; m <= kClothCount; ++m) {
        layout::addNode({&mainThumbs[static_cast<std::size_t>(m - 1)],
                         popup,
                         {"Toy_Joker_MainThumb_%d.png", m},
                         {939, 583.0f - 95.0f * static_cast<float>(m - 1)},
                         layout::byUniform(),
                         0,
                         layout::withOpacity(common::kCleaned)});
    }
    // The list's panel waits off the right edge.
    layout::addNode({&subPanel,
                     popup,
                     common::kSidePanelPicture,
                     {941 + 800, 348},
                     layout::byUniform(),
                     0,
                     layout::withOpacity(1)});
    buildList();
    const NodeRow buttons[] = {
        {&categoryDoneButton,
         popup,
         common::asset::kDoneButton,
         {859, 637},
         layout::byUniform(),
         0,
         layout::kHidden},
        {&finishDoneButton,
         popup,
         common::asset::kDoneButton,
         {963, 702},
         layout::byUniform(),
         0,
         layout::kHidden},
    };
    layout::addNodes(buttons);
    for (vel::Sprite* button : {categoryDoneButton, finishDoneButton}) {
        button->runAction(view::pulse(0.95f, 1.0f, 0.5f));
    }
}

// The item list: a vertical scroll view on the list's panel, the panel's width by 570, over
// content 20 narrower and 1100 high that shows its top when built; seven thumbs down it.
void JokerClose::buildList() {
    const float width = subPanel->getContentSize().width;
    constexpr float kViewHeight = 570.0f;
    constexpr float kContentHeight = 1100.0f;
    itemList = vel::ScrollView::create({width, kViewHeight});
    itemList->setContentSize({width - 20.0f, kContentHeight});
    itemList->setDirection(vel::ScrollView::Direction::Vertical);
    itemList->setPosition({7, 20});
    subPanel->addChild(itemList, 4);
    itemList->setContentOffset({0, -(kContentHeight - kViewHeight)});
    vel::Node* content = itemList->getContainer();
    const float x = (width - 20.0f) / 2 + 5.0f;
    for (int j = 1; j <= kDressItems; ++j) {
        vel::Sprite* thumb =
            vel::Sprite::create(layout::numbered("Toy_Joker_subThumb_1_%d.png", j));
        thumb->setPosition({x, 975.0f - 150.0f * static_cast<float>(j - 1)});
        content->addChild(thumb);
        subThumbs[static_cast<std::size_t>(j - 1)] = thumb;
    }
}

void JokerClose::setUpTools(vel::Node* popup) {
    panel.setup({.frame = &level_.frame, .popup = popup, .index = &step, .z = 5, .copyZ = 20});
    const char* inHand[] = {"Toy_Joker_Use_Tool_1.png", "Toy_Joker_Use_Tool_2.png",
                            "Toy_Joker_Use_Tool_3.png"};
    const char* onPanel[] = {"Toy_Joker_Panel_Tool_1.png", "Toy_Joker_Panel_Tool_2.png",
                             "Toy_Joker_Panel_Tool_3.png"};
    for (int t = kCutter; t <= kStapler; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        const common::ToolGrip grip =
            t == kStapler ? common::ToolGrip{.hitOffset = kStapleFromFinger} : common::ToolGrip{};
        panel.add({.tool = {.picture = onPanel[i],
                            .rest = kToolHomes[i],
                            .spec = carried(grip),
                            .ringDelay = -1.0f,
                            // The stapler's copy goes home plainly once the seam is stapled.
                            .exit = {.delay = 0.0f, .sound = nullptr, .seconds = 0.5f}},
                   .copy = inHand[i]});
    }
    panel.makeCopies();
    panel.onPick = [this](int t) {
        if (t == kCutter) level_.frame.rings.showAt(1, common::designPoint(kCutRing), kRingDelay);
        if (t == kPatch) patchGhost->setVisible(true);
        if (t == kStapler) stapleMarks[static_cast<std::size_t>(stapleIndex - 1)]->setVisible(true);
    };
    panel.onDrag = [this](int t, const common::Finger&) {
        if (t == kCutter) cut();
        if (t == kPatch) patchDown();
        if (t == kStapler) staple();
    };
    panel.onRelease = [this](int t) {
        if (t == kPatch) patchGhost->setVisible(false);
        if (t == kStapler)
            stapleMarks[static_cast<std::size_t>(stapleIndex - 1)]->setVisible(false);
    };
    // The stapler's copy is home: the stapler leaves the panel.
    panel.afterExit = [this](int t) {
        if (t == kStapler) common::park(panel.tool(kStapler));
    };
}

// ---- the repair --------------------------------------------------------------------------------

void JokerClose::cut() {
    vel::Sprite* cutter = panel.carried(kCutter);
    const vel::Rect place = common::designRect(kCutPlace.origin.x, kCutPlace.origin.y,
                                               kCutPlace.size.width, kCutPlace.size.height);
    if (!common::isTakeable(cutLine) || !cutter->getBoundingBox().intersectsRect(place)) return;
    level_.frame.rings.hideAll();
    cutLine->setOpacity(common::kUsed);  // it stays in sight until the seam is stapled
    // The cutter is spent where it cut: its drag ends and its copy snips at the line a while.
    vel::Sprite* tool = panel.tool(kCutter);
    tool->setTag(common::kFree);
    common::markUsed(tool);
    panel.tools.finish();
    panel.tools.settle();
    cutter->setPosition(common::designPoint(kCutterRest));
    cutter->setLocalZOrder(10);
    cutter->runAction(
        act::repeat(act::sequence(act::scaleTo(0.3f, 1.1f), act::scaleTo(0.3f, 1.0f)), 3));
    cutter->runAction(act::sequence(act::delay(2.0f), act::call([this, cutter] {
                                        fx::play(common::asset::kPanelEntry);
                                        cutter->runAction(
                                            act::sequence(act::delay(1.0f), act::fadeTo(0.0f, 0)));
                                        patchBoard->setScale(0.0f);
                                        patchBoard->setVisible(true);
                                        patchBoard->runAction(act::scaleTo(0.3f, 1.0f));
                                        panel.bring(kPatch, 0.5f);
                                    })));
}

void JokerClose::patchDown() {
    const vel::Rect place =
        common::rectInSpace(common::designRect(kPatchPlace.origin.x, kPatchPlace.origin.y,
                                               kPatchPlace.size.width, kPatchPlace.size.height),
                            layer(), &level_);
    if (!level_.frame.hitNode->getBoundingBox().intersectsRect(place)) return;
    panel.fitted(kPatch);
    placeOnGhost(patchGhost);  // the patch lies on the board
    level_.frame.burstAt(common::designPoint(449, 296));
    level_.Random_Vocal();
    panel.bring(kStapler, 0.5f);
}

// One staple a mark, only on the mark shown next and only along the seam's order; the next mark
// shows 0.6 s later.
void JokerClose::staple() {
    vel::Sprite* mark = stapleMarks[static_cast<std::size_t>(stapleIndex - 1)];
    if (!mark->isVisible() || common::isUsed(mark)) return;
    const vel::Rect onLevel = common::rectInSpace(mark->getBoundingBox(), layer(), &level_);
    if (!level_.frame.hitNode->getBoundingBox().intersectsRect(onLevel)) return;
    fx::play(kStapleSound);
    mark->stopAllActions();
    common::markUsed(mark);
    mark->runAction(act::tintTo(0.0f, 255, 255, 255));
    if (stapleIndex == kStapleCount) {
        seamDone();
        return;
    }
    ++stapleIndex;
    stapleMarks[static_cast<std::size_t>(stapleIndex - 1)]->runAction(
        act::sequence(act::delay(0.6f), act::show()));
}

// The seam is stapled: the cut line is gone and the last clothing layer shows; the stapler goes
// home, the board and its patch shrink away, and the dress-up comes.
void JokerClose::seamDone() {
    level_.frame.burstAt(common::designPoint(458, 282));
    clothes[kClothCount - 1]->setVisible(true);
    cutLine->setOpacity(common::kCleaned);
    panel.done(kStapler);
    patchBoard->runAction(act::sequence(act::delay(1.0f), act::call([this] {
                                            fx::play(common::asset::kPanelExit);
                                            patchGhost->runAction(act::scaleTo(0.3f, 0.0f));
                                            for (vel::Sprite* mark : stapleMarks)
                                                mark->runAction(act::scaleTo(0.1f, 0.0f));
                                        }),
                                        act::scaleTo(0.5f, 0.0f)));
    patchGhost->runAction(act::sequence(act::delay(1.0f), act::scaleTo(0.5f, 0.0f),
                                        act::call([this] { dressUpComes(); })));
}

void JokerClose::handOver() {
    level_.jokerDressed();
}

}  // namespace toy_room
