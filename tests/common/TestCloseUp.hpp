// A small close-up for the kit's close-up tests, built from its CloseUpSpec: the close button (when
// it has one) at (900, 695), a tap target at (300, 300), the frame picture and the side panel,
// a picture, a hidden node and a node that grows at a stage of its own (left out of the pop-in).
// It counts what the kit calls back. Points are points of its layer.
#pragma once

#include "common/CloseUp.hpp"
#include "common/TapTarget.hpp"
#include "vel/Fwd.hpp"

namespace common {
class ArrowPool;
}

namespace closeup_test {

class TestCloseUp : public common::CloseUp {
public:
    static constexpr vel::Vec2 kButton{900, 695};
    static constexpr vel::Vec2 kTarget{300, 300};

    // Opens on `parent`, builds the nodes, hands over the button (its input lock on `guard`) and
    // starts the opening.
    vel::Layer* build(vel::Node* parent, const common::CloseUpSpec& spec,
                      common::ArrowPool* arrows = nullptr, vel::Node* guard = nullptr);
    // Builds the same, parked.
    vel::Layer* buildParked(vel::Node* parent, const common::CloseUpSpec& spec);
    // A parked one comes to the origin in 0.5 s, then stands.
    void comeIn();
    using CloseUp::showArrow;

    vel::Sprite* button = nullptr;
    vel::Sprite* target = nullptr;
    vel::Sprite* picture = nullptr;
    vel::Sprite* hidden = nullptr;
    vel::Sprite* waiting = nullptr;  // grows at a stage of its own
    common::TapTarget tap;
    int taps = 0;
    int abandons = 0;
    int forgets = 0;
    int poppedIns = 0;
    int handOvers = 0;

private:
    void addNodes(vel::Layer* layer, vel::Node* guard);
    void abandoned() override { ++abandons; }
    void forget() override;
    void poppedIn() override { ++poppedIns; }
    void handOver() override { ++handOvers; }
    bool popsIn(const vel::Node* child) const override;
};

}  // namespace closeup_test
