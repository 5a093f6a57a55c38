// The word-card close-up of stage 4, in the view levels' frame pictures: the kid's picture, four
// empty shapes in a row and, in the side panel, four word cards that spread into their slots (in
// the level's shuffled word order). Card i placed on shape i fills the shape with the card's word;
// a card let go anywhere else is back in its slot at once. When all four are placed the shapes
// wiggle, and 3 s later the close-up shrinks away, the kid in the room changes picture and the
// stage moves on (its `ToolCome` 2 s later). The layer stays in the level at scale 0.
#pragma once

#include <array>

#include "common/Carry.hpp"
#include "common/CloseUp.hpp"
#include "drawing_room/DrawingRoomView.hpp"

namespace vel {
class Sprite;
}

namespace drawing_room {

// The word cards' nodes and their carry: the close-up's own, read by the tests through parts().
struct CardParts {
    vel::Sprite* kidPicture = nullptr;
    std::array<vel::Sprite*, kCardCount> shapes{};  // shape i at index i
    std::array<vel::Sprite*, kCardCount> cards{};   // card i at index i
    common::CarriedItems carry;
};

class WordCards : public common::CloseUp, private CardParts {
public:
    explicit WordCards(DrawingRoomView& level) : level_(level) {}

    // `create_KidsPopup`: builds the close-up and starts its opening.
    void build();

    // Where card i rests (its slot by the word order).
    vel::Vec2 slotOf(int i) const;
    int placed() const;

    const CardParts& parts() const { return *this; }

private:
    void setUpCarry();
    void place(int i);
    void closeCards();
    void handOver() override;

    DrawingRoomView& level_;
};

}  // namespace drawing_room
