// A clean engine for each test: a 1024x768 window (design points = pixels), no scenes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vel/Director.hpp"
#include "vel/Log.hpp"
#include "vel/Node.hpp"
#include "vel/Ref.hpp"
#include "vel/Scene.hpp"

namespace vel::testing_core {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        d.setSurfaceSize({1024, 768});
        d.setOpenGLView(GLView::create("test"));
        d.getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        previousSink_ = setLogSink([this](const LogLine& l) { logs_.push_back(l); });
    }
    void TearDown() override {
        setLogSink(previousSink_);
        Director::instance().reset();
        AutoreleasePool::instance().drain();
    }

    // Runs the first scene and steps once so that it is running.
    Scene* runScene() {
        Scene* s = Scene::create();
        Director::instance().runWithScene(s);
        step();
        return s;
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::instance().mainLoop();
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logs_) {
            if (l.text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<LogLine> logs_;
    LogSink previousSink_;
};

// The same with a running scene that holds one plain node.
class NodeInSceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = runScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

}  // namespace vel::testing_core
