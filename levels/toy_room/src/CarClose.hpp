// The car close-up, the second repair of stage 2: the whole close-up shows at once (no pop-in).
// A towel wipes the dirt off the car's body; the three damaged wheels under it then go into the
// popup bin, which slides in; two body parts are fitted from the side panel; and a new wheel is
// dragged onto each of the three wheel places, one drag each. The close-up then shrinks away (its
// layer stays, at scale 0), the room's car shows mended and rocks, and the joker is next.
#pragma once

#include <array>

#include "common/CloseUp.hpp"
#include "view_frame/PanelTools.hpp"

class ToyRoomView;

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace toy_room {

inline constexpr int kCarWheelCount = 3;
inline constexpr int kCarPartCount = 2;

// The car close-up's nodes, pieces and counters: the close-up's own, read by the tests through
// parts().
struct CarParts {
    vel::Sprite* floor = nullptr;
    std::array<vel::Sprite*, kCarWheelCount> damagedWheels{};
    std::array<vel::Sprite*, kCarWheelCount> wheelGhosts{};
    std::array<vel::Sprite*, kCarPartCount> bodies{};
    vel::Sprite* dirt = nullptr;
    std::array<vel::Sprite*, kCarPartCount> partGhosts{};

    view::PanelTools panel;  // the towel, the two body parts, the new wheels
    int step = 1;            // the tool in play (the close-up's step)
};

class CarClose : public common::CloseUp, private CarParts {
public:
    enum Tool : int { kTowel = 1, kFirstPart, kSecondPart, kNewWheel };

    explicit CarClose(ToyRoomView& level) : level_(level) {}

    // `CarPopup`: builds the close-up, which shows at once.
    void build();

    const CarParts& parts() const { return *this; }

private:
    void buildNodes(vel::Node* popup);
    void setUpTools(vel::Node* popup);
    void wheelsIntoBin();
    bool meets(int t, const vel::Sprite* ghost) const;
    void fitPart(int t);
    void fitWheels();
    void unplacedWheelGhosts(bool shown);
    void handOver() override;

    ToyRoomView& level_;
    bool fitting_ = false;  // a wheel was just placed: the tool goes home, its ghosts stay
};

}  // namespace toy_room
