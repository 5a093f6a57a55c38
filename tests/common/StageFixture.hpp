// A running scene on a 1024 by 768 window for the common mechanics: nodes added to `layer` run
// their actions as the clock is stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "shell/Globals.hpp"
#include "vel/Engine.hpp"

class StageFixture : public ::testing::Test {
protected:
    // The engine objects are shared by the whole process, so each test starts by resetting them.
    // The seed is fixed to make random draws repeat, and the screen globals are set after
    // resetShellGlobals() so that the reset cannot undo them.
    void SetUp() override {
        vel::Director& director = vel::Director::instance();
        director.reset();
        vel::Audio::instance().reset();
        vel::Random::instance().seed(7);
        resetShellGlobals();
        isIphone5 = true;
        I5_Width = 44;
        CustomScaleX = 0.8f;
        CustomScaleY = 1.3f;
        director.setSurfaceSize({1024, 768});
        vel::GLView* view = vel::GLView::create("test");
        view->setDesignResolutionSize(1024, 768, vel::ResolutionPolicy::ExactFit);
        director.setOpenGLView(view);
        scene = vel::Scene::create();
        layer = vel::Layer::create();
        scene->addChild(layer);
        director.runWithScene(scene);
        director.mainLoop();
    }

    void TearDown() override {
        vel::Director::instance().reset();
        vel::Audio::instance().reset();
        resetShellGlobals();
    }

    // Advances the clock by whole frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) vel::Director::instance().mainLoop();
    }
    // Rounds to the nearest whole frame: 0.55 s is 33 frames, and 0.12 s is 7.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Counts the plays asked for since SetUp() under exactly this file name, whether or not the
    // sound still runs.
    int playCount(const std::string& file) const {
        int n = 0;
        for (const vel::AudioCall& c : vel::Audio::instance().calls()) {
            if (c.op == "playEffect" && c.file == file) ++n;
        }
        return n;
    }

    vel::Sprite* sprite(const char* picture, vel::Vec2 at, vel::Node* parent = nullptr) {
        vel::Sprite* s = vel::Sprite::create(picture);
        s->setPosition(at);
        (parent ? parent : layer)->addChild(s);
        return s;
    }

    // Null until SetUp() has run, so a derived fixture calls StageFixture::SetUp() before it adds
    // nodes.
    vel::Scene* scene = nullptr;
    vel::Layer* layer = nullptr;
};
