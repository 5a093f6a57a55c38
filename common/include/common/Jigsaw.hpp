// The jigsaw mini-game: each piece is a slot piece standing on its slot place (hidden while the
// piece is missing), a drag piece that follows the finger raised by the lift, and a tray picture
// that a tap picks up. A piece snaps only into its own slot, when the 30 by 30 rectangles whose
// lower-left corners are the centres of the drag piece's and the slot piece's boxes meet (that
// is, when both centre distances are at most 30). The popup that holds the sprites, their
// creation and what completion does are the level's.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "common/DragState.hpp"
#include "common/Touch.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace common {

struct JigsawPiece {
    vel::Sprite* slot = nullptr;
    vel::Sprite* drag = nullptr;
    vel::Sprite* tray = nullptr;
    vel::Vec2 slotPlace;
    vel::Vec2 trayPlace;  // the tray place of the same number, before any tray order
};

// Where a jigsaw's pieces stand: slot k at `slots[k - 1]` (a design point) shows piece k's picture
// from `pieceFormat`; its tray picture from `trayFormat` stands on `trayPlaces[k - 1]`.
struct PieceLayout {
    std::span<const vel::Vec2> slots{};
    const char* pieceFormat = nullptr;
    const char* trayFormat = nullptr;
    std::span<const layout::Place> trayPlaces{};
    bool slotsHidden = false;  // the slot pieces wait hidden (else the picture starts whole)
    bool trayHidden = false;   // the tray pictures wait at scale 0 (until their intro lands)
};

// The pieces of `layout` added to `popup` at the uniform design scale, each as slot piece, drag
// piece (parked, z 10) and tray picture.
std::vector<JigsawPiece> addPieces(vel::Node* popup, const PieceLayout& layout);

// The snap animation on the drag piece: onto the slot at once; a hop with a spin; a grow to
// `grow` x the uniform design scale and back; then parked.
struct SnapStyle {
    float hopHeight = 30.0f;
    float spin = 360.0f;
    float hopSeconds = 0.3f;
    float grow = 1.1f;
    float growSeconds = 0.3f;
    float shrinkSeconds = 0.3f;
};

struct JigsawRules {
    float lift = 50.0f;          // the drag piece stands this far above the finger
    float reach = 30.0f;         // the snap test's rectangle size
    float returnSeconds = 0.3f;  // a released piece's flight back to the tray
    SnapStyle snap{};
    const char* snapSound = "puzzlePut.mp3";
    // The burst at the slot, `burstDelay` after the snap, run on `burstRunner` (the level layer),
    // with "particle 1.mp3".
    vel::Node* burstRunner = nullptr;
    vel::ParticleSystem* burst = nullptr;
    float burstDelay = 0.5f;
    // A tray picture is picked only at opacity 255 (it waits at 254 until its intro ends).
    bool needsTakeable = false;
    // The drop judged by a hit node at the release instead of the snap during the move: the hit
    // node (a node of the level's, in any space) stands at the finger from the pick on, the
    // release puts it where the finger lifts and tests its box against the slot piece's. A hit
    // places the piece (the drag piece parked, the tray picture hidden for good at opacity 0, no
    // snap animation, no sound: `onSnap` does the level's part); a miss parks the drag piece and
    // shows the tray picture again at once. `lift` and `reach` play no part then.
    vel::Node* judgeByHitNode = nullptr;
};

// The default rules with the level's snap animation and its burst (`burst` run on `level`,
// `burstDelay` after the snap).
JigsawRules burstRules(vel::Node* level, vel::ParticleSystem* burst, const SnapStyle& snap,
                       float burstDelay);

// The snap test between a drag piece and a slot piece.
bool snapReached(const vel::Node* dragPiece, const vel::Node* slotPiece, float reach = 30.0f);

// As a touch piece the jigsaw reads the finger in the space of the popup that holds its sprites:
// began picks, a move follows, a release flies the piece home.
class Jigsaw : public TouchPiece {
public:
    // The popup layer the pieces stand in, and the finger's floor there while a piece is held
    // (negative: the level's).
    void setSpace(const vel::Node* space, float floorY = -1.0f) {
        space_ = space;
        floorY_ = floorY;
    }
    // Starts a game on freshly built pieces: drag state 0, nothing in hand, the intro counter 1.
    // The placed count is kept (the level resets it on an abandon).
    void begin(std::vector<JigsawPiece> pieces, const JigsawRules& rules);
    // The popup is gone: a drag still in progress ends (drag state 0) and the pieces are
    // forgotten, so no later touch reaches the removed sprites.
    void end();
    bool active() const { return !pieces_.empty(); }

    // Touch began: the first tray picture (in number order) whose box holds `p`, that runs no
    // action and is visible, while the drag state is 0, is picked ("Tap Button.mp3", the tray
    // picture hidden, drag home = its position, the drag piece at `p` raised by the lift).
    bool pick(vel::Vec2 p, vel::Vec2& home);
    // Touch moved: the held piece follows `p` raised by the lift; true when it snapped.
    bool follow(vel::Vec2 p);
    // Touch ended with a piece held: it flies back to `home`, is parked, its tray picture shows
    // again and the drag state settles.
    bool release(vel::Vec2 home);
    // Touch ended at `p` with a piece held, judged by the hit node (the rules'
    // `judgeByHitNode`): placed when the hit node at `p` meets its slot, else back in the tray.
    // True when it was placed.
    bool dropAt(vel::Vec2 p);

    bool began(const Finger& finger) override;
    void moved(const Finger& finger) override;
    void ended(const Finger& finger) override;
    bool holding() const override { return drag_.held(); }
    // The tray picture's place of the piece last picked.
    vel::Vec2 home() const { return home_; }
    // After a snap: the number of the piece that snapped.
    std::function<void(int k)> onSnap;

    // After each placed piece (the level's praise) and when the last one is placed.
    std::function<void()> onPlaced;
    std::function<void()> onComplete;

    int count() const { return static_cast<int>(pieces_.size()); }
    // Piece k, 1-based.
    JigsawPiece& piece(int k) { return pieces_.at(static_cast<std::size_t>(k - 1)); }
    const JigsawPiece& piece(int k) const { return pieces_.at(static_cast<std::size_t>(k - 1)); }
    const DragState& drag() const { return drag_; }
    int inHand() const { return inHand_; }
    int placed() const { return placed_; }
    void resetPlaced() { placed_ = 0; }
    int introCounter() const { return intro_; }
    // The landing of the next intro flight (the counter's piece): its slot piece back on its
    // slot place, hidden and at the uniform design scale; its tray picture at the uniform design
    // scale (visible); the counter up by 1.
    void landNextFlight();

private:
    void snap(int k);
    void placed(int k);
    // The hit node moved to `p` of the jigsaw's space.
    void putHitNodeAt(vel::Vec2 p) const;

    const vel::Node* space_ = nullptr;
    float floorY_ = -1.0f;
    vel::Vec2 home_;
    std::vector<JigsawPiece> pieces_;
    JigsawRules rules_;
    DragState drag_;
    int inHand_ = 0;
    int placed_ = 0;
    int intro_ = 0;
};

// Level 1's intro: the pieces fly out of the assembled picture into the tray.
struct FlightStyle {
    float startDelay = 0.7f;  // then a further `stagger` x k for piece k
    float stagger = 0.1f;
    float spin = 720.0f;  // degrees over `spinSeconds`
    int reverseFrom = 0;  // pieces from this number on spin the other way (0: none)
    float spinSeconds = 0.5f;
    float hopHeight = 100.0f;  // 0: no hop
    float hopSeconds = 0.6f;
    float shrinkTo = 0.0f;  // x the uniform design scale; 0: no scaling
    float shrinkSeconds = 0.3f;
    float moveSeconds = 0.3f;  // an ease-out move of `easeRate`
    float easeRate = 0.2f;
    bool toOrderedPlace = false;  // fly to the tray picture's place (after the tray order) rather
                                  // than the tray place of the same number
};
void flyPiecesToTray(Jigsaw& jigsaw, const FlightStyle& style);

// Level 1's tray order: the identity when rand() is even, else `b` when a second rand() is a
// multiple of 3, else `a`. An order lists, for pictures 1..n, the tray place (1-based) each
// stands on.
std::span<const int> drawTrayOrder(std::span<const int> identity, std::span<const int> a,
                                   std::span<const int> b);
void applyTrayOrder(Jigsaw& jigsaw, std::span<const int> order);

// Level 2's intro: slot pieces hidden from the start, a side panel and the tray pictures slide in
// by `dx` under an elastic ease-out, each starting with "Tool Entry & Exit 1.mp3".
struct SlideInStyle {
    float panelDelay = 0.7f;
    float panelSeconds = 0.5f;
    float trayDelay = 1.0f;  // then a further `stagger` x k for tray picture k
    float stagger = 0.12f;
    float traySeconds = 0.7f;
    float dx = 500.0f;
    float period = 0.5f;
};
void slideTrayIn(vel::Node* sidePanel, Jigsaw& jigsaw, const SlideInStyle& style);

// Level 2's side panel leaving once the jigsaw is complete: after `delay`, "Tool Entry & Exit
// 1.mp3" together with a move by `dx` under an elastic ease-out, then `then` (which may be empty).
struct SlideAwayStyle {
    float delay = 0.3f;
    float seconds = 0.5f;
    float dx = -500.0f;
    float period = 0.5f;
};
void slidePanelAway(vel::Node* sidePanel, const SlideAwayStyle& style,
                    std::function<void()> then = {});

}  // namespace common
