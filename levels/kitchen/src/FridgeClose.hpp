// The fridge close-up (stage 6), the kitchen's last: the door opens at a tap; nine waste fruits
// go to the room's dustbin; the towel, the spray and the sponge clean six, six and five spots;
// fourteen things from the shelf on the left go into their places in the fridge, seven and then
// seven more; a tap shuts the door. The close-up closes, the room's frost shows, and the level
// ends.
#pragma once

#include <array>

#include "Detail.hpp"
#include "common/TapTarget.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/GhostCarry.hpp"

class KitchenClean;

namespace vel {
class ParticleSystem;
}

namespace kitchen {

// The fridge close-up's nodes and pieces: the close-up's own, read by the tests through parts().
struct FridgeParts {
    vel::Sprite* fruitPanel = nullptr;
    vel::Sprite* interior = nullptr;
    std::array<vel::Sprite*, 6> towelDirts{};
    std::array<vel::Sprite*, 6> sprayDirts{};
    std::array<vel::Sprite*, 5> spongeDirts{};
    std::array<vel::Sprite*, 9> fruits{};
    vel::Sprite* door = nullptr;
    vel::Sprite* doorFront = nullptr;
    std::array<vel::Sprite*, 14> things{};  // on the shelf, then carried to their ghosts
    std::array<vel::Sprite*, 14> ghosts{};
    vel::ParticleSystem* spray = nullptr;    // a child of the spray's copy
    vel::ParticleSystem* bubbles = nullptr;  // a child of the sponge's copy
    view::PanelTools panel;
    view::BinTrip waste;        // the fruits into the room's dustbin
    view::GhostCarry carry;     // the fourteen things
    common::TapTarget doorTap;  // the door rectangle
    // The closing rectangle, armed once the fourteenth thing is in until the door shuts.
    common::TapTarget closeTap;
};

class FridgeClose : public common::CloseUp, private FridgeParts {
public:
    enum Tool : int { kTowel = 1, kSpray, kSponge };
    // The things go in in two groups of this many.
    static constexpr int kGroup = 7;

    explicit FridgeClose(KitchenClean& level) : level_(level) {}

    // `FridgePopup`: builds the close-up and starts its opening.
    void build();

    const FridgeParts& parts() const { return *this; }

private:
    void buildNodes(vel::Node* popup);
    void setUpTools(vel::Node* popup);
    void setUpWaste(vel::Node* popup);
    void setUpThings(vel::Node* popup);
    void doorOpens();
    void thingPlaced(int k);
    void exited(int t);
    void shuts();
    void poppedIn() override;
    void handOver() override;

    KitchenClean& level_;
};

}  // namespace kitchen
