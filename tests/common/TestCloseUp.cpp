/*
 * Builds a close-up with a few known nodes and counts the callbacks, so that tests can watch the
 * base class at work. Both ways in share addNodes(): build() opens and starts the opening at once,
 * while buildParked() leaves the layer parked until comeIn() slides it to the origin.
 */
#include "TestCloseUp.hpp"

#include "common/ArrowPool.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace closeup_test {

namespace {

vel::Sprite* addSprite(vel::Layer* layer, const char* picture, vel::Vec2 at) {
    vel::Sprite* s = vel::Sprite::create(picture);
    s->setPosition(at);
    layer->addChild(s);
    return s;
}

}  // namespace

vel::Layer* TestCloseUp::build(vel::Node* parent, const common::CloseUpSpec& spec,
                               common::ArrowPool* arrows, vel::Node* guard) {
    vel::Layer* l = open(parent, spec);
    lendArrows(arrows);
    addNodes(l, guard);
    startOpening();
    return l;
}

vel::Layer* TestCloseUp::buildParked(vel::Node* parent, const common::CloseUpSpec& spec) {
    vel::Layer* l = park(parent, spec);
    addNodes(l, nullptr);
    return l;
}

// opened() runs as the last step of the slide, through a captured `this`, so the object has to
// outlive the action.
void TestCloseUp::comeIn() {
    bringIn(vel::act::sequence(vel::act::moveTo(0.5f, {0.0f, 0.0f}),
                               vel::act::call([this] { opened(); })));
}

void TestCloseUp::addNodes(vel::Layer* l, vel::Node* guard) {
    button = addSprite(l, "test_close.png", kButton);
    setCloseButton(button, guard);
    target = addSprite(l, "test_target.png", kTarget);
    tap.setup({.space = l, .nodes = {target}});
    tap.onTap = [this](int) { ++taps; };
    routes.otherwise({closeButtonPiece(), &tap});
    addFramePicture();
    addSidePanel();
    picture = addSprite(l, "test_picture.png", {433, 348});
    hidden = addSprite(l, "test_hidden.png", {600, 300});
    hidden->setVisible(false);
    waiting = addSprite(l, "test_waiting.png", {500, 200});
}

bool TestCloseUp::popsIn(const vel::Node* child) const {
    return child != waiting;
}

// Only the pointers are dropped and nothing is deleted here; the counters keep their values for
// the test to read.
void TestCloseUp::forget() {
    ++forgets;
    button = target = picture = hidden = waiting = nullptr;
}

}  // namespace closeup_test
