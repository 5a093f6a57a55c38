// The loading overlay and the interstitial cadence: when an interstitial is due, when it is
// requested and from which network, when the overlay goes, and the rate-us rule.
#include "LevelScreenFixture.hpp"
#include "shell/MainScreen.hpp"
#include "vel/Ref.hpp"

namespace {

// AdMob always has an interstitial ready here, so the number of shows equals the number of
// requests that reached it. The host's call list is emptied so that network checks are counted
// from zero.
class CadenceTest : public LevelScreenFixture {
protected:
    void SetUp() override {
        LevelScreenFixture::SetUp();
        admob_->setAvailable("gameover", true);
        host_->clearCalls();
    }
    // The last interstitial closed `secondsAgo` seconds ago.
    void lastCloseAgo(int secondsAgo) {
        // Sets the stored close time directly, without going through an ad callback.
        store().setInt("AdCounter",
                       static_cast<int>(vel::WallClock::instance().nowSeconds()) - secondsAgo);
    }
    std::size_t admobShows() const { return admobCalls("show").size(); }
    bool overlayUp() const {
        // Looks for the overlay among the screen's children instead of asking the screen, so the
        // tests can check both the node and the pointer the screen keeps.
        for (vel::Node* c : screen->getChildren()) {
            if (dynamic_cast<LoadingScreen*>(c)) return true;
        }
        return false;
    }
};

// One visit to a level: where the player comes from, what the host says about the network, how
// long ago the last ad closed, and whether an ad is due.
struct CadenceCase {
    bool fromMenu;
    plat::HostAnswer network;
    int extraSeconds;  // beyond the spacing since the last close
    bool due;
};

void PrintTo(const CadenceCase& c, std::ostream* os) {
    *os << (c.fromMenu ? "from the menu" : "from a level") << ", network "
        << plat::toString(c.network) << ", spacing " << (c.extraSeconds >= 0 ? "+" : "")
        << c.extraSeconds << " s, " << (c.due ? "due" : "not due");
}

class Cadence : public CadenceTest, public ::testing::WithParamInterface<CadenceCase> {};

// Walks through one visit in time. The overlay is up from the start, a due ad is requested at 2 s,
// and the overlay goes at 6 s with an ad due or at 3 s without. Each step is checked 0.1 s before
// and after its time.
TEST_P(Cadence, NoticeRequestAndRemoval) {
    const CadenceCase c = GetParam();
    IscomeFromMS = c.fromMenu;
    host_->setAnswer("NetworkisConnected", c.network);
    lastCloseAgo(SECOND_AFTER_AD + c.extraSeconds);
    enter();
    // Entering sets the one global to the present time and loads the other from the stored close
    // time; the spacing lies between them.
    EXPECT_EQ(AdDisplayTime, vel::WallClock::instance().nowSeconds());
    EXPECT_EQ(AdCounter, store().getInt("AdCounter"));
    LoadingScreen* overlay = screen->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->adsNotice()->isVisible(), c.due);
    EXPECT_TRUE(isLoading);

    seconds(1.9);
    EXPECT_EQ(admobShows(), 0u);
    seconds(0.2);
    EXPECT_EQ(admobShows(), c.due ? 1u : 0u);
    EXPECT_EQ(FullAdCount, c.due ? 1 : 0);
    // Coming from the menu rules an ad out without asking the host. From a level it is asked once
    // on entry, even if the spacing is too short, and once more just before a due request: 0, 1 or
    // 2 calls.
    EXPECT_EQ(hostCalls("NetworkisConnected"), (c.fromMenu ? 0 : 1) + (c.due ? 1 : 0));

    const double removal = c.due ? 6.0 : 3.0;
    // 2.1 s have passed, so this goes to 0.1 s before the removal: 6.0 - 2.1 - 0.1 = 3.8 s more,
    // or 0.8 s for the short overlay.
    seconds(removal - 2.1 - 0.1);
    EXPECT_TRUE(overlayUp());
    EXPECT_TRUE(isLoading);
    seconds(0.2);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(screen->overlay(), nullptr);
    EXPECT_FALSE(isLoading);
    EXPECT_FALSE(IscomeFromMS);
    // The request moves no clock: only a closed interstitial does.
    EXPECT_EQ(store().getInt("AdCounter"), AdCounter);
}

using plat::HostAnswer;
// The spacing has to be exceeded: +0 is not due, +1 is. A host without the network method counts
// as offline, and a visit from the menu is not due even when online.
INSTANTIATE_TEST_SUITE_P(Table, Cadence,
                         ::testing::Values(CadenceCase{true, HostAnswer::True, 1, false},
                                           CadenceCase{true, HostAnswer::True, 0, false},
                                           CadenceCase{true, HostAnswer::False, 1, false},
                                           CadenceCase{true, HostAnswer::Missing, 1, false},
                                           CadenceCase{false, HostAnswer::True, 1, true},
                                           CadenceCase{false, HostAnswer::True, 1000, true},
                                           CadenceCase{false, HostAnswer::True, 0, false},
                                           CadenceCase{false, HostAnswer::True, -1, false},
                                           CadenceCase{false, HostAnswer::False, 1, false},
                                           CadenceCase{false, HostAnswer::False, 0, false},
                                           CadenceCase{false, HostAnswer::Missing, 1, false},
                                           CadenceCase{false, HostAnswer::Missing, 0, false}));

TEST_F(CadenceTest, RightAfterLaunchTheSpacingCountsAsElapsed) {
    host_->setAnswer("NetworkisConnected", HostAnswer::True);
    // The test stores no close time and relies on what SetUp left. One second is added because the
    // spacing must be exceeded, not just reached.
    vel::WallClock::instance().advance(1);
    enter();
    EXPECT_TRUE(screen->overlay()->adsNotice()->isVisible());
}

TEST_F(CadenceTest, NetworksAlternateAdMobOnOddAppLovinOnEven) {
    host_->setAnswer("NetworkisConnected", HostAnswer::True);
    // The host accepts the AppLovin request, so AdMob is not used as a fallback and its count
    // shows only its own turns.
    host_->setAnswer("displayAppLovinFullAd", HostAnswer::True);
    // Setting this once is enough for all four visits, because a request does not move the stored
    // close time.
    lastCloseAgo(1000);
    // Totals after each visit: counts 1 and 3 go to AdMob, counts 2 and 4 to AppLovin.
    const std::size_t shows[] = {1, 1, 2, 2};
    const int appLovin[] = {0, 1, 1, 2};
    for (int visit = 0; visit < 4; ++visit) {
        SCOPED_TRACE(visit + 1);
        enter();
        seconds(6.1);
        EXPECT_EQ(FullAdCount, visit + 1);
        EXPECT_EQ(admobShows(), shows[visit]);
        EXPECT_EQ(hostCalls("displayAppLovinFullAd"), appLovin[visit]);
    }
}

TEST_F(CadenceTest, RequestSkippedAtTheRecheckKeepsTheTimingAndTheAlternation) {
    host_->setAnswer("NetworkisConnected", HostAnswer::True);
    lastCloseAgo(1000);
    enter();
    seconds(1.0);
    // The network goes away between the check on entry and the second check at 2 s. The request is
    // dropped and not counted, but the overlay still stays for the 6 s chosen on entry.
    host_->setAnswer("NetworkisConnected", HostAnswer::False);
    seconds(1.1);
    EXPECT_EQ(FullAdCount, 0);
    EXPECT_EQ(admobShows(), 0u);
    EXPECT_FALSE(IscomeFromMS);
    seconds(3.8);
    ASSERT_TRUE(overlayUp());
    EXPECT_TRUE(screen->overlay()->adsNotice()->isVisible());
    seconds(0.2);
    EXPECT_FALSE(overlayUp());

    host_->setAnswer("NetworkisConnected", HostAnswer::True);
    enter();
    seconds(2.1);
    // The skipped request did not use up a turn, so this is number 1 and goes to AdMob.
    EXPECT_EQ(FullAdCount, 1);
    EXPECT_EQ(admobShows(), 1u);
}

TEST_F(CadenceTest, NoticePulsesWhetherShownOrNot) {
    enter();
    LoadingScreen* overlay = screen->overlay();
    ASSERT_FALSE(overlay->adsNotice()->isVisible());
    seconds(0.7);
    // The pulse runs on the hidden notice too, while the background keeps its own fixed scale.
    EXPECT_NEAR(overlay->adsNotice()->getScaleX(), 1.02f, 1e-4f);
    EXPECT_EQ(overlay->background()->getScaleX(), 1.3f);
}

// The number of levels completed, whether the player has already rated, and whether the prompt
// should open.
struct RateCase {
    int completions;
    bool reviewed;
    bool prompt;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.completions << " completions, " << (c.reviewed ? "rated" : "not rated") << ", "
        << (c.prompt ? "prompt" : "no prompt");
}

class RateUsRule : public CadenceTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateUsRule, OpensAfterFiveCompletionsUntilRated) {
    const RateCase c = GetParam();
    // The level numbers run from 1 upwards and would wrap after 17; the largest case of 9
    // completions uses nine different levels.
    for (int i = 0; i < c.completions; ++i) LevelCompleteRecord(1 + i % 17);
    store().setBool("IsRivewDone", c.reviewed);
    enter();
    seconds(3.1);
    // When the overlay goes at 3 s the count is reset at once, but the popup opens a little later,
    // so it is still closed here and open by 3.35 s. For a player who has rated, the count stays
    // as it is.
    EXPECT_EQ(RateUsInt, c.prompt ? 0 : c.completions);
    EXPECT_FALSE(screen->rateUsPopup().open);
    seconds(0.25);
    EXPECT_EQ(screen->rateUsPopup().open, c.prompt);
}

INSTANTIATE_TEST_SUITE_P(Counts, RateUsRule,
                         ::testing::Values(RateCase{4, false, false}, RateCase{5, false, true},
                                           RateCase{9, false, true}, RateCase{5, true, false}));

// ---- leaving during the overlay ---------------------------------------------------------------

// The back key while the overlay's steps are still pending: the screen that is left runs none of
// them, whether they fall due during the 0.5 s fade or in the very frame after the key.
struct LeaveCase {
    const char* name;
    bool due;       // an interstitial was due, so the steps are at 2 s and 6 s (else one at 3 s)
    double backAt;  // seconds after the screen was entered
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingDuringTheOverlay : public CadenceTest,
                                public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingDuringTheOverlay, TheLeftScreenRunsNoneOfItsSteps) {
    const LeaveCase c = GetParam();
    // Coming from the menu gives the short overlay; coming from a level, with the network up and
    // the spacing exceeded, makes an ad due.
    IscomeFromMS = !c.due;
    host_->setAnswer("NetworkisConnected", plat::HostAnswer::True);
    lastCloseAgo(SECOND_AFTER_AD + 1);
    enter();
    ASSERT_EQ(screen->overlay()->adsNotice()->isVisible(), c.due);
    seconds(c.backAt);
    ASSERT_TRUE(overlayUp());
    // The counts are taken before leaving because in the last case an ad was already requested at
    // 2 s.
    const int adsBefore = FullAdCount;
    const std::size_t showsBefore = admobShows();
    backKey();
    // Longer than the 0.5 s fade, so the pending step's time passes while the old screen is fading
    // out and the menu is in place afterwards.
    seconds(0.7);
    ASSERT_NE(runningLayer<MainScreen>(), nullptr);
    EXPECT_TRUE(IscomeFromMS) << "the main menu's mark was undone by the screen it replaced";
    EXPECT_TRUE(isLoading) << "stays set until the next overlay goes";
    EXPECT_EQ(FullAdCount, adsBefore);
    EXPECT_EQ(admobShows(), showsBefore);

    // So the next visit from the menu shows no interstitial.
    enter();
    EXPECT_FALSE(screen->overlay()->adsNotice()->isVisible());
    seconds(3.1);
    EXPECT_FALSE(isLoading);
    EXPECT_EQ(admobShows(), showsBefore);
}

// Each key press comes 0.2 s before a step, at 3 s, 2 s or 6 s, so that step falls inside the
// fade.
INSTANTIATE_TEST_SUITE_P(Table, LeavingDuringTheOverlay,
                         ::testing::Values(LeaveCase{"plain removal during the fade", false, 2.8},
                                           LeaveCase{"ad request during the fade", true, 1.8},
                                           LeaveCase{"removal after an ad during the fade", true,
                                                     5.8}));

// The step falls due in the frame right after the back key, before the switch takes effect.
TEST_F(CadenceTest, TheOverlaysStepInTheFrameAfterTheBackKeyDoesNotRun) {
    IscomeFromMS = true;
    enter();
    // The first visit measures how many frames pass until the overlay goes. The limit of 600 keeps
    // the loop from running forever if it never does.
    int n = 0;
    while (screen->overlay() && n < 600) {
        frames(1);
        ++n;
    }
    ASSERT_EQ(screen->overlay(), nullptr);

    IscomeFromMS = true;
    enter();
    // Stops one frame short, so the removal is due in the very next frame. This relies on both
    // visits having the same timing, which is why both start as visits from the menu.
    frames(n - 1);
    ASSERT_TRUE(overlayUp());
    IscomeFromMS = false;  // as if an earlier step had run; the new menu sets it again
    backKey();
    seconds(0.7);
    ASSERT_NE(runningLayer<MainScreen>(), nullptr);
    EXPECT_TRUE(IscomeFromMS);
    EXPECT_TRUE(isLoading);
}

// A rate-us prompt that falls due while the screen is going is neither shown on it nor lost.
TEST_F(CadenceTest, ARateUsPromptDueDuringTheFadeWaitsForTheNextScreen) {
    RateUsInt = 5;
    IscomeFromMS = true;
    enter();
    // Holds a reference to the screen, so it can still be examined after the menu has replaced it.
    vel::RefPtr<LevelScreen> left(screen);
    // The prompt is decided when the overlay goes at 3 s, which is inside the fade started here.
    seconds(2.8);
    backKey();
    seconds(0.7);
    ASSERT_NE(runningLayer<MainScreen>(), nullptr);
    // The count is untouched, so the prompt is still owed and opens on the next visit, where 3.4 s
    // cover the overlay and the short delay after it.
    EXPECT_EQ(RateUsInt, 5);
    EXPECT_FALSE(left->rateUsPopup().open);

    enter();
    seconds(3.4);
    EXPECT_TRUE(screen->rateUsPopup().open);
    EXPECT_EQ(RateUsInt, 0);
}

}  // namespace
