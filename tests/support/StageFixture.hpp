// A running scene on a 1024 by 768 window for the common mechanics, on the test driver's fresh
// engine: nodes added to `layer` run their actions as the clock is stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Driver.hpp"
#include "shell/Globals.hpp"
#include "vel/Engine.hpp"

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vel::testing::Driver::addResetHook("shell", [] { resetShellGlobals(); });
        driver = std::make_unique<vel::testing::Driver>();
        vel::Director& director = vel::Director::instance();
        isIphone5 = true;
        I5_Width = 44;
        CustomScaleX = 0.8f;
        CustomScaleY = 1.3f;
        vel::GLView* view = vel::GLView::create("test");
        view->setDesignResolutionSize(1024, 768, vel::ResolutionPolicy::ExactFit);
        director.setOpenGLView(view);
        scene = vel::Scene::create();
        layer = vel::Layer::create();
        scene->addChild(layer);
        director.runWithScene(scene);
        driver->step(1);
    }

    void TearDown() override { driver.reset(); }

    // Advances the clock by whole frames of 1/60 s.
    void frames(int n) { driver->step(n); }
    void seconds(double s) { driver->advance(s); }

    int playCount(const std::string& file) const {
        int n = 0;
        for (const std::string& played : driver->playedEffects()) n += played == file ? 1 : 0;
        return n;
    }

    vel::Sprite* sprite(const char* picture, vel::Vec2 at, vel::Node* parent = nullptr) {
        vel::Sprite* s = vel::Sprite::create(picture);
        s->setPosition(at);
        (parent ? parent : layer)->addChild(s);
        return s;
    }

    std::unique_ptr<vel::testing::Driver> driver;
    vel::Scene* scene = nullptr;
    vel::Layer* layer = nullptr;
};
