// The robot close-up, the first repair of stage 2: three broken pieces of the robot go into the
// popup bin that slides in; a towel and then a brush rub the dirt off its body; three damaged
// pieces are mended by a tap each, in turn; two hands and a leg are dragged from the side panel
// onto their ghosts; a tap on the circuit opens its close-up, whose six dirty chips go into the
// bin, whose dirt a towel and a brush rub off, and onto whose ghosts six new chips are dragged;
// the circuit shows mended, and a front part is dragged on over it. The close-up then fades,
// shrinks away (its layer stays, at scale 0) and hands the room over to the car.
#pragma once

#include <array>

#include "common/CloseUp.hpp"
#include "common/TapTarget.hpp"
#include "view_frame/PanelTools.hpp"

class ToyRoomView;

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace toy_room {

inline constexpr int kRobotPieceCount = 6;  // 1-3 go into the bin, 4-6 are mended by a tap
inline constexpr int kRobotChipCount = 6;

// The robot close-up's nodes, pieces and counters: the close-up's own, read by the tests through
// parts().
struct RobotParts {
    vel::Sprite* floor = nullptr;
    vel::Sprite* standingLeg = nullptr;
    std::array<vel::Sprite*, kRobotPieceCount> brokenPieces{};
    std::array<vel::Sprite*, kRobotPieceCount> newPieces{};  // 1-3 the panel's ghosts
    vel::Sprite* body = nullptr;
    vel::Sprite* circuit = nullptr;
    vel::Sprite* frontGhost = nullptr;
    vel::Sprite* bodyDirtBrush = nullptr;
    vel::Sprite* bodyDirtTowel = nullptr;
    // The circuit's close-up: its picture, its dirts, its chips and its front.
    vel::Sprite* circuitCloseUp = nullptr;
    vel::Sprite* circuitDirtBrush = nullptr;
    vel::Sprite* circuitDirtTowel = nullptr;
    std::array<vel::Sprite*, kRobotChipCount> chipGhosts{};
    std::array<vel::Sprite*, kRobotChipCount> dirtyChips{};
    vel::Sprite* circuitOverlay = nullptr;

    view::PanelTools panel;       // fourteen tools; a new chip is carried by its tool's copy
    common::TapTarget pieceTaps;  // the damaged pieces 4-6, each at its turn
    common::TapTarget circuitTap;

    int toolIndex = 1;   // the panel tool in play, which is also the close-up's step
    int pieceIndex = 1;  // the broken piece picked last (1-3), then the one to tap next (4-6)
    int chipIndex = 1;   // the dirty chip picked last
};

class RobotClose : public common::CloseUp, private RobotParts {
public:
    // The panel tools, by number.
    enum Tool : int {
        kBodyTowel = 1,
        kBodyBrush,
        kFirstHand,
        kSecondHand,
        kLeg,
        kCircuitTowel,
        kCircuitBrush,
        kFirstChip,  // to kLastChip: new chip t - 7
        kLastChip = kFirstChip + kRobotChipCount - 1,
        kFrontPart,
    };

    explicit RobotClose(ToyRoomView& level) : level_(level) {}

    // `Robotpopup`: builds the close-up and starts its opening.
    void build();

    const RobotParts& parts() const { return *this; }

private:
    void buildNodes(vel::Node* popup);
    void setUpTools(vel::Node* popup);
    void setUpTaps(vel::Node* popup);
    // The steps, in the order of play.
    void piecesIntoBin();
    void bodyToolsComeIn();
    void toolDone(int t);
    void mendPiece(int k);
    void placeTools();
    void placed(int t);
    void openCircuit();
    void chipsIntoBin();
    void chipToolsComeIn();
    void closeCircuit();
    // Tool t is in play from now on; its pulse starts `after` seconds later.
    void bringAfter(int t, float after);
    // The ghost that tool t fits onto (none for the rubbing tools).
    vel::Sprite* ghostOf(int t) const;
    void handOver() override;

    ToyRoomView& level_;
};

}  // namespace toy_room
