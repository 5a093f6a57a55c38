// Level 1, the bedroom: the child straightens four pictures, carries seven floor items into a
// bucket and seven pieces of junk into a dustbin, puts five things in their places, closes the
// drawer, repairs the mirror and the wall in two jigsaws, dusts three cobwebs and mops the floor.
//
// The layer builds every node at creation; nodes not yet needed wait at the parking point, off
// the screen, at scale 0 or hidden. Only actions and the two jigsaw popups are made during play.
// The stage says which pieces a touch goes to (the routing table in src/Build.cpp). Its nodes,
// counters and touch pieces are its own (bedroom::Parts), read by its tests through parts().
#pragma once

#include <array>
#include <memory>

#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/Carry.hpp"
#include "common/ProgressBar.hpp"
#include "common/RubTools.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "phase_frame/PhaseLevel.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace bedroom {

class JigsawCloseUp;

// The stages, in the order of play (their numbers are the game's), by which touches are routed.
enum Stage : int {
    kTilted = 0,  // also the pause between the duster and the mop
    kBucketComing = 12,
    kFloorItems = 1,
    kBinComing = 50,
    kDustbinItems = 13,
    kPillow = 2,
    kPhone = 4,
    kBedsheet = 3,
    kBook = 5,
    kToy = 16,
    kDrawer = 11,
    kMirror = 6,
    kWall = 7,
    kDuster = 8,
    kMop = 9,
    kDone = 10,
};

inline constexpr int kTiltedCount = 4;
// Seven floor items go into the bucket, then seven pieces of junk into the dustbin.
inline constexpr int kItemCount = 7;
inline constexpr int kCobwebCount = 3;
// The level's arrows: the first ones point at what is to be done, the last one, the target arrow,
// at where a carried thing goes.
inline constexpr int kArrowCount = 11;
inline constexpr int kTargetArrow = kArrowCount;
// The progress bar slides in by this much for the duster and out again after the mop.
inline constexpr float kBarSlide = 500.0f;
// The mop's frames, 1 to 8: the first is its picture at rest.

// The bedroom's nodes, counters and touch pieces: the level's own, read by its tests through
// parts().
struct Parts {
    // ---- state -----------------------------------------------------------------------------
    int stage = kTilted;
    // The pictures straightened so far; then, in stages 1 and 13, the number of the item armed.
    int counter = 0;

    // ---- nodes -----------------------------------------------------------------------------
    vel::Sprite* room = nullptr;  // also the guard node of the input lock
    common::ArrowPool arrows;     // kArrowCount, the last the target arrow
    std::array<vel::Sprite*, kTiltedCount> tilted{};
    std::array<vel::Sprite*, kCobwebCount> cobwebs{};
    vel::Sprite* floorDust = nullptr;
    vel::Sprite* brokenGlass = nullptr;
    vel::Sprite* wallHole = nullptr;
    vel::Sprite* drawer = nullptr;
    vel::Sprite* pillow = nullptr;
    vel::Sprite* pillowInHand = nullptr;
    vel::Sprite* phone = nullptr;
    vel::Sprite* phoneStand = nullptr;
    vel::Sprite* bedsheet = nullptr;
    vel::Sprite* spreadBedsheet = nullptr;
    vel::Sprite* book = nullptr;
    vel::Sprite* shelfBook = nullptr;
    vel::Sprite* toy = nullptr;
    vel::Sprite* placedToy = nullptr;
    vel::Layer* bucketLayer = nullptr;
    vel::Sprite* bucket = nullptr;
    vel::Sprite* bucketFront = nullptr;
    std::array<vel::Sprite*, kItemCount> floorItems{};
    std::array<vel::Sprite*, kItemCount> bucketItems{};
    vel::Layer* dustbinLayer = nullptr;
    vel::Sprite* dustbin = nullptr;
    vel::Sprite* dustbinFront = nullptr;
    std::array<vel::Sprite*, kItemCount> dustbinItems{};
    vel::Sprite* duster = nullptr;
    vel::Sprite* mop = nullptr;
    vel::Sprite* hitNode = nullptr;
    common::ProgressBar bar;
    vel::ParticleSystem* star = nullptr;
    vel::ParticleSystem* shower = nullptr;
    vel::ParticleSystem* buildingBurst = nullptr;
    vel::ParticleSystem* toolBurst = nullptr;
    vel::ParticleSystem* colourStars = nullptr;
    vel::ParticleSystem* dustParticles = nullptr;

    // ---- touch pieces ----------------------------------------------------------------------
    common::TapTarget tiltedTaps;      // stage 0
    common::CarriedItems bucketCarry;  // stage 1, the armed floor item
    common::CarriedItems binCarry;     // stage 13, the armed dustbin item
    common::CarriedItems things;       // stages 2, 4, 3, 5, 16: pillow, phone, bedsheet, book, toy
    common::TapTarget drawerTap;       // stage 11
    common::TapTarget jigsawTaps;      // stages 6 and 7: the broken glass, the wall hole
    common::RubTools tools;            // stages 8 and 9: the duster (1) and the mop (2)
    common::Throttle rubSound;         // "Web_Clean.mp3", on the level layer
    common::Throttle mopFrames;        // the mop's frame animation
    std::unique_ptr<JigsawCloseUp> mirror;
    std::unique_ptr<JigsawCloseUp> bricks;
};

}  // namespace bedroom

class Phase_1 : public phase::PhaseLevel, private bedroom::Parts {
public:
    // The stages under the level's name too.
    using enum bedroom::Stage;

    static vel::Scene* createScene();

    Phase_1();
    ~Phase_1() override;
    bool init() override;

    // The praise voice-over (the kit's half-amazing ladder).
    void play_vocal();
    // Item bursts at `at`, both with "particle 1.mp3": "buildingFixed.plist" for things put
    // right, "ToolCompleteParticle.plist" for cleaned dirt.
    void ToolComplete_Par(vel::Vec2 at);
    void ToolComplete_Par2(vel::Vec2 at);
    // Run once, 0.5 s after the completion record; empty in the bedroom.
    void MenuButtonAction() override;
    // Arms floor item i (stage 1) or dustbin item i (stage 13): takeable, with its arrow.
    void EnableFloorObjItem(int i);

    // The jigsaws' close-ups opened (the mirror's, popup 2, and the bricks', popup 1), and
    // closed the fly-away way.
    void Create_Mirror_Jigsaw();
    void Create_Brick_Jigsaw();
    void Close_Mini2_Popup();
    void Close_Mini1_Popup();

    // The hand of the stage in play: the floor items', the junk's, the things' or the tools'.
    const common::DragState& drag() const;

    // The level's own state, read-only: what its tests read.
    const bedroom::Parts& parts() const { return *this; }

private:
    friend class bedroom::JigsawCloseUp;

    // Touches are routed by the stage.
    int touchStage() const override { return stage; }

    // Scene build.
    void buildRoom();
    void buildBucketAndDustbin();
    void buildToolsAndEffects();
    void routeTouches();

    // Floor: tilted objects, bucket, dustbin.
    void setUpFloor();
    void tapTilted(int k);
    void dropInBucket(int c);
    void dropInDustbin(int c);
    void nextStageItem(void (Phase_1::*leave)());
    void bucketLeaves();
    void dustbinLeaves();

    // Putting in order: the five carried things, the drawer, the two jigsaw taps.
    void setUpThings();
    // Thing k's stage: it may be taken, and arrow 1 points at it.
    void armThing(int k);
    // Thing k lands on its place as its row says, then `thingPlaced`.
    void dropThing(int k);
    // The hand is free; the next thing is armed, or after the last the drawer's turn comes.
    void thingPlaced(int k);
    void tapDrawer();
    // The broken glass (stage 6) or the wall hole (7) tapped: its jigsaw opens.
    void tapJigsawObject();
    // Arrow 1 over a jigsaw's object: the wall hole once the mirror is mended, or the object of
    // an abandoned jigsaw again.
    void showJigsawArrow(vel::Sprite* object);
    // The end of the mirror's jigsaw (the wall's turn) and of the bricks' (the duster's turn).
    void mirrorMended();
    void wallMended();

    // Duster and mop: each comes in with its arrows over its dirt, and goes when its dirt is
    // clean.
    void setUpTools();
    void dusterArrives();
    void dusterDone();
    void mopArrives();
    void mopDone();
};
