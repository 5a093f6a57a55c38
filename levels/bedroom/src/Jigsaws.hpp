// The bedroom's two jigsaw close-ups: the mirror (stage 6, six pieces) and the bricks (stage 7,
// five). Pieces fly out of the finished picture into a tray, the child drags each back onto its
// own slot, and when all are placed the popup closes and the level moves on; the close button
// abandons the jigsaw, which starts afresh at the next tap.
#pragma once

#include "common/CloseUp.hpp"
#include "common/Jigsaw.hpp"

class Phase_1;

namespace vel {
class Sprite;
}

namespace bedroom {

class JigsawCloseUp : public common::CloseUp {
public:
    enum class Kind { Mirror, Bricks };
    JigsawCloseUp(Phase_1& level, Kind kind) : level_(level), kind_(kind) {}

    // Builds and opens the popup, starts the intro flights and lays out the tray order.
    void build();
    // The fly-away close.
    void closePopup() { close(); }

    // The jigsaw game on the popup's pieces, the close-up's touch piece. (Its tests read its
    // pieces here; the game's `piece(k)` has no read-only form.)
    common::Jigsaw jigsaw;

protected:
    void abandoned() override;
    void forget() override;

private:
    void buildMirror();
    void buildBricks();
    void complete();

    Phase_1& level_;
    Kind kind_;
    vel::Sprite* background_ = nullptr;  // the bricks' background, which runs the completion
    vel::Sprite* wholeMirror_ = nullptr;
    vel::Sprite* emptyMirror_ = nullptr;
};

}  // namespace bedroom
