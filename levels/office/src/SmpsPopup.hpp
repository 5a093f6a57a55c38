// The power supply close-up (popup type 6, stage 10): the towel wipes it, the brush scrubs it, the
// switch and the gear are tapped off, two old parts go into the popup dustbin, the spray fills two
// oil drops over two stains and the sponge wipes drops and stains off, three new parts go into
// their places one after another, and the gear and the switch are tapped on again: the new fan
// spins. The close sets the room's power supply running and leads to stage 11.
#pragma once

#include <array>

#include "PopupContent.hpp"
#include "common/TapTarget.hpp"

namespace office {

inline constexpr int kSmpsPartCount = 3;

// The power supply close-up's nodes and pieces: its own, read by the level's tests through
// parts().
struct SmpsParts {
    vel::Sprite* base = nullptr;
    vel::Sprite* powerSwitch = nullptr;
    vel::Sprite* gear = nullptr;
    std::array<vel::Sprite*, kSmpsPartCount> smpsParts{};  // 1, 2 old then new; 3 new
    std::array<vel::Sprite*, 2> oilDrops{};
    // 1, 2 the stains under the drops; 3 the towel's dirt; 4 the brush's.
    std::array<vel::Sprite*, 4> dirts{};
    common::TapTarget switchTap;
    common::TapTarget gearTap;
};

class SmpsPopup : public PopupContent, private SmpsParts {
public:
    enum Tool : int { kTowel = 1, kBrush, kSpray, kSponge, kFirstPart };

    explicit SmpsPopup(OfficeView& level) : PopupContent(level, kSmpsPopup) {}
    void define() override;

    const SmpsParts& parts() const { return *this; }
    // Where new part k goes (a design point of the popup).
    static vel::Vec2 partSlot(int k);

private:
    void build(vel::Layer* layer);
    void setUpTaps(vel::Layer* layer);
    void dragged(int t);
    void tapped(vel::Sprite* node, const char* sound, const char* picture, int next);
};

}  // namespace office
