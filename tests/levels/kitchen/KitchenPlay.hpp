// Playing the kitchen through the real touch path: the test driver's finger at window points
// (through the layer's 0.8 across and any close-up's layer), its clock stepped in frames of
// 1/60 s, and the stages played one after another with the geometry read from the level's own
// nodes.
#pragma once

#include <gtest/gtest.h>

#include "FridgeClose.hpp"
#include "GlassClose.hpp"
#include "LevelTest.hpp"
#include "OvenClose.hpp"
#include "ToasterClose.hpp"
#include "kitchen/KitchenClean.hpp"

namespace kitchen_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// The checkpoints the glue and the polish take before they are done, as the game gives them
// (written here, not read from the level, so that a wrong count in the level fails the tests).
inline constexpr int kGlueCheckpoints = 90;
inline constexpr int kPolishCheckpoints = 80;
// The spray's loop, as the game names it.
inline constexpr const char* kSprayLoop = "HV_spray.mp3";

// How many praise clips were played so far, and whether one is playing.
int praises();
bool praisePlaying();

class KitchenPlay {
public:
    explicit KitchenPlay(KitchenClean* level) : l_(level) {}

    void binJunk();
    void placeItems();
    void useTools();
    void glass();
    void toaster();
    void oven();
    void fridge();
    void all();

    // Steps of the stages, for the tests that stop between them.
    void useTool(int t);
    void waitForTool(int t);
    void openGlass();
    void glassTowel();
    // Draws panel tool t (glue or polish) over the checkpoints until its count is reached.
    void drawCrack(int t);
    void openToaster();
    void toasterToSwipe();
    void openOven();
    void ovenToDoor();
    void openFridge();
    void fridgeToThings();

    // Carries `item` (a sprite of `space`, picked at its centre) so that it rides `lift` above
    // the finger onto `target`'s box, and lifts the finger; whether `held()` was let go.
    template <class F>
    void carryOnto(const vel::Node* item, const vel::Node* target, vel::Vec2 lift, F held) {
        const vel::Vec2 from = worldCentre(item);
        down(from);
        frames(1);
        ASSERT_TRUE(held()) << item->pictureName() << " not picked";
        const vel::Vec2 to = worldCentre(target) - toWorldOffset(lift);
        moveWhile(from, to, 10, held);
        EXPECT_FALSE(held()) << item->pictureName() << " not dropped";
        up(to);
        frames(1);
    }
    // The window point whose touch puts a hit node `hitOffset` from the touch on `target` (a
    // point of the level, or of a close-up at its full size).
    vel::Vec2 fingerFor(vel::Vec2 target, vel::Vec2 hitOffset) const;
    // A level offset as the window shows it (the layer is 0.8 across).
    vel::Vec2 toWorldOffset(vel::Vec2 offset) const;
    // Picks panel tool t of `panel` and rubs each of its targets clean with it.
    void rubPanel(const view::PanelTools& panel, int t);

private:
    KitchenClean* l_;
};

// The level tests' fixture with the kitchen opened on demand.
class KitchenTest : public vel::testing::LevelTestOf<KitchenClean> {
protected:
    // The kitchen opened at the stage before close-up `stage` (kGlass to kFridge) as that stage's
    // end leaves it (the appliance armed), and the appliance tapped: the close-up grown in.
    KitchenClean* openAtCloseUp(int stage);
};

}  // namespace kitchen_test
