// Level 10, the drawing room: the child carries fourteen pieces of junk to the dustbin, uses four
// tools one after another (a towel, a spray, a brush and a floor dirt remover), carries six broken
// wall letters to the dustbin, drags six new letters out of an alphabet box onto their outlines,
// taps the kid (a word-card close-up: four cards onto their shapes), drags five tubes into their
// silhouettes, scatters ten numbers with a tap on the number box and puts them back in order, and
// taps the drawing on the table: a picture is chosen from a sliding strip and coloured with
// brushes, a bucket and an eraser; its Done button saves the drawing, shows it on the table and
// ends the level.
//
// The layer builds every node at creation and keeps them for the whole visit: what waits for its
// stage is parked, hidden or at opacity 254. The view frame (`frame`) runs the stage switch, the
// rings, the hit node, the praise, the bursts and the end; the stage says which pieces a touch
// goes to (the routing table in src/Build.cpp). The level's nodes, orders, counters and pieces
// are its own (`drawing_room::Parts`); its tests read them through parts().
#pragma once

#include <array>
#include <memory>

#include "common/Carry.hpp"
#include "common/TapTarget.hpp"
#include "common/Throttle.hpp"
#include "vel/Scene.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace drawing_room {

class ChoicePopup;
class ColouringPopup;
class WordCards;

// How many of each: junk items, letters (broken ones, outlines, box letters), tubes on the panel,
// silhouettes on the shelf, numbers and word cards.
inline constexpr int kJunkCount = 14;
inline constexpr int kLetterCount = 6;
inline constexpr int kTubeCount = 9;
inline constexpr int kSilhouetteCount = 5;
inline constexpr int kNumberCount = 10;
inline constexpr int kCardCount = 4;

// The drawing room's nodes, orders, counters and pieces: the level's own, read by its tests
// through parts().
struct Parts {
    // ---- the room's nodes (the frame is the level's `frame`) ----------------------------------
    vel::Sprite* kid = nullptr;
    std::array<vel::Sprite*, kSilhouetteCount> silhouettes{};
    std::array<vel::Sprite*, kNumberCount> numberSlots{};   // number j at index j
    std::array<vel::Sprite*, kNumberCount> looseNumbers{};  // the same pictures, scattered
    vel::Sprite* frontPicture = nullptr;
    vel::Sprite* floorDirt = nullptr;
    vel::Sprite* table = nullptr;
    std::array<vel::Sprite*, 2> sprayDirts{};
    std::array<vel::Sprite*, kJunkCount> junk{};
    std::array<vel::Sprite*, kLetterCount> letterOutlines{};
    std::array<vel::Sprite*, kLetterCount> brokenLetters{};
    std::array<vel::Sprite*, 3> brushDirts{};
    std::array<vel::Sprite*, 4> towelDirts{};
    vel::Sprite* tubePanel = nullptr;
    std::array<vel::Sprite*, kTubeCount> panelTubes{};  // tube i at index i
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, kJunkCount> junkCopies{};
    std::array<vel::Sprite*, kLetterCount> letterCopies{};
    vel::Sprite* binFront = nullptr;
    vel::ParticleSystem* sprayEffect = nullptr;   // the spray's mist, a child of the spray
    std::array<vel::Sprite*, 2> alphabetBoxes{};  // back and front
    std::array<vel::Sprite*, kLetterCount> boxLetters{};
    std::array<vel::Sprite*, kLetterCount> glows{};  // each a child of its box letter
    vel::Sprite* pointingHand = nullptr;             // the drop hint of the box letters
    vel::Sprite* hintHand = nullptr;                 // the tap hint

    // ---- the shuffled orders (a permutation each, made once at creation) ----------------------
    std::array<int, kTubeCount> tubeSlotOrder{};      // tube i stands in slot tubeSlotOrder[i]
    std::array<int, kCardCount> wordSlotOrder{};      // card i rests in slot wordSlotOrder[i]
    std::array<int, kNumberCount> numberSpotOrder{};  // number j lands on spot numberSpotOrder[j]

    // ---- counters and flags --------------------------------------------------------------------
    int currentBoxLetter = 1;     // the box letter that may be taken, 1 to 6
    int currentNumber = 0;        // the number that may be taken, 0 to 9
    bool numberBoxArmed = false;  // the number box takes its one tap

    // ---- pieces ------------------------------------------------------------------------------
    view::BinTrip junkTrip;                     // stage 0
    view::ToolTray tray;                        // stage 1
    view::BinTrip letterTrip;                   // stage 2
    common::CarriedItems letterCarry;           // stage 3: box letter k onto outline k
    common::TapTarget kidTap;                   // stage 4
    common::CarriedItems tubeCarry;             // stage 5
    common::TapTarget numberBoxTap;             // stage 6
    common::CarriedItems numberCarry;           // stage 6
    common::TapTarget tableTap;                 // stage 7
    std::unique_ptr<WordCards> wordCards;       // stage 4
    std::unique_ptr<ChoicePopup> choice;        // stage 7
    std::unique_ptr<ColouringPopup> colouring;  // stage 7
    common::Throttle rubSound;                  // "Web_Clean.mp3", the background, 0.42 s
    // The last stage's taps wait while the background runs an action (busy for t seconds: a
    // delay of t on it).
    common::Throttle guard;
    view::DustPuff dustPuff;  // the dust particle, 1.5 s
};

}  // namespace drawing_room

class DrawingRoomView : public view::ViewLevel, private drawing_room::Parts {
public:
    // Stage values, in the order of play.
    enum Stage : int {
        kJunk = 0,        // junk into the dustbin
        kTools = 1,       // the four tools, one after another
        kLetterTrip = 2,  // the broken letters into the dustbin
        kLetters = 3,     // new letters onto their outlines
        kKid = 4,         // tap the kid; the word cards
        kTubes = 5,       // tubes into their silhouettes
        kNumbers = 6,     // the number box, then the numbers in order
        kDrawing = 7,     // the table's drawing: choice, colouring, the end
    };
    // The tray's tools, by tool index.
    enum ToolIndex : int { kTowel = 1, kSpray, kBrush, kFloorRemover };

    // The counts, under the level's name too.
    static constexpr int kJunkCount = drawing_room::kJunkCount;
    static constexpr int kLetterCount = drawing_room::kLetterCount;
    static constexpr int kTubeCount = drawing_room::kTubeCount;
    static constexpr int kSilhouetteCount = drawing_room::kSilhouetteCount;
    static constexpr int kNumberCount = drawing_room::kNumberCount;
    static constexpr int kCardCount = drawing_room::kCardCount;
    // Every drag of the level keeps the finger at or above this y.
    static constexpr float kFingerFloor = 150.0f;

    static vel::Scene* createScene();

    DrawingRoomView();
    ~DrawingRoomView() override;
    bool init() override;

    // Builds and opens the word-card close-up (0.5 s after the kid's tap).
    void create_KidsPopup();
    // The two popups of the last stage, built at creation and parked out of sight.
    void DrawingSelectPopup();
    void DrawingPopup();
    // Renders the coloured picture and saves it as "DrawingObject.png" in the writable path.
    bool SaveDrawPhoto();

    // The level's own state, read-only: what its tests read.
    const drawing_room::Parts& parts() const { return *this; }
    // Card i rests in slot order[i] from the word cards' next opening on, in place of the
    // shuffled order (for a test that needs to know where the cards stand).
    void setWordSlotOrder(const std::array<int, kCardCount>& order) { wordSlotOrder = order; }

private:
    // The close-ups work on the level's parts.
    friend class drawing_room::WordCards;
    friend class drawing_room::ChoicePopup;
    friend class drawing_room::ColouringPopup;

    // Scene build.
    void buildRoom();
    void buildPuzzleNodes();
    void buildDustbin();
    void buildHands();
    void shuffleOrders();
    void routeTouches();
    // Stages.
    void setUpStages();
    void setUpTrips();
    void setUpTaps();
    // Tools.
    void setUpTools();
    // Puzzles.
    void setUpLetters();
    void letterStart();
    void bringBoxLetter(int k);
    void placeLetter(int k);
    void tubesCome();
    void setUpTubes();
    void placeTube(int i);
    void setUpNumbers();
    void scatterNumbers();
    void placeNumber(int n);
    void bobNumber(int n, float delay);
};
