// The test driver, played against a small application of the test's own.
#include "Driver.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "vel/Actions.hpp"
#include "vel/Director.hpp"
#include "vel/Events.hpp"
#include "vel/Files.hpp"
#include "vel/Layer.hpp"
#include "vel/Random.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"

namespace {

using vel::Vec2;
namespace fs = std::filesystem;

// A node that shows a named picture, as sprites do.
class Picture : public vel::Node {
public:
    // The returned picture is autoreleased, so it must be added to a parent before the frame ends
    // or the pool frees it. With the anchor at its middle, a 100 by 100 picture at (200, 600)
    // covers x 150 to 250 and y 550 to 650, the box that the hit tests rely on.
    static Picture* create(const std::string& name, vel::Vec2 pos) {
        auto* p = new Picture();
        p->name_ = name;
        p->setContentSize({100, 100});
        p->setAnchorPoint({0.5f, 0.5f});
        p->setPosition(pos);
        p->autorelease();
        return p;
    }
    std::string pictureName() const override { return name_; }

private:
    std::string name_;
};

// The game's shape in miniature: one layer per scene, a button, a draggable item, the back key.
class ToyLayer : public vel::Layer {
public:
    static ToyLayer* create() {
        auto* l = new ToyLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool init() override {
        if (!Layer::init()) return false;
        button = Picture::create("button.png", {200, 600});
        item = Picture::create("item.png", {500, 300});
        // Shares its picture name with the draggable item but is invisible, tagged and lowest in
        // z, so searches can be checked for visibility, tag and drawing order.
        Picture* hidden = Picture::create("item.png", {900, 100});
        hidden->setVisible(false);
        hidden->setTag(3);
        addChild(button, 1);
        addChild(item, 2);
        addChild(hidden, 0);
        auto* touch = vel::TouchListener::create();
        touch->onTouchBegan = [this](vel::Touch* t) {
            // The children's bounding boxes are in the layer's own space, so the touch is
            // converted to it first; this keeps hits right when the scene above is scaled.
            const Vec2 p = convertTouchToNodeSpace(t);
            if (button->getBoundingBox().containsPoint(p)) {
                ++taps;
                vel::Audio::instance().playEffect("Tap Button.mp3");
            }
            // Decided afresh at each touch: only a touch that begins on the item drags it, though
            // every move is counted. Returning true claims the touch, so its moves and its end are
            // delivered too.
            holding = item->getBoundingBox().containsPoint(p);
            return true;
        };
        touch->onTouchMoved = [this](vel::Touch* t) {
            ++moves;
            // The item's centre jumps to the touch instead of keeping the grab offset, so a drag
            // ends with the item exactly where the finger does.
            if (holding) item->setPosition(convertTouchToNodeSpace(t));
        };
        touch->onTouchEnded = [this](vel::Touch*) { holding = false; };
        vel::Director::instance().getEventDispatcher().addTouchListener(touch, this);
        auto* keys = vel::KeyListener::create();
        // The comparison adds 1 for the back key and 0 for any other.
        keys->onKeyReleased = [this](vel::KeyCode k) { backs += k == vel::KeyCode::Back; };
        vel::Director::instance().getEventDispatcher().addKeyListener(keys, this);
        return true;
    }
    // Borrowed pointers: the child list keeps both nodes alive, so they hold only as long as the
    // layer does.
    Picture* button = nullptr;
    Picture* item = nullptr;
    bool holding = false;
    int taps = 0, moves = 0, backs = 0;
};

// The least a game needs to start: a view with a design size, a store, GL attributes and a first
// scene. The background and foreground calls stop and restart the main loop's work.
class ToyApp : public vel::Application {
public:
    bool applicationDidFinishLaunching() override {
        vel::Director& d = vel::Director::instance();
        if (!d.getOpenGLView()) d.setOpenGLView(vel::GLView::create("Velmora"));
        d.getOpenGLView()->setDesignResolutionSize(1024, 768, vel::ResolutionPolicy::ExactFit);
        // A missing key counts as 0, so the first launch on a fresh store writes 1. The flush puts
        // it on disk at once, where the launch test looks for the file.
        vel::Store::instance().setInt("launches", vel::Store::instance().getInt("launches") + 1);
        vel::Store::instance().flush();
        vel::Scene* scene = vel::Scene::create();
        scene->addChild(ToyLayer::create());
        d.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { vel::Director::instance().stopAnimation(); }
    void applicationWillEnterForeground() override { vel::Director::instance().startAnimation(); }
    void initGLContextAttrs() override {
        vel::GLContextAttrs a;
        a.stencilBits = 8;
        setGLContextAttrs(a);
    }
};

// Null when the current layer is of another class. The pointer is borrowed from the running scene
// and must not outlive the driver.
ToyLayer* toy(const vel::testing::Driver& d) {
    return dynamic_cast<ToyLayer*>(d.layer());
}

TEST(Driver, LaunchesLikeTheHostAndRunsTheFirstScene) {
    vel::testing::Driver d;
    ASSERT_TRUE(d.launchOwned([] { return std::make_unique<ToyApp>(); }));
    ASSERT_NE(d.runningScene(), nullptr);
    EXPECT_EQ(d.sceneStack().size(), 1u);
    ASSERT_NE(toy(d), nullptr);
    EXPECT_EQ(d.layer()->className(), "ToyLayer");
    EXPECT_EQ(vel::Application::getGLContextAttrs().stencilBits, 8);
    // A scene handed to runWithScene starts at the next frame boundary, so a launch that ends with
    // a running scene has already played one frame.
    EXPECT_EQ(d.frame(), 1u);
    EXPECT_EQ(d.store().getInt("launches"), 1);
    EXPECT_TRUE(fs::exists(fs::path(d.dataDir()) / "UserDefault.store"));
}

TEST(Driver, TapsAndDragsTakeTheRealInputPath) {
    vel::testing::DriverOptions o;
    o.frameSize = {1920, 1080};  // frame pixels differ from design points on both axes
    vel::testing::Driver d(o);
    ASSERT_TRUE(d.launchOwned([] { return std::make_unique<ToyApp>(); }));
    ToyLayer* t = toy(d);
    // Frame pixels count down from the top and design points up from the bottom, so the top right
    // design corner lands at y 0. The scales are 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625.
    EXPECT_EQ(d.toFramePixels({1024, 768}), Vec2(1920, 0));

    d.tap(vel::testing::worldCentre(t->button));
    EXPECT_EQ(t->taps, 1);
    EXPECT_EQ(d.playedEffects(), (std::vector<std::string>{"Tap Button.mp3"}));

    const auto frameBefore = d.frame();
    // Half a second is 30 frames with one move in each. The drag starts on the item's centre, so
    // the layer is holding it from the first touch.
    d.drag({500, 300}, {700, 500}, 0.5);
    EXPECT_EQ(d.frame(), frameBefore + 30);
    EXPECT_EQ(t->moves, 30);
    EXPECT_NEAR(t->item->getPositionX(), 700, 1e-2);
    EXPECT_NEAR(t->item->getPositionY(), 500, 1e-2);

    d.back();
    EXPECT_EQ(t->backs, 1);
}

TEST(Driver, TouchesFollowTheScenesBannerScale) {
    vel::testing::Driver d;
    ASSERT_TRUE(d.launchOwned([] { return std::make_unique<ToyApp>(); }));
    // Anchored at the top edge, the scene shrinks towards y 768: the button's centre goes from 600
    // to 768 - 168 * 0.9 = 616.8, and its lower edge from 550 to 768 - 218 * 0.9 = 571.8.
    d.runningScene()->setAnchorPoint({0.5f, 1.0f});
    d.runningScene()->setScaleY(0.9f);
    ToyLayer* t = toy(d);
    const Vec2 c = vel::testing::worldCentre(t->button);
    EXPECT_NEAR(c.y, 768 - (768 - 600) * 0.9f, 1e-3);
    d.tap(c);
    EXPECT_EQ(t->taps, 1);
    d.tap({200, 560});  // inside the button at full height, below it at 0.9
    EXPECT_EQ(t->taps, 1);
}

TEST(Driver, FindsNodesByPictureTagAndClassInDrawingOrder) {
    vel::testing::Driver d;
    ASSERT_TRUE(d.launchOwned([] { return std::make_unique<ToyApp>(); }));
    ToyLayer* t = toy(d);
    const auto items = d.findByPicture("item.png");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getTag(), 3);  // z 0 draws before z 2
    EXPECT_EQ(items[1], t->item);
    // The flag leaves out invisible nodes, so just the draggable item remains. Without it, and in
    // the tag and class searches below, the hidden picture is found as well.
    EXPECT_EQ(d.findByPicture("item.png", true), (std::vector<vel::Node*>{t->item}));
    EXPECT_EQ(d.findOneByPicture("button.png"), t->button);
    EXPECT_EQ(d.findOneByPicture("nothing.png"), nullptr);
    EXPECT_EQ(d.findByTag(3).size(), 1u);
    EXPECT_EQ(d.findByClass("Picture").size(), 3u);
    EXPECT_EQ(d.findByClass("ToyLayer").front(), t);
}

TEST(Driver, TimeStepsAreFramesAndTheClocksAreSimulated) {
    vel::testing::DriverOptions o;
    o.wallClockEpoch = 1000;
    vel::testing::Driver d(o);
    ASSERT_TRUE(d.launchOwned([] { return std::make_unique<ToyApp>(); }));
    bool fired = false;
    d.layer()->runAction(
        vel::act::sequence(vel::act::delay(0.5f), vel::act::call([&] { fired = true; })));
    // The delay is 30 frames long and starts counting after the launch's own frame, so 29 frames
    // fall just short and the next single step completes it.
    d.advance(29.0 / 60);
    EXPECT_FALSE(fired);
    d.step();
    EXPECT_TRUE(fired);
    d.advance(2);
    // The launch's 1 frame, then 29, 1 and 120 make 151, or 2.5 s at 60 a second; whole seconds
    // are reported, hence 1000 + 2.
    EXPECT_EQ(vel::WallClock::instance().nowSeconds(), 1002);  // 151 frames so far
    // The application stops the animation here, so the ten steps that follow play no frames.
    d.enterBackground();
    const auto f = d.frame();
    d.step(10);
    EXPECT_EQ(d.frame(), f);
    d.enterForeground();
    d.step();
    EXPECT_EQ(d.frame(), f + 1);
}

TEST(Driver, EachDriverStartsFromACleanEngine) {
    std::string firstDir;
    int hookRuns = 0;
    // The hook captures a local by reference, so it has to be taken out again before the test
    // returns; a later driver would otherwise write to a dead variable.
    vel::testing::Driver::addResetHook("count", [&] { ++hookRuns; });
    {
        vel::testing::Driver d;
        firstDir = d.dataDir();
        ASSERT_TRUE(d.launchOwned([] { return std::make_unique<ToyApp>(); }));
        // Leaves traces in the store and the audio log, so that finding both empty under the
        // second driver proves something.
        d.store().setBool("dirty", true);
        d.tap({200, 600});
        EXPECT_FALSE(d.audioCalls().empty());
        EXPECT_NE(vel::Application::getInstance(), nullptr);
    }
    // One driver has lived so far, and the hook ran twice: once as it started and once as it
    // ended.
    EXPECT_EQ(hookRuns, 2);
    EXPECT_FALSE(fs::exists(firstDir));
    EXPECT_EQ(vel::Application::getInstance(), nullptr);
    {
        vel::testing::DriverOptions o;
        o.seed = 99;
        vel::testing::Driver d(o);
        EXPECT_NE(d.dataDir(), firstDir);
        EXPECT_EQ(d.runningScene(), nullptr);
        EXPECT_TRUE(d.audioCalls().empty());
        EXPECT_FALSE(d.store().getBool("dirty"));
        // Reseeding with the same number must give the same first draw, which holds only if the
        // driver applied its seed and nothing drew a number before this line.
        const int first = vel::rand();
        vel::Random::instance().seed(99);
        EXPECT_EQ(first, vel::rand());
    }
    vel::testing::Driver::addResetHook("count", nullptr);
}

TEST(Driver, ItsEndPutsTheWritablePathBackWithoutMakingIt) {
    vel::FileUtils& files = vel::FileUtils::instance();
    const std::string was = files.getWritablePath();
    // The process id keeps test runs side by side from sharing this path, and the removal clears
    // anything an earlier run left under the same name.
    const fs::path never =
        fs::temp_directory_path() / ("vel-never-made-" + std::to_string(::getpid()));
    fs::remove_all(never);
    // The false asks for the path to be set without creating the directory, as the next check
    // confirms.
    files.setWritablePath(never.string(), false);
    EXPECT_FALSE(fs::exists(never));
    { vel::testing::Driver d; }
    // The path is reported with a trailing slash even though it was set without one.
    EXPECT_EQ(files.getWritablePath(), never.string() + "/");
    EXPECT_FALSE(fs::exists(never));
    // The file utilities are one shared instance, so the path found at the start goes back for the
    // tests that follow.
    files.setWritablePath(was, false);
}

TEST(Driver, AssetsComeFromTheRepositoryByDefault) {
    vel::testing::Driver d;
    // The whole list is compared, so an extra search path, or a missing final slash, fails as
    // well.
    EXPECT_EQ(vel::FileUtils::instance().getSearchPaths(),
              (std::vector<std::string>{std::string(VELMORA_ASSET_DIR) + "/"}));
    EXPECT_EQ(vel::FileUtils::instance().getWritablePath(), d.dataDir() + "/");
}

TEST(Driver, OnlyItsOwnTemporaryStoreIsAThrowawayOne) {
    using Durability = vel::Store::Durability;
    const fs::path given =
        fs::temp_directory_path() / ("vel-driver-data-" + std::to_string(::getpid()));
    fs::remove_all(given);
    {
        vel::testing::Driver d;
        EXPECT_EQ(d.store().durability(), Durability::Throwaway);
        // Still written at each flush, and read back.
        d.store().setString("k", std::string(300, 'x'));
        ASSERT_TRUE(d.store().flush());
        // Much shorter than the 300 characters already flushed, so leftovers of the longer record
        // would show up when the file is read again.
        d.store().setString("k", "short");
        ASSERT_TRUE(d.store().flush());
        // Opening the same path again makes the value come from the file and not from memory.
        d.store().open(d.store().path(), Durability::Throwaway);
        EXPECT_EQ(d.store().getString("k"), "short");
    }
    {
        vel::testing::DriverOptions o;
        // Naming a data directory is all that differs from the driver above, and it alone turns
        // the store durable.
        o.dataDir = given.string();
        vel::testing::Driver d(o);
        EXPECT_EQ(d.store().durability(), Durability::Durable);
    }
    // Once the driver is gone the store is a player's again.
    EXPECT_EQ(vel::Store::instance().durability(), Durability::Durable);
    fs::remove_all(given);
}

TEST(Driver, ALaunchWithoutAnApplicationFailsWithALogLine) {
    vel::testing::Driver d;
    // The callable runs but constructs no application, so launch has no instance to start: it
    // returns false and logs the reason.
    EXPECT_FALSE(d.launch([] {}));
    EXPECT_TRUE(d.logged("no application object"));
}

}  // namespace
