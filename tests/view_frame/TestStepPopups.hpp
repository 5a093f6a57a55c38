// The test level with a step popup of two levels' values: the office's mouse and graphics card
// (types 1 and 4; and its PC screen, type 8, only as far as its own picture in the dimmer's place
// and its close) and the playground's bench and swing (rides 1 and 5), each with the content its
// steps use, its panel tools at their homes, its steps as their levels give them, and the touch
// code that puts a new part in place. The room parts they repair stand in the test level. Points
// are design points.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "TestLevel.hpp"
#include "view_frame/StepPopup.hpp"

namespace view_test {

// Which level's values the popup has.
enum class Site : unsigned char { Office, Playground };

// The test level's frame with the office's or the playground's values: the input lock over every
// handler, the rings, the arrow and the burst over the popup layer.
FrameParams officeParams();
FrameParams playgroundParams();

class PopupLevel : public TestLevel {
public:
    using TestLevel::init;
    bool init(const FrameParams& p, Site site);

    // The office's mouse and graphics card, the playground's bench and swing.
    static constexpr int kMouse = 1;
    static constexpr int kGraphicsCard = 4;
    static constexpr int kPcScreen = 8;
    static constexpr int kBench = 1;
    static constexpr int kSwing = 5;

    Site site = Site::Office;
    view::StepPopup popup;
    vel::Sprite* hintHand = nullptr;
    std::map<int, vel::Sprite*> roomParts;  // by popup type
    vel::Sprite* swingDone = nullptr;       // the swing's second picture, hidden until repaired

    // The open popup's content.
    std::vector<vel::Sprite*> junk;       // what goes into its dustbin
    std::vector<vel::Sprite*> ghosts;     // where its new parts go (the bench's and the swing's)
    vel::Sprite* cover = nullptr;         // the office's
    vel::ParticleSystem* dust = nullptr;  // the popup's own
    std::vector<int> stepsRun;            // the steps whose own code ran, in order
    int repairs = 0;                      // callback A's runs
    int placed = 0;                       // new parts put in place

private:
    void defineMouse();
    void defineGraphicsCard();
    void definePcScreen();
    void defineBench();
    void defineSwing();
    // A step's own code that records its number first.
    std::function<void()> recorded(int step, std::function<void()> own = {});
    // A new part placed from panel tool t onto `at` (a popup point), then step `next`.
    void placePart(int t, vel::Vec2 at, int next);
};

}  // namespace view_test
