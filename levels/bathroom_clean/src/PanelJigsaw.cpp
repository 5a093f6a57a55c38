/*
 * Carries the steps that the jigsaw close-ups have in common, in a fixed order. A subclass calls
 * openJigsaw, adds its nodes and piecePanel_ to the popup it gets back, then calls startJigsaw;
 * its completed() swaps in the mended picture and calls completeAt.
 */
#include "PanelJigsaw.hpp"

#include "bathroom_clean/Phase_3.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace bathroom_clean {

namespace {

constexpr float kCompleteLock = 2.5f;

}  // namespace

const common::JigsawPiece& PanelJigsaw::piece(int k) const {
    return jigsaw_.piece(k);
}

vel::Layer* PanelJigsaw::openJigsaw(const common::CloseUpSpec& spec, float floorY,
                                    TouchPiece& after) {
    vel::Layer* popup = open(&level_, spec);
    lendArrows(&level_.arrows);
    jigsaw_.setSpace(popup, floorY);
    // The extra touch piece is passed by address, so it has to outlive this call; the bathtub
    // keeps its own as a member.
    routes.otherwise({&jigsaw_, closeButtonPiece(), &after});
    return popup;
}

void PanelJigsaw::startJigsaw(std::vector<common::JigsawPiece> pieces) {
    // Starting afresh also drops a piece left in hand by an earlier abandon.
    jigsaw_.begin(std::move(pieces), common::burstRules(&level_, level_.spaBurst,
                                                        {.hopHeight = 60.0f,
                                                         .spin = 720.0f,
                                                         .hopSeconds = 0.4f,
                                                         .grow = 1.2f,
                                                         .growSeconds = 0.4f,
                                                         .shrinkSeconds = 0.3f},
                                                        0.5f));
    // These two hooks are overwritten at every start; onSnap is left to the subclass.
    jigsaw_.onPlaced = [this] { level_.play_vocal(); };
    jigsaw_.onComplete = [this] { completed(); };
    common::slideTrayIn(piecePanel_, jigsaw_, {});
}

void PanelJigsaw::completeAt(vel::Vec2 burstAt, std::function<void()> then) {
    common::lockInput(level_.background, kCompleteLock);
    // Pieces count from 1. The mended picture now shows the whole, so the separate pieces on top
    // of it go.
    for (int k = 1; k <= jigsaw_.count(); ++k) jigsaw_.piece(k).slot->setVisible(false);
    common::burstAt(level_.colourStars, burstAt, common::asset::kPuzzleSuccess);
    common::slidePanelAway(piecePanel_, {}, std::move(then));
}

}  // namespace bathroom_clean
