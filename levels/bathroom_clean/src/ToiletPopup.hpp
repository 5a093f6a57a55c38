// The toilet cleaning popup: the bowl close up with five germs wandering on it; a tap on one opens
// the germ panel, where five more germs must be tapped dead; then three tools that scratch dirt off
// the level's erase canvas (ToiletTools.cpp, ToiletCanvas.cpp) and the pump, pulled three times,
// whose end is the popup's finish. Its close button abandons everything: back in the room, the
// toilet starts again from its jigsaw.
#pragma once

#include <array>
#include <span>

#include "common/CloseUp.hpp"
#include "common/EraseCanvas.hpp"
#include "common/HintHand.hpp"
#include "common/RubTools.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"

class Phase_3;

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace bathroom_clean {

class ToiletPopup;

// The germs on the toilet, and as many on the germ panel.
inline constexpr int kGermCount = 5;
// The erase canvas's checkpoints over the bowl: all of them touched end a tool's task.
inline constexpr int kCheckpointCount = 20;
// Checkpoint set 1 (tool 1) or 2 (tools 2 and 3), in the popup's space.
std::span<const vel::Vec2> toiletCheckpointSet(int set);

// The germ panel's germs and their taps: its own, read by the tests through parts().
struct GermPanelParts {
    std::array<vel::Sprite*, kGermCount> germs{};
    common::TapTarget germTaps;
};

// The germ panel, a popup inside the toilet popup: five germs to tap dead; its fifth kill is its
// finish, its close button its abandon.
class GermPanel : public common::CloseUp, private GermPanelParts {
public:
    GermPanel(Phase_3& level, ToiletPopup& toilet) : level_(level), toilet_(toilet) {}
    // Builds and opens the panel (`Create_Germs_Popup`).
    void build();
    // Each panel germ's frames and path for ever (`PanelGermsActions`).
    void germsActions();

    const GermPanelParts& parts() const { return *this; }

protected:
    void abandoned() override;
    void forget() override { germs.fill(nullptr); }

private:
    void kill(int k);

    Phase_3& level_;
    ToiletPopup& toilet_;
};

// The pump's handle: grabbed by a touch (once the pump stands in the bowl), pulled down by the
// move.
class PumpHandle : public common::TouchPiece {
public:
    explicit PumpHandle(ToiletPopup& toilet) : toilet_(toilet) {}
    bool began(const common::Finger& finger) override;
    void moved(const common::Finger& finger) override;
    void ended(const common::Finger& finger) override;
    bool holding() const override;

private:
    ToiletPopup& toilet_;
};

// The toilet popup's nodes, pieces and counters: its own, read by the tests through parts().
struct ToiletPopupParts {
    ToiletPopupParts(Phase_3& level, ToiletPopup& toilet) : germPanel(level, toilet) {}

    int kills = 0;      // the germ panel's germs tapped dead
    int grabState = 0;  // the pump handle: 0 free, 1 held, 2 pull done
    int pullCount = 0;
    bool pumpPlaced = false;
    vel::Vec2 grabPoint;
    unsigned pumpSoundId = 0;
    GermPanel germPanel;
    std::array<vel::Sprite*, kGermCount> germs{};
    std::array<vel::Sprite*, 4> tools{};        // children of the level layer
    vel::ParticleSystem* greenDrops = nullptr;  // a child of the level layer
    vel::Sprite* pump = nullptr;
    common::HintHand hand;
    vel::Sprite* water1 = nullptr;
    vel::Sprite* water2 = nullptr;
    vel::Sprite* dirtLayer = nullptr;
    vel::Sprite* yellowDirt = nullptr;
    vel::Sprite* liquid = nullptr;
    common::Checkpoints checkpoints;
    vel::Vec2 stampPoint;  // the current stroke point, in the popup's space
    common::TapTarget germTaps;
    common::RubTools toolSet;  // the brush, the liquid, the scrubber and the pump
};

class ToiletPopup : public common::CloseUp, private ToiletPopupParts {
public:
    // The popup's phases.
    enum Phase : int { kPhaseGerms = 0, kPhaseGermPanel = 1, kPhaseTools = 2 };

    explicit ToiletPopup(Phase_3& level);

    // Builds and opens the popup (`Create_Toilet_Popup`).
    void build();
    // Each toilet germ's frames and wander for ever (`GermsActions`).
    void germsActions();
    // The germ panel opened (`Create_Germs_Popup`), its germs set going (`PanelGermsActions`),
    // closed (`Close_Germs_Popup`).
    void openGermPanel();
    void germPanelActions() { germPanel.germsActions(); }
    void closeGermPanel() { germPanel.close(); }
    // The erase canvas's snapshot of the popup for the tool in hand (`Visit_Toilet_Dirt`).
    void visitDirt();
    // The checkpoints moved onto set 1 or 2 (toiletCheckpointSet), their marks kept.
    void placeCheckpoints(int set);
    // The brush's rub sound (tool 1's) waits `seconds` before it may start.
    void holdRubSound(float seconds);

    const ToiletPopupParts& parts() const { return *this; }

protected:
    void closeTapped() override;
    void abandoned() override;
    void forget() override;

private:
    friend class GermPanel;
    friend class PumpHandle;
    // The pump, tool 4, as it stands in the bowl (its handle up).
    static constexpr const char* kPumpPicture = "ph3_mini2_use_tool_4.png";

    // Tool k's waiting place, 1024 right of where it slides in to.
    static vel::Vec2 toolWaitingAt(int k);
    void buildTools();
    void removeTools();
    void tapGerm();

    // The tools (ToiletTools.cpp).
    void setUpToolSet();
    void pickTool(int k);
    void dragTool(int k, const common::Finger& finger);
    void placePump();
    void pullPump(vel::Vec2 p);
    void pumpDone();

    // The erase canvas (ToiletCanvas.cpp).
    vel::Rect hitBox() const;
    void startStroke();
    void stampAndCount(const common::Finger& finger);
    void toolDone();

    Phase_3& level_;
    PumpHandle pumpHandle{*this};
    std::array<common::Throttle, 3> rubSounds;  // tools 1 to 3, all on the level layer
    common::Throttle brushFrames;               // tool 1's frames, on the hit node
};

}  // namespace bathroom_clean
