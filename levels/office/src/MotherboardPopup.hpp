// The motherboard close-up (popup type 7, stage 11): the towel wipes one patch of dust, the brush
// scrubs another, three dirty parts go into the popup dustbin, and four new parts go into their
// places one after another. The board's fan spins, and the close sets the room's motherboard
// running and leads to stage 12.
#pragma once

#include <array>

#include "PopupContent.hpp"

namespace office {

inline constexpr int kBoardPartCount = 4;

// The motherboard close-up's nodes: its own, read by the level's tests through parts().
struct MotherboardParts {
    vel::Sprite* board = nullptr;
    std::array<vel::Sprite*, kBoardPartCount> boardParts{};  // 1 to 3 dirty, then the new ones
    vel::Sprite* partCover = nullptr;
    vel::Sprite* fan = nullptr;           // a child of part 3, behind it
    std::array<vel::Sprite*, 2> dusts{};  // the brush's, the towel's
};

class MotherboardPopup : public PopupContent, private MotherboardParts {
public:
    enum Tool : int { kTowel = 1, kBrush, kFirstPart };

    explicit MotherboardPopup(OfficeView& level) : PopupContent(level, kMotherboardPopup) {}
    void define() override;

    const MotherboardParts& parts() const { return *this; }
    // Where part k goes (a design point of the popup).
    static vel::Vec2 partHome(int k);

private:
    void build(vel::Layer* layer);
    void dragged(int t);
};

}  // namespace office
