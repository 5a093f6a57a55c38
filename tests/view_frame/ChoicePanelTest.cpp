// The choice panel on the test level, with two levels' values: the car's tyre panel (ten spinning
// thumbnails; a tap flies the tyre onto the car, whose landing offers Done; a 1 s lock; the
// level end after the leaving) and the dog house's decoration panel (eight icons cycling one
// variant counter; Done once all eight are placed; a 0.3 s lock; a cheer when the panel is down
// and the pop 1 s later). Tested: the rising, no tap before it rises, the lock, Done offered by
// the level, a second choice, and Done's latch (a second Done, icons during the exit and a late
// offer do nothing), then the end hook, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "TestLevel.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ChoicePanel.hpp"

namespace view_test {
namespace {

using namespace vel::testing::play;
using vel::testing::worldCentre;
namespace act = vel::act;
using Ease = view::PanelMove::Ease;

// ---- the car's tyre panel ------------------------------------------------------------------

constexpr int kTyreStage = 10;
constexpr vel::Vec2 kThumbs[10] = {{43, 108},  {145, 111}, {248, 110}, {354, 112}, {459, 112},
                                   {563, 109}, {667, 109}, {772, 110}, {877, 111}, {979, 111}};
constexpr vel::Vec2 kTyreOverlay{507, 398};  // where a chosen tyre lands, a point of the panel

view::ChoicePanelSpec carTyres(vel::Sprite* done) {
    return {.z = 0,
            .parkedAt = {0, -500},
            .rise = {.delay = 0.5f,
                     .sound = common::asset::kPanelEntry,
                     .seconds = 1.0f,
                     .ease = Ease::BackOut},
            .iconNeeds = common::pick::kInBox,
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

// ---- the dog house's decoration panel ------------------------------------------------------

constexpr int kDecorationStage = 3;
constexpr vel::Vec2 kDecorationIcons[8] = {{371, 107}, {455, 106}, {538, 106}, {617, 107},
                                           {701, 110}, {787, 111}, {868, 110}, {948, 109}};

// Its rise is the stage switch's block, whose call sounds "Panel Entry.mp3" itself.
view::ChoicePanelSpec dogHouseDecorations(vel::Sprite* done) {
    return {.z = 10,
            .parkedAt = {0, -200},
            .rise = {.seconds = 1.0f, .ease = Ease::ElasticInOut, .period = 0.3f},
            .iconNeeds = common::pick::kInBox,
            .tapSound = nullptr,
            .lockSeconds = 0.3f,
            .done = done,
            .doneSound = common::asset::kTapSound,
            .leave = {.delay = 0.5f,
                      .sound = common::asset::kPanelEntry,
                      .seconds = 1.0f,
                      .ease = Ease::BackIn},
            .leaveTo = {0, -500},
            .endDelay = 1.0f};
}

// ---- the fixture ---------------------------------------------------------------------------

enum class Which : unsigned char { CarTyres, DogHouse };

struct PanelCase {
    const char* name;
    Which which;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double kFrame = 1.0 / 60;

class ChoicePanelTest : public vel::testing::LevelTest,
                        public ::testing::WithParamInterface<PanelCase> {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        car = GetParam().which == Which::CarTyres;
        vel::Scene* scene = vel::Scene::create();
        if (TestLevel* l = vel::make<TestLevel>(car ? carParams() : livingRoomParams())) {
            scene->addChild(l);
        }
        level = openScene<TestLevel>(scene);
        ASSERT_NE(level, nullptr);
        seconds(1.6);  // past the background's first delay and the first `ToolCome`
        if (car) {
            buildTyres();
        } else {
            buildDecorations();
        }
        level->touches.routes.on(stage, {&panel});
        level->frame.stages.jumpTo(stage);
    }

    // As the car builds it: the Done button early among the level's nodes, the panel later, a
    // strip and ten thumbnails spinning for ever; a chosen tyre flies from its thumbnail onto
    // the car, and its landing swaps the car's tyre and offers Done. The level end follows the
    // leaving.
    void buildTyres() {
        stage = kTyreStage;
        points = kThumbs;
        view::addDoneButton(level, &done, {970, 700});
        vel::Layer* layer = panel.create(level->frame, carTyres(done));
        layout::addNode({.parent = layer,
                         .picture = "CarClean_Wheel_Panel.png",
                         .at = {.x = 512, .y = 110},
                         .z = 20});
        std::vector<vel::Node*> icons;
        for (int n = 1; n <= 10; ++n) {
            const vel::Vec2 at = kThumbs[n - 1];
            vel::Sprite* thumb = layout::addNode({.parent = layer,
                                                  .picture = {"CarClean_Tyre_Thumb_%d.png", n},
                                                  .at = {.x = at.x, .y = at.y},
                                                  .z = 20});
            thumb->runAction(act::repeatForever(act::rotateBy(10.0f, n % 2 ? -360.0f : 360.0f)));
            icons.push_back(thumb);
        }
        panel.setIcons(std::move(icons));
        panel.onChoose = [this](int n) { flyTyre(n); };
        panel.onGone = [this] { ++gone; };
        panel.onEnd = [this] {
            ++ends;
            const vel::Size win = layout::winSize();
            level->Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
            level->Random_Vocal();
        };
    }

    void flyTyre(int n) {
        chosen.push_back(n);
        vel::Sprite* tyre = vel::Sprite::create(layout::numbered("CarClean_Tyre_%d.png", n));
        tyre->setPosition(panel.icon(n)->getPosition());
        tyre->setScale(0.0f);
        panel.layer()->addChild(tyre, 10);
        tyre->runAction(
            act::sequence(act::spawn(act::scaleTo(0.5f, 1.0f),
                                     act::moveTo(0.5f, common::designPoint(kTyreOverlay))),
                          act::call([this, n] {
                              carTyre = n;
                              panel.offerDone();
                          }),
                          act::removeSelf()));
    }

    // As the dog house builds it: the panel picture, eight icons and the selection highlight;
    // every tap moves the one variant counter on (1 to 5, then 1 again) and puts decoration b
    // up in that variant; Done once all eight are up. The rise is stage 3's block; when the
    // panel is down a cheer, and the scene's pop 1 s later.
    void buildDecorations() {
        stage = kDecorationStage;
        points = kDecorationIcons;
        view::addDoneButton(level, &done, {964, 710});
        vel::Layer* layer = panel.create(level->frame, dogHouseDecorations(done));
        layout::addNode({.parent = layer,
                         .picture = "DogHouse_Decoration_Panel.png",
                         .at = {.x = 661, .y = 107}});
        std::vector<vel::Node*> icons;
        for (int b = 1; b <= 8; ++b) {
            const vel::Vec2 at = kDecorationIcons[b - 1];
            icons.push_back(layout::addNode({.parent = layer,
                                             .picture = {"DogHouse_Decoration_PnlTool_%d.png", b},
                                             .at = {.x = at.x, .y = at.y}}));
        }
        layout::addNode({.into = &highlight,
                         .parent = layer,
                         .picture = "DogHouse_Decoration_ToolSelect.png",
                         .at = layout::kParked});
        panel.setIcons(std::move(icons));
        level->frame.stages.on(kDecorationStage, [this] { panel.rise(); });
        panel.onChoose = [this](int b) {
            chosen.push_back(b);
            variant = variant == 5 ? 1 : variant + 1;
            placed[static_cast<std::size_t>(b - 1)] = variant;
            highlight->setPosition(panel.icon(b)->getPosition());
            if (std::ranges::all_of(placed, [](int v) { return v > 0; })) panel.offerDone();
        };
        panel.onGone = [this] {
            ++gone;
            fx::play("cheer.mp3");
            level->frame.shower->resetSystem();
        };
        panel.onEnd = [this] { ++ends; };
    }

    // The level calls the rise: the car's hint hand, the dog house's stage switch.
    void callRise() {
        if (car) {
            panel.rise();
        } else {
            level->frame.stages.ToolCome();
        }
    }
    // The panel called up and every step of its rise over.
    void riseFully() {
        callRise();
        const view::PanelMove& up = panel.spec().rise;
        seconds(up.delay + up.seconds + 0.1);
    }
    // Icon k's place in the window, where it stands now.
    vel::Vec2 iconNow(int k) const { return worldCentre(panel.icon(k)); }
    // Icon k's place in the window once the panel is up (the panel at the level's origin; the
    // car's level is drawn 0.8 across on the wide layout).
    vel::Vec2 iconUp(int k) const {
        return toWorld(level, common::designPoint(points[static_cast<std::size_t>(k - 1)]));
    }
    // The taps a level asks before it offers Done: the car's first tyre, the dog house's eight
    // decorations; each after the lock, and the last one's landing waited out.
    void chooseUntilDone() {
        const int taps = car ? 1 : 8;
        for (int k = 1; k <= taps; ++k) {
            tap(iconUp(k));
            seconds(panel.spec().lockSeconds + 0.05);
        }
    }
    int played(const char* sound) const { return playCount(sound); }
    // The frames run so far, and frames run until `t` seconds have passed since `mark`.
    static std::uint64_t now() { return vel::Director::instance().getFrameCount(); }
    static void runTo(std::uint64_t mark, double t) {
        const auto frame = mark + static_cast<std::uint64_t>(std::lround(t * 60));
        while (now() < frame) frames(1);
    }

    bool car = true;
    int stage = 0;
    const vel::Vec2* points = nullptr;
    TestLevel* level = nullptr;
    view::ChoicePanel panel;
    vel::Sprite* done = nullptr;
    std::vector<int> chosen;
    int carTyre = 0;                   // the car's tyre picture: 0 until a tyre has landed
    int variant = 0;                   // the dog house's variant counter
    std::array<int, 8> placed{};       // each decoration's variant (0: not up)
    vel::Sprite* highlight = nullptr;  // over the icon tapped last
    int gone = 0;
    int ends = 0;
};

INSTANTIATE_TEST_SUITE_P(TwoLevels, ChoicePanelTest,
                         ::testing::Values(PanelCase{"CarTyres", Which::CarTyres},
                                           PanelCase{"DogHouseDecorations", Which::DogHouse}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the tests -----------------------------------------------------------------------------

TEST_P(ChoicePanelTest, WaitsBelowTheWindowAndRisesWithTheLevelsDelaySoundAndEase) {
    const view::ChoicePanelSpec& spec = panel.spec();
    vel::Layer* layer = panel.layer();
    EXPECT_EQ(layer->getParent(), level);
    EXPECT_EQ(layer->getLocalZOrder(), spec.z);
    EXPECT_EQ(layer->getPosition(), spec.parkedAt);
    // Done waits hidden on the level, pulsing, over the room.
    EXPECT_FALSE(done->isVisible());
    EXPECT_EQ(done->getParent(), level);
    EXPECT_EQ(done->getLocalZOrder(), 50);
    EXPECT_EQ(done->getNumberOfRunningActions(), 1u);
    seconds(3.0);
    EXPECT_EQ(layer->getPosition(), spec.parkedAt) << "it waits until the level calls it";

    const int entries = played(common::asset::kPanelEntry);
    callRise();
    seconds(spec.rise.delay - 2 * kFrame);
    EXPECT_EQ(layer->getPosition(), spec.parkedAt) << "the rise's delay";
    // The car's rise sounds after its delay; the dog house's stage switch sounded at the call.
    EXPECT_EQ(played(common::asset::kPanelEntry), entries + (car ? 0 : 1));
    seconds(4 * kFrame);
    EXPECT_EQ(played(common::asset::kPanelEntry), entries + 1);

    // Frame by frame through the move: the back-out never dips below where the panel waited and
    // overshoots its open place; the elastic in-out swings below first, then past it.
    float lowest = layer->getPositionY();
    float highest = lowest;
    for (int i = 0; i < static_cast<int>((spec.rise.seconds + 0.1) * 60); ++i) {
        frames(1);
        lowest = std::min(lowest, layer->getPositionY());
        highest = std::max(highest, layer->getPositionY());
    }
    if (car) {
        EXPECT_GE(lowest, spec.parkedAt.y);
    } else {
        EXPECT_LT(lowest, spec.parkedAt.y);
    }
    EXPECT_GT(highest, 0.0f);
    EXPECT_EQ(layer->getPosition(), (vel::Vec2{0, 0}));

    panel.rise();  // once only
    seconds(spec.rise.delay + spec.rise.seconds + 0.1);
    EXPECT_EQ(played(common::asset::kPanelEntry), entries + 1);
    EXPECT_EQ(layer->getPosition(), (vel::Vec2{0, 0}));
}

TEST_P(ChoicePanelTest, TakesNoTapBeforeItRises) {
    const int taps = played(common::asset::kTapSound);
    // Parked: neither where the icon waits below the window nor where it will stand.
    for (int k : {1, 2}) {
        tap(iconNow(k));
        tap(iconUp(k));
        // Straight to the level's touches too, in case the window drops a touch below it.
        level->touches.beganAt(iconNow(k), stage);
        level->touches.endedAt(iconNow(k));
        frames(2);
    }
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(panel.choices(), 0);
    EXPECT_FALSE(panel.answering());
    EXPECT_EQ(level->frame.background->getNumberOfRunningActions(), 0u) << "no lock started";

    callRise();
    if (panel.spec().rise.delay > 0.0f) {
        // Waiting out the rise's delay it still stands below the window.
        seconds(panel.spec().rise.delay - 3 * kFrame);
        tap(iconNow(1));
        level->touches.beganAt(iconNow(1), stage);
        level->touches.endedAt(iconNow(1));
        EXPECT_TRUE(chosen.empty());
        EXPECT_FALSE(panel.answering());
    }
    seconds(panel.spec().rise.delay + panel.spec().rise.seconds + 0.1);
    EXPECT_TRUE(panel.answering());
    tap(iconUp(1));
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(played(common::asset::kTapSound), taps + (car ? 1 : 0));
}

TEST_P(ChoicePanelTest, AnIconsTapLocksTheGuardAndTapsDuringTheLockAreIgnored) {
    riseFully();
    const float lock = panel.spec().lockSeconds;
    vel::Node* guard = level->frame.background;
    const std::uint64_t tapped = now();
    tap(iconUp(1));
    ASSERT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_GT(guard->getNumberOfRunningActions(), 0u) << "the lock runs on the background";

    runTo(tapped, lock - 4 * kFrame);
    tap(iconUp(2));
    tap(iconUp(3));
    EXPECT_EQ(chosen, (std::vector<int>{1})) << "within the lock";
    EXPECT_EQ(panel.choices(), 1);

    runTo(tapped, lock + 2 * kFrame);
    EXPECT_EQ(guard->getNumberOfRunningActions(), 0u);
    tap(iconUp(2));
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    // Between icons nothing is chosen, lock or none.
    seconds(lock + 0.05);
    tap((iconUp(2) + iconUp(3)) * 0.5f + vel::Vec2{0, 60});
    EXPECT_EQ(panel.choices(), 2);
    EXPECT_EQ(guard->getNumberOfRunningActions(), 0u);
}

TEST_P(ChoicePanelTest, DoneShowsWhenTheLevelOffersItAndAnotherChoiceStillTakes) {
    riseFully();
    const vel::Vec2 doneAt = worldCentre(done);
    tap(doneAt);
    EXPECT_FALSE(panel.leaving()) << "a tap on Done's place before it shows does nothing";

    tap(iconUp(1));
    if (car) {
        // The tyre lands 0.5 s after the tap: Done shows then, not before.
        seconds(0.5 - 3 * kFrame);
        EXPECT_FALSE(done->isVisible());
        EXPECT_EQ(carTyre, 0);
        seconds(6 * kFrame);
        EXPECT_EQ(carTyre, 1);
        EXPECT_TRUE(done->isVisible());
    } else {
        // The first decoration is up in variant 1; Done waits for all eight.
        EXPECT_EQ(placed[0], 1);
        EXPECT_FALSE(done->isVisible());
        for (int b = 2; b <= 8; ++b) {
            seconds(panel.spec().lockSeconds + 0.05);
            tap(iconUp(b));
            EXPECT_EQ(done->isVisible(), b == 8) << "decoration " << b;
        }
        EXPECT_EQ(placed, (std::array<int, 8>{1, 2, 3, 4, 5, 1, 2, 3}));
        EXPECT_EQ(highlight->getPosition(), panel.icon(8)->getPosition());
    }

    // A second choice after the lock: the car's new tyre replaces the first, the dog house's
    // decoration takes the next variant; Done stays.
    seconds(panel.spec().lockSeconds + 0.05);
    tap(iconUp(3));
    seconds(0.6);
    EXPECT_EQ(chosen.back(), 3);
    if (car) {
        EXPECT_EQ(carTyre, 3);
    } else {
        EXPECT_EQ(placed[2], 4);
    }
    EXPECT_TRUE(done->isVisible());
    EXPECT_FALSE(panel.leaving());
}

TEST_P(ChoicePanelTest, DoneLatchesAtItsFirstTapAndTheEndRunsOnce) {
    riseFully();
    chooseUntilDone();
    ASSERT_TRUE(done->isVisible());
    const view::ChoicePanelSpec& spec = panel.spec();
    const int taps = played(common::asset::kTapSound);
    const int entries = played(common::asset::kPanelEntry);
    const int choices = panel.choices();
    const vel::Vec2 doneAt = worldCentre(done);

    const std::uint64_t tapped = now();
    tap(doneAt);
    EXPECT_FALSE(done->isVisible());
    EXPECT_TRUE(panel.leaving());
    EXPECT_FALSE(panel.answering());
    EXPECT_EQ(played(common::asset::kTapSound), taps + 1);

    // During the exit's delay the panel still stands open: its icons take no tap, start no
    // lock, and Done neither comes back nor answers.
    runTo(tapped, 0.1);
    tap(iconUp(4));
    tap(iconUp(1));
    EXPECT_EQ(panel.choices(), choices);
    EXPECT_EQ(level->frame.background->getNumberOfRunningActions(), 0u);
    panel.offerDone();
    EXPECT_FALSE(done->isVisible());
    done->setVisible(true);  // even shown, it takes no second tap
    tap(doneAt);
    done->setVisible(false);
    panel.leave();
    EXPECT_EQ(played(common::asset::kTapSound), taps + 1);

    // The leaving: the level's delay, sound and move, then the end hook.
    const float away = spec.leave.delay + spec.leave.seconds;
    runTo(tapped, spec.leave.delay - 3 * kFrame);
    EXPECT_EQ(played(common::asset::kPanelEntry), entries);
    runTo(tapped, spec.leave.delay + 3 * kFrame);
    EXPECT_EQ(played(common::asset::kPanelEntry), entries + 1);
    tap(iconNow(2));  // on its way down, still in reach
    EXPECT_EQ(panel.choices(), choices);
    runTo(tapped, away - 3 * kFrame);
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(ends, 0);
    runTo(tapped, away + 3 * kFrame);
    EXPECT_EQ(panel.layer()->getPosition(), spec.leaveTo);
    EXPECT_EQ(gone, 1);
    if (car) {
        // No pause: the level end with the panel down, 1.5 s after the tap.
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(played(common::asset::kLevelEndSound), 1);
    } else {
        EXPECT_EQ(played("cheer.mp3"), 1);
        EXPECT_EQ(ends, 0);
        runTo(tapped, away + spec.endDelay - 3 * kFrame);
        EXPECT_EQ(ends, 0);
        runTo(tapped, away + spec.endDelay + 3 * kFrame);
        EXPECT_EQ(ends, 1) << "the pop, 2.5 s after the tap";
    }

    seconds(5.0);
    tap(doneAt);
    tap(iconNow(1));
    seconds(3.0);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(panel.choices(), choices);
    EXPECT_EQ(played(common::asset::kPanelEntry), entries + 1);
}

}  // namespace
}  // namespace view_test
