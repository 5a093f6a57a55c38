// The graphics card close-up (popup type 4, stage 8): the card's cover is lifted off onto the
// arrow, the two old fans go into the popup dustbin, the towel wipes the board and the brush
// scrubs it, two new fans go onto their blinking rings one after the other, the cover goes back
// and a second towel wipes it. The new fans spin, and the close sets the room's card running and
// leads to stage 9.
#pragma once

#include <array>

#include "PopupContent.hpp"

namespace office {

// The graphics card close-up's nodes and pieces: its own, read by the level's tests through
// parts().
struct GraphicsCardParts {
    vel::Sprite* base = nullptr;
    std::array<vel::Sprite*, 3> dirts{};  // the board's (towel), the cover's (towel), brush
    std::array<vel::Sprite*, 2> fans{};   // the old ones, later the new ones
    vel::Sprite* cover = nullptr;
    PopupCover coverPiece;
};

class GraphicsCardPopup : public PopupContent, private GraphicsCardParts {
public:
    enum Tool : int { kTowel = 1, kBrush, kFirstFan, kSecondFan, kCoverTowel };

    explicit GraphicsCardPopup(OfficeView& level) : PopupContent(level, kGraphicsCardPopup) {}
    void define() override;

    const GraphicsCardParts& parts() const { return *this; }
    // Where new fan k goes (a design point of the popup).
    static vel::Vec2 fanSlot(int k);

private:
    void build(vel::Layer* layer);
    void dragged(int t);
};

}  // namespace office
