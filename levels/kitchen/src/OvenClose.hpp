// The oven close-up (stage 5): the towel wipes the oven front; the two broken knobs go to the
// room's dustbin; two new knobs are fitted one after the other; a tap on the hint hand opens the
// door; the spray cleans the inside and the sponge three spots in it. The door then shuts by
// itself, the close-up closes, and the fridge's tap is armed.
#pragma once

#include <array>

#include "Detail.hpp"
#include "common/TapTarget.hpp"
#include "view_frame/BinTrip.hpp"

class KitchenClean;

namespace vel {
class ParticleSystem;
}

namespace kitchen {

// The oven close-up's nodes and pieces: the close-up's own, read by the tests through parts().
struct OvenParts {
    vel::Sprite* picture = nullptr;
    vel::Sprite* sprayDirt = nullptr;
    std::array<vel::Sprite*, 3> spongeDirts{};
    vel::Sprite* door = nullptr;
    std::array<vel::Sprite*, 2> knobGhosts{};  // become the fitted knobs
    std::array<vel::Sprite*, 2> brokenKnobs{};
    vel::Sprite* mainDirt = nullptr;
    vel::ParticleSystem* spray = nullptr;    // a child of the spray's copy
    vel::ParticleSystem* bubbles = nullptr;  // a child of the sponge's copy
    view::PanelTools panel;
    view::BinTrip knobs;  // the broken knobs into the room's dustbin
    // The hint hand over the door, armed once the knobs are fitted until the door opens.
    common::TapTarget doorTap;
};

class OvenClose : public common::CloseUp, private OvenParts {
public:
    enum Tool : int { kTowel = 1, kKnob1, kKnob2, kSpray, kSponge };

    explicit OvenClose(KitchenClean& level) : level_(level) {}

    // `OvenPopup`: builds the close-up and starts its opening.
    void build();

    const OvenParts& parts() const { return *this; }

private:
    void buildNodes(vel::Node* popup);
    void setUpTools(vel::Node* popup);
    void setUpKnobs(vel::Node* popup);
    bool fitted(int t);
    void doorOpens();
    void exited(int t);
    void poppedIn() override;
    void handOver() override;

    KitchenClean& level_;
};

}  // namespace kitchen
