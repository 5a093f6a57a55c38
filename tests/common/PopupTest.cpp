// The popup's drop, its close button and its fly-away close.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "common/AssetNames.hpp"
#include "common/Popup.hpp"

namespace {

TEST_F(StageFixture, PopupDropsInAndClosesThenIsRemoved) {
    bool open = false;
    // The popup's own flag is passed by reference and is written again when the close ends, so it
    // has to outlive the flight.
    vel::Layer* popup = common::openPopup(layer, open);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.8f);
    // Opening only queues the sound; it is heard once the first frame has run.
    EXPECT_EQ(playCount(common::asset::kPopupOpenSound), 0);
    frames(1);
    EXPECT_EQ(playCount(common::asset::kPopupOpenSound), 1);
    seconds(0.1);
    EXPECT_NEAR(popup->getPositionY(), 0.0f, 1e-3f);

    bool closed = false;
    common::closePopup(popup, open, [&] { closed = true; });
    seconds(0.05);
    EXPECT_TRUE(open);  // flags stay up while it flies away
    EXPECT_TRUE(isPlayAreaPopupOpen);
    // Brings the close to 0.15 s, past its flight. By then both flags are down, the callback has
    // run and the popup has left the layer.
    seconds(0.1);
    EXPECT_FALSE(open);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    EXPECT_TRUE(closed);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(playCount(common::asset::kPopupCloseSound), 1);
}

TEST_F(StageFixture, CloseButtonBouncesOnceThenCallsBack) {
    vel::Sprite* button = sprite("test_close.png", {900, 695});
    int calls = 0;
    // A tap off the button returns false and starts no bounce, so the next tap is still accepted.
    EXPECT_FALSE(common::tapCloseButton(button, {100, 100}, [&] { ++calls; }));
    EXPECT_TRUE(common::tapCloseButton(button, {900, 695}, [&] { ++calls; }));
    // A second tap during the 0.3 s bounce does nothing.
    seconds(0.1);
    EXPECT_FALSE(common::tapCloseButton(button, {900, 695}, [&] { ++calls; }));
    // 0.1 + 0.25 = 0.35 s, just past the bounce. Of the three taps only the accepted one calls
    // back.
    seconds(0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(playCount(common::asset::kBubblePop), 1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
}

}  // namespace

namespace {

TEST_F(StageFixture, PopupInsideAPopupLeavesThePlayAreaFlagAndScaleToTheOuter) {
    bool outerOpen = false;
    bool innerOpen = false;
    vel::Layer* outer = common::openPopup(layer, outerOpen, {15});
    // The two false values keep this popup from touching the shared play-area flag and from
    // scaling itself. It is a child of the outer popup, so a scale of its own would multiply with
    // the outer one: 0.8 x 0.8 = 0.64.
    const common::PopupSpec innerSpec{15, 5000.0f, 0.1f, 0.4f, false, false};
    vel::Layer* inner = common::openPopup(outer, innerOpen, innerSpec);
    EXPECT_FLOAT_EQ(inner->getScaleX(), 1.0f);
    EXPECT_TRUE(innerOpen);
    seconds(0.2);
    // The close gets the same spec as the opening; with the default one it would lower the
    // play-area flag while the outer popup is still up. The callback may be null.
    common::closePopup(inner, innerOpen, nullptr, innerSpec);
    seconds(0.2);
    EXPECT_FALSE(innerOpen);
    EXPECT_TRUE(outerOpen);
    EXPECT_TRUE(isPlayAreaPopupOpen);  // the outer popup is still up
    EXPECT_EQ(outer->getChildrenCount(), 0u);
}

}  // namespace
