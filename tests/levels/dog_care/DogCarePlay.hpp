// Playing the dog care level through the real touch path: the test driver's finger at window
// points (handed to the view as the host hands touches over, through every layer's scale), its
// clock stepped in frames of 1/60 s, and each scene's stages played one after another with the
// geometry read from the scene's own nodes. The yard pushes the dog house and the bath; each is
// played where it runs, on top of the stack.
#pragma once

#include <gtest/gtest.h>

#include "DogCleaning.hpp"
#include "DogHouseClean.hpp"
#include "LevelTest.hpp"
#include "dog_care/DogCleanPlayArea.hpp"

namespace view {
class BinTrip;
class ScoopTrip;
class ToolTray;
}  // namespace view

namespace dog_care_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// What the three scenes' plays share: a dustbin trip and a tray's tools.
class ScenePlay {
public:
    explicit ScenePlay(view::ViewLevel* level) : l_(level) {}

    // Carries `item` onto the arrow over the dustbin (and lifts the finger there).
    void carryToBin(const view::BinTrip& bin, vel::Sprite* item);
    // Waits until tool t of `tray` stands still at its rest place and may be taken.
    void waitForTool(const view::ToolTray& tray, int t);
    // The window point that puts tool t's hit node (or, rubbing with its own box, the tool) on
    // `target`, a point of the scene's layer.
    vel::Vec2 fingerFor(const view::ToolTray& tray, int t, vel::Vec2 target) const;
    // Tool t taken and rubbed over every one of its targets until each is done; then lifted.
    void useTool(const view::ToolTray& tray, int t);
    // Tool t (the scoop of `trip`) carries every pile, in order, into the trolley.
    void scoopAll(const view::ToolTray& tray, int t, const view::ScoopTrip& trip);
    // A layer point as the window shows it.
    vel::Vec2 at(vel::Vec2 p) const { return toWorld(l_, p); }

protected:
    view::ViewLevel* l_;
};

class YardPlay : public ScenePlay {
public:
    explicit YardPlay(DogCleanPlayArea* level) : ScenePlay(level), y_(level) {}

    void scoopPoop();
    void binJunk();
    // The four tools, each from its entry to the next one's.
    void useTools();
    // Taps the dog house and waits for its scene to come up; the dog house's layer.
    DogHouseClean* openHouse();
    DogCleaning* openBath();
    // Every stage of the yard and of both pushed scenes, to the completion record.
    void all();

    const dog_care::YardParts& parts() const { return y_->parts(); }

private:
    DogCleanPlayArea* y_;
};

class HousePlay : public ScenePlay {
public:
    explicit HousePlay(DogHouseClean* level) : ScenePlay(level), h_(level) {}

    void scoopPoop();
    void binJunk();
    void useTools();
    void wipeWall();
    // Each decoration once (Done then shows).
    void decorate();
    // Done tapped and the scene's end waited out.
    void finish();
    void all();

    const dog_care::HouseParts& parts() const { return h_->parts(); }

private:
    DogHouseClean* h_;
};

class BathPlay : public ScenePlay {
public:
    explicit BathPlay(DogCleaning* level) : ScenePlay(level), b_(level) {}

    void binJunk();
    void soap();
    // The shower held over the dog until the rinse is over (and its exit waited out).
    void rinse(int t);
    void shampoo();
    void rub();
    void all();

    const dog_care::BathParts& parts() const { return b_->parts(); }

private:
    DogCleaning* b_;
};

}  // namespace dog_care_test
