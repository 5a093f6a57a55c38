/*
 * Plays the drawing room level from the first piece of junk to the finished drawing, checking
 * along the way that the level moves on. A stage method typically asserts the stage it starts in,
 * waits out an entry animation, drags or taps, and waits again so that the next method finds the
 * level settled. The call order therefore matters, and upToColouring() holds the full sequence up
 * to the colouring popup. Points are read from the nodes at the moment of use, since some of those
 * nodes move. A failed ASSERT leaves only the method it stands in, so the caller carries on.
 */
#include "DrawingRoomPlay.hpp"

#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Layer.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"

namespace drawing_room_test {

using L = DrawingRoomView;

// The finger ends `lift` below the arrow because the item rides that far above it: with a lift of
// 40 and the arrow at y 300, the finger goes to y 260. The moves end once the tag is no longer
// kInHand, and invisibility is what counts as dropped.
void DrawingRoomPlay::carryToBin(vel::Sprite* item, float lift) {
    const vel::Vec2 from = worldCentre(item);
    // The item's centre onto the arrow, at the small end of its pulse.
    const vel::Vec2 to = worldCentre(l_->frame.arrow) - vel::Vec2{0, lift};
    dragWhile(from, to, [item] { return item->getTag() == common::kInHand; });
    EXPECT_FALSE(item->isVisible()) << item->pictureName() << " not dropped";
}

void DrawingRoomPlay::binJunk() {
    ASSERT_EQ(l_->stage(), L::kJunk);
    // Junk cannot be picked up before the dustbin is in, so the wait covers 1.5 s + 1 s and leaves
    // 0.1 s to spare.
    seconds(2.6);  // the first ToolCome at 1.5 s, the dustbin's entry 1 s
    for (int k = 1; k <= L::kJunkCount; ++k) {
        carryToBin(l_->parts().junk[static_cast<std::size_t>(k - 1)], 40);
        seconds(0.7);
        EXPECT_EQ(l_->parts().junkTrip.binned(), k);
    }
    EXPECT_EQ(l_->stage(), L::kTools);
    seconds(1.0);
}

// Works back from where the hit node should be to where the finger must be, in level points, and
// only then converts to the window. With a hit offset of (0, 50), a target at (512, 400) needs the
// finger at (512, 350).
vel::Vec2 DrawingRoomPlay::fingerFor(int t, vel::Vec2 target) const {
    return toWorld(l_, target - l_->parts().tray.row(t).spec.grip.hitFromFinger());
}

void DrawingRoomPlay::waitForTool(int t) {
    const view::ToolRow& row = l_->parts().tray.row(t);
    const vel::Vec2 rest = common::designPoint(row.rest);
    // Gives up after 180 frames, which is 3 s. The loop also ends on that limit, so the assert
    // below tells a tool at rest from one that never arrived.
    for (int f = 0; f < 180 && l_->parts().tray.tool(t)->getPosition().distance(rest) > 0.01f;
         ++f) {
        frames(1);
    }
    ASSERT_LT(l_->parts().tray.tool(t)->getPosition().distance(rest), 0.01f) << "tool " << t;
}

void DrawingRoomPlay::useTool(int t) {
    waitForTool(t);
    // Tools are used in order: the level's current index must already be t before the pick.
    ASSERT_EQ(l_->toolIndex(), t);
    down(worldCentre(l_->parts().tray.tool(t)));
    frames(1);
    ASSERT_TRUE(l_->parts().tray.held()) << "tool " << t << " not picked";
    for (vel::Sprite* target : l_->parts().tray.targets(t)) {
        const vel::Vec2 finger = fingerFor(t, target->getPosition());
        for (int n = 0; n < 400 && !common::isCleaned(target); ++n) {
            // Alternates the finger between x + 0 and x + 1, so consecutive moves over a target
            // never repeat the same point. A target gets at most 400 such frames.
            move(finger + vel::Vec2{static_cast<float>(n % 2), 0});
            frames(1);
        }
        EXPECT_TRUE(common::isCleaned(target)) << "tool " << t;
    }
    EXPECT_TRUE(l_->parts().tray.finished(t)) << "tool " << t;
    up(fingerFor(t, {512, 400}));
    frames(1);
    seconds(1.0);  // its exit
}

void DrawingRoomPlay::useTools() {
    ASSERT_EQ(l_->stage(), L::kTools);
    for (int t = 1; t <= 4; ++t) useTool(t);
    EXPECT_EQ(l_->stage(), L::kLetterTrip);
}

void DrawingRoomPlay::binLetters() {
    ASSERT_EQ(l_->stage(), L::kLetterTrip);
    seconds(1.1);  // the dustbin comes again
    for (int c = 1; c <= L::kLetterCount; ++c) {
        carryToBin(l_->parts().brokenLetters[static_cast<std::size_t>(c - 1)], 30);
        // The outline has to stay once its broken letter is gone, as placeLetters() later drags
        // the box letter with the same index onto it.
        EXPECT_TRUE(l_->parts().letterOutlines[static_cast<std::size_t>(c - 1)]->isVisible());
        seconds(0.7);
        EXPECT_EQ(l_->parts().letterTrip.binned(), c);
    }
    EXPECT_EQ(l_->stage(), L::kLetters);
    seconds(1.0);
}

void DrawingRoomPlay::placeLetters() {
    ASSERT_EQ(l_->stage(), L::kLetters);
    seconds(2.1);  // the boxes slide in, the letters rise, the first comes to the hold point
    for (int k = 1; k <= L::kLetterCount; ++k) {
        vel::Sprite* letter = l_->parts().boxLetters[static_cast<std::size_t>(k - 1)];
        ASSERT_TRUE(common::isTakeable(letter)) << "letter " << k;
        const vel::Vec2 to =
            worldCentre(l_->parts().letterOutlines[static_cast<std::size_t>(k - 1)]);
        // The letter is placed during the moves, while the finger is still down; that changes its
        // tag and stops the drag early.
        dragWhile(worldCentre(letter), to,
                  [letter] { return letter->getTag() == common::kInHand; });
        EXPECT_FALSE(letter->isVisible()) << "letter " << k << " not placed";
        // Gives the next letter time to become takeable, which the assert at the top of the loop
        // demands.
        seconds(0.6);
    }
    EXPECT_EQ(l_->stage(), L::kKid);
    seconds(0.5);
}

void DrawingRoomPlay::openCards() {
    ASSERT_EQ(l_->stage(), L::kKid);
    tap(worldCentre(l_->parts().kid));
    seconds(0.5);
    ASSERT_TRUE(cards().isOpen());
    seconds(1.6);  // the pop-in; the cards spread into their slots
}

void DrawingRoomPlay::placeCards() {
    drawing_room::WordCards& p = cards();
    for (int i = 0; i < drawing_room::kCardCount; ++i) {
        vel::Sprite* card = p.parts().cards[static_cast<std::size_t>(i)];
        // Card i belongs to shape i whatever slot it was dealt into, so its start is read from the
        // card itself.
        const vel::Vec2 to = worldCentre(p.parts().shapes[static_cast<std::size_t>(i)]);
        dragWhile(worldCentre(card), to, [card] { return card->getTag() == common::kInHand; });
        EXPECT_EQ(p.placed(), i + 1);
        seconds(0.3);
    }
    seconds(3.1);  // the wiggle, then the close-up shrinks away
    EXPECT_EQ(l_->stage(), L::kTubes);
    seconds(2.0);
}

void DrawingRoomPlay::placeTubes() {
    ASSERT_EQ(l_->stage(), L::kTubes);
    seconds(1.6);  // the panel rises and its tubes pop in
    // Runs over the silhouettes, not the tubes: the panel also holds spare tubes that have no
    // silhouette and would go back to their slots.
    for (int i = 0; i < L::kSilhouetteCount; ++i) {
        vel::Sprite* tube = l_->parts().panelTubes[static_cast<std::size_t>(i)];
        ASSERT_TRUE(common::isTakeable(tube)) << "tube " << i;
        const vel::Vec2 to = worldCentre(l_->parts().silhouettes[static_cast<std::size_t>(i)]);
        dragWhile(worldCentre(tube), to, [tube] { return tube->getTag() == common::kInHand; });
        // A placed tube is recognised by its move to the parking point, not by becoming invisible
        // as the letters do.
        EXPECT_EQ(tube->getPosition(), common::kParkingPoint) << "tube " << i << " not placed";
        seconds(0.2);  // quicker than a silhouette's fade
    }
    seconds(1.2);  // the panel leaves; the next stage comes at once
    EXPECT_EQ(l_->stage(), L::kNumbers);
}

void DrawingRoomPlay::scatterNumbers() {
    ASSERT_EQ(l_->stage(), L::kNumbers);
    tap(toWorld(l_, common::designPoint(829, 324)));  // the number box
    // The numbers are still flying 1 s after the tap and cannot be taken until they land. The
    // stage stays kNumbers, so placeNumbers() has to follow.
    seconds(2.1);
}

void DrawingRoomPlay::placeNumbers() {
    // Ascending order is required: number 1 is refused while number 0 is the current one.
    for (int n = 0; n < L::kNumberCount; ++n) {
        vel::Sprite* number = l_->parts().looseNumbers[static_cast<std::size_t>(n)];
        ASSERT_TRUE(common::isTakeable(number)) << "number " << n;
        const vel::Vec2 to = worldCentre(l_->parts().numberSlots[static_cast<std::size_t>(n)]);
        dragWhile(worldCentre(number), to,
                  [number] { return number->getTag() == common::kInHand; });
        EXPECT_EQ(number->getPosition(), common::kParkingPoint) << "number " << n;
        seconds(0.4);
    }
    EXPECT_EQ(l_->stage(), L::kDrawing);
    seconds(1.0);
}

void DrawingRoomPlay::waitForGuard() {
    // Returns without stepping the clock if the guard is already open; otherwise it allows 600
    // frames, or 10 s.
    for (int f = 0; f < 600 && !l_->parts().guard.open(); ++f) frames(1);
    ASSERT_TRUE(l_->parts().guard.open());
}

void DrawingRoomPlay::openColouring(int page) {
    ASSERT_EQ(l_->stage(), L::kDrawing);
    tap(worldCentre(l_->parts().table));
    seconds(2.8);
    ASSERT_TRUE(choice().active());
    vel::Sprite* thumb = choice().parts().thumbnails[static_cast<std::size_t>(page - 1)];
    // Scrolled into the strip's view by the finger, 550 a thumbnail.
    vel::ScrollView* strip = choice().parts().strip;
    // One drag for each page after the first: page 1 needs none, page 3 needs two. The 550 level
    // points become 550 * 0.8 = 440 across the window.
    for (int i = 1; i < page; ++i) {
        const vel::Vec2 from = toWorld(strip, {800, 200});
        drag(from, from - vel::Vec2{550 * 0.8f, 0}, 10);
        seconds(1.0);
    }
    waitForGuard();
    // The thumbnail's centre is taken after the scrolling, since the drags have moved it.
    tap(worldCentre(thumb));
    ASSERT_EQ(choice().picked(), page);
    ASSERT_TRUE(choice().parts().done->isVisible());
    tap(worldCentre(choice().parts().done));
    seconds(1.1);
    ASSERT_TRUE(colouring().active());
}

void DrawingRoomPlay::tapTool(int k) {
    waitForGuard();
    tap(worldCentre(colouring().parts().toolBacks[static_cast<std::size_t>(k - 1)]));
}

void DrawingRoomPlay::tapSwatch(int c) {
    drawing_room::ColouringPopup& p = colouring();
    waitForGuard();
    seconds(1.0);  // the strip's scroll
    const vel::Vec2 lo = toWorld(p.parts().strip, {0, 0});
    const vel::Size size = p.parts().strip->getViewSize();
    const vel::Vec2 hi = toWorld(p.parts().strip, {size.width, size.height});
    // The strip's visible area in window points, built from two converted corners so that the
    // layer's scale is included. It stays valid after a scroll, which moves the swatches and not
    // the strip.
    const vel::Rect view{lo, {hi.x - lo.x, hi.y - lo.y}};
    vel::Sprite* swatch = p.parts().swatches[static_cast<std::size_t>(c - 1)];
    if (!view.containsPoint(worldCentre(swatch))) {
        // One tap on a strip button is all that is tried: a hidden swatch 7 uses stripUp, a hidden
        // swatch 3 stripDown. The assert below confirms that it was enough.
        tap(worldCentre(c > 5 ? p.parts().stripUp : p.parts().stripDown));
        seconds(1.1);
        waitForGuard();
    }
    ASSERT_TRUE(view.containsPoint(worldCentre(swatch))) << "swatch " << c;
    tap(worldCentre(swatch));
    EXPECT_EQ(p.selectedColour(), c);
}

void DrawingRoomPlay::stroke(vel::Vec2 from, vel::Vec2 to, int steps) {
    drag(toWorld(l_, from), toWorld(l_, to), steps);
}

void DrawingRoomPlay::finishDrawing() {
    drawing_room::ColouringPopup& p = colouring();
    tap(worldCentre(p.parts().done));
    // The popup must be inactive straight after the tap, before any further time is stepped.
    EXPECT_FALSE(p.active());
    seconds(1.4);  // the drawing shows 1.3 s after Done
}

// The order is fixed, as most of these methods assert the stage that the one before them leaves
// behind. It ends with picture 1, the default page.
void DrawingRoomPlay::upToColouring() {
    binJunk();
    useTools();
    binLetters();
    placeLetters();
    openCards();
    placeCards();
    placeTubes();
    scatterNumbers();
    placeNumbers();
    openColouring();
}

}  // namespace drawing_room_test
