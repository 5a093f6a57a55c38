// Level select's reset and rate-us popups: opening, their buttons, closing, and the case where
// the rate-us popup opens over the reset popup.
#include "LevelScreenFixture.hpp"
#include "shell/WebLinks.hpp"

namespace {

// Levels are marked finished in the store before the screen is entered, then enterReady() waits
// out the overlay and input lock, and openReset() taps the level. The popups' buttons are found
// through the screen's own popup records, so the tests need no screen positions for them.
class LevelPopupsTest : public LevelScreenFixture {
protected:
    // Taps finished level n and waits until its reset popup has grown and the lock is over.
    void openReset(int n) {
        // Scrolling has to come first, because screenPointOf() adds the map's current offset.
        showOnScreen(n);
        tap(screenPointOf(n));
        ASSERT_TRUE(screen->resetPopup().open);
        settle();
    }
    void settle() {
        // 0.45 s outlasts the popup's growth, and the loop then waits until the guard node has no
        // actions left, which is when input is accepted again.
        seconds(0.45);
        while (screen->guardNode()->getNumberOfRunningActions() > 0) frames(1);
    }
    // A node's position is in its parent's space, so the parent converts it. For a popup button
    // the result is right only once the layer has grown to full scale, hence settle() before the
    // taps.
    vel::Vec2 centreOf(vel::Node* n) const {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    int dimmers() const {
        int count = 0;
        // Each comparison adds 0 or 1, and only direct children of the screen are counted.
        for (vel::Node* c : screen->getChildren()) count += c->className() == "LayerColor";
        return count;
    }
};

TEST_F(LevelPopupsTest, ResetPopupGrowsInOverADimmerAndStopsTheMap) {
    store().setBool(levelCompleteKey(6), true);
    enterReady();
    showOnScreen(6);
    tap(screenPointOf(6));
    const LevelScreen::Popup& popup = screen->resetPopup();
    ASSERT_TRUE(popup.open);
    EXPECT_FALSE(screen->scrollView()->isTouchEnabled());
    EXPECT_EQ(popup.layer->getLocalZOrder(), 100);
    EXPECT_EQ(popup.dimmer->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(popup.dimmer->getScaleX(), 1.5f);
    EXPECT_EQ(popup.dimmer->getOpacity(), 210);
    EXPECT_EQ(popup.dimmer->getColor(), (vel::Color3B{10, 10, 10}));
    // The children are expected in a fixed order: the picture, the close button, then the action
    // button.
    const auto& parts = popup.layer->getChildren();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->pictureName(), "Resetpopup.png");
    EXPECT_EQ(parts[0]->getPosition(), (vel::Vec2{506, 424}));
    EXPECT_EQ(parts[1]->pictureName(), "ResetcloseBtn.png");
    EXPECT_EQ(parts[1]->getPosition(), (vel::Vec2{615, 250}));
    EXPECT_EQ(parts[2]->pictureName(), "ResetBtn.png");
    EXPECT_EQ(parts[2]->getPosition(), (vel::Vec2{375, 250}));

    // The layer is still at scale 0 after 0.3 s and full size 0.1 s later, so the growth starts
    // after a delay and is short.
    seconds(0.3);
    EXPECT_EQ(popup.layer->getScaleX(), 0.0f);
    seconds(0.1);
    EXPECT_FLOAT_EQ(popup.layer->getScaleX(), 1.0f);
}

TEST_F(LevelPopupsTest, ConfirmingTheResetClearsThatLevelOnlyAndOpensIt) {
    store().setBool(levelCompleteKey(16), true);
    // Level 15 is finished too and serves as the control: its stored flag and its array entry must
    // both outlive the reset of 16.
    store().setBool(levelCompleteKey(15), true);
    isPlayAreaDone[16] = 1;
    isPlayAreaDone[15] = 1;
    enterReady();
    openReset(16);
    tap(centreOf(screen->resetPopup().action));
    EXPECT_EQ(effectCount("click_btn.mp3"), 1);
    // The tap alone clears nothing. The reset happens within the next 0.2 s, after the click has
    // sounded.
    EXPECT_TRUE(store().getBool(levelCompleteKey(16)));
    seconds(0.2);
    EXPECT_FALSE(store().getBool(levelCompleteKey(16)));
    EXPECT_TRUE(store().getBool(levelCompleteKey(15)));
    EXPECT_EQ(isPlayAreaDone[16], 0);
    EXPECT_EQ(isPlayAreaDone[15], 1);
    EXPECT_FALSE(screen->resetPopup().open);
    EXPECT_TRUE(screen->scrollView()->isTouchEnabled());
    EXPECT_TRUE(dispatchOn());
    // Reading the store again shows that the cleared flag reached the file and not just memory.
    reopenStore();
    EXPECT_FALSE(store().getBool(levelCompleteKey(16)));

    // Counted from the tap, OpenLevels is still pending after 0.2 + 0.6 = 0.8 s and must have run
    // by 0.95 s.
    seconds(0.6);
    EXPECT_TRUE(screen->isScheduled("OpenLevels"));
    seconds(0.15);
    EXPECT_EQ(WhichLevel, 16);
    expectLevelOpened(16);
}

TEST_F(LevelPopupsTest, ClosingLeavesTheLevelFinishedAndAFreshPopupComesNextTime) {
    store().setBool(levelCompleteKey(9), true);
    enterReady();
    openReset(9);
    tap(centreOf(screen->resetPopup().close));
    seconds(0.2);
    // The popup counts as closed before it has shrunk: `open` is already false here, while scale 0
    // is checked only 0.35 s later.
    EXPECT_FALSE(screen->resetPopup().open);
    EXPECT_TRUE(store().getBool(levelCompleteKey(9)));
    seconds(0.35);
    EXPECT_EQ(screen->resetPopup().layer->getScaleX(), 0.0f);
    EXPECT_EQ(dimmers(), 0);
    // The dimmer is gone, but the shrunken layer stays a child of the screen, so it is still
    // counted.
    EXPECT_EQ(popupLayers(), 1);

    while (screen->guardNode()->getNumberOfRunningActions() > 0) frames(1);
    // The map has not been scrolled since openReset(), so the level's point is still on screen.
    tap(screenPointOf(9));
    EXPECT_TRUE(screen->resetPopup().open);
    // Still one layer and not two: opening again must drop the shrunken one left from last time.
    EXPECT_EQ(popupLayers(), 1);
    EXPECT_FALSE(screen->isScheduled("OpenLevels"));
}

TEST_F(LevelPopupsTest, WhileOpenOnlyItsButtonsAnswer) {
    store().setBool(levelCompleteKey(3), true);
    enterReady();
    openReset(3);
    // From here on, a button that answered with a click would show up in the call list.
    vel::Audio::instance().clearCalls();
    tap({900, 650});        // on the dimmer
    tap({65, 700});         // home
    tap(screenPointOf(1));  // another level under the dimmer
    EXPECT_TRUE(vel::Audio::instance().calls().empty());
    // Set by the tap that opened the popup. Had the tap on level 1 got through, it would now be 1.
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_TRUE(screen->resetPopup().open);
    EXPECT_EQ(runningLayer<LevelScreen>(), screen);
}

class RateUsPopupTest : public LevelPopupsTest {
protected:
    void openRateUs() {
        // Set before entering, since five completions are what brings the prompt up. It opens
        // within 3.4 s of entry, after the overlay has gone.
        RateUsInt = 5;
        enter();
        seconds(3.4);
        ASSERT_TRUE(screen->rateUsPopup().open);
        settle();
    }
};

TEST_F(RateUsPopupTest, RateOpensTheStorePageAndStopsThePrompt) {
    openRateUs();
    const auto& parts = screen->rateUsPopup().layer->getChildren();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->pictureName(), "RateUsPopup.png");
    EXPECT_EQ(parts[0]->getPosition(), (vel::Vec2{512, 455}));
    EXPECT_EQ(parts[1]->getPosition(), (vel::Vec2{645, 180}));
    EXPECT_EQ(parts[2]->getPosition(), (vel::Vec2{370, 180}));
    tap(centreOf(screen->rateUsPopup().action));
    seconds(0.2);
    EXPECT_EQ(urls_, std::vector<std::string>{webLinks().storePage});
    EXPECT_TRUE(store().getBool("IsRivewDone"));
    EXPECT_FALSE(screen->rateUsPopup().open);

    // The count is put back to five, so the stored IsRivewDone is the one thing left that can hold
    // the prompt back.
    RateUsInt = 5;
    enter();
    seconds(3.5);
    EXPECT_FALSE(screen->rateUsPopup().open);
}

TEST_F(RateUsPopupTest, CloseStoresNothingAndFiveMoreCompletionsBringItBack) {
    openRateUs();
    tap(centreOf(screen->rateUsPopup().close));
    seconds(0.2);
    EXPECT_FALSE(screen->rateUsPopup().open);
    EXPECT_FALSE(store().getBool("IsRivewDone"));
    EXPECT_TRUE(urls_.empty());
    EXPECT_EQ(RateUsInt, 0);

    // The counter is 0 after the prompt, so these bring it to 4, one short. Repeating level 1 is
    // enough, because each record adds one whichever level it names.
    for (int i = 0; i < 4; ++i) LevelCompleteRecord(1);
    enter();
    seconds(3.5);
    EXPECT_FALSE(screen->rateUsPopup().open);
    // The fifth completion. The earlier four still count, as entering level select below the limit
    // does not clear them.
    LevelCompleteRecord(1);
    enter();
    seconds(3.5);
    EXPECT_TRUE(screen->rateUsPopup().open);
}

TEST_F(RateUsPopupTest, RateUsOverTheResetPopupIsServedFirst) {
    store().setBool(levelCompleteKey(5), true);
    RateUsInt = 5;
    enter();
    // Done while the overlay is still up, so the tap can follow as soon as it goes. The gap before
    // rate-us opens is under 0.3 s.
    showOnScreen(5);
    seconds(3.0);
    while (isLoading) frames(1);
    tap(screenPointOf(5));  // between the overlay's removal and the rate-us popup
    ASSERT_TRUE(screen->resetPopup().open);
    ASSERT_FALSE(screen->rateUsPopup().open);
    seconds(0.3);
    ASSERT_TRUE(screen->rateUsPopup().open);
    // The layer added later has the higher order of arrival, so rate-us came in after the reset
    // popup.
    EXPECT_GT(screen->rateUsPopup().layer->getOrderOfArrival(),
              screen->resetPopup().layer->getOrderOfArrival());
    settle();

    // The reset popup's close button does not answer while rate-us is open.
    tap(centreOf(screen->resetPopup().close));
    EXPECT_EQ(effectCount("click_btn.mp3"), 0);
    tap(centreOf(screen->rateUsPopup().close));
    EXPECT_EQ(effectCount("click_btn.mp3"), 1);
    seconds(0.2);
    EXPECT_FALSE(screen->rateUsPopup().open);
    EXPECT_TRUE(screen->resetPopup().open);
    EXPECT_TRUE(screen->scrollView()->isTouchEnabled());  // already back on

    // Waits out the lock that follows closing rate-us. After it the reset popup, open all along,
    // answers its own buttons again.
    settle();
    tap(centreOf(screen->resetPopup().close));
    seconds(0.2);
    EXPECT_FALSE(screen->resetPopup().open);
    EXPECT_TRUE(store().getBool(levelCompleteKey(5)));
}

}  // namespace
