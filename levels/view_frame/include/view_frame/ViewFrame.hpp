// The view levels' frame: what levels 8 to 17 build the same way and share while they play. A
// level keeps one ViewFrame and configures it with its values (a FrameSpec); the frame makes the
// background, the panel, the particles, the rings, the arrow and the hit node, runs the stage
// switch, reads the touches, and holds the praise voice-over, the item burst and the level end.
// The level's layer class (view_frame/ViewLevel.hpp) holds it and hands it every touch.
//
//   bool LivingRoomCleanView::init() {
//       if (!openFrame(kFrame)) return false;  // the layer, then the frame up to the background
//       buildRoom();                      // the level's own objects (node tables)
//       frame.addIndicators();            // particles, rings, arrow
//       buildCanvas(); setUpPieces();     // the level's pieces on the frame's parts
//       finishFrame();               // first ToolCome, layer scale, strip, listeners
//       return true;
//   }
#pragma once

#include <vector>

#include "common/LevelBase.hpp"
#include "vel/Fwd.hpp"
#include "vel/Math.hpp"
#include "view_frame/Rings.hpp"
#include "view_frame/StageSwitch.hpp"

class SettingPanel;

namespace view {

// The parameters each view level gives its frame.
struct FrameSpec {
    // Analytics screen name, event and item id; the panel's z and x (-shift x `I5_Width`); the
    // level's log tag.
    common::LevelSpec level;
    int levelNumber = 0;           // of the completion record
    bool panelAcross = true;       // the panel's x scale is `CustomScaleX` (else left at 1)
    float wideLayerScaleX = 1.0f;  // the whole layer's x scale on the wide layout (0.8, say)
    const char* background = nullptr;
    float backgroundDelay = 1.0f;  // the background's delay at creation (0: none)
    float firstToolCome = 1.5f;    // the first `ToolCome` after this (0: at once)
    // Rings, the arrow (flipped, pulsing; hidden until a junk item is picked) and the hit node.
    int rings = 8;
    float ringScale = 0.8f;
    int ringZ = 50;
    vel::Vec2 arrowAt{120.0f, 228.0f};  // over the dustbin at its rest place
    int arrowZ = 10;
    // The arrow at `arrowScale` x the uniform design scale, pulsing for ever between the absolute
    // scales `arrowPulseLow` and `arrowPulseHigh` (0.5 s each way, 30 down and back up).
    float arrowScale = 1.0f;
    float arrowPulseLow = 0.7f;
    float arrowPulseHigh = 1.0f;
    int hitNodeZ = -20;
    // The level's finger floor: a move's y is raised to this in every piece's space (0: none;
    // pieces with a floor of their own, a tool's or a dustbin item's, keep theirs).
    float fingerFloor = 0.0f;
    // The particles: the item burst, the level-end shower and the dust puff. (A sub-scene, whose
    // `level.subScene` is set, writes no completion record: its end is its own.)
    int burstZ = 30;
    int showerZ = 30;
    int dustZ = 9;
    // The input lock on the background: none, on touch began only, or on every handler.
    enum class Lock : unsigned char { None, Began, Every };
    Lock lock = Lock::None;
    // "DDBlack_Part.png" hung below the frame's bottom edge at this z (negative: none).
    int blackStripZ = -1;
};

class ViewFrame {
public:
    // Creation, once the level is open (its panel made): the panel's x scale, the background
    // with its first delay, the hit node (hidden, parked), the touches' rules and the level end.
    void open(common::LevelBase* level, const FrameSpec& spec);
    // After the level's objects: the particles, the rings and the arrow.
    void addIndicators();
    // Last, once the level's pieces are set up: the first `ToolCome` scheduled (or run at once),
    // the whole layer's x scale on the wide layout and the black strip.
    void finish();

    // `Random_Vocal`: the praise voice-over, drawn evenly, the last one stopped first.
    void Random_Vocal();
    // The item burst at `at` with "PARTICLE1.mp3".
    void burstAt(vel::Vec2 at);
    // `Tool_Complete_Particle`: the level end when `final` (once per visit), else the burst.
    void Tool_Complete_Particle(vel::Vec2 at, bool final);

    // Where `node` stands in the level layer's space (taken through world space when it stands
    // in another layer: a close-up's).
    vel::Vec2 levelPoint(const vel::Node* node) const;
    // A target cleaned away: the item burst at it, then it is parked.
    void cleanAway(vel::Sprite* target);
    // Ring j over target j (1-based), after `delay`, for every target that is not clean.
    void ringsOver(const std::vector<vel::Sprite*>& targets, float delay) const;

    const FrameSpec& spec() const { return spec_; }
    common::LevelBase* level() const { return level_; }

    vel::Sprite* background = nullptr;  // also a node of the sound throttles (and the lock)
    StageSwitch stages;
    Rings rings;
    vel::Sprite* arrow = nullptr;
    vel::Sprite* hitNode = nullptr;
    vel::ParticleSystem* burst = nullptr;
    vel::ParticleSystem* shower = nullptr;
    vel::ParticleSystem* dust = nullptr;

private:
    common::LevelBase* level_ = nullptr;
    FrameSpec spec_;
};

}  // namespace view
