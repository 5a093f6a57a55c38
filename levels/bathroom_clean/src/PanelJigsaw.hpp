// The bathroom's jigsaw close-up, of which the toilet and the bathtub jigsaws are two: pieces
// slide in on a side panel and are dragged onto their slots; the close button abandons the
// jigsaw (its placed count goes back to 0); once every piece is in, the side panel slides away.
#pragma once

#include <functional>

#include "common/CloseUp.hpp"
#include "common/Jigsaw.hpp"

class Phase_3;

namespace vel {
class Sprite;
}

namespace bathroom_clean {

class PanelJigsaw : public common::CloseUp {
public:
    // The jigsaw and its piece k (1-based), read-only (for the tests).
    const common::Jigsaw& jigsaw() const { return jigsaw_; }
    const common::JigsawPiece& piece(int k) const;

protected:
    explicit PanelJigsaw(Phase_3& level) : level_(level) {}

    // Opens the popup, with the jigsaw reading the finger in it under `floorY` (negative: the
    // level's floor) and its pieces, the close button and `after` as its touch pieces.
    vel::Layer* openJigsaw(const common::CloseUpSpec& spec, float floorY, TouchPiece& after);
    // Starts a game on `pieces`: the snap with a hop of 60 and two turns, the spa burst half a
    // second later, a praise at each placed piece, `completed` at the last; the side panel and
    // the tray slide in.
    void startJigsaw(std::vector<common::JigsawPiece> pieces);
    // The completion's common steps: a 2.5 s input lock, the slot pieces hidden, the colour stars
    // at `burstAt` with "puzzle_success.mp3", the side panel slid away (then `then`).
    void completeAt(vel::Vec2 burstAt, std::function<void()> then = {});

    virtual void completed() = 0;
    void abandoned() override { jigsaw_.resetPlaced(); }
    // A piece still in hand (a second finger on the close button) is let go with the popup, so
    // no later move or release reaches the removed sprites.
    void forget() override {
        jigsaw_.end();
        piecePanel_ = nullptr;
    }

    Phase_3& level_;
    common::Jigsaw jigsaw_;
    vel::Sprite* piecePanel_ = nullptr;  // the side panel the tray pictures slide in on
};

}  // namespace bathroom_clean
