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

vel::Layer* PanelJigsaw::openJigsaw(const common::CloseUpSpec& spec, float floorY,
                                    TouchPiece* after) {
    vel::Layer* popup = open(&level_, spec);
    lendArrows(&level_.arrows);
    jigsaw.setSpace(popup, floorY);
    if (after) {
        routes.otherwise({&jigsaw, closeButtonPiece(), after});
    } else {
        routes.otherwise({&jigsaw, closeButtonPiece()});
    }
    return popup;
}

void PanelJigsaw::startJigsaw(std::vector<common::JigsawPiece> pieces) {
    // Starting afresh also drops a piece left in hand by an earlier abandon.
    jigsaw.begin(std::move(pieces), common::burstRules(&level_, level_.spaBurst,
                                                       {.hopHeight = 60.0f,
                                                        .spin = 720.0f,
                                                        .hopSeconds = 0.4f,
                                                        .grow = 1.2f,
                                                        .growSeconds = 0.4f,
                                                        .shrinkSeconds = 0.3f},
                                                       0.5f));
    jigsaw.onPlaced = [this] { level_.play_vocal(); };
    jigsaw.onComplete = [this] { completed(); };
    common::slideTrayIn(sidePanel, jigsaw, {});
}

void PanelJigsaw::completeAt(vel::Vec2 burstAt, std::function<void()> then) {
    common::lockInput(level_.room, kCompleteLock);
    for (int k = 1; k <= jigsaw.count(); ++k) jigsaw.piece(k).slot->setVisible(false);
    common::burstAt(level_.colourStars, burstAt, common::asset::kPuzzleSuccess);
    common::slidePanelAway(sidePanel, {}, std::move(then));
}

}  // namespace bathroom_clean
