// Shared set-up of the drawing tests: a 1024 x 768 window, a scratch asset folder as the only
// search path, empty caches, and helpers that make textures and files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "vel/Engine.hpp"
#include "vel/Placeholder.hpp"

namespace veltest {

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A texture of the given size whose pixel (x, y) (y from the top) is fn(x, y).
    static vel::Texture2D* makeTexture(int w, int h,
                                       const std::function<vel::Color4B(int, int)>& fn);
    static vel::Texture2D* solidTexture(int w, int h, vel::Color4B c);
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    void writeText(const std::string& name, const std::string& text) const;
    // Runs one engine frame.
    static void frame(int count = 1);
    // Makes `scene` the running scene (the switch lands on the next frame).
    static void run(vel::Scene* scene);
    // Captures engine log lines.
    std::vector<vel::LogLine> logs;

    std::filesystem::path assets;

private:
    vel::LogSink previousSink_;
};

// Frame pixel at design point (x, y) of a 1024 x 768 frame (y up).
vel::Color4B at(const vel::FrameBuffer& fb, int x, int y);

}  // namespace veltest
