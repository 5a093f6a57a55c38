// The fixture of the flood fill's tests: a clean 1024 x 768 engine, captured log lines, and
// sprites made from test pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FillPictures.hpp"
#include "FloodFillSprite.hpp"
#include "vel/Director.hpp"
#include "vel/Log.hpp"

namespace filltest {

class FillTest : public ::testing::Test {
protected:
    void SetUp() override {
        vel::Director& d = vel::Director::instance();
        d.reset();
        d.setSurfaceSize({1024, 768});
        d.setOpenGLView(vel::GLView::create("fill-test"));
        d.getOpenGLView()->setDesignResolutionSize(1024, 768, vel::ResolutionPolicy::ExactFit);
        previousSink_ = vel::setLogSink([this](const vel::LogLine& l) { logs.push_back(l); });
    }
    void TearDown() override {
        vel::setLogSink(previousSink_);
        vel::Director::instance().reset();
        vel::AutoreleasePool::instance().drain();
    }

    // A sprite showing `p`, its lower-left corner at the origin of its parent (none), as the
    // drawing room shows its pictures. Kept alive by the returned pointer.
    static vel::RefPtr<FloodFillSprite> spriteOf(const fillpics::Picture& p) {
        vel::RefPtr<FloodFillSprite> s(FloodFillSprite::create());
        EXPECT_TRUE(s->initWithImage(p.image()));
        s->setPosition(static_cast<float>(p.w) / 2, static_cast<float>(p.h) / 2);
        return s;
    }
    // The sprite's texture's pixels.
    static fillpics::Picture pixelsOf(FloodFillSprite* s) {
        MutableTexture* t = s->getMutableTexture();
        fillpics::Picture p(t->getPixelsWide(), t->getPixelsHigh(), fillpics::kClear);
        for (std::size_t i = 0; i < p.px.size(); ++i)
            p.px[i] = MutableTexture::colourOf(t->pixelWords()[i]);
        return p;
    }
    int countLogs(const std::string& needle) const {
        int n = 0;
        for (const auto& l : logs) n += l.text.find(needle) != std::string::npos;
        return n;
    }

    std::vector<vel::LogLine> logs;

private:
    vel::LogSink previousSink_;
};

// Standard output written while `fn` runs.
template <class Fn>
std::string stdoutOf(Fn fn) {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace filltest
