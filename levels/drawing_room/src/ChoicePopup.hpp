// The picture choice of the last stage: a close-up parked above the screen (built at the level's
// creation) that slides down when the table's drawing is tapped, with a strip of ten thumbnails
// that the finger scrolls. A tap on a thumbnail (a touch that ends within 10 points of where it
// began, over the strip, while the guard is idle) picks that picture for the colouring popup and
// shows the Done button; Done slides the choice away and the colouring popup in. The colouring
// popup's back tool brings the choice back, Done showing again.
#pragma once

#include <array>

#include "common/CloseUp.hpp"
#include "vel/Math.hpp"

class DrawingRoomView;

namespace vel {
class ParticleSystem;
class ScrollView;
class Sprite;
}  // namespace vel

namespace drawing_room {

inline constexpr int kThumbnails = 10;

// The picture choice's nodes: the close-up's own, read by the tests through parts().
struct ChoiceParts {
    vel::Sprite* stripBack = nullptr;  // "DRoom_SelectionBGPart.png", whose height sizes the strip
    vel::ScrollView* strip = nullptr;
    std::array<vel::Sprite*, kThumbnails> thumbnails{};  // picture i at index i - 1
    vel::ParticleSystem* pickStars = nullptr;
    vel::Sprite* done = nullptr;
};

class ChoicePopup : public common::CloseUp, private ChoiceParts {
public:
    explicit ChoicePopup(DrawingRoomView& level) : level_(level) {}

    // `DrawingSelectPopup`: the layer and its nodes, parked above the screen.
    void build();
    // The table's tap: the choice slides down; it takes taps once the strip has scrolled.
    void open();
    // The colouring popup's back tool: the choice slides in again from the right.
    void comeBack();

    // It stands in view and takes touches.
    bool active() const { return state() == State::Open; }
    // The picture picked last (0: none yet).
    int picked() const { return picked_; }

    bool began(const common::Finger& finger) override;
    void ended(const common::Finger& finger) override;
    bool holding() const override { return held_; }

    const ChoiceParts& parts() const { return *this; }

private:
    void doneTapped();
    void pickAt(const common::Finger& finger);
    void activate();

    DrawingRoomView& level_;
    bool held_ = false;
    vel::Vec2 start_;
    int picked_ = 0;
};

}  // namespace drawing_room
