// Small building helpers shared by the bathroom's files: numbered picture names, sprites at the
// uniform design scale, offsets in multiples of `I5_Width`, and the places the room keeps.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/Jigsaw.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace bathroom {

// A picture name from a printf format with one or two numbers.
std::string numbered(const char* format, int a);
std::string numbered(const char* format, int a, int b);

// `factor` x `I5_Width`, computed in double precision (design points, without the window
// factor).
float widthTimes(double factor);

// A sprite of `picture` at `at`, `factor` times the uniform design scale, added to `parent` at
// `z`.
vel::Sprite* addSprite(vel::Node* parent, const std::string& picture, vel::Vec2 at,
                       float factor = 1.0f, int z = 0);

// Where a close-up's jigsaw pieces stand: slot k (a design point) shows piece k's picture from
// `pieceFormat`; its tray picture from `trayFormat` stands on the side panel's column, piece 1 at
// `trayTop`, each next one `trayStep` lower, the column `trayShift` x `I5_Width` to the left.
struct PieceLayout {
    std::span<const vel::Vec2> slots;
    const char* pieceFormat;
    const char* trayFormat;
    vel::Vec2 trayTop;
    float trayStep;
    double trayShift;
};

// The pieces of `layout` added to `popup`: the slot pieces hidden, the drag pieces parked at z 10,
// the tray pictures on their places.
std::vector<common::JigsawPiece> addPieces(vel::Node* popup, const PieceLayout& layout);

// The rules of both bathroom jigsaws: the snap with a hop of 60 and two turns, the spa burst
// half a second later.
common::JigsawRules jigsawRules(vel::Node* level, vel::ParticleSystem* spa);

// Plays a sound effect once.
void play(const char* sound);

// The room arrows' places (over the toilet, the bathtub and the wash basin).
vel::Vec2 toiletArrowAt();
vel::Vec2 bathtubArrowAt();
vel::Vec2 basinArrowAt();
// The progress bar's places: waiting off the screen, and in.
vel::Vec2 barOutAt();
vel::Vec2 barInAt();

}  // namespace bathroom
