// The engine core's costs: one frame of actions and timers over a level-sized scene and one touch
// through a screen's worth of listeners (goal: well under 0.2 ms each), and the placeholder
// tables read as a launch reads them.
#include <benchmark/benchmark.h>

#include "vel/ActionManager.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"
#include "vel/Events.hpp"
#include "vel/Files.hpp"
#include "vel/Layer.hpp"
#include "vel/Placeholder.hpp"
#include "vel/Scene.hpp"
#include "vel/Scheduler.hpp"

namespace {

using namespace vel;

// A running scene with a layer; returns the layer.
Layer* freshScene() {
    Director& d = Director::instance();
    d.reset();
    d.setSurfaceSize({1024, 768});
    d.setOpenGLView(GLView::create("bench"));
    d.getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    d.runWithScene(scene);
    d.mainLoop();
    return layer;
}

// 400 nodes in groups of 8 (a parent and 7 children), like a level's sprites and their parts.
std::vector<Node*> buildTree(Layer* layer, int count) {
    std::vector<Node*> nodes;
    Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->setContentSize({64, 64});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(static_cast<float>(i % 32) * 32, static_cast<float>(i / 32) * 48);
        if (i % 8 == 0) {
            layer->addChild(n, i % 5);
            group = n;
        } else {
            group->addChild(n, i % 3 - 1);
        }
        nodes.push_back(n);
    }
    return nodes;
}

// The kinds of actions the levels keep running: pulses, ring loops, idle loops, moves, delays.
ActionPtr levelAction(int i) {
    switch (i % 6) {
        case 0:
            return act::repeatForever(
                act::sequence(act::scaleTo(0.5f, 0.9f), act::scaleTo(0.5f, 1.0f)));
        case 1:
            return act::repeat(act::spawn(act::blink(0.5f, 1), act::rotateBy(4.5f, 360)),
                               4294967295u);
        case 2:
            return act::repeatForever(
                act::sequence(act::moveBy(0.5f, {0, -30}), act::moveBy(0.5f, {0, 30})));
        case 3:
            return act::repeatForever(act::sequence(act::delay(0.3f), act::call([] {}),
                                                    act::easeElasticInOut(act::moveBy(1, {5, 0})),
                                                    act::easeBackIn(act::moveBy(1, {-5, 0}))));
        case 4:
            return act::repeatForever(
                act::sequence(act::fadeTo(0.15f, 130), act::fadeTo(0.15f, 255)));
        default:
            return act::repeatForever(act::sequence(act::delay(1.2f), act::rotateTo(0.2f, 720)));
    }
}

void BM_EngineFrame_400Nodes_300Actions(benchmark::State& state) {
    Layer* layer = freshScene();
    std::vector<Node*> nodes = buildTree(layer, 400);
    for (int i = 0; i < 300; ++i) nodes[static_cast<std::size_t>(i)]->runAction(levelAction(i));
    // Timers as the levels keep them: one-shots re-armed, repeating ticks.
    int calls = 0;
    for (int i = 0; i < 40; ++i) {
        nodes[static_cast<std::size_t>(i * 10)]->scheduleEvery([&](float) { ++calls; }, 0.25f,
                                                               "tick");
    }
    Director& d = Director::instance();
    d.mainLoop();
    for (auto _ : state) {
        d.mainLoop();
    }
    state.counters["actions"] = static_cast<double>(d.getActionManager().totalRunningActions());
    state.counters["timers"] = static_cast<double>(d.getScheduler().timerCount());
    benchmark::DoNotOptimize(calls);
    Director::instance().reset();
}
BENCHMARK(BM_EngineFrame_400Nodes_300Actions)->Unit(benchmark::kMicrosecond);

// The same frame over scenes ten and a hundred times larger (three actions to every four nodes):
// the cost a node should stay flat as the scene grows. Goal: at 40,000 nodes at most twice the
// cost a node at 400.
void BM_EngineFrame_Scaling(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Layer* layer = freshScene();
    std::vector<Node*> nodes = buildTree(layer, count);
    for (int i = 0; i < count * 3 / 4; ++i) {
        nodes[static_cast<std::size_t>(i)]->runAction(levelAction(i));
    }
    Director& d = Director::instance();
    d.mainLoop();
    for (auto _ : state) {
        d.mainLoop();
    }
    // Seconds a node (printed with its unit, e.g. 22.1n).
    state.counters["a_node"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::instance().reset();
}
BENCHMARK(BM_EngineFrame_Scaling)->Arg(400)->Arg(4000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// Tearing a running scene down (every node's actions, timers and listeners go): the cost should
// grow with the nodes, not their square. Goal: 40,000 nodes in well under 0.1 s.
void BM_SceneTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Layer* layer = freshScene();
        std::vector<Node*> nodes = buildTree(layer, count);
        for (int i = 0; i < count * 3 / 4; ++i) {
            nodes[static_cast<std::size_t>(i)]->runAction(levelAction(i));
        }
        for (int i = 0; i < count / 10; ++i) {
            nodes[static_cast<std::size_t>(i * 10)]->scheduleEvery([](float) {}, 0.25f, "tick");
        }
        Director::instance().mainLoop();
        state.ResumeTiming();
        Director::instance().reset();
    }
}
BENCHMARK(BM_SceneTeardown)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TouchThrough50Listeners(benchmark::State& state) {
    Layer* layer = freshScene();
    std::vector<Node*> nodes = buildTree(layer, 400);
    int asked = 0;
    // 50 listeners spread over the tree; none claims but the back-most, so a touch that begins
    // is offered to all 50 and its moves and end go to one.
    for (int i = 0; i < 50; ++i) {
        auto* l = TouchListener::create();
        const bool claims = i == 0;
        l->onTouchBegan = [&asked, claims](Touch*) {
            ++asked;
            return claims;
        };
        l->onTouchMoved = [&asked](Touch*) { ++asked; };
        l->onTouchEnded = [&asked](Touch*) { ++asked; };
        Director::instance().getEventDispatcher().addTouchListener(
            l, nodes[static_cast<std::size_t>(i * 8)]);
    }
    Director::instance().mainLoop();
    GLView* view = Director::instance().getOpenGLView();
    for (auto _ : state) {
        view->handleTouchBegan(0, 300, 300);
        view->handleTouchMoved(0, 310, 305);
        view->handleTouchEnded(0, 310, 305);
    }
    state.counters["asked_per_touch"] =
        benchmark::Counter(static_cast<double>(asked), benchmark::Counter::kAvgIterations);
    Director::instance().reset();
}
BENCHMARK(BM_TouchThrough50Listeners)->Unit(benchmark::kMicrosecond);

// The placeholder tables of the game's assets as a launch reads them: for its first picture (0),
// which the table read first holds, and for a name in none of them (1), which reads them all.
void BM_PlaceholderTablesRead(benchmark::State& state) {
    const auto previous = FileUtils::instance().getSearchPaths();
    FileUtils::instance().setSearchPaths({std::string(VELMORA_ASSET_DIR) + "/"});
    Placeholders& placeholders = Placeholders::instance();
    const std::string name = state.range(0) == 0 ? "SplashScreen.png" : "in no table.png";
    for (auto _ : state) {
        placeholders.reload();
        benchmark::DoNotOptimize(placeholders.sizeFor(name));
    }
    state.SetLabel(state.range(0) == 0 ? "first picture" : "every table");
    FileUtils::instance().setSearchPaths(previous);
    placeholders.reload();
}
BENCHMARK(BM_PlaceholderTablesRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
