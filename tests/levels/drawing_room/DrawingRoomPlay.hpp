// Playing the drawing room through the real touch path: the test driver's finger at window points
// (handed to the view as the host hands touches over, through the layer's 0.8 across and every
// popup's place), its clock stepped in frames of 1/60 s, and the stages played one after another
// with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "ChoicePopup.hpp"
#include "ColouringPopup.hpp"
#include "LevelTest.hpp"
#include "WordCards.hpp"
#include "drawing_room/DrawingRoomView.hpp"

namespace drawing_room_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

class DrawingRoomPlay {
public:
    explicit DrawingRoomPlay(DrawingRoomView* level) : l_(level) {}

    void binJunk();
    void useTools();
    void binLetters();
    void placeLetters();
    void openCards();
    void placeCards();
    void placeTubes();
    void scatterNumbers();
    void placeNumbers();
    // Stage 7 up to the colouring popup standing with picture `page` on its board.
    void openColouring(int page = 1);
    // Colouring Done, the saved drawing shown, the level's end.
    void finishDrawing();
    // Every stage up to the colouring popup standing.
    void upToColouring();

    // Carries item `item` (at its place in the level) onto the arrow over the dustbin, held
    // `lift` above the finger.
    void carryToBin(vel::Sprite* item, float lift);
    // Waits until tool t stands still at its rest place.
    void waitForTool(int t);
    // The window point that puts tool t's hit node on `target` (a level point).
    vel::Vec2 fingerFor(int t, vel::Vec2 target) const;
    // Uses tool t on all its targets, from the pick to its exit.
    void useTool(int t);
    // Down on `from` (a window point), moves along the line to `to` while `held()` holds, up.
    template <class F>
    void dragWhile(vel::Vec2 from, vel::Vec2 to, F held) {
        down(from);
        frames(1);
        moveWhile(from, to, 8, held);
        up(to);
        frames(1);
    }

    // The colouring popup's parts, as the window shows them.
    void tapTool(int k);
    // Taps swatch c, scrolled into view first if it is not (the strip's buttons).
    void tapSwatch(int c);
    // A stroke from `from` to `to` (level points) in `steps` moves.
    void stroke(vel::Vec2 from, vel::Vec2 to, int steps = 20);
    // Waits until the last stage's guard (the background) is idle.
    void waitForGuard();

    drawing_room::ChoicePopup& choice() const { return *l_->parts().choice; }
    drawing_room::ColouringPopup& colouring() const { return *l_->parts().colouring; }
    drawing_room::WordCards& cards() const { return *l_->parts().wordCards; }

private:
    DrawingRoomView* l_;
};

// The level tests' fixture with the drawing room opened on demand.
using DrawingRoomTest = vel::testing::LevelTestOf<DrawingRoomView>;

}  // namespace drawing_room_test
