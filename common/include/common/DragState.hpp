// The drag state of the item or tool in hand: 0 idle, 1 held, 2 dropping or flying home.
// Only a touch began takes (0 -> 1), only a touch moved or ended lets go (1 -> 2), and only the
// last callback of a drop or miss sequence settles (back to 0).
#pragma once

namespace common {

class DragState {
public:
    enum : int { kIdle = 0, kHeld = 1, kDropping = 2 };

    int value() const { return value_; }
    bool idle() const { return value_ == kIdle; }
    bool held() const { return value_ == kHeld; }
    bool dropping() const { return value_ == kDropping; }

    // 0 -> 1; false (and no change) in any other state.
    bool take();
    // 1 -> 2; false (and no change) in any other state.
    bool letGo();
    // Back to 0 from any state (the callback that ends a drop, a miss or a tool's exit).
    void settle() { value_ = kIdle; }

private:
    int value_ = kIdle;
};

}  // namespace common
