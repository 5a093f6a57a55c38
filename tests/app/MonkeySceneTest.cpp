// What the monkey sees of a running game and reads while its finger is down: a level's markers,
// things and exits, a popup over the room, the level and its stage, whether a move did anything
// and what follows the finger, also where a new node stands at a gone one's address; and aimed
// gestures played on a level.
#include "MonkeyScene.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "Game.hpp"
#include "Monkey.hpp"
#include "MonkeyGesture.hpp"
#include "SceneQuery.hpp"
#include "Script.hpp"
#include "ScriptRunner.hpp"
#include "vel/Actions.hpp"
#include "vel/ProgressTimer.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"
#include "vel/Texture.hpp"

namespace {

app::GameConfig headless() {
    app::GameConfig c;
    c.simulatedEpoch = 1767225600;
    return c;
}

// Plays the example script `name` through line `line` on a launched game.
void playTo(app::Game& game, const std::string& name, int line) {
    const auto path = std::filesystem::path(VELMORA_SOURCE_DIR) / "app" / "examples" / name;
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = app::parseScript(text.str());
    ASSERT_TRUE(std::holds_alternative<app::Script>(parsed)) << path;
    std::ostringstream out, err;
    app::ScriptRunner runner(game, name, out, err);
    ASSERT_EQ(runner.run(std::get<app::Script>(parsed), line), app::kScriptPassed) << err.str();
}

vel::Rect worldBoxOf(const vel::Node* n) {
    const vel::Rect box = n->getBoundingBox();
    const vel::Vec2 a = n->getParent()->convertToWorldSpace(box.origin);
    const vel::Vec2 b = n->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool hasThingAt(const app::MonkeyView& v, vel::Vec2 p) {
    return std::any_of(v.things.begin(), v.things.end(),
                       [p](const app::SeenThing& t) { return t.centre.distance(p) < 0.5f; });
}

TEST(MonkeyScene, TheBedroomShowsItsArrowsItsThingsAndItsGear) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    playTo(game, "bedroom.txt", 8);
    const app::MonkeyView view = app::lookAt(game.runningScene());

    // Four arrows point at the four tilted pictures: each marker lies on one.
    ASSERT_EQ(view.marks.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        const auto pictures =
            app::nodesShowing(game.runningScene(), "ph1_unstableimg_" + std::to_string(k) + ".png");
        ASSERT_EQ(pictures.size(), 1u);
        const vel::Rect box = worldBoxOf(pictures[0]);
        EXPECT_TRUE(std::any_of(view.marks.begin(), view.marks.end(),
                                [&](vel::Vec2 m) { return box.containsPoint(m); }))
            << "picture " << k;
    }
    // The things: a floor item (not takeable yet), never the room's backdrop nor the panel.
    const auto item = app::nodesShowing(game.runningScene(), "ph1_cleanobj_1.png");
    ASSERT_EQ(item.size(), 1u);
    const auto found = std::find_if(view.things.begin(), view.things.end(), [&](const auto& t) {
        return t.centre.distance(app::worldCentre(item[0])) < 0.5f;
    });
    ASSERT_NE(found, view.things.end());
    EXPECT_FALSE(found->takeable);
    for (const app::SeenThing& t : view.things) {
        EXPECT_LT(t.size.width * t.size.height, 0.5f * 1024 * 768);
    }
    EXPECT_FALSE(hasThingAt(view, {62, 700}));  // the gear
    // The gear leads out; the room does not. The blind share's nodes are as they always were.
    EXPECT_TRUE(app::leadsOut(view, {62, 700}));
    EXPECT_FALSE(app::leadsOut(view, {512, 384}));
    EXPECT_EQ(view.pictures.size(), app::pictureNodes(game.runningScene()).size());
}

// The drawing room's front picture stands over the whole room, but the size tables make it a
// hollow frame: what is drawn before it (the junk, the kid) is still seen.
TEST(MonkeyScene, AHollowFrameOverTheRoomHidesNothing) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    playTo(game, "drawing_room.txt", 11);
    const auto front = app::nodesShowing(game.runningScene(), "DRoom_BGFrontImg.png");
    ASSERT_EQ(front.size(), 1u);
    const vel::Size size = front[0]->getContentSize();
    ASSERT_GT(size.width * size.height, 0.5f * 1024 * 768);
    const app::MonkeyView view = app::lookAt(game.runningScene());
    for (const char* picture : {"DRoom_Kids_1.png", "DRoom_DustbinItm_1.png"}) {
        const auto seen = app::nodesShowing(game.runningScene(), picture);
        ASSERT_FALSE(seen.empty()) << picture;
        EXPECT_TRUE(hasThingAt(view, app::worldCentre(seen[0]))) << picture;
    }
}

TEST(MonkeyScene, APopupHidesTheRoomBehindIt) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    playTo(game, "bedroom.txt", 67);
    game.frames(2 * 60);
    const app::MonkeyView view = app::lookAt(game.runningScene());
    // The mirror jigsaw's tray pieces are there; the wall's hole in the room behind is not.
    for (int k = 1; k <= 6; ++k) {
        const auto piece = app::nodesShowing(game.runningScene(),
                                             "ph1_panel_mirror_part_" + std::to_string(k) + ".png");
        ASSERT_EQ(piece.size(), 1u);
        EXPECT_TRUE(hasThingAt(view, app::worldCentre(piece[0]))) << "piece " << k;
    }
    const auto hole = app::nodesShowing(game.runningScene(), "ph1_wall_break.png");
    ASSERT_EQ(hole.size(), 1u);
    EXPECT_FALSE(hasThingAt(view, app::worldCentre(hole[0])));
    EXPECT_TRUE(view.marks.empty());
}

TEST(MonkeyScene, TheLevelAndItsStageAreRead) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    EXPECT_FALSE(app::levelNow(game.runningScene()));  // the main menu
    playTo(game, "bedroom.txt", 8);
    auto now = app::levelNow(game.runningScene());
    ASSERT_TRUE(now);
    EXPECT_EQ(now->level, 1);
    EXPECT_EQ(now->name, "Phase_1");
    EXPECT_EQ(now->stage, 0);
    playTo(game, "bedroom.txt", 15);
    now = app::levelNow(game.runningScene());
    ASSERT_TRUE(now);
    EXPECT_NE(now->stage, 0);
}

// A sprite of the running scene's own, for the watches.
vel::Sprite* addSprite(app::Game& game, vel::Vec2 at, float scale = 1.0f) {
    vel::Sprite* s = vel::Sprite::create("ph1_pillow.png");
    s->setPosition(at);
    s->setScale(scale);
    game.runningScene()->addChild(s, 1000);
    return s;
}

TEST(MonkeyScene, OnlyShownThingsAreAimedAtAndFullOpacityMarksTheTakeable) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    struct Case {
        const char* what;
        vel::Vec2 at;
        int opacity = 255;
        bool visible = true;
        bool parentVisible = true;
        bool pulsing = false;
        bool seen = false;  // what the monkey makes of it
        bool takeable = false;
        bool busy = false;
    };
    const Case cases[] = {
        {.what = "opaque", .at = {211, 233}, .seen = true, .takeable = true},
        {.what = "half faded", .at = {331, 233}, .opacity = 128, .seen = true},
        {.what = "pulsing",
         .at = {451, 233},
         .pulsing = true,
         .seen = true,
         .takeable = true,
         .busy = true},
        {.what = "faded out", .at = {571, 233}, .opacity = 0},
        {.what = "hidden", .at = {691, 233}, .visible = false},
        {.what = "in a hidden parent", .at = {811, 233}, .parentVisible = false},
        {.what = "off the frame", .at = {1211, 233}},
    };
    for (const Case& c : cases) {
        vel::Node* parent = vel::Node::create();
        parent->setVisible(c.parentVisible);
        game.runningScene()->addChild(parent, 1000);
        vel::Sprite* s = vel::Sprite::create("ph1_pillow.png");
        s->setPosition(c.at);
        s->setOpacity(static_cast<std::uint8_t>(c.opacity));
        s->setVisible(c.visible);
        if (c.pulsing) s->runAction(vel::act::repeatForever(vel::act::fadeTo(1.0f, 255)));
        parent->addChild(s);
    }
    const app::MonkeyView view = app::lookAt(game.runningScene());
    for (const Case& c : cases) {
        const auto t = std::find_if(view.things.begin(), view.things.end(),
                                    [&](const auto& t) { return t.centre.distance(c.at) < 0.5f; });
        ASSERT_EQ(t != view.things.end(), c.seen) << c.what;
        if (!c.seen) continue;
        EXPECT_EQ(t->takeable, c.takeable) << c.what;
        EXPECT_EQ(t->busy, c.busy) << c.what;
    }
}

TEST(MonkeyScene, AMoveIsAnsweredWhenAStillThingFadesOrHidesOrABarRises) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    vel::Sprite* dirt = addSprite(game, {300, 300});
    vel::Sprite* fading = addSprite(game, {600, 300});
    fading->runAction(vel::act::fadeTo(100.0f, 0));
    vel::ProgressTimer* bar = vel::ProgressTimer::create(vel::Sprite::create("p2_prog_front.png"));
    game.runningScene()->addChild(bar, 1000);

    app::ProgressWatch watch;
    std::vector<vel::Node*> nodes;
    const auto look = [&] {
        game.frame();
        app::collectNodes(game.runningScene(), nodes);
        return watch.look(nodes);
    };
    look();
    EXPECT_FALSE(look());  // nothing the finger did (a node fading by its own action is not)
    dirt->setOpacity(251);
    EXPECT_TRUE(look());
    ASSERT_TRUE(watch.where());  // where it did: the dirt's box
    EXPECT_NEAR(watch.where()->center().distance({300, 300}), 0.0f, 1e-3f);
    EXPECT_FALSE(look());
    EXPECT_FALSE(watch.where());
    dirt->setVisible(false);
    EXPECT_TRUE(look());
    dirt->setOpacity(255);  // up again: not a rub
    EXPECT_FALSE(look());
    bar->setPercentage(10.0f);
    EXPECT_TRUE(look());
    EXPECT_FALSE(watch.where());  // a bar is not where the work is done
    EXPECT_FALSE(look());
}

TEST(MonkeyScene, WhatFollowsTheFingerIsFoundHeldByAFloorAndLost) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    vel::Sprite* tool = addSprite(game, {400, 260});
    vel::Sprite* hitNode = addSprite(game, {330, 460}, 0.2f);  // follows too, but smaller
    addSprite(game, {700, 500});                               // stays

    app::FollowWatch watch;
    std::vector<vel::Node*> nodes;
    vel::Vec2 finger{400, 200};
    const auto move = [&](vel::Vec2 step, vel::Vec2 toolStep) {
        finger = finger + step;
        tool->setPosition(tool->getPosition() + toolStep);
        hitNode->setPosition(hitNode->getPosition() + toolStep);
        app::collectNodes(game.runningScene(), nodes);
        watch.look(nodes, finger, step);
    };
    move({}, {});
    EXPECT_FALSE(watch.offset());
    move({4, 0}, {4, 0});
    ASSERT_TRUE(watch.offset());
    EXPECT_NEAR(watch.offset()->x, 0.0f, 1e-3f);
    EXPECT_NEAR(watch.offset()->y, 60.0f, 1e-3f);
    EXPECT_NEAR(watch.size().width, tool->getBoundingBox().size.width, 1e-3f);
    // Below the floor the tool goes only across: it still follows, its offset unchanged.
    move({5, -10}, {5, 0});
    move({5, -10}, {5, 0});
    ASSERT_TRUE(watch.offset());
    EXPECT_NEAR(watch.offset()->y, 60.0f, 1e-3f);
    EXPECT_FALSE(watch.lost());
    // Let go, it stays behind: a few moves later it is lost.
    for (int k = 0; k < 3; ++k) move({6, 6}, {});
    EXPECT_FALSE(watch.lost());
    move({6, 6}, {});
    EXPECT_TRUE(watch.lost());
    EXPECT_FALSE(watch.offset());
}

// A sprite made in one slot of storage: the next one made after it is freed stands at its
// address, as the allocator often has it when a node goes and another comes.
class SlotSprite : public vel::Sprite {
public:
    static SlotSprite* create() {
        return vel::finishCreate(new (std::nothrow) SlotSprite(),
                                 [](SlotSprite* s) { return s->initWithFile("ph1_pillow.png"); });
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        if (taken_ || size > sizeof(slot_)) return nullptr;
        taken_ = true;
        return slot_;
    }
    static void operator delete(void*) noexcept { taken_ = false; }
    static void operator delete(void*, const std::nothrow_t&) noexcept { taken_ = false; }

private:
    SlotSprite() = default;
    alignas(std::max_align_t) static inline unsigned char slot_[2048];
    static inline bool taken_ = false;
};

TEST(MonkeyScene, ANodeMadeWhereAGoneOneStoodIsNewToTheWatches) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    game.frames(5 * 60);
    vel::Scene* scene = game.runningScene();
    // Frees the slot's sprite and makes the next there, at `at` with `opacity`.
    const auto replace = [&](SlotSprite* old, vel::Vec2 at, std::uint8_t opacity) {
        const void* place = old;
        if (old) old->removeFromParent();
        SlotSprite* s = SlotSprite::create();
        EXPECT_TRUE(s);
        if (!s) return s;
        EXPECT_TRUE(!old || static_cast<const void*>(s) == place);
        s->setPosition(at);
        s->setOpacity(opacity);
        scene->addChild(s, 1000);
        game.frame();  // the pool lets go of it: the scene alone holds it
        return s;
    };
    app::ProgressWatch progress;
    app::FollowWatch follow;
    std::vector<vel::Node*> nodes;
    vel::Vec2 finger{300, 240};
    const auto look = [&](vel::Vec2 step) {
        finger = finger + step;
        app::collectNodes(scene, nodes);
        follow.look(nodes, finger, step);
        return progress.look(nodes);
    };

    SlotSprite* s = replace(nullptr, {300, 300}, 255);
    ASSERT_TRUE(s);
    look({});
    // In its place, fainter and a finger's step on: nothing faded, nothing went with the finger.
    s = replace(s, {304, 300}, 100);
    ASSERT_TRUE(s);
    EXPECT_FALSE(look({4, 0}));
    EXPECT_FALSE(follow.offset());
    // This one does follow...
    s->setPosition({308, 300});
    look({4, 0});
    ASSERT_TRUE(follow.offset());
    // ...and once it is gone, the one made in its place is not it, moving along or not.
    for (int k = 0; k < 4; ++k) {
        s = replace(s, s->getPosition() + vel::Vec2{4, 0}, 100);
        ASSERT_TRUE(s);
        look({4, 0});
    }
    EXPECT_TRUE(follow.lost());
}

TEST(MonkeyGesture, ADragTakesItsThingWhereTheMarkerThatCameUpPoints) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    playTo(game, "bedroom.txt", 15);
    const auto item = app::nodesShowing(game.runningScene(), "ph1_cleanobj_1.png");
    ASSERT_EQ(item.size(), 1u);
    const vel::Vec2 home = app::worldCentre(item[0]);
    // Heading for the far corner: the arrow over the bucket comes up with the pick instead.
    const app::Gesture drag{.from = home, .targets = {vel::Rect{900, 700, 0, 0}}, .legFrames = 20};
    long frames = 0;
    const long played = app::playGesture(game, drag, [&] { ++frames; });
    EXPECT_EQ(played, frames);
    game.frames(60);
    // In the bucket: the floor item is gone.
    EXPECT_TRUE(app::nodesShowing(game.runningScene(), "ph1_cleanobj_1.png").empty() ||
                app::worldCentre(item[0]).distance(home) > 50.0f);
}

TEST(MonkeyGesture, ARubStaysWhereTheDirtFades) {
    app::Game game(headless());
    ASSERT_TRUE(game.launch());
    playTo(game, "window.txt", 14);
    const auto webs = app::nodesShowing(game.runningScene(), "ph1_spider.png");
    ASSERT_EQ(webs.size(), 3u);
    const auto dirt = [&] {
        int sum = 0;
        for (const vel::Node* w : webs) sum += w->getOpacity();
        return sum;
    };
    const int before = dirt();
    const auto duster = app::nodesShowing(game.runningScene(), "ph2_tool_use_3.png");
    ASSERT_EQ(duster.size(), 1u);
    // Onto the first cobweb: where the duster's business end is, the rub finds out.
    const app::Gesture rub{.from = app::worldCentre(duster[0]),
                           .targets = {worldBoxOf(webs[0])},
                           .legFrames = 20,
                           .rubFrames = 400};
    app::playGesture(game, rub, [] {});
    EXPECT_LT(dirt(), before - 100);
}

}  // namespace
