// The hard disk close-up (popup type 5, stage 9): the towel wipes the cover, the screwdriver takes
// its six screws out into the screw plate, the cover is set aside, the five inner screws come out
// too, six old parts go into the popup dustbin, the towel wipes the inside and the brush scrubs
// it, six new parts go into their places one after another, the status light blinks and comes on
// (the platter spins, the head arm swings), the inner screws go back, the cover goes back, and its
// screws. The close shows the room's hard disk repaired and leads to stage 10.
#pragma once

#include <array>

#include "PopupContent.hpp"
#include "Screwdriver.hpp"

namespace office {

inline constexpr int kHardDiskPartCount = 6;
inline constexpr int kUpScrewCount = 6;
inline constexpr int kBackScrewCount = 5;

// The hard disk close-up's nodes and pieces: its own, read by the level's tests through parts().
struct HardDiskParts {
    vel::Sprite* base = nullptr;
    std::array<vel::Sprite*, 3> dirts{};  // brushed (step 7), wiped (step 6), wiped (step 1)
    std::array<vel::Sprite*, kHardDiskPartCount> diskParts{};  // 4 the platter, 5 the head arm
    std::array<vel::Sprite*, kBackScrewCount> backScrews{};
    vel::Sprite* light = nullptr;
    vel::Sprite* cover = nullptr;
    std::array<vel::Sprite*, kUpScrewCount> upScrews{};
    vel::Sprite* screwPlate = nullptr;
    // 1 to 6 the cover's screws, 7 to 11 the inner ones, as they lie in the plate.
    std::array<vel::Sprite*, kUpScrewCount + kBackScrewCount> plateScrews{};
    PopupCover coverPiece;
    Screwdriver driver;
};

class HardDiskPopup : public PopupContent, private HardDiskParts {
public:
    enum Tool : int { kTowel = 1, kScrewdriver, kBrush, kFirstPart };
    // The screwdriver's kinds of screws, as its spec lists them.
    enum Kind : int { kCoverScrews = 0, kInnerScrews = 1 };

    explicit HardDiskPopup(OfficeView& level) : PopupContent(level, kHardDiskPopup) {}
    void define() override;

    const HardDiskParts& parts() const { return *this; }
    // Where new part k goes, where each screw stands and where the screwdriver turns it (design
    // points of the popup).
    static vel::Vec2 partHome(int k);
    static vel::Vec2 upScrewAt(int k);
    static vel::Vec2 backScrewAt(int k);

private:
    void build(vel::Layer* layer);
    void setUpDriver(vel::Layer* layer);
    void dragged(int t);
    void lightComesOn();
};

}  // namespace office
