// The marks sprites carry as state: the in-hand tag, and the two schemes of a tray's or a panel's
// tools (by opacity, by tag) through a tool's turn, its hold, its release and its end.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/Marks.hpp"

namespace {

TEST_F(StageFixture, InHandIsTheTagOneAndFreeTheTagZero) {
    vel::Sprite* s = sprite("test_item.png", {300, 200});
    EXPECT_FALSE(common::isInHand(s));
    common::markInHand(s, true);
    EXPECT_EQ(s->getTag(), common::kInHand);
    EXPECT_TRUE(common::isInHand(s));
    common::markInHand(s, false);
    EXPECT_EQ(s->getTag(), common::kFree);
    EXPECT_FALSE(common::isInHand(s));
}

// One step of a tool's life and the tag, opacity and readiness it leaves in each scheme.
struct ToolStep {
    const char* name;
    void (*mark)(const common::ToolMarks& marks, vel::Node* tool);
    int tagByOpacity;
    int opacityByOpacity;
    bool readyByOpacity;
    int tagByTag;
    int opacityByTag;
    bool readyByTag;
};

TEST_F(StageFixture, ToolMarksByOpacityAndByTagThroughATurn) {
    using M = common::ToolMarks;
    // The steps run in order on one tool, which starts at opacity 255.
    const ToolStep steps[] = {
        {"waiting", [](const M& m, vel::Node* n) { m.markWaiting(n); }, 0, 150, false, 0, 255,
         false},
        {"ready", [](const M& m, vel::Node* n) { m.markReady(n); }, 0, 255, true, 10, 255, true},
        {"held", [](const M& m, vel::Node* n) { m.markHeld(n); }, 1, 255, true, 1, 255, false},
        {"put back", [](const M& m, vel::Node* n) { m.markPutBack(n); }, 0, 255, true, 10, 255,
         true},
        {"held again", [](const M& m, vel::Node* n) { m.markHeld(n); }, 1, 255, true, 1, 255,
         false},
        {"done", [](const M& m, vel::Node* n) { m.markDone(n, common::kUsed); }, 0, 254, false, 0,
         255, false},
        {"used up", [](const M& m, vel::Node* n) { m.markUsedUp(n); }, 0, 0, false, 0, 0, false},
    };
    for (const bool byTag : {false, true}) {
        const common::ToolMarks marks{.byTag = byTag};
        vel::Sprite* tool = sprite("test_item.png", {300, 200});
        for (const ToolStep& s : steps) {
            s.mark(marks, tool);
            const char* scheme = byTag ? "by tag" : "by opacity";
            EXPECT_EQ(tool->getTag(), byTag ? s.tagByTag : s.tagByOpacity)
                << scheme << ", " << s.name;
            EXPECT_EQ(tool->getOpacity(), byTag ? s.opacityByTag : s.opacityByOpacity)
                << scheme << ", " << s.name;
            EXPECT_EQ(marks.ready(tool), byTag ? s.readyByTag : s.readyByOpacity)
                << scheme << ", " << s.name;
        }
    }
}

}  // namespace
