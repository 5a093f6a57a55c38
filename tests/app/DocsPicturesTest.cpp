// The pictures the README shows stay what the game draws: docs/pictures.txt plays to each of
// them, and every shot it takes must match the one in docs/ pixel for pixel. After a change of
// the pictures, scripts/docs-pictures.sh takes them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramHelpers.hpp"
#include "vel/Image.hpp"

namespace {

namespace fs = std::filesystem;

vel::Image* load(const fs::path& path) {
    vel::Image* image = vel::Image::create();  // autoreleased
    return image && image->initWithImageFile(path.string()) ? image : nullptr;
}

TEST(DocsPictures, TheReadmeShowsWhatTheScriptDraws) {
    const fs::path docs = fs::path(VELMORA_SOURCE_DIR) / "docs";
    apptest::Workspace ws;
    const fs::path before = fs::current_path();
    fs::current_path(ws.dir());
    const apptest::Outcome r = apptest::velmora({"--script", (docs / "pictures.txt").string()});
    fs::current_path(before);
    ASSERT_EQ(r.status, 0) << r.err;

    for (const char* name : {"level-map.png", "room.png", "close-up.png"}) {
        SCOPED_TRACE(name);
        vel::Image* shown = load(docs / name);
        vel::Image* drawn = load(ws.path(name));
        ASSERT_NE(shown, nullptr) << "docs/" << name << " is missing";
        ASSERT_NE(drawn, nullptr) << "the script took no " << name;
        ASSERT_EQ(shown->getWidth(), drawn->getWidth());
        ASSERT_EQ(shown->getHeight(), drawn->getHeight());
        std::size_t differing = 0;
        const std::uint8_t* a = shown->getData();
        const std::uint8_t* b = drawn->getData();
        for (std::size_t i = 0; i < shown->getDataLen(); i += 4) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ||
                a[i + 3] != b[i + 3])
                ++differing;
        }
        EXPECT_EQ(differing, 0u) << "docs/" << name
                                 << " is out of date: scripts/docs-pictures.sh takes it again";
    }
}

}  // namespace
