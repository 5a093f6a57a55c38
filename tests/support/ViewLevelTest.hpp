// The fixture of a view level's tests (levels 8 to 17, on levels/view_frame): the level opened
// before each test, and the way straight to one of its stages. Header-only: the level's own test
// program links the view frame.
#pragma once

#include <vector>

#include "LevelTest.hpp"

namespace vel::testing {

template <class L>
class ViewLevelTest : public OpenLevelTest<L> {
protected:
    // Straight to stage `stage` with tool `tool` in play: the entry's first `ToolCome` dropped,
    // the stage's block run, and 1.1 s for a tool's entry.
    void jumpTo(int stage, int tool = 1) {
        L* l = this->level;
        l->frame.stages.jumpTo(stage, tool);
        l->unscheduleAllCallbacks();
        l->ToolCome();
        play::seconds(1.1);
    }
};

// The reach tests' fixture: the level 2.6 s after its opening (the junk has fallen, the dustbin
// is in) and the boxes of the panel's buttons, which cover what lies under them.
template <class L>
class ViewReachTest : public ViewLevelTest<L> {
protected:
    void SetUp() override {
        ViewLevelTest<L>::SetUp();
        play::seconds(2.6);
        panelButtons = panelButtonBoxes(this->level->panel);
    }

    std::vector<Rect> panelButtons;
};

}  // namespace vel::testing
