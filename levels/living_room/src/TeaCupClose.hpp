// The tea-cup close-up: a layer over the room (z 20, under the rings and the panel) that pops in
// over its dimmer when the cup is tapped. A towel slides in and wipes two dirty spots off the cup
// (stage 4); then the piece panel grows and five pieces pop into its tray, to be dragged into their
// places on the cup, each judged where the finger lifts (stage 5). The fifth piece starts the end
// chain: the close-up fades and slides away (it stays, off-screen), the room's cup shows mended,
// and the level ends.
#pragma once

#include <array>

#include "common/CloseUp.hpp"
#include "common/Jigsaw.hpp"
#include "view_frame/ToolTray.hpp"

class LivingRoomCleanView;

namespace vel {
class Sprite;
}

namespace living_room {

inline constexpr int kPieceCount = 5;    // the jigsaw's pieces
inline constexpr int kCupDirtCount = 2;  // the spots the towel wipes off the cup

// The close-up's nodes and pieces: its own, read by the level's tests through parts().
struct TeaCupParts {
    vel::Sprite* background = nullptr;
    vel::Sprite* crack = nullptr;                     // fades once the jigsaw is done
    std::array<vel::Sprite*, kPieceCount> targets{};  // the pieces' places, shown once placed
    std::array<vel::Sprite*, kCupDirtCount> dirts{};
    vel::Sprite* piecePanel = nullptr;  // grows under the tray pieces at the jigsaw's stage
    std::array<vel::Sprite*, kPieceCount> trayPieces{};
    std::array<vel::Sprite*, kPieceCount> copies{};  // what the finger drags, parked meanwhile
    vel::Sprite* frameSprite = nullptr;              // the close-up's own frame picture
    vel::Sprite* towel = nullptr;

    view::ToolTray towelTray;  // the towel, tool 1 of a tray of its own
    common::Jigsaw jigsaw;
};

class TeaCupClose : public common::CloseUp, private TeaCupParts {
public:
    explicit TeaCupClose(LivingRoomCleanView& level) : level_(level) {}

    // `TeaCupPopup`: builds the close-up and starts its opening.
    void build();
    // The jigsaw stage's block: the piece panel grows, then the tray's pieces pop in.
    void trayComes();

    const TeaCupParts& parts() const { return *this; }

private:
    void buildNodes(vel::Node* popup);
    bool popsIn(const vel::Node* child) const override;
    void setUpTowel(vel::Node* popup);
    void setUpJigsaw(vel::Node* popup);
    void placed(int k);
    void endChain();

    LivingRoomCleanView& level_;
};

}  // namespace living_room
