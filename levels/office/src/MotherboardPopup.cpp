// The motherboard close-up's content, its eight steps and its touch pieces: the panel tools (the
// towel, the brush, four new parts, each the board's own part carried into its place) and the
// popup dustbin for the three dirty parts.
#include "MotherboardPopup.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "office/OfficeView.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace office {

namespace act = vel::act;
using view::byNumber;
using view::byPlace;

namespace {

constexpr vel::Vec2 kBoardAt{430, 358};
// Board pieces 2 and 3 go in two points apart; each only while its own tool is in play.
constexpr std::array<vel::Vec2, kBoardPartCount> kPartHomes = {
    {{370, 168}, {601, 397}, {599, 397}, {576, 260}}};
// Panel places of the new parts, in the same order as their pictures below and the homes above,
// because build() reads all three with one index.
constexpr std::array<vel::Vec2, kBoardPartCount> kPanelParts = {
    {{941, 581}, {940, 477}, {938, 360}, {941, 177}}};
constexpr std::array<const char*, kBoardPartCount> kPanelPartPictures = {
    {"PMatherBordPenal_Item_1.png", "PMatherBordPenal_Item_2.png", "PMatherBordPenal_Item_3.png",
     "PMatherBordPenal_Item_4.png"}};
// Parts 1 to 3 go into the dustbin. Part 4 starts hidden, so there is nothing of it to throw away.
constexpr int kDirtyParts = 3;
// A new part placed: its snap (0.1 s each way) at z 4, the next step 0.5 s later.
constexpr int kPartZ = 4;
constexpr float kPartSnap = 0.1f;
constexpr float kAfterPart = 0.5f;
// The fan's five turns of 0.5 s, cut off by the close; the room's board's frames.
constexpr float kFanTurn = 0.5f;
constexpr int kFanTurns = 5;
constexpr float kBoardFrames = 0.05f;

}  // namespace

// k counts from 1. Anything outside 1 to 4 makes at() throw std::out_of_range, and k = 0 wraps
// round to a huge index and throws too.
vel::Vec2 MotherboardPopup::partHome(int k) {
    return kPartHomes.at(static_cast<std::size_t>(k - 1));
}

// The tool numbers here are the order in which build() adds the tools: towel 1, brush 2, new parts
// 3 to 6. So steps 4 to 7 each arm the tool numbered one less than the step, and moving a tool in
// build() means changing these steps as well.
void MotherboardPopup::define() {
    // Handed to the close below as its repaired action. The room's board then loops its frames
    // without end, while the fan's own turns are stopped.
    auto running = [this] {
        vel::Animation frames =
            vel::Animation::fromFormat("Mother_Board_%d.png", 1, 3, kBoardFrames);
        room().motherboard->runAction(act::repeatForever(act::animate(frames)));
        fan->stopAllActions();
    };
    popup().define(type(), {.build = [this](vel::Layer* layer) { build(layer); },
                            .steps = {
                                {1, {.in = byNumber({kTowel, kBrush}), .arm = {{.tool = kTowel}}}},
                                {2, {.arm = {{.tool = kBrush}}}},
                                {3, {.out = byNumber({kTowel, kBrush}), .binComes = true}},
                                {4, {.in = byPlace({3, 4, 5, 6}), .arm = {{.tool = kFirstPart}}}},
                                {5, {.arm = {{.tool = 4}}}},
                                {6, {.arm = {{.tool = 5}}}},
                                {7, {.arm = {{.tool = 6}}}},
                                {8,
                                 {.run =
                                      [this] {
                                          // Five turns of 0.5 s last 2.5 s, longer than the
                                          // close's delay of 1.5 s, so the fan is still turning
                                          // when the close begins.
                                          fan->runAction(act::repeat(
                                              act::rotateTo(kFanTurn, 720.0f), kFanTurns));
                                      },
                                  .close = view::PopupClose{.delay = 1.5f,
                                                            .repaired = running,
                                                            .part = room().motherboard}}},
                            }});
    popup().route(type(), {&panel(), &popup().bin});
}

// The board's nodes come first, since the tools and the dustbin below take pointers to them.
void MotherboardPopup::build(vel::Layer* layer) {
    board = add(layer, "PMatherBoardMain.png", kBoardAt);
    for (int k = 1; k <= kBoardPartCount; ++k) {
        boardParts[static_cast<std::size_t>(k - 1)] =
            add(layer, {"PMatherBordDurtPart_%d_1.png", k}, partHome(k), 0,
                k == kBoardPartCount ? layout::kHidden : layout::NodeLook{});
    }
    // At z 5 the cover stays above part 1, which is placed at z 4 and so slides in beneath it.
    partCover = add(layer, "PMatherBordDurtPart_1_3.png", {359, 168}, 5);
    vel::Sprite* third = boardParts[2];
    const vel::Size size = third->getContentSize();
    // As a child of part 3 the fan moves with it, both to the dustbin and back to the board. Its
    // place is the middle of the picture part 3 has at this moment, in that part's own
    // coordinates.
    fan = layout::addNode({.parent = third,
                           .picture = "PMatherBordDurtPart_3_3.png",
                           .at = {.x = size.width / 2, .y = size.height / 2},
                           .z = -1});
    for (int k = 1; k <= 2; ++k) {
        dusts[static_cast<std::size_t>(k - 1)] =
            add(layer, {"PMatherDurtPart_%d.png", k}, kBoardAt, 5);
    }

    view::PanelTools& tools = panel();
    // The dusts are crossed with the tools: tool 1 cleans dusts[1] and tool 2 cleans dusts[0].
    tools.add(wiper(common::asset::kTowel, kTowelHome), {dusts[1]});
    tools.add(brush("PBrushTool.png", kBrushHome), {dusts[0]});
    for (int k = 1; k <= kBoardPartCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        tools.add(part(kPanelPartPictures[i], kPanelParts[i], boardParts[i]));
    }
    popup().addDust();
    // The item range stops before part 4, and copyPlaces has one entry for each of the three
    // items.
    popup().addBin({.rest = kPopupBinRest,
                    .arrowAt = kPopupBinArrow,
                    .items = {boardParts.begin(), boardParts.begin() + kDirtyParts},
                    .copyPicture = "PMatherBordDurtPart_%d_1.png",
                    .copyPlaces = {{78, 155}, {93, 123}, {93, 140}},
                    .copyScale = 0.5f,
                    .holdOffset = {0, 0},
                    .fingerFloor = kWipeFloor,
                    .dropByHitNode = true,
                    .lastFirst = true,
                    .missZ = 2});
    // The sprite that was thrown away dirty is used again as the new part, so its picture has to
    // change as it is picked up. Tool 3, for example, gives part 1 the picture
    // PMatherBordDurtPart_1_2.png.
    tools.onPick = [this](int t) {
        if (t < kFirstPart) return;
        const int k = t - kFirstPart + 1;
        boardParts[static_cast<std::size_t>(k - 1)]->setTexture(
            common::numbered("PMatherBordDurtPart_%d_2.png", k));
    };
    tools.onDrag = [this](int t, const common::Finger&) { dragged(t); };
    tools.onRelease = [](int) { vel::Audio::instance().stopAllEffects(); };
    // Only the cleaning tools lead on from here; a new part names its next step in dragged().
    tools.beforeExit = [this](int t) {
        if (t == kTowel) stepAfter(kAfterWipe, 2);
        if (t == kBrush) stepAfter(kAfterWipe, 3);
    };
}

void MotherboardPopup::dragged(int t) {
    if (t < kFirstPart) {
        panel().tools.rubSpots(t);
        return;
    }
    const int k = t - kFirstPart + 1;
    // Tested on each drag against the held part's own home only, so the near-identical homes of
    // parts 2 and 3 cannot be confused.
    if (!popup().snappedAt(partHome(k))) return;
    // The next step is t + 2: tool 3 leads to step 5, which arms tool 4, and tool 6 leads to step
    // 8, the fan and the close.
    fit(t, boardParts[static_cast<std::size_t>(k - 1)], partHome(k), kPartZ, kPartSnap, t + 2,
        kAfterPart);
}

}  // namespace office
