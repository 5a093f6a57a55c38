// The tongs and the small bin: the tongs come in with the small bin; while held, their hit node
// catches the first piece of litter it meets (the litter hides and the tongs show it held,
// marked 253), and the loaded tongs dropped onto the arrow over the small bin let it fall in:
// the tongs jump over the bin and go back to their rest place on their own, busy (254) until
// they are there, while the litter's copy jumps into the bin. Loaded tongs let go anywhere else
// go back to their rest place still holding the litter. The fifth copy's landing sends the tongs
// and the bin away.
//
//   tongs.setup({.frame = &frame, .tongs = tools[0], .bin = smallBin, .litter = ..., ...});
//   tongs.onGone = [this] { frame.stages.nextStage(1.0f); };
#pragma once

#include <functional>
#include <vector>

#include "PoolTool.hpp"
#include "vel/Math.hpp"

namespace vel {
class Sprite;
}

namespace view {
class ViewFrame;
}

namespace swimming_pool {

struct TongsSetup {
    view::ViewFrame* frame = nullptr;
    vel::Sprite* tongs = nullptr;
    vel::Sprite* bin = nullptr;          // the small bin
    std::vector<vel::Sprite*> litter{};  // in the water
    std::vector<vel::Sprite*> copies{};  // litter item k's copy, a hidden child of the bin
    vel::Vec2 rest{};                    // the tongs' rest place (a design point)
    vel::Vec2 binRest{};                 // the bin's place in play (a design point)
};

class Tongs : public PoolTool {
public:
    void setup(const TongsSetup& setup);
    // The tongs and the small bin slide in; the tongs may be taken from now on.
    void enter();

    // The small bin has left after the last copy landed.
    std::function<void()> onGone;

    // The litter item the tongs hold (0: none).
    int heldItem() const { return item_; }
    bool loaded() const;
    int binned() const { return binned_; }

private:
    void picked() override;
    void dragged() override;
    void released() override;
    void catchItem(int k);
    void drop();
    void landed();

    TongsSetup setup_;
    int item_ = 0;
    int binned_ = 0;
};

}  // namespace swimming_pool
