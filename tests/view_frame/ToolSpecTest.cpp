// The pick that the view levels' toolSpec and copySpec set over a row's spec, the rest of it left
// as the row wrote it.
#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "view_frame/SharedTools.hpp"
#include "view_frame/ToolRow.hpp"

namespace {

// The row's pick values differ from the ones expected below, so a helper that merely passed the
// row through would fail. The remaining fields are set to values that can be recognised again,
// which shows that nothing else was overwritten.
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
        // Also decides whether the rest scale is checked: only the tool dragged itself is expected
        // to stop its pulse.
        bool stopsPulse;
        // Empty means that the spec must carry no offset at all, which is not the same as an
        // offset of {0, 0}.
        std::optional<vel::Vec2> pickOffset;
    };
    // Differs from the row in this one field, so the two copySpec cases show both outcomes: with
    // no offset in the row the copy gets {0, 30}, and with {0, 10} in the row that value stays.
    common::RubToolSpec lifted = row;
    lifted.pickOffset = vel::Vec2{0, 10};
    const Case cases[] = {
        {"dragged itself", view::toolSpec(row), true, std::nullopt},
        {"by its copy", view::copySpec(row), false, vel::Vec2{0, 30}},
        {"by its copy, lifted as the row says", view::copySpec(lifted), false, vel::Vec2{0, 10}},
    };
    // The checks are EXPECTs with the case's name, so one failure neither hides the later checks
    // nor leaves the case in doubt.
    for (const Case& c : cases) {
        const common::RubToolSpec& s = c.spec;
        EXPECT_EQ(s.look.kind, common::PickLook::Kind::None) << c.name;
        EXPECT_FALSE(s.needs.still) << c.name;
        EXPECT_FALSE(s.needs.takeable) << c.name;
        EXPECT_FALSE(s.hidesPanel) << c.name;
        EXPECT_EQ(s.homeSeconds, 0.0f) << c.name;
        EXPECT_EQ(s.stopsPulse, c.stopsPulse) << c.name;
        if (c.stopsPulse) {
            // The scale is compared after resolve(), as a number for each axis.
            const common::Scale2 rest = s.restScale.resolve();
            EXPECT_EQ(rest.x, 1.0f) << c.name;
            EXPECT_EQ(rest.y, 1.0f) << c.name;
        }
        // Both sides are optionals: an empty one equals only another empty one.
        EXPECT_EQ(s.pickOffset, c.pickOffset) << c.name;
        // As the row wrote it.
        EXPECT_EQ(s.grip.toolOffset, row.grip.toolOffset) << c.name;
        EXPECT_EQ(s.grip.hitOffset, row.grip.hitOffset) << c.name;
        EXPECT_EQ(s.fingerFloor, 250.0f) << c.name;
        // The 1 comes from rubRule(1) in the row.
        EXPECT_EQ(s.rub.step, 1) << c.name;
        EXPECT_TRUE(s.everySpot) << c.name;
        EXPECT_EQ(s.restPicture, "test_tool.png") << c.name;
        // The row does not set this field, so the true does not come from its initializer. The
        // shared tools below must give false.
        EXPECT_TRUE(s.doneBeforeClean) << c.name;
        EXPECT_FALSE(s.silencesAtEnd) << c.name;
    }
}

}  // namespace

namespace {

// The shared tools give a row only their own part: the level's rest, grip, floor, step and sound
// stay as it wrote them.

TEST(SharedTools, EachGivesItsPicturesFramesAndEndsAndLeavesTheLevelsValues) {
    // Sets only what belongs to the level. Pictures, held frames, loop and end flags are left out,
    // so the values expected of them below cannot have come from this row.
    const view::ToolRow row{.rest = {350, 250},
                            .spec = {.grip = {.toolOffset = {-30, 50}},
                                     .fingerFloor = 100,
                                     .rub = view::rubRule(4),
                                     .rubSound = "test_rub.mp3"},
                            .exitToX = -500.0f};
    // A null loop means that the tool must have none. The three flags differ from tool to tool, so
    // a mix-up between the helpers shows.
    struct Case {
        const char* name;
        view::ToolRow row;
        const char* picture;
        std::vector<std::string> frames;
        float frameSeconds;
        const char* loop;
        bool silences, stopsAtClean, wobbles;
    };
    // The spray is given 0.3 s, which is not its usual frame time, to show that the argument is
    // used. The floor remover rests on a picture that is not among its held frames, while the
    // other two rest on their first frame.
    const Case cases[] = {
        {"spray",
         view::spray(row, 0.3f),
         "NewTool_Spray_1.png",
         {"NewTool_Spray_1.png", "NewTool_Spray_2.png"},
         0.3f,
         "HV_spray.mp3",
         true,
         false,
         false},
        {"floor remover",
         view::floorRemover(row),
         "NewTool_FloorDirtRemover.png",
         {"NewTool_FloorDirtRemover_1.png", "NewTool_FloorDirtRemover_2.png"},
         0.3f,
         nullptr,
         false,
         true,
         false},
        {"spider remover",
         view::spiderRemover(row),
         "NewTool_SpiderRemover_1.png",
         {"NewTool_SpiderRemover_1.png", "NewTool_SpiderRemover_2.png"},
         0.3f,
         nullptr,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        const view::ToolRow& r = c.row;
        EXPECT_STREQ(r.picture, c.picture) << c.name;
        // The same picture has to be in two places, the row and its spec, and a helper that set
        // only one would fail here.
        EXPECT_EQ(r.spec.restPicture, c.picture) << c.name;
        EXPECT_EQ(r.spec.heldFrames, c.frames) << c.name;
        EXPECT_FLOAT_EQ(r.spec.frameSeconds, c.frameSeconds) << c.name;
        // Compares presence first, since a tool without a loop has no text to compare. If an
        // expected loop is missing, EXPECT_STREQ below reports the null as a mismatch.
        EXPECT_EQ(r.spec.loop == nullptr, c.loop == nullptr) << c.name;
        if (c.loop) {
            EXPECT_STREQ(r.spec.loop, c.loop) << c.name;
        }
        EXPECT_TRUE(r.spec.everySpot) << c.name;
        EXPECT_FALSE(r.spec.doneBeforeClean) << c.name;
        EXPECT_EQ(r.spec.silencesAtEnd, c.silences) << c.name;
        EXPECT_EQ(r.stopsAtClean, c.stopsAtClean) << c.name;
        EXPECT_EQ(r.wobbles, c.wobbles) << c.name;
        // The level's own values.
        EXPECT_EQ(r.rest, (vel::Vec2{350, 250})) << c.name;
        EXPECT_EQ(r.spec.grip.toolOffset, (vel::Vec2{-30, 50})) << c.name;
        EXPECT_EQ(r.spec.fingerFloor, 100.0f) << c.name;
        // The 4 comes from rubRule(4) in the level's row.
        EXPECT_EQ(r.spec.rub.step, 4) << c.name;
        EXPECT_STREQ(r.spec.rubSound, "test_rub.mp3") << c.name;
        // This one lies in the row itself, outside its spec, so the helpers must keep both parts.
        EXPECT_EQ(r.exitToX, -500.0f) << c.name;
    }
    // Called without a time, unlike the table's spray, so this covers the default argument.
    EXPECT_FLOAT_EQ(view::spray(row).spec.frameSeconds, 0.2f) << "the spray's usual frames";
}

}  // namespace
