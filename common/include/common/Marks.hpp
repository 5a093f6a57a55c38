// The marks that sprites carry as state. Levels read them from the sprite itself: its opacity
// (the codes below) or its tag (the thing in the child's hand, a tool's turn). The pieces that own
// the state behind a mark write it through these.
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
inline constexpr int kToolReady = 10;  // a tool marked by tag whose turn it is (see ToolMarks)

bool isTakeable(const vel::Node* node);
bool isUsed(const vel::Node* node);
bool isCleaned(const vel::Node* node);
void markTakeable(vel::Node* node);
void markUsed(vel::Node* node);
bool isInHand(const vel::Node* node);
void markInHand(vel::Node* node, bool inHand);

// How the tools that a tray or a close-up's panel offers one at a time show where they are. By
// opacity (the default) a tool may be picked at 255 and its tag says only whether it is in hand
// (1) or not (0). By tag a tool may be picked while its tag is 10; it is 1 in hand and 10 again
// when it is put back, 0 while it waits for its turn and once its task is over.
struct ToolMarks {
    bool byTag = false;
    // By opacity, a tool marked loaded (253: a scoop's load in it) may be picked as well.
    bool takesLoaded = false;

    // The tool may be picked: at 255 (or loaded, with `takesLoaded`), or tagged 10.
    bool ready(const vel::Node* tool) const;
    // Waiting for its turn: tag 0, and by opacity dimmed (150).
    void markWaiting(vel::Node* tool) const;
    // Its turn: tag 10, or opacity 255.
    void markReady(vel::Node* tool) const;
    // Busy for a while (sliding in, or away on a trip of its own): tag 0, and by opacity 254.
    void markBusy(vel::Node* tool) const;
    // In hand: tag 1.
    void markHeld(vel::Node* tool) const;
    // Put back before its task is over: tag 10, or 0.
    void markPutBack(vel::Node* tool) const;
    // Its task is over: tag 0, and by opacity `dimmed` (the tray's 254, a panel's 150).
    void markDone(vel::Node* tool, std::uint8_t dimmed) const;
    // Used up (fitted into something): tag 0 and opacity 0, either way.
    void markUsedUp(vel::Node* tool) const;
    // Loaded (a scoop carrying its load): by opacity 253; by tag, nothing changes.
    void markLoaded(vel::Node* tool) const;
};

}  // namespace common
