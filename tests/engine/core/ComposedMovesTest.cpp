// Moves that run together on one node add up, whatever their order in the spawn, all along the
// flight (not only at its end).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

class ComposedMoves : public testing_core::NodeInSceneTest {};

constexpr Vec2 kFrom{100, 200};

// The height of one jump arc at fraction t.
float arc(float t, float height) {
    return height * 4.0f * t * (1.0f - t);
}

template <class... A>
std::vector<ActionPtr> together(A... parts) {
    std::vector<ActionPtr> v;
    (v.push_back(std::move(parts)), ...);
    return v;
}

struct Case {
    std::string name;
    int frames;                                     // the spawn's length
    std::function<std::vector<ActionPtr>()> parts;  // run together, in every order
    std::function<Vec2(float)> expected;            // the node's position at fraction t
};

std::vector<Case> cases() {
    std::vector<Case> c;
    c.push_back(
        {"jumpBy hop beside moveTo", 30,
         [] {
             return together(act::jumpBy(0.5f, {0, 0}, 200, 1), act::moveTo(0.5f, {400, 50}));
         },
         [](float t) {
             return kFrom + (Vec2{400, 50} - kFrom) * t + Vec2{0, arc(t, 200)};
         }});
    c.push_back(
        {"jumpTo beside moveBy", 30,
         [] {
             return together(act::jumpTo(0.5f, {-50, 20}, 80, 1), act::moveBy(0.5f, {0, 90}));
         },
         [](float t) {
             return kFrom + (Vec2{-50, 20} - kFrom) * t + Vec2{0, 90 * t + arc(t, 80)};
         }});
    c.push_back({"two moveTos", 30,
                 [] {
                     return together(act::moveTo(0.5f, {160, 200}), act::moveTo(0.5f, {100, 260}));
                 },
                 [](float t) {
                     return kFrom + Vec2{60, 60} * t;
                 }});
    c.push_back(
        {"eased moveTo, hop and turn", 30,
         [] {
             return together(act::easeOut(act::moveTo(0.5f, {700, 500}), 2.0f),
                             act::jumpBy(0.5f, {0, 0}, 30, 1), act::rotateBy(0.5f, 90));
         },
         [](float t) {
             return kFrom + (Vec2{700, 500} - kFrom) * ease::out(t, 2.0f) + Vec2{0, arc(t, 30)};
         }});
    // The dustbin trip's first step: a hop in place with an immediate move onto the arrow.
    c.push_back({"hop beside an instant place", 18,
                 [] {
                     return together(act::jumpBy(0.3f, {0, 0}, 100, 1), act::place({512, 434}));
                 },
                 [](float t) {
                     return Vec2{512, 434} + Vec2{0, arc(t, 100)};
                 }});
    return c;
}

TEST_F(ComposedMoves, SpawnedMovesAddUpAtMidFlightInEveryOrder) {
    for (const Case& c : cases()) {
        const std::size_t count = c.parts().size();
        std::vector<std::size_t> order(count);
        std::iota(order.begin(), order.end(), 0);
        do {
            std::string label = c.name + ", order";
            for (std::size_t i : order) label += " " + std::to_string(i);
            SCOPED_TRACE(label);

            node_->stopAllActions();
            node_->setPosition(kFrom);
            std::vector<ActionPtr> made = c.parts();
            std::vector<ActionPtr> parts;
            for (std::size_t i : order) parts.push_back(std::move(made[i]));
            node_->runAction(act::spawn(std::move(parts)));
            int done = 0;
            for (int at : {c.frames / 5, c.frames / 2, c.frames * 4 / 5, c.frames}) {
                step(at - done);
                done = at;
                const float t = static_cast<float>(at) / static_cast<float>(c.frames);
                const Vec2 want = c.expected(t);
                EXPECT_NEAR(node_->getPositionX(), want.x, 0.01f) << "at t = " << t;
                EXPECT_NEAR(node_->getPositionY(), want.y, 0.01f) << "at t = " << t;
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// A move alone still lands exactly where it says, and an instant place alone lands exactly on its
// point: drift is only what something else did.
TEST_F(ComposedMoves, AMoveAloneLandsExactly) {
    node_->setPosition(kFrom);
    node_->runAction(act::sequence(act::moveTo(0.3f, {13.7f, -2.1f}), act::delay(0.1f),
                                   act::place({0.1f, 0.7f}), act::delay(0.1f),
                                   act::jumpTo(0.2f, {91.3f, 5.9f}, 40, 2)));
    step(17);
    EXPECT_NE(node_->getPosition(), Vec2(13.7f, -2.1f));
    step(1);
    EXPECT_EQ(node_->getPosition(), Vec2(13.7f, -2.1f));
    step(6);
    EXPECT_EQ(node_->getPosition(), Vec2(0.1f, 0.7f));
    step(18);
    EXPECT_EQ(node_->getPosition(), Vec2(91.3f, 5.9f));
}

// A position set from outside while a move-to runs sticks as an offset to the rest of the move.
TEST_F(ComposedMoves, APositionSetDuringAMoveToIsKept) {
    node_->setPosition(0, 0);
    node_->runAction(act::moveTo(1.0f, {60, 0}));
    step(30);
    node_->setPosition(node_->getPositionX(), 500);
    step(30);
    EXPECT_NEAR(node_->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 500, 1e-3);
}

}  // namespace
}  // namespace vel
