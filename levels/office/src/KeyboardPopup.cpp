// The keyboard close-up's content, its sixteen steps and its panel tools: the towel and the brush
// on the keyboard's two dirts, the key remover on the nine dirty keys (three opacity units a
// move), and the twelve new keys, each fitting only its own place.
#include "KeyboardPopup.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "office/OfficeView.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace office {

using view::byNumber;
using view::byPlace;

namespace {

constexpr vel::Vec2 kBoardAt{430, 358};
constexpr std::array<vel::Vec2, kNewKeyCount> kKeyHomes = {{{635, 389},
                                                            {227, 439},
                                                            {185, 239},
                                                            {87, 340},
                                                            {244, 340},
                                                            {732, 238},
                                                            {713, 340},
                                                            {484, 389},
                                                            {496, 340},
                                                            {193, 340},
                                                            {381, 239},
                                                            {135, 240}}};
constexpr std::array<vel::Vec2, kDirtyKeyCount> kDirtyKeys = {{{633, 392},
                                                               {240, 439},
                                                               {147, 239},
                                                               {83, 337},
                                                               {732, 221},
                                                               {701, 338},
                                                               {216, 337},
                                                               {386, 241},
                                                               {496, 365}}};
// The side panel: the towel, the brush and the key remover, then the keys, seven and five.
constexpr vel::Vec2 kTowelAt{941, 521};
constexpr vel::Vec2 kBrushAt{936, 323};
constexpr vel::Vec2 kRemoverAt{934, 144};
constexpr std::array<vel::Vec2, kNewKeyCount> kPanelKeys = {{{939, 591},
                                                             {938, 516},
                                                             {941, 446},
                                                             {936, 374},
                                                             {941, 294},
                                                             {939, 215},
                                                             {940, 120},
                                                             {941, 592},
                                                             {939, 517},
                                                             {944, 444},
                                                             {940, 306},
                                                             {938, 141}}};
constexpr std::array<const char*, kNewKeyCount> kPanelKeyPictures = {
    {"PKayBard_Key_1.png", "PKayBard_Key_2.png", "PKayBard_Key_3.png", "PKayBard_Key_4.png",
     "PKayBard_Key_5.png", "PKayBard_Key_6.png", "PKayBard_Key_7.png", "PKayBard_Key_8.png",
     "PKayBard_Key_9.png", "PKayBard_Key_10.png", "PKayBard_Key_11_1.png", "PKayBard_Key_12.png"}};
// The key remover: held 80 above the finger (its floor 100), its hit node 40 above it, three
// units off a dirty key a move.
constexpr common::ToolGrip kRemoverGrip{.toolOffset = {0, 80}, .hitOffset = {0, 40}};
constexpr int kRemoverStep = 3;
// A key: held 50 above the finger under the floor of 100; its snap (0.1 s each way) and the next
// step 0.5 s after it.
constexpr common::ToolGrip kKeyGrip{.toolOffset = {0, 50}};
constexpr float kKeyFloor = 100.0f;
constexpr float kKeySnap = 0.1f;
constexpr float kAfterKey = 0.5f;
// A key waits half a second before each pulse.
constexpr view::Arming kKeyArming{.pulseRest = 0.5f};

view::ToolArming key(int t) {
    return {.tool = t, .how = kKeyArming};
}

}  // namespace

vel::Vec2 KeyboardPopup::keyHome(int n) {
    return kKeyHomes.at(static_cast<std::size_t>(n - 1));
}

void KeyboardPopup::define() {
    std::map<int, view::PopupStep> steps{
        {1, {.in = byNumber({kTowel, kBrush, kKeyRemover}), .arm = {{.tool = kTowel}}}},
        {2, {.arm = {{.tool = kBrush}}}},
        {3, {.arm = {{.tool = kKeyRemover}}}},
        {4,
         {.retire = {kTowel, kBrush, kKeyRemover},
          .in = byNumber({4, 5, 6, 7, 8, 9, 10}),
          .arm = {key(kFirstKey)}}},
        {11, {.in = byPlace({11, 12, 13, 14, 15}), .arm = {key(11)}}},
        {16,
         {.close = view::PopupClose{.delay = 0.5f,
                                    .repaired =
                                        [this] { room().keyboard->setTexture("Keyboard_1.png"); },
                                    .part = room().keyboard}}},
    };
    // Key n placed: key n + 1 is armed (its tool is the step's number).
    for (int s = 5; s <= 15; ++s) {
        if (s != 11) steps[s] = {.arm = {key(s)}};
    }
    popup().define(
        type(), {.build = [this](vel::Layer* layer) { build(layer); }, .steps = std::move(steps)});
    popup().route(type(), {&panel()});
}

void KeyboardPopup::build(vel::Layer* layer) {
    board = add(layer, "PKeybord.png", kBoardAt);
    for (int n = 1; n <= kNewKeyCount; ++n) {
        keySlots[static_cast<std::size_t>(n - 1)] =
            add(layer, {"PKayBard_Key_%d.png", n}, keyHome(n), 0, layout::kHidden);
    }
    for (int n = 1; n <= 2; ++n) {
        dirts[static_cast<std::size_t>(n - 1)] = add(layer, {"PKeyBardDurt_%d_1.png", n}, kBoardAt);
    }
    for (int n = 1; n <= kDirtyKeyCount; ++n) {
        dirtyKeys[static_cast<std::size_t>(n - 1)] =
            add(layer, {"PKeyBardDurt_3_%d.png", n}, kDirtyKeys[static_cast<std::size_t>(n - 1)]);
    }

    view::PanelTools& tools = panel();
    tools.add(wiper(common::asset::kTowel, kTowelAt), {dirts[0]});
    tools.add(wiper("PBrushTool.png", kBrushAt, false), {dirts[1]});
    view::PanelRow remover = wiper("PKeyRemover.png", kRemoverAt, false);
    remover.tool.spec.grip = kRemoverGrip;
    remover.tool.spec.fingerFloor = kKeyFloor;
    remover.tool.spec.rub = view::rubRule(kRemoverStep);
    remover.tool.ringDelay = 0.2f;
    tools.add(remover, {dirtyKeys.begin(), dirtyKeys.end()});
    for (int n = 1; n <= kNewKeyCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        tools.add(part(kPanelKeyPictures[i], kPanelKeys[i], nullptr, kKeyGrip, kKeyFloor));
    }
    popup().addDust();
    tools.onDrag = [this](int t, const common::Finger&) { dragged(t); };
    tools.beforeExit = [this](int t) {
        if (t <= kKeyRemover) stepAfter(kAfterWipe, t + 1);
    };
}

// A cleaning tool rubs; key n fits only its own place, where its slot in the board takes it.
void KeyboardPopup::dragged(int t) {
    if (t < kFirstKey) {
        panel().tools.rubSpots(t);
        return;
    }
    const int n = t - kFirstKey + 1;
    vel::Sprite* slot = keySlots[static_cast<std::size_t>(n - 1)];
    if (slot->isVisible() || !popup().snappedAt(keyHome(n))) return;
    slot->setPosition(tool(t)->getPosition());
    slot->setVisible(true);
    fit(t, slot, keyHome(n), 0, kKeySnap, n + 4, kAfterKey);
}

}  // namespace office
