// Level 1, the bedroom: the child straightens four pictures, carries seven floor items into a
// bucket and seven pieces of junk into a dustbin, puts five things in their places, closes the
// drawer, repairs the mirror and the wall in two jigsaws, dusts three cobwebs and mops the floor.
//
// The layer builds every node at creation; nodes not yet needed wait at the parking point, off
// the screen, at scale 0 or hidden. Only actions and the two jigsaw popups are made during play.
// The fields are public so that tests can read the level's state.
#pragma once

#include <array>
#include <string>

#include "common/ArrowPool.hpp"
#include "common/DragState.hpp"
#include "common/Jigsaw.hpp"
#include "common/Praise.hpp"
#include "common/ProgressBar.hpp"
#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Scene.hpp"

class SettingPanel;

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

class Phase_1 : public vel::Layer {
public:
    // Stage values, in the order of play.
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

    static vel::Scene* createScene();

    Phase_1() = default;
    bool init() override;

    bool onTouchBegan(vel::Touch* touch);
    void onTouchMoved(vel::Touch* touch);
    void onTouchEnded(vel::Touch* touch);
    void onKeyReleased(vel::KeyCode key);

    // The praise voice-over (the bedroom's ladder).
    void play_vocal();
    // Item bursts: "buildingFixed.plist" for things put right, "ToolCompleteParticle.plist" for
    // cleaned dirt, both with "particle 1.mp3".
    void ToolComplete_Par(vel::Vec2 at);
    void ToolComplete_Par2(vel::Vec2 at);
    // Run once, 0.5 s after the completion record; empty in the bedroom.
    void MenuButtonAction();
    // Arms floor item i (stage 1) or dustbin item i (stage 13): takeable, with its arrow.
    void EnableFloorObjItem(int i);

    void Create_Mirror_Jigsaw();
    void Create_Brick_Jigsaw();
    void Close_Mini2_Popup();
    void Close_Mini1_Popup();

    // ---- state -----------------------------------------------------------------------------
    int stage = kTilted;
    int counter = 0;
    common::DragState drag;
    vel::Vec2 dragHome;
    vel::Vec2 touchPoint;    // the last touch in the level layer's space
    vel::Vec2 bucketTouch;   // the same in the bucket layer's space (began and moved)
    vel::Vec2 dustbinTouch;  // the same in the dustbin layer's space (began and moved)
    vel::Vec2 popupTouch;    // the same in the open popup's space (began and moved)
    common::PraiseVoice praise;

    // ---- nodes -----------------------------------------------------------------------------
    SettingPanel* panel = nullptr;
    vel::Sprite* room = nullptr;  // also the guard node of the input lock
    common::ArrowPool arrows;     // 11 arrows; arrow 11 is the target arrow
    std::array<vel::Sprite*, 4> tilted{};
    std::array<vel::Sprite*, 3> cobwebs{};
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
    std::array<vel::Sprite*, 7> floorItems{};
    std::array<vel::Sprite*, 7> bucketItems{};
    vel::Layer* dustbinLayer = nullptr;
    vel::Sprite* dustbin = nullptr;
    vel::Sprite* dustbinFront = nullptr;
    std::array<vel::Sprite*, 7> dustbinItems{};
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

    // ---- jigsaw popups ---------------------------------------------------------------------
    struct Popup {
        bool open = false;     // from the opening until the closing animation has ended
        bool closing = false;  // the closing animation is under way
        vel::Layer* layer = nullptr;
        vel::Sprite* closeButton = nullptr;
        common::Jigsaw jigsaw;
    };
    Popup mirror;
    vel::Sprite* wholeMirror = nullptr;
    vel::Sprite* emptyMirror = nullptr;
    Popup bricks;
    vel::Sprite* bricksBackground = nullptr;

private:
    // Scene build.
    void buildRoom();
    void buildBucketAndDustbin();
    void buildTools();
    void buildEffects();

    // Touch routing.
    const Popup* openPopup() const;
    void beganInRoom(vel::Vec2 p);
    void beganInPopup(vel::Vec2 p);
    void movedInPopup(vel::Vec2 p);
    void endedInPopup();

    // Floor: tilted objects, bucket, dustbin. Both stages of seven items pick item `counter`
    // (showing `heldPicture` while held, when given), go on to the next item after a drop (false
    // after the seventh) and fly a missed item home (showing `restorePicture` again, when given).
    void tapTilted(vel::Vec2 p);
    void pickStageItem(vel::Sprite* item, vel::Vec2 touch, vel::Vec2 targetAt,
                       const std::string& heldPicture);
    bool nextStageItem();
    void missStageItem(vel::Sprite* item, const std::string& restorePicture);
    void pickFloorItem();
    void holdFloorItem();
    void missFloorItem();
    void bucketLeaves();
    void pickDustbinItem();
    void holdDustbinItem();
    void missDustbinItem();
    void dustbinLeaves();

    // Putting in order: the five carried things, the drawer, the two jigsaw taps.
    struct Thing;
    const Thing* thingOfStage() const;
    void pickThing(vel::Vec2 p);
    void holdThing(vel::Vec2 p);
    void missThing();
    void dropThing(const Thing& thing);
    void nextThing(int nextStage, vel::Sprite* next, float arrowLift);
    void tapDrawer(vel::Vec2 p);
    void tapJigsawObject(vel::Vec2 p);

    // Duster and mop.
    void pickDuster(vel::Vec2 p);
    void rubCobwebs(vel::Vec2 p);
    void releaseDuster();
    void dusterDone();
    void mopArrives();
    void pickMop(vel::Vec2 p);
    void rubFloor(vel::Vec2 p);
    void releaseMop();
    void mopDone();
    void levelEnd();

    // Jigsaws.
    void mirrorComplete();
    void bricksComplete();
    void closePopup(Popup& popup);
};
