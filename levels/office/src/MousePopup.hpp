// The mouse close-up (popup type 1, stage 3): the towel wipes the cover, the cover is set aside,
// the towel wipes the base under it, five dirty parts go into the popup dustbin, the brush scrubs
// the base, five new parts go into their places one after another, and the cover goes back on.
// Its close shows the room's mouse repaired and leads to stage 4.
#pragma once

#include <array>

#include "PopupContent.hpp"

namespace office {

inline constexpr int kMousePartCount = 5;

// The mouse close-up's nodes and pieces: its own, read by the level's tests through parts().
struct MouseParts {
    vel::Sprite* base = nullptr;
    vel::Sprite* grime = nullptr;                            // the brush's, on the base
    std::array<vel::Sprite*, kMousePartCount> mouseParts{};  // dirty, later the new ones
    vel::Sprite* baseDirt = nullptr;                         // the towel's, under the cover
    vel::Sprite* cover = nullptr;
    vel::Sprite* coverDirt = nullptr;  // the towel's, on the cover
    PopupCover coverPiece;
};

class MousePopup : public PopupContent, private MouseParts {
public:
    // The panel tools.
    enum Tool : int { kTowel = 1, kBrush, kFirstPart };

    explicit MousePopup(OfficeView& level) : PopupContent(level, kMousePopup) {}
    void define() override;

    const MouseParts& parts() const { return *this; }

private:
    void build(vel::Layer* layer);
    void dragged(int t);
    void placePart(int t);
};

}  // namespace office
