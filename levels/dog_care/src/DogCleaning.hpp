// The dog's bath, the second scene the yard pushes (its dog tap). The dog close up: the child
// carries thirteen pieces of junk into the dustbin, soaps the dog (its three soap foams filled),
// rinses it under the shower, pours five drops of shampoo on it, rubs them into foam with the hand
// and rinses it again; then the stars fall with a cheer and the scene pops itself. It sends no
// analytics, writes no record and never opens its panel; the panel's home leaves the whole level.
//
// The washing is one tray of five rows in the order of play, the shower's two rinses two rows of
// one sprite; the soap and the shampoo bottle come in on the tool plate.
#pragma once

#include <array>
#include <memory>

#include "common/Throttle.hpp"
#include "dog_care/DogCleanPlayArea.hpp"
#include "vel/Fwd.hpp"
#include "view_frame/BinTrip.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewLevel.hpp"

namespace dog_care {

class DogIdle;

// The bath's stages, in the order of play.
enum BathStage : int {
    kBathDustbin = 0,  // thirteen pieces of junk into the dustbin
    kBathWashing,      // the tray's five rows, one after another
};
// The tray's rows, in the order of play.
enum BathTool : int { kSoap = 1, kFirstRinse, kShampoo, kRubbing, kSecondRinse };
inline constexpr int kBathToolCount = kSecondRinse;

inline constexpr int kBathJunkCount = 13;
inline constexpr int kShampooDropCount = 5;
// A foam is full at 250 (then 255); each rub adds 3.
inline constexpr int kFoamFull = 250;
inline constexpr int kFoamStep = 3;

// The bath's nodes and pieces: its own, read by the tests through parts().
struct BathParts {
    DogNodes dog;  // at full scale
    std::array<vel::Sprite*, kDogParts> shampooFoams{};
    std::array<vel::Sprite*, kDogParts> soapFoams{};
    std::array<vel::Sprite*, kShampooDropCount> drops{};  // 0 until poured, then 255
    std::array<vel::Sprite*, kBathJunkCount> junk{};
    vel::Sprite* dustbin = nullptr;
    std::array<vel::Sprite*, kBathJunkCount> binCopies{};
    vel::Sprite* binFront = nullptr;
    vel::Sprite* hand = nullptr;   // the rubbing hand
    vel::Sprite* plate = nullptr;  // the tool plate under the soap and the bottle
    vel::Sprite* soap = nullptr;
    vel::Sprite* bottle = nullptr;  // the shampoo bottle
    vel::Sprite* shower = nullptr;
    vel::ParticleSystem* showerSpray = nullptr;  // a child of the shower
    vel::Sprite* hintHand = nullptr;             // over the shower while it waits

    view::BinTrip bin;
    view::ToolTray tray;
    common::Throttle soapRub;  // the foam's rub sound, on the background
    std::unique_ptr<DogIdle> idle;
    int pours = 0;  // pours started
};

}  // namespace dog_care

class DogCleaning : public view::ViewLevel, private dog_care::BathParts {
public:
    using enum dog_care::BathStage;
    using enum dog_care::BathTool;

    static vel::Scene* createScene();

    DogCleaning();
    ~DogCleaning() override;
    bool init() override;

    // The dog's idle loops: the eyes and the face (each re-arms itself).
    void EyeRotat();
    void FaceRotate();

    const dog_care::BathParts& parts() const { return *this; }

private:
    // Scene build.
    void buildDog();
    void buildJunkAndBin();
    void buildTools();
    void routeTouches();
    // Stages.
    void setUpStages();
    void washingComes(int t);
    void setUpBin();
    void setUpTray();
    void toolPicked(int t);
    void toolMoved(int t);
    void toolReleased(int t);
    void beforeExit(int t);
    void afterExit(int t);
    // A move of a shower: both rinses lower their six overlays while it is over the dog.
    void rinse(int t);
    // A move of the shampoo bottle: the first dry drop under it is poured.
    void pourOver();
    void pour(int j);
    void backFromPour();
};
