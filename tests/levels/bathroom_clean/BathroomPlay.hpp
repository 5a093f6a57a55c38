// Playing the bathroom through the real touch path: the test driver's finger at design points
// (handed to the view as the host hands touches over), its clock stepped in frames of 1/60 s,
// and the three chains played with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include "BathTub.hpp"
#include "LevelTest.hpp"
#include "ToiletJigsaw.hpp"
#include "ToiletPopup.hpp"
#include "WashBasin.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "vel/Engine.hpp"

namespace bathroom_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// The level's close-ups, read-only.
inline const bathroom_clean::ToiletJigsaw& toiletJigsaw(const Phase_3* l) {
    return *l->parts().toiletJigsaw;
}
inline const bathroom_clean::ToiletPopup& toiletPopup(const Phase_3* l) {
    return *l->parts().toiletPopup;
}
inline const bathroom_clean::BathTub& bathtubPopup(const Phase_3* l) {
    return *l->parts().bathtubPopup;
}
inline const bathroom_clean::WashBasin& basinPopup(const Phase_3* l) {
    return *l->parts().basinPopup;
}

// The wash basin's tool t is in hand, on its way home, or waiting to be taken.
inline bool basinHolds(const Phase_3* l, int t) {
    const common::RubTools& tools = basinPopup(l).parts().toolSet;
    return tools.drag().held() && tools.current() == t;
}
inline bool basinFliesHome(const Phase_3* l, int t) {
    const common::RubTools& tools = basinPopup(l).parts().toolSet;
    return tools.drag().dropping() && tools.current() == t;
}
inline bool basinWaits(const Phase_3* l, int t) {
    const common::RubTools& tools = basinPopup(l).parts().toolSet;
    return tools.drag().idle() && tools.armed() == t;
}

// The chains, each played through from its hotspot and checked where it ends.
class BathroomPlay {
public:
    explicit BathroomPlay(Phase_3* level) : l_(level) {}

    // The toilet: the jigsaw, the tap on the toilet, the germs, the three tools, the pump.
    void toilet();
    void solveToiletJigsaw();
    void openToiletPopup();
    void killGerms();
    // Uses tool k (1 to 3) over all twenty checkpoints, or up to `upTo` of them without letting
    // the tool finish (the finger stays down at the end when `keepHolding`).
    void useToiletTool(int k, int upTo = 20, bool keepHolding = false);
    void pump();

    void bathtub();
    void openBathtub();
    // Drags piece k of `jigsaw` from its tray picture onto slot `slot` (its own by default),
    // lifting the finger there unless `lift` is false; returns whether it snapped.
    bool carryPiece(const bathroom_clean::PanelJigsaw& jigsaw, int k, int slot = 0,
                    bool lift = true);

    void basin();
    void openBasin();
    // Rubs the basin's tool `t` (0 or 1) over all its dirt.
    void useBasinTool(int t);

    // The finger point that puts the toilet's hit node on the world point `target` with the
    // tool in hand (the tool must be held and the finger down).
    vel::Vec2 toiletFingerFor(vel::Vec2 target);
    // Where the toilet popup shows checkpoint k, in world points: the popup is scaled across,
    // so its points are not the screen's.
    vel::Vec2 toiletCheckpointWorld(int k) const;
    // The world point of the wash-basin popup's point `p`.
    vel::Vec2 basinWorld(vel::Vec2 p) const;

private:
    Phase_3* l_;
};

// The level tests' fixture (LevelTest.hpp) with the bathroom opened on demand.
class BathroomTest : public vel::testing::LevelTest {
protected:
    // Replaces the running scene with a new bathroom (through its createScene) and returns its
    // layer, past the panel's opening lock.
    Phase_3* openBathroom();
};

// A bathroom opened before each test, as `level`.
class OpenBathroomTest : public BathroomTest {
protected:
    void SetUp() override {
        BathroomTest::SetUp();
        level = openBathroom();
        ASSERT_NE(level, nullptr);
    }

    Phase_3* level = nullptr;
};

}  // namespace bathroom_test
