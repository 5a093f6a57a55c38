// The keyboard close-up (popup type 2, stage 4): the towel wipes the keyboard, the brush scrubs
// it, the key remover pulls nine dirty keys off, and twelve new keys go into their places one
// after another. Its close shows the room's keyboard repaired and leads to stage 5.
#pragma once

#include <array>

#include "PopupContent.hpp"

namespace office {

inline constexpr int kDirtyKeyCount = 9;
inline constexpr int kNewKeyCount = 12;

// The keyboard close-up's nodes: its own, read by the level's tests through parts().
struct KeyboardParts {
    vel::Sprite* board = nullptr;
    std::array<vel::Sprite*, kNewKeyCount> keySlots{};  // the new keys in the board, once placed
    std::array<vel::Sprite*, 2> dirts{};                // the towel's and the brush's
    std::array<vel::Sprite*, kDirtyKeyCount> dirtyKeys{};
};

class KeyboardPopup : public PopupContent, private KeyboardParts {
public:
    // The panel tools: the cleaning tools, then new key n as tool kFirstKey + n - 1.
    enum Tool : int { kTowel = 1, kBrush, kKeyRemover, kFirstKey };

    explicit KeyboardPopup(OfficeView& level) : PopupContent(level, kKeyboardPopup) {}
    void define() override;

    const KeyboardParts& parts() const { return *this; }
    // Where new key n goes (a design point of the popup).
    static vel::Vec2 keyHome(int n);

private:
    void build(vel::Layer* layer);
    void dragged(int t);
};

}  // namespace office
