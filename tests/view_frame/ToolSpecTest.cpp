// The pick that the view levels' toolSpec and copySpec set over a row's spec, the rest of it left
// as the row wrote it.
#include <gtest/gtest.h>

#include <optional>

#include "view_frame/ToolRow.hpp"

namespace {

TEST(ToolSpec, ThePickIsTheViewsAndTheRestIsTheRows) {
    // A row that says otherwise of the pick: a blink, a still tool, the panel hidden, a flight
    // home.
    const common::RubToolSpec row{.grip = {.toolOffset = {-30, 50}, .hitOffset = {-30, 30}},
                                  .fingerFloor = 250,
                                  .rub = view::rubRule(1),
                                  .everySpot = true,
                                  .needs = common::pick::kStill,
                                  .look = common::kBlink,
                                  .hidesPanel = true,
                                  .restPicture = "test_tool.png",
                                  .homeSeconds = 0.5f,
                                  .silencesAtEnd = false};
    struct Case {
        const char* name;
        common::RubToolSpec spec;
        bool stopsPulse;
        std::optional<vel::Vec2> pickOffset;
    };
    common::RubToolSpec lifted = row;
    lifted.pickOffset = vel::Vec2{0, 10};
    const Case cases[] = {
        {"dragged itself", view::toolSpec(row), true, std::nullopt},
        {"by its copy", view::copySpec(row), false, vel::Vec2{0, 30}},
        {"by its copy, lifted as the row says", view::copySpec(lifted), false, vel::Vec2{0, 10}},
    };
    for (const Case& c : cases) {
        const common::RubToolSpec& s = c.spec;
        EXPECT_EQ(s.look.kind, common::PickLook::Kind::None) << c.name;
        EXPECT_FALSE(s.needs.still) << c.name;
        EXPECT_FALSE(s.needs.takeable) << c.name;
        EXPECT_FALSE(s.hidesPanel) << c.name;
        EXPECT_EQ(s.homeSeconds, 0.0f) << c.name;
        EXPECT_EQ(s.stopsPulse, c.stopsPulse) << c.name;
        if (c.stopsPulse) {
            const common::Scale2 rest = s.restScale.resolve();
            EXPECT_EQ(rest.x, 1.0f) << c.name;
            EXPECT_EQ(rest.y, 1.0f) << c.name;
        }
        EXPECT_EQ(s.pickOffset, c.pickOffset) << c.name;
        // As the row wrote it.
        EXPECT_EQ(s.grip.toolOffset, row.grip.toolOffset) << c.name;
        EXPECT_EQ(s.grip.hitOffset, row.grip.hitOffset) << c.name;
        EXPECT_EQ(s.fingerFloor, 250.0f) << c.name;
        EXPECT_EQ(s.rub.step, 1) << c.name;
        EXPECT_TRUE(s.everySpot) << c.name;
        EXPECT_EQ(s.restPicture, "test_tool.png") << c.name;
        EXPECT_TRUE(s.doneBeforeClean) << c.name;
        EXPECT_FALSE(s.silencesAtEnd) << c.name;
    }
}

}  // namespace
