/*
 * Builds a small playable level for the frame's tests from a named set of parameters. The sets
 * start from one common base and change what differs. init opens the frame, places the nodes,
 * hands them to the trays and trips and registers a handler for each stage; a node must exist
 * before the helper that takes its pointer is set up. After that callbacks drive the level: the
 * bin trip's end leads to the tools, a tool's exit brings the next one or ends the stage, and a
 * scoop trip, if configured, takes stage 2.
 */
#include "TestLevel.hpp"

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace view_test {

using namespace vel::testing::play;

// The other sets start from these values, so a change here reaches them too unless they override
// the field. The first tool leaves towards x = -500; the second names no exit and keeps the row's
// defaults.
FrameParams livingRoomParams() {
    FrameParams p;
    p.name = "LivingRoom";
    p.frame.level = {"TestView", "LevelT", "LidT", 50, 2.1, "test"};
    p.frame.levelNumber = 8;
    p.frame.background = "test_background.png";
    p.frame.arrowAt = {120, 228};
    p.tools[0] = {.picture = "test_tool_1.png",
                  .rest = {400, 300},
                  .spec = view::toolSpec({.fingerFloor = 100,
                                          .rub = view::rubRule(4),
                                          .everySpot = true,
                                          .rubSound = common::asset::kTowelRub,
                                          .doneBeforeClean = false,
                                          .silencesAtEnd = false}),
                  .exitToX = -500.0f};
    p.tools[1] = {.picture = "test_tool_2.png",
                  .rest = {600, 300},
                  .spec = view::toolSpec({.grip = {.toolOffset = {0, -100}, .hitOffset = {0, -150}},
                                          .fingerFloor = 250,
                                          .rub = view::rubRule(1),
                                          .everySpot = true,
                                          .rubSound = common::asset::kTowelRub,
                                          .doneBeforeClean = false,
                                          .silencesAtEnd = false})};
    return p;
}

// The overrides are laid over finished values, so what is not named here, such as level number 8
// and both rest places, stays the living room's.
FrameParams carParams() {
    FrameParams p = livingRoomParams();
    p.name = "Car";
    p.frame.panelAcross = false;
    p.frame.wideLayerScaleX = 0.8f;
    p.frame.firstToolCome = 0.0f;
    p.frame.hitNodeZ = 2;
    p.frame.lock = view::FrameSpec::Lock::Every;
    p.frame.blackStripZ = 100;
    p.tray.waitOffset = {1500.0f, 0.0f};
    p.tray.pulseLow = 1.01f;
    p.tray.pulseSeconds = 0.5f;
    p.tray.marks.byTag = true;
    p.tools[0].spec.rub.step = 3;
    // The inherited target of x = -500 has to be cleared, because this tool leaves by an offset of
    // 2000 instead.
    p.tools[0].exitToX.reset();
    p.tools[0].exit = {0.5f, common::asset::kPanelEntry, 0.5f};
    p.tools[0].exitBy = {2000.0f, 0.0f};
    p.tools[1].exit = {0.5f, nullptr, 0.5f};
    p.tools[1].exitBy = {1500.0f, 0.0f};
    p.rubSeconds = 0.42f;
    p.dustSeconds = 1.0f;
    // The background is the input lock here: a throttle there would lock the moves it gates.
    p.rubOnBackground = false;
    return p;
}

// Filling the optional scoop is what makes init build stage 2; stages 0 and 1 stay as in the
// living room.
FrameParams gardenScoopParams() {
    FrameParams p = livingRoomParams();
    p.name = "GardenScoop";
    ScoopParams s;
    s.tray = {.pulseLow = 1.1f, .pulseSeconds = 1.0f};
    s.scoop = {.picture = "test_scoop.png",
               .rest = {880, 300},
               .spec = view::toolSpec({.grip = {.hitOffset = {0, -70}},
                                       .fingerFloor = 150,
                                       .doneBeforeClean = false,
                                       .silencesAtEnd = false}),
               .ringDelay = -1.0f,
               .exit = {0.0f, common::asset::kPanelExit, 0.5f},
               .exitToX = -500.0f};
    // Targets, copies and cart are not given, as they are nodes of a level that does not exist
    // yet; buildScoop adds them.
    s.trip = {.cartRest = {150, 180},
              .cartEntry = {.ease = view::Entry::Ease::None, .seconds = 0.5f},
              .cartAwayBy = {-1500, 0},
              .ringDelay = 0.2f,
              .arrowAt = vel::Vec2{218, 277},
              .dropAt = {272, 381}};
    s.loadSprite = true;
    p.scoop = s;
    return p;
}

FrameParams poolScoopParams() {
    FrameParams p = livingRoomParams();
    p.name = "PoolTongs";
    ScoopParams s;
    s.tray = {.pulseLow = 1.1f, .pulseSeconds = 1.0f, .marks = {.takesLoaded = true}};
    s.scoop = {.picture = "test_tongs.png",
               .rest = {880, 300},
               .spec = view::toolSpec({.grip = {.toolOffset = {0, 40}, .hitOffset = {-30, -140}},
                                       .pickOffset = vel::Vec2{-30, 0},
                                       .fingerFloor = 150,
                                       .fingerRaisedTo = 165,
                                       .doneBeforeClean = false,
                                       .silencesAtEnd = false}),
               .ringDelay = -1.0f,
               .exit = {0.0f, nullptr, 0.5f},
               .exitBy = {-800, 0}};
    s.trip = {.copyByTarget = true,
              .cartRest = {116, 250},
              .cartAwayBy = {-800, 0},
              .marksLoaded = true,
              .loadedPicture = "test_tongs_%d.png",
              .emptyPicture = "test_tongs_open.png",
              .ringDelay = 0.1f,
              .arrowAt = vel::Vec2{131, 340},
              .dropBy = common::HitBy::ToolBox,
              .dropAt = {131, 391},
              .burstsAtDrop = true,
              .backOnItsOwn = true};
    p.scoop = s;
    return p;
}

vel::Vec2 TestLevel::pileAt(int k) {
    return {400.0f + 150.0f * static_cast<float>(k - 1), 500};
}

// k counts from 1. Tool 1's dirts lie at x = 300 and 450 on y = 500; any other tool number gives
// 700 and 800 on y = 120.
vel::Vec2 TestLevel::dirtAt(int tool, int k) {
    return tool == 1 ? vel::Vec2{300.0f + 150.0f * static_cast<float>(k - 1), 500}
                     : vel::Vec2{700.0f + 100.0f * static_cast<float>(k - 1), 120};
}

vel::Vec2 TestLevel::junkAt(int k) {
    return {500.0f + 150.0f * static_cast<float>(k - 1), 600};
}

// Returns false before it adds any node of its own if the frame can't be opened. The set is copied
// first because the code below reads the member, not the argument.
bool TestLevel::init(const FrameParams& p) {
    params = p;
    if (!openFrame(params.frame)) return false;
    for (int t = 1; t <= 2; ++t) {
        for (int k = 1; k <= 2; ++k) {
            const vel::Vec2 at = dirtAt(t, k);
            layout::addNode({&dirts[t - 1][k - 1], this, {"test_dirt_%d.png", t}, {at.x, at.y}});
        }
    }
    for (int k = 1; k <= 2; ++k) {
        const vel::Vec2 at = junkAt(k);
        layout::addNode({&junk[k - 1],
                         this,
                         {"test_junk_%d.png", k},
                         {at.x, at.y},
                         layout::byUniform(),
                         0,
                         layout::withOpacity(common::kUsed)});
    }
    // Fills the pointer that the copies below need as their parent.
    view::addDustbin(this, &dustbin);
    for (int k = 1; k <= 2; ++k) {
        layout::addNode({&copies[k - 1],
                         dustbin,
                         {"test_junk_%d.png", k},
                         {80, 120},
                         layout::byUniform(),
                         0,
                         layout::kHidden});
    }

    // This local copy hides the member of the same name, hence this->tray below. The frame pointer
    // is set here because the frame belongs to this level.
    view::TraySetup tray = params.tray;
    tray.frame = &frame;
    this->tray.setup(tray);
    for (int t = 1; t <= 2; ++t) {
        view::ToolRow row = params.tools[t - 1];
        row.spec.throttle = &rubSound;
        this->tray.add(row, {dirts[t - 1][0], dirts[t - 1][1]});
    }
    frame.addIndicators();
    if (params.rubOnBackground) {
        rubSound.on(frame.background, params.rubSeconds);
    } else {
        rubSound.create(this, params.rubSeconds);
    }
    dust.on(frame.dust, params.dustSeconds);

    view::BinTripSpec spec = params.bin;
    spec.dustbin = dustbin;
    spec.rest = {116, 132};
    // Junk and copies are listed in the same order, so entry k of one has the same picture as
    // entry k of the other.
    spec.items.assign(junk.begin(), junk.end());
    spec.copies.assign(copies.begin(), copies.end());
    bin.setup(frame, spec);
    bin.onAllIn = [this] { frame.stages.nextStage(1.0f); };

    const common::ToolMarks& marks = params.tray.marks;
    frame.stages.on(0, [this] {
        bin.enter([this] {
            for (vel::Sprite* j : junk) common::markTakeable(j);
        });
    });
    // The tool number is read when the handler runs, so one handler serves both tools. A tool
    // marked by tag has to be made ready before it enters.
    frame.stages.on(1, [this, marks] {
        if (marks.byTag) marks.markReady(this->tray.tool(frame.stages.toolIndex()));
        this->tray.enter(frame.stages.toolIndex());
    });
    this->tray.onRub = [this](int, vel::Sprite*) { dust.puffAt(frame.hitNode->getPosition()); };
    // The exit is recorded before the stages advance. With two tools, t = 1 calls the next tool
    // and t = 2 ends the stage.
    this->tray.afterExit = [this](int t) {
        exits.push_back(t);
        if (t < this->tray.count()) {
            frame.stages.nextTool();
        } else {
            frame.stages.nextStage();
        }
    };
    touches.routes.on(0, {&bin});
    touches.routes.on(1, {&this->tray});
    if (params.scoop) buildScoop(*params.scoop);
    finishFrame();
    return true;
}

// Builds in order of need: piles and cart, the copies on the cart, the tray whose tool bears the
// load, and last the trip, which takes pointers to them.
void TestLevel::buildScoop(const ScoopParams& p) {
    for (int k = 1; k <= 3; ++k) {
        const vel::Vec2 at = pileAt(k);
        layout::addNode({&piles[k - 1], this, "test_pile.png", {at.x, at.y}});
    }
    // The cart waits 800 to the left of its rest place: the garden's (150, 180) gives (-650, 180).
    const vel::Vec2 wait = p.trip.cartRest + vel::Vec2{-800, 0};
    layout::addNode({&cart, this, "test_cart.png", {wait.x, wait.y}, layout::byUniform(), 1});
    for (int k = 1; k <= 3; ++k) {
        layout::addNode({&cartCopies[k - 1],
                         cart,
                         "test_pile.png",
                         {20.0f * static_cast<float>(k), 40},
                         layout::byUniform(),
                         0,
                         layout::kHidden});
        cartEffects[k - 1] = common::addStoppedSystem(cart, common::asset::kDustPuff,
                                                      cartCopies[k - 1]->getPosition(), 1);
    }

    view::TraySetup tray = p.tray;
    tray.frame = &frame;
    scoopTray.setup(tray);
    view::ToolRow row = p.scoop;
    // The row points to the trip before the trip is set up, which works because it is a member
    // with a fixed address. The piles go to the trip, so the tray gets no targets.
    row.task = &scoopTrip;
    scoopTray.add(row, {});
    view::ScoopSpec trip = p.trip;
    trip.targets.assign(piles.begin(), piles.end());
    trip.copies.assign(cartCopies.begin(), cartCopies.end());
    trip.copyEffects.assign(cartEffects.begin(), cartEffects.end());
    trip.cart = cart;
    if (p.loadSprite) {
        // The tool exists only after the add above. The load is its child, placed at half its
        // content size, and so moves with it.
        vel::Sprite* scoop = scoopTray.tool(1);
        const vel::Size size = scoop->getContentSize();
        layout::addNode({&scoopLoad, scoop, "test_load.png", {size.width / 2, size.height / 2}});
        scoopLoad->setVisible(false);
        trip.load = scoopLoad;
    }
    scoopTrip.setup(frame, scoopTray, 1, std::move(trip));
    frame.stages.on(kScoopStage, [this] {
        scoopTray.enter(1);
        scoopTrip.enter();
    });
    touches.routes.on(kScoopStage, {&scoopTray});
}

// A null level is not added, which leaves the scene without one. The result is not stored in
// `level`, so a test assigns it before it calls world or bringTool.
TestLevel* FrameTest::open(const FrameParams& params) {
    vel::Scene* scene = vel::Scene::create();
    if (TestLevel* l = vel::make<TestLevel>(params)) scene->addChild(l);
    return openScene<TestLevel>(scene);
}

vel::Vec2 FrameTest::world(vel::Vec2 levelPoint) const {
    return toWorld(level, levelPoint);
}

// Jumps straight to stage 1 without playing the bin trip, then lets 1.1 seconds pass so that the
// tool has arrived.
void FrameTest::bringTool(int t) {
    view::StageSwitch& s = level->frame.stages;
    s.jumpTo(1, t);
    s.ToolCome();
    seconds(1.1);
}

}  // namespace view_test
