// The touch protocol: a finger in the level's, a sub-layer's and a popup's space with the floor of
// a move; the routing table (pieces offered a began in order, moves and releases to whatever
// holds something); and the level's handlers with the input lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.hpp"
#include "common/InputLock.hpp"
#include "common/Touch.hpp"
#include "vel/Layer.hpp"

namespace {

using common::Finger;
using common::TouchPhase;

class TouchTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        bin = vel::Layer::create();
        layer->addChild(bin);
        bin->setPositionX(-1024.0f);  // a sub-layer that slid out to the left
        popup = vel::Layer::create();
        layer->addChild(popup);
        popup->setScaleX(0.8f);  // a popup at x scale CustomScaleX
    }
    Finger finger(vel::Vec2 world, TouchPhase phase) { return Finger(world, phase, layer, 150); }

    vel::Layer* bin = nullptr;
    vel::Layer* popup = nullptr;
};

TEST_F(TouchTest, AFingerConvertsIntoEachSpace) {
    const Finger f = finger({612, 400}, TouchPhase::Began);
    EXPECT_EQ(f.at(), (vel::Vec2{612, 400}));
    EXPECT_EQ(f.at(bin), (vel::Vec2{1636, 400}));
    // The popup scales about the window's centre: 100 right of it is 125 in its own space.
    EXPECT_NEAR(f.at(popup).x, 637.0f, 1e-3f);
    EXPECT_NEAR(f.at(popup).y, 400.0f, 1e-3f);
}

TEST_F(TouchTest, AMoveIsRaisedToTheFloorInEverySpaceUnlessAPieceHasItsOwn) {
    const Finger f = finger({300, 40}, TouchPhase::Moved);
    EXPECT_EQ(f.at().y, 150.0f);
    EXPECT_EQ(f.at(bin).y, 150.0f);
    EXPECT_EQ(f.at(popup).y, 150.0f);
    EXPECT_EQ(f.at().x, 300.0f);  // x is untouched
    EXPECT_EQ(f.at(popup, 90.0f).y, 90.0f) << "a lower floor of the piece's own";
    EXPECT_EQ(f.at(nullptr, 400.0f).y, 400.0f) << "a higher one";
    EXPECT_EQ(f.raw().y, 40.0f);
}

TEST_F(TouchTest, AFingerIntoASpaceShrunkToNothingStaysNowhere) {
    popup->setScale(0.0f);
    const Finger f = finger({512, 100}, TouchPhase::Moved);
    EXPECT_EQ(f.at(popup), vel::kUnreachablePoint) << "not raised to the floor";
    EXPECT_EQ(f.at(popup, 100.0f), vel::kUnreachablePoint);
    EXPECT_EQ(f.at(), (vel::Vec2{512, 150}));
}

TEST_F(TouchTest, BeganAndEndedKeepTheFingerBelowTheFloor) {
    EXPECT_EQ(finger({300, 40}, TouchPhase::Began).at().y, 40.0f);
    EXPECT_EQ(finger({300, 40}, TouchPhase::Ended).at(popup).y, 40.0f);
}

// A piece that logs what it gets, takes a began when told (unless it holds something already),
// and holds after taking one.
class LogPiece : public common::TouchPiece {
public:
    LogPiece(std::string name, std::vector<std::string>& log, bool takes)
        : name_(std::move(name)), log_(log), takes_(takes) {}
    bool began(const Finger&) override {
        log_.push_back(name_ + " began");
        if (held_) return false;
        held_ = takes_;
        return takes_;
    }
    void moved(const Finger&) override { log_.push_back(name_ + " moved"); }
    void ended(const Finger&) override {
        log_.push_back(name_ + " ended");
        held_ = false;
    }
    bool holding() const override { return held_; }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool takes_;
    bool held_ = false;
};

TEST_F(TouchTest, ABeganGoesToTheStagesPiecesInOrderUntilOneTakesIt) {
    std::vector<std::string> log;
    LogPiece modal("modal", log, false), a("a", log, false), b("b", log, true), c("c", log, true),
        tail("tail", log, false), other("other", log, false);
    common::TouchRoutes routes;
    routes.first({&modal});
    routes.on(1, {&a, &b, &c});
    routes.otherwise({&other});
    routes.last({&tail});
    EXPECT_TRUE(routes.began(1, finger({0, 0}, TouchPhase::Began)));
    EXPECT_EQ(log, (std::vector<std::string>{"modal began", "a began", "b began"}));
    log.clear();
    routes.moved(finger({0, 0}, TouchPhase::Moved));
    routes.ended(finger({0, 0}, TouchPhase::Ended));
    EXPECT_EQ(log, (std::vector<std::string>{"b moved", "b ended"})) << "only the holder";
    log.clear();
    EXPECT_FALSE(routes.began(7, finger({0, 0}, TouchPhase::Began)));
    EXPECT_EQ(log, (std::vector<std::string>{"modal began", "other began", "tail began"}));
}

TEST_F(TouchTest, TheInputLockHoldsNewTouchesButNotADragUnderWay) {
    std::vector<std::string> log;
    LogPiece piece("p", log, true);
    vel::Node* guard = sprite("test_guard.png", {0, 0});
    common::LevelTouches touches;
    touches.attach(layer, {guard});
    touches.routes.on(0, {&piece});
    EXPECT_TRUE(touches.beganAt({10, 10}, 0));
    common::lockInput(guard, 1.0f);
    touches.movedAt({20, 20});
    touches.endedAt({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"p began", "p moved", "p ended"}));
    EXPECT_TRUE(touches.beganAt({10, 10}, 0)) << "a level claims every touch";
    EXPECT_EQ(log.size(), 3u) << "the lock holds the new one";
    EXPECT_EQ(touches.point(), (vel::Vec2{10, 10}));
}

TEST_F(TouchTest, ALockOfEveryPhaseHoldsMovesAndReleasesToo) {
    std::vector<std::string> log;
    LogPiece piece("p", log, true);
    vel::Node* guard = sprite("test_guard.png", {0, 0});
    common::LevelTouches touches;
    touches.attach(layer, {guard, true});
    touches.routes.on(0, {&piece});
    touches.beganAt({10, 10}, 0);
    common::lockInput(guard, 1.0f);
    touches.movedAt({20, 20});
    touches.endedAt({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"p began"}));
    seconds(1.1);
    touches.endedAt({20, 20});
    EXPECT_EQ(log.back(), "p ended");
}

TEST_F(TouchTest, ATouchsMovesAndReleaseReachOnlyWhatItsBeganTookHoldOf) {
    std::vector<std::string> log;
    LogPiece first("first", log, true), second("second", log, true);
    common::LevelTouches touches;
    touches.attach(layer, {});
    touches.routes.on(0, {&first, &second});
    touches.beganAt({10, 10}, 0, 0);    // taken by the first piece
    touches.beganAt({500, 500}, 0, 1);  // taken by the second, the first being busy...
    touches.movedAt({510, 510}, 1);
    touches.endedAt({510, 510}, 1);
    touches.movedAt({20, 20}, 0);
    touches.cancelledAt({20, 20}, 0);  // the window took the first touch back
    EXPECT_EQ(
        log, (std::vector<std::string>{"first began", "first began", "second began", "second moved",
                                       "second ended", "first moved", "first ended"}));
}

// A piece that keeps hold past its first release (a slice kept in hand after a rejected swipe).
class KeepingPiece : public common::TouchPiece {
public:
    bool began(const Finger&) override { return held_ = true; }
    void moved(const Finger&) override { ++moves; }
    void ended(const Finger&) override { held_ = ++ends < 2; }
    bool holding() const override { return held_; }
    int moves = 0;
    int ends = 0;

private:
    bool held_ = false;
};

TEST_F(TouchTest, WhatStillHoldsAfterItsTouchEndedGoesWithTheNextTouch) {
    KeepingPiece kept;
    common::LevelTouches touches;
    touches.attach(layer, {});
    touches.routes.on(0, {&kept});
    touches.beganAt({10, 10}, 0, 0);
    touches.endedAt({10, 10}, 0);
    ASSERT_TRUE(kept.holding());
    // The next touch, under another id, takes it over.
    touches.beganAt({30, 30}, 0, 1);
    touches.movedAt({40, 40}, 1);
    touches.endedAt({40, 40}, 1);
    EXPECT_EQ(kept.moves, 1);
    EXPECT_EQ(kept.ends, 2);
    EXPECT_FALSE(kept.holding());
}

}  // namespace
