// Puts the platform layer and the engine back to their defaults around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AdPlugins.hpp"
#include "platform/Host.hpp"
#include "platform/NativeEntryPoints.hpp"
#include "platform/RecordingAds.hpp"
#include "platform/Trace.hpp"
#include "vel/Director.hpp"
#include "vel/Log.hpp"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        vel::Director::instance().reset();
        // Null does not leave the layer without a host: it puts back the one in which each method
        // is missing.
        plat::setHost(nullptr);
        plat::setNativeEntryPoints({});
        plat::setPlugins(plat::makeRecordingPlugins());
        plat::Trace::instance().setSink({});
        plat::Trace::instance().setRecording(true);
        // Cleared after the other resets, so lines they may write do not turn up in a test's
        // traceLines().
        plat::Trace::instance().clear();
    }

    static std::vector<std::string> traceLines() { return plat::Trace::instance().snapshot(); }

    // Runs `n` engine frames.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) vel::Director::instance().mainLoop();
    }
};
