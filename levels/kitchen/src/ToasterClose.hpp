// The toaster close-up (stage 4): a dirty toaster on a table, its switch broken, a dirty slice
// in it. Its panel tools are dragged themselves: the towel wipes the toaster, the broken switch
// goes to the room's dustbin, the new switch is fitted and pressed down, upon which the dirty
// slice jumps up and goes to the dustbin too, a new slice is put on the toaster and swiped down
// into it (more than 50 points, downwards). The close-up then closes and the oven is tappable.
#pragma once

#include <array>

#include "Detail.hpp"
#include "common/DragState.hpp"
#include "common/TapTarget.hpp"
#include "view_frame/BinTrip.hpp"

class KitchenClean;

namespace kitchen {

// The toaster close-up's nodes and pieces: the close-up's own, read by the tests through parts().
struct ToasterParts {
    vel::Sprite* table = nullptr;
    std::array<vel::Sprite*, 3> toasterPictures{};
    vel::Sprite* brokenSwitch = nullptr;
    vel::Sprite* switchGhost = nullptr;  // becomes the fitted switch
    vel::Sprite* breadGhost = nullptr;   // becomes the new slice
    vel::Sprite* dirtyBread = nullptr;
    vel::Sprite* dirt = nullptr;
    view::PanelTools panel;
    view::BinTrip junk;             // the broken switch and the dirty slice
    common::TapTarget switchPress;  // the fitted switch
};

class ToasterClose : public common::CloseUp, private ToasterParts {
public:
    enum Tool : int { kTowel = 1, kSwitch, kBread };
    // A swipe counts when it is longer than this and ends below where it began.
    static constexpr float kSwipe = 50.0f;

    explicit ToasterClose(KitchenClean& level) : level_(level), swipe_(*this) {}

    // `Popup_Toaster`: builds the close-up and starts its opening.
    void build();
    // Every began while the close-up is open: where the touch began is the swipe's start.
    bool began(const common::Finger& finger) override;
    // Whether a touch from `start` to `end` (level points) swipes the bread down.
    static bool isSwipe(vel::Vec2 start, vel::Vec2 end);

    const ToasterParts& parts() const { return *this; }

private:
    // The new slice: touched, then swiped; it keeps the hand (and its in-hand mark, tag 1) until
    // a swipe counts.
    class Swipe : public common::TouchPiece {
    public:
        explicit Swipe(ToasterClose& owner) : owner_(owner) {}
        bool began(const common::Finger& finger) override;
        void ended(const common::Finger& finger) override;
        bool holding() const override { return drag_.held(); }

    private:
        ToasterClose& owner_;
        common::DragState drag_;
    };

    void buildNodes(vel::Node* popup);
    void setUpTools(vel::Node* popup);
    void setUpJunk(vel::Node* popup);
    bool placed(int t);
    void pressed();
    void swiped();
    void handOver() override;

    KitchenClean& level_;
    Swipe swipe_;
    vel::Vec2 start_;
};

}  // namespace kitchen
