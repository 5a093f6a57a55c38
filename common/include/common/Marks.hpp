// The marks that sprites carry as state. Levels read them from the sprite itself: its opacity
// (the codes below) or its tag (the thing in the child's hand).
#pragma once

#include <cstdint>

namespace vel {
class Node;
}

namespace common {

// Opacity codes.
inline constexpr std::uint8_t kTakeable = 255;  // active: may be picked, tapped or rubbed
inline constexpr std::uint8_t kUsed = 254;      // waiting for its stage, or used up
inline constexpr std::uint8_t kMarked = 253;    // a level's second mark (a touched checkpoint...)
inline constexpr std::uint8_t kGhost = 150;     // a placement ghost, or a dimmed icon
inline constexpr std::uint8_t kCleaned = 0;     // cleaned away, or a picture not yet shown

// Tags.
inline constexpr int kInHand = 1;  // the sprite in the child's hand
inline constexpr int kFree = 0;

bool isTakeable(const vel::Node* node);
bool isUsed(const vel::Node* node);
bool isCleaned(const vel::Node* node);
void markTakeable(vel::Node* node);
void markUsed(vel::Node* node);
bool isInHand(const vel::Node* node);
void markInHand(vel::Node* node, bool inHand);

}  // namespace common
