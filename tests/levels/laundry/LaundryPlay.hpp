// Playing the laundry through the real touch path: the test driver's finger at window points
// (handed to the view as the host hands touches over, then taken through the level layer's 0.8
// across and the basket layer's own scale by the engine), its clock stepped in frames of 1/60 s,
// and each stage played through with the geometry read from the level's own nodes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "LevelTest.hpp"
#include "PassTable.hpp"
#include "laundry/Phase_5.hpp"
#include "vel/Engine.hpp"

namespace laundry_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// The names the laundry's tests check by: the wash's loop and the door's closed and open pictures.
inline constexpr const char* kWashSound = "Washing mashine run_.mp3";
inline constexpr const char* kDoorClosed = "ph5_machine_door_close.png";
inline constexpr const char* kDoorOpen = "ph5_machine_door_open1.png";

class LaundryPlay {
public:
    explicit LaundryPlay(Phase_5* level) : l_(level) {}

    // The stages, each played through and checked where it ends.
    void waitForStart();  // the 1.7 s opening lock and the basket's slide-in
    void openDoor();
    void loadClothes();
    void closeDoor();
    void openPowderBox();
    void pourPowder();
    void closePowderBox();
    void knobOn();
    void startWash();  // the tap only: the wash then runs
    void waitOutWash();
    void knobOff();
    void stopMachine();
    void unloadDoor();
    void hangClothes();
    void waitOutClock();
    void fillBasket();
    // Up to the start of the wash, and through to the end of the pass.
    void toTheWash();
    void toTheLine();
    void all();

    // Window points of the level's places.
    vel::Vec2 world(vel::Vec2 levelPoint) const;
    vel::Vec2 doorPoint() const;
    // Where the finger puts a thing held 60 above it at `levelPoint`.
    vel::Vec2 fingerFor(vel::Vec2 levelPoint) const;
    // Picks `item` at its centre and moves the finger (without lifting) towards `to` until the
    // item in hand is dropped; true when it was.
    bool carry(const vel::Node* item, vel::Vec2 to);
    // Carries basket cloth i, clean cloth i or line cloth i to its drop place and lifts.
    void loadCloth(int i);
    void hangCloth(int i);
    void basketCloth(int i);

private:
    const laundry::Parts& parts() const { return l_->parts(); }

    Phase_5* l_;
};

// The level tests' fixture (LevelTest.hpp) with the laundry opened on demand.
class LaundryTest : public vel::testing::LevelTest {
protected:
    // Replaces the running scene with a new laundry of pass `pass` and returns its layer.
    Phase_5* openLaundry(int pass = 1);
    // The parts of the laundry under test.
    const laundry::Parts& parts() const { return level->parts(); }

    Phase_5* level = nullptr;  // the laundry under test, as the fixture opened it
};

// The same for tests run in both passes (the parameter): the laundry of the pass is opened.
class LaundryPassTest : public LaundryTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        LaundryTest::SetUp();
        level = openLaundry(GetParam());
        ASSERT_NE(level, nullptr);
    }
};

// The passes a LaundryPassTest suite runs in, and their names:
//   INSTANTIATE_TEST_SUITE_P(Passes, ClockTest, kBothPasses, passName);
inline const auto kBothPasses = ::testing::Values(1, 2);
inline std::string passName(const ::testing::TestParamInfo<int>& info) {
    return info.param == 1 ? "Coloured" : "White";
}

}  // namespace laundry_test
