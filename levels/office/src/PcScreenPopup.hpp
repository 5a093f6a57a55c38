// The PC screen close-up (popup type 8, stage 14), opened by the monitor's tap over its own
// full-screen picture: the towel wipes the screen, the power button starts the PC (its light
// blinks, a boot picture fades in, the lock screen unrolls), the ten keys that light one after
// another are pressed (a dot in the field for each), the screen unlocks on a random wallpaper,
// the wallpaper button changes it (and brings the Done button), and Done ends it: the room's
// monitor shows the chosen wallpaper and the level ends.
#pragma once

#include <array>

#include "PopupContent.hpp"
#include "common/TapTarget.hpp"

namespace office {

inline constexpr int kPcKeyCount = 10;
inline constexpr int kWallpaperCount = 18;

// The PC screen close-up's nodes, pieces and counters: its own, read by the level's tests through
// parts().
struct PcScreenParts {
    vel::Sprite* cpu = nullptr;
    vel::Sprite* powerButton = nullptr;
    vel::Sprite* screen = nullptr;
    vel::Sprite* wallpaper = nullptr;
    vel::Sprite* wallpaperOverlay = nullptr;
    vel::Sprite* wallpaperButton = nullptr;
    vel::Sprite* passwordScreen = nullptr;
    vel::Sprite* passwordPanel = nullptr;
    vel::Sprite* passwordField = nullptr;
    vel::Sprite* passwordHint = nullptr;
    std::array<vel::Sprite*, kPcKeyCount> dots{};
    vel::Sprite* screenDirt = nullptr;
    vel::Sprite* keyboard = nullptr;
    std::array<vel::Sprite*, kPcKeyCount> keys{};
    vel::Sprite* mouse = nullptr;
    common::TapTarget powerTap;
    common::TapTarget keyTap;
    common::TapTarget wallpaperTap;
    common::TapTarget doneTap;  // the level's Done button
    int keyIndex = 0;           // the key to press next (1 to 10; 0 before and after)
    int wallpaperNumber = 0;    // the wallpaper the button shows (1 to 18; 0 before its first)
};

class PcScreenPopup : public PopupContent, private PcScreenParts {
public:
    enum Tool : int { kTowel = 1 };

    explicit PcScreenPopup(OfficeView& level) : PopupContent(level, kPcPopup) {}
    void define() override;

    const PcScreenParts& parts() const { return *this; }
    // Where key n stands (a design point of the popup).
    static vel::Vec2 keyAt(int n);

private:
    void build(vel::Layer* layer);
    void setUpTaps(vel::Layer* layer);
    void lightKey();
    void boot();
    void unlock();
    void pressKey(int n);
    void nextWallpaper();
    void done();
};

}  // namespace office
